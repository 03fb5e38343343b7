/*
 * Saves the ORV_Data graph to one file in the data folder and loads it again. SaveORV_DataFile
 * encodes the graph in memory first, checks its size, compares it with the file on disk and writes
 * only when they differ. GetData reports every failure to read or decode as no data, while a
 * failed save throws, so the two need different handling by the caller.
 */
#include "game/services/crosspromo/orv/SettingsFile.h"

#include "engine/core/Log.h"
#include "engine/data/WholeFile.h"
#include "engine/platform/Platform.h"
#include "game/services/crosspromo/orv/NrbfReader.h"
#include "game/services/crosspromo/orv/NrbfWriter.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace ORV_Sorel {

std::string ORV_Ads::FilePath() {
    return engine::Platform::dataPath() + kFileName;
}

bool ORV_Ads::SaveORV_DataFile(const ORV_Data& data) {
    std::string path = FilePath();
    std::vector<uint8_t> bytes = WriteNrbf(data);
    // A file GetData would refuse to read back is no save at all: keep the saved one instead.
    if (bytes.size() > kMaxSettingsFileBytes)
        throw std::runtime_error("the settings would take " + std::to_string(bytes.size()) +
                                 " bytes, more than the " + std::to_string(kMaxSettingsFileBytes) +
                                 " the settings file may hold; the saved file is kept as it is");
    // Most launches download what the file already holds: leave it (and the flash) alone then.
    engine::FileRead old = engine::ReadWholeFile(path, bytes.size());
    // The read is capped at the new size, so a longer old file does not pass as equal. A missing
    // or unreadable one also fails the test and leads to a write.
    if (old && old.bytes == std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
        return false;
    std::string error;
    if (!engine::WriteWholeFile(path, bytes, &error))
        throw std::runtime_error("cannot write the settings file: " + error);
    return true;
}

std::optional<ORV_Data> ORV_Ads::GetData() {
    std::string path = FilePath();
    engine::FileRead file = engine::ReadWholeFile(path, kMaxSettingsFileBytes);
    if (file.status == engine::FileReadStatus::Missing) return std::nullopt;
    // The content was never seen here, so it cannot be called damaged: the file stays in place and
    // a later call can try it again.
    if (file.status == engine::FileReadStatus::Unreadable ||
        file.status == engine::FileReadStatus::NotAFile) {
        engine::Log::Warningf(
            "The settings file cannot be read ({}); it is left as it is and counts as missing", file.error);
        return std::nullopt;
    }
    try {
        // The other failures have returned by now, so a failed read means too many bytes. Throwing
        // NrbfError sends it down the same move-aside path as a file that does not decode.
        if (!file)
            throw NrbfError(0, "the file is larger than " + std::to_string(kMaxSettingsFileBytes) + " bytes");
        return ReadNrbf(std::vector<uint8_t>(file.bytes.begin(), file.bytes.end()));
    } catch (const NrbfError& e) {
        std::string aside = path + ".damaged";
        std::error_code ec;
        // The error_code overload reports a failed move instead of throwing, so GetData still
        // returns none and the log says the file stayed where it was.
        std::filesystem::rename(path, aside, ec);
        engine::Log::Warningf("The settings file {} is damaged {}; it was moved to {} and counts as missing",
                              path, e.what(), ec ? std::string("(could not be moved)") : aside);
        return std::nullopt;
    }
}

} // namespace ORV_Sorel
