/*
 * Stores the settings graph on disk and loads it again. Saving encodes the graph, compares it with
 * the bytes already there, and replaces the file through a temporary one only if they differ.
 * Loading turns both read and decode failures into an absent result after moving the bad file
 * away.
 */
#include "services/crosspromo/orv/ORV_Ads.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "services/crosspromo/orv/NrbfReader.h"
#include "services/crosspromo/orv/NrbfWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace ORV_Sorel {

namespace {
// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
    // Opening at the end makes tellg return the file size, which sizes the buffer for a single
    // read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    if (in.gcount() != std::streamsize(bytes.size())) return std::nullopt;
    return bytes;
}
} // namespace

std::string ORV_Ads::FilePath() {
    return engine::Platform::dataPath() + kFileName;
}

bool ORV_Ads::SaveORV_DataFile(const ORV_Data& data) {
    std::string path = FilePath();
    std::string temporary = path + ".tmp";
    std::vector<uint8_t> bytes = WriteNrbf(data);
    // Most launches download what the file already holds: leave it (and the flash) alone then.
    if (ReadWholeFile(path) == bytes) return false;
    {
        // The inner scope closes the stream before the rename below, and the flush brings write
        // errors to light while the old file is still untouched.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.flush();
        if (!out) {
            // Closed first because some platforms refuse to delete an open file.
            out.close();
            std::remove(temporary.c_str());
            throw std::runtime_error(path + ": cannot write the settings file");
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        throw std::runtime_error(path + ": cannot replace the settings file: " + ec.message());
    }
    return true;
}

std::optional<ORV_Data> ORV_Ads::GetData() {
    std::string path = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    auto bytes = ReadWholeFile(path);
    try {
        // Thrown inside the try so that an unreadable file takes the same path as an undecodable
        // one, reported at byte 0.
        if (!bytes) throw NrbfError(0, "cannot read the file");
        return ReadNrbf(*bytes);
    } catch (const NrbfError& e) {
        std::string aside = path + ".damaged";
        // An earlier file of that name is replaced, so only the latest damaged copy is kept.
        std::filesystem::rename(path, aside, ec);
        engine::Log::Warningf("The settings file {} is damaged {}; it was moved to {} and counts as missing",
                              path, e.what(), ec ? std::string("(could not be moved)") : aside);
        return std::nullopt;
    }
}

} // namespace ORV_Sorel
