#pragma once
// The library's settings file: data folder + "/ORV_SettingsFile.orv", an ORV_Data graph in the .NET
// binary serialization format.
#include "game/services/crosspromo/orv/ORV_Data.h"

#include <optional>
#include <string>

namespace ORV_Sorel {

class ORV_Ads {
public:
    static constexpr const char* kFileName = "/ORV_SettingsFile.orv";
    static std::string FilePath();

    // Writes the whole graph to a temporary file beside the settings file and renames it over the
    // old one, so a crash mid-write leaves the previous file whole; a file that already holds
    // exactly this graph is left as it is (and false returned). Throws std::runtime_error naming
    // the file when it cannot be written, and, before writing anything, when the graph would not
    // fit in kMaxSettingsFileBytes, the most GetData reads back.
    static bool SaveORV_DataFile(const ORV_Data& data);
    // The saved graph, or none when there is no file. A file that cannot be decoded counts as no
    // file: a log line names the file and the byte offset, and the file is kept aside (same name
    // + ".damaged") so that the next complete download writes a fresh one.
    static std::optional<ORV_Data> GetData();
};

} // namespace ORV_Sorel
