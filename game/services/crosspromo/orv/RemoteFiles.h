#pragma once
// The three remote files, JSON text to record: members matched by exact name, others ignored, a
// missing member (or a JSON null) leaves the field at "" or an empty list. A body that is not a
// JSON object of that form, or nests deeper than the engine's JSON bound, throws RemoteFileError.
#include "game/services/crosspromo/orv/ORV_Data.h"

#include <stdexcept>
#include <string>

namespace ORV_Sorel {

class RemoteFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

RemoteSettings_ORV ParseRemoteSettings(const std::string& text);
CreativeGroup ParseCreativeGroup(const std::string& text);
AppsList ParseAppsList(const std::string& text);

// A picture address as given, or, when relative (no scheme), resolved against the address of
// the file that listed it.
std::string ResolveAddress(const std::string& address, const std::string& base);

} // namespace ORV_Sorel
