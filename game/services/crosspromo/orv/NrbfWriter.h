#pragma once
// Writes an ORV_Data graph in the .NET binary serialization format (MS-NRBF) with the records, type
// names and member order the standard binary formatter uses, so that formatter reads it back:
// header, library, the three records by reference, the lists as List`1 objects over exact-length
// arrays, the app entries inline as value types, class metadata reused by ClassWithId.
#include "game/services/crosspromo/orv/ORV_Data.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace ORV_Sorel {

// The library name we record in the stream. A reader takes the graph whatever library it names.
inline constexpr std::string_view kLibraryName =
    "ORV_Sorel, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// `library` is the name of the library record, and of the app entries' assembly in the app list's
// type name, as the formatter writes them for classes of that library.
std::vector<uint8_t> WriteNrbf(const ORV_Data& data, std::string_view library = kLibraryName);

} // namespace ORV_Sorel
