#pragma once
// Reads the settings file: an ORV_Data graph in the .NET binary serialization format (MS-NRBF), as
// the standard binary formatter writes it. The reader is strict: it accepts only the record kinds
// and the class shapes of this graph, bounds every length and count by what is left of the file,
// and never takes a type name for anything but these classes. A null text reads as "", a null list
// as an empty list. Anything else is rejected with the byte offset where it went wrong.
#include "game/services/crosspromo/orv/ORV_Data.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace ORV_Sorel {

class NrbfError : public std::runtime_error {
public:
    NrbfError(std::size_t offset, const std::string& what)
        : std::runtime_error("at byte " + std::to_string(offset) + ": " + what), offset_(offset) {}
    std::size_t offset() const { return offset_; }

private:
    std::size_t offset_;
};

// The largest settings file the reader reads, and so the largest the library writes.
inline constexpr std::size_t kMaxSettingsFileBytes = 4u << 20;

// Throws NrbfError.
ORV_Data ReadNrbf(const std::vector<uint8_t>& bytes);

} // namespace ORV_Sorel
