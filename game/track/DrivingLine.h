#pragma once
// The way a level is meant to be driven, for the drivers of `autoplay` and `levels check`: points
// in driving order that pass through every ring (a ring is the line point nearest to it) and lead
// along the roads between them, over the kickers and round the banked turns, with the speed to
// drive toward each point (0: the driver's own choice, e.g. a kicker asks for the speed its jump
// was built for). A player never sees it; the rings alone make the mission.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {
template <class T> class TypeBuilder;
}

namespace game {

class DrivingLine : public engine::Component {
public:
    std::vector<engine::Vec3> points;
    std::vector<float> speeds; // m/s toward each point; missing or 0: the driver's choice

    float SpeedAt(size_t i) const { return i < speeds.size() ? speeds[i] : 0.0f; }
    // For each ring, in ring order, the index of the line point nearest to it.
    std::vector<size_t> RingPoints(const std::vector<engine::Vec3>& rings) const;

    static void Register(engine::TypeBuilder<DrivingLine>& t);
};

} // namespace game
