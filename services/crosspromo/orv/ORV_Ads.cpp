#include "services/crosspromo/orv/ORV_Ads.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "services/crosspromo/orv/NrbfReader.h"
#include "services/crosspromo/orv/NrbfWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ORV_Sorel {

std::string ORV_Ads::FilePath() {
    return engine::Platform::dataPath() + kFileName;
}

void ORV_Ads::SaveORV_DataFile(const ORV_Data& data) {
    std::string path = FilePath();
    std::string temporary = path + ".tmp";
    std::vector<uint8_t> bytes = WriteNrbf(data);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.flush();
        if (!out) {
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
}

std::optional<ORV_Data> ORV_Ads::GetData() {
    std::string path = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        if (!in.good() && !in.eof()) throw NrbfError(bytes.size(), "cannot read the file");
        return ReadNrbf(bytes);
    } catch (const NrbfError& e) {
        std::string aside = path + ".damaged";
        std::filesystem::rename(path, aside, ec);
        engine::Log::Warningf("The settings file {} is damaged {}; it was moved to {} and counts as missing",
                              path, e.what(), ec ? std::string("(could not be moved)") : aside);
        return std::nullopt;
    }
}

} // namespace ORV_Sorel
