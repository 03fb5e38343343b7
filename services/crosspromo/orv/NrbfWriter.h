#pragma once
// Writes an ORV_Data graph in the .NET binary serialization format (MS-NRBF) with the records, type
// names and member order the standard binary formatter uses, so that formatter reads it back:
// header, library, the three records by reference, the lists as List`1 objects over exact-length
// arrays, the app entries inline as value types, class metadata reused by ClassWithId.
#include "services/crosspromo/orv/ORV_Data.h"

#include <cstdint>
#include <vector>

namespace ORV_Sorel {

// The library name recorded in the stream.
inline constexpr const char* kLibraryName =
    "ORV_Sorel, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

std::vector<uint8_t> WriteNrbf(const ORV_Data& data);

} // namespace ORV_Sorel
