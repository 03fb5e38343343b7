#pragma once
// `--trace FILE`: a few times a second, one JSON line about the player's car and the ring it heads for
// (and, where the level has a driving line, the point of the road a little way ahead), for testers
// who drive or check a run from outside the game (see README).
#include <fstream>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}
namespace game {
class DrivingLine;
}

namespace app {

class PlayTrace {
public:
    static constexpr double kInterval = 0.1;   // s of unscaled game time between two lines
    static constexpr float kRoadAhead = 14.0f; // m from the car to the road point reported

    // Opens (truncates) the file; ok() is false with error() naming the file when it cannot.
    explicit PlayTrace(const std::string& path);
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // Call after every frame: writes a line when the interval has passed and a player's car exists.
    void AfterFrame(engine::Engine& engine);

private:
    engine::Vec3 RoadAhead(const game::DrivingLine& line, const engine::Vec3& car);

    std::ofstream out_;
    size_t lineIndex_ = 0; // where on the driving line the car was last
    bool ok_ = false;
    std::string error_;
    double next_ = 0;
};

} // namespace app
