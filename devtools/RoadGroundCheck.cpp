/*
 * Finds places where terrain rises above a road of the loaded scene. Each active road is walked
 * section by section, three points across, and each point is compared with the highest ground at
 * its spot. Only the worst excess is kept, so a road gives at most one message however much of it
 * is covered.
 */
#include "devtools/RoadGroundCheck.h"

#include "engine/core/Object.h"
#include "engine/terrain/Terrain.h"
#include "game/track/Road.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

namespace {

using engine::Vec3;

// The highest ground of the enabled terrains at world (x, z); false where there is none.
bool GroundAt(float x, float z, float& height) {
    bool found = false;
    for (auto* terrain : engine::FindObjectsOfType<engine::Terrain>()) {
        float h = 0;
        if (!terrain->isActiveAndEnabled() || !terrain->HeightAt(x, z, h)) continue;
        // The first hit is taken as it is: comparing it with the caller's starting 0 would turn
        // ground at -3 m into 0.
        height = found ? std::max(height, h) : h;
        found = true;
    }
    return found;
}

std::string RoadProblem(const Road& road) {
    const engine::Transform& t = road.object().transform();
    const float half = road.width * 0.5f;
    // Starting at the allowance lets one comparison serve as both threshold and running maximum:
    // excesses of 0.04, 0.12 and 0.09 m report only 0.12.
    float worst = kGroundOverRoadAllowance;
    std::string place;
    for (const RoadSection& s : road.Sections()) {
        const std::pair<Vec3, const char*> across[] = {{s.centre, "centre"},
                                                       {s.centre - s.right * half, "left edge"},
                                                       {s.centre + s.right * half, "right edge"}};
        for (const auto& [local, where] : across) {
            // Sections are in the road's own space, while GroundAt works in world coordinates.
            const Vec3 at = t.TransformPoint(local);
            float ground = 0;
            if (!GroundAt(at.x, at.z, ground) || ground - at.y <= worst) continue;
            worst = ground - at.y;
            place = fmt::format("{:.2f} m over its {} at ({:.1f}, {:.2f}, {:.1f}), {:.0f} m along it", worst,
                                where, at.x, at.y, at.z, s.distance);
        }
    }
    return place.empty() ? ""
                         : fmt::format("the ground stands {} over road \"{}\"", place, road.object().Path());
}

} // namespace

std::vector<std::string> GroundOverRoads() {
    std::vector<std::string> problems;
    for (auto* road : engine::FindObjectsOfType<Road>())
        if (road->isActiveAndEnabled())
            if (std::string p = RoadProblem(*road); !p.empty()) problems.push_back(std::move(p));
    return problems;
}

} // namespace game
