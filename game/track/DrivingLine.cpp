/*
 * Finds where along the driving line each ring lies, by comparing every ring with every point.
 */
#include "game/track/DrivingLine.h"

#include "engine/data/TypeBuilder.h"

namespace game {

// Returns one index per ring, in ring order; two rings may share an index. With no points each
// entry is 0, which is then not a valid index.
std::vector<size_t> DrivingLine::RingPoints(const std::vector<engine::Vec3>& rings) const {
    std::vector<size_t> at;
    for (const engine::Vec3& ring : rings) {
        size_t best = 0;
        // The strict comparison keeps the earliest point on a tie.
        for (size_t i = 1; i < points.size(); ++i)
            if (engine::Distance(points[i], ring) < engine::Distance(points[best], ring)) best = i;
        at.push_back(best);
    }
    return at;
}

void DrivingLine::Register(engine::TypeBuilder<DrivingLine>& t) {
    t.field("points", &DrivingLine::points).field("speeds", &DrivingLine::speeds);
}

} // namespace game
