/*
 * Ties surface names to the Surface enum through one table, used both to register the names and to
 * look them up.
 */
#include "engine/physics/Surface.h"

#include "engine/data/TypeBuilder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {
// The index is the enum value, so the order must match Surface: "Grass" at 2 is Surface::Grass.
constexpr std::array<std::string_view, 10> kNames{"Asphalt", "Concrete", "Grass", "Dirt",  "Sand",
                                                  "Snow",    "Ice",      "Wood",  "Metal", "Rock"};
}

void RegisterSurfaceNames() {
    std::vector<std::pair<std::string, int>> names;
    for (size_t i = 0; i < kNames.size(); ++i)
        names.emplace_back(std::string(kNames[i]), int(i));
    RegisterEnum<Surface>(std::move(names));
}

Surface SurfaceNamed(std::string_view name, Surface otherwise) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i].size() == name.size() &&
            std::equal(name.begin(), name.end(), kNames[i].begin(), [](char a, char b) {
                // The casts matter because tolower is undefined for negative char values. Sizes
                // were compared first, so the ranges have equal length.
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return Surface(i);
    return otherwise;
}

} // namespace engine
