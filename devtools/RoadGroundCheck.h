#pragma once
// The check of `levels check` that the ground never stands over a road: every road of the loaded
// scene is sampled along its curve (each cross-section, at the centre and both edges) against the
// highest enabled terrain under it.
#include <string>
#include <vector>

namespace game {

// Metres the ground may stand over a road's surface (the mesh's own rounding).
constexpr float kGroundOverRoadAllowance = 0.05f;

// One problem per road with ground over it, naming the road and the place where it stands highest
// (how far, where across the road, the point and how far along the road); empty when all are clear.
std::vector<std::string> GroundOverRoads();

} // namespace game
