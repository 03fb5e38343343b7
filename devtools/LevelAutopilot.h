#pragma once
// The drivers of `stunt-rings autoplay` and `levels check`: the vehicle package's follow-AI (the
// autopilot, fine inputs straight into the car) or the thumb driver (the on-screen buttons only, as
// a phone player) drives the player's car (spawned as usual) from ring to ring of the running level;
// both right the car when it lands on its roof and use the checkpoint button when stuck. Call Step()
// once per frame.
#include "devtools/ThumbDriver.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/track/HazardForecast.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Object;
}
namespace vehiclekit {
class FollowAI;
}

namespace game {

class LevelManager;
class DrivingLine;

enum class Driver { Autopilot, Thumb };

struct AutopilotOptions {
    Driver driver = Driver::Autopilot;
    float maxSpeed = 24;     // m/s on the straights
    float cornerSpeed = 11;  // m/s through sharp turns
    float reachDistance = 2; // m: how close to a ring point counts as there
    float giveUpAfter = 300; // s of game time for a level without a clock
    // The perturbed runs of `levels check`: the car's start moved along the ground (m, x and z of
    // the world) and turned (degrees), and the thumb driver's decisions made late.
    engine::Vec2 startShift{0, 0};
    float startTurn = 0;
    LateDecisions thumbLate{};
};

enum class AutopilotOutcome { Running, Won, Lost };

class LevelAutopilot {
public:
    explicit LevelAutopilot(AutopilotOptions options = {});

    // Looks at the running level and steers the car for the next frame.
    void Step();
    AutopilotOutcome outcome() const { return outcome_; }
    int ringsPassed() const { return passed_; }
    int ringCount() const;
    // Game time at which the win started (the ring that decided it), or of the loss.
    float outcomeTime() const { return outcomeTime_; }
    // Game time since the autopilot was made (with the level's load).
    float elapsed() const;
    // Game time spent held back (slowed or standing) for a moving hazard's gap.
    float waited() const { return waited_; }
    // Called with (ring index, seconds since the start) for every ring passed.
    std::function<void(int, float)> onRing;

private:
    bool Attach();
    void UpdateRoute();
    void Recover(float dt);
    void RightTheCar();
    void ShiftTheStart();
    void DecideOutcome();
    void WaitForHazards();
    std::vector<engine::Vec3> RemainingPoints() const;
    // With a driving line: its points from the ring passed last to just past the next ring.
    void LineRoute(std::vector<engine::Vec3>& points, std::vector<float>& speeds);
    // The ring the line leads to next was driven past without counting: back to the checkpoint.
    void RetryMissedRing();
    void DriveWithThumbs();

    AutopilotOptions options_;
    engine::Ref<LevelManager> level_;
    engine::Ref<engine::Object> car_;
    engine::Ref<vehiclekit::FollowAI> ai_;
    ThumbDriver thumbs_;
    bool routeSet_ = false;
    engine::Ref<DrivingLine> line_;
    std::vector<size_t> ringLine_; // line point of each ring
    int targetRing_ = -1;          // the ring the line route leads to
    size_t targetPoint_ = 0;       // its point in the route
    AutopilotOutcome outcome_ = AutopilotOutcome::Running;
    int passed_ = 0;
    float outcomeTime_ = 0;
    double start_ = 0;
    float upsideDown_ = 0;
    float stuck_ = 0;
    // Moving hazards on the way: the car waits for their gap rather than drive into them.
    HazardForecast hazards_;
    bool hazardsFound_ = false;
    bool waiting_ = false;
    float waited_ = 0;
};

const char* OutcomeName(AutopilotOutcome outcome);
const char* DriverName(Driver driver);

} // namespace game
