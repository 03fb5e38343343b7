/*
 * Drives a career level without a player, one Step after each engine frame, until the level is
 * won, lost or given up. Attach finds the level and the car, then UpdateRoute turns the rings
 * still to pass into points and speeds for both drivers, the FollowAI and the simulated thumbs.
 * WaitForHazards lowers their speeds, and RetryMissedRing and Recover bring a car back that missed
 * a ring, rolled over or got stuck. A respawn clears routeSet_, which makes the next Step rebuild
 * the route.
 */
#include "devtools/LevelAutopilot.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/car/controls/MobileInput.h"
#include "game/car/controls/MobileInputGet.h"
#include "game/common/Tags.h"
#include "game/hud/CanvasManager_.h"
#include "game/mission/LevelManager.h"
#include "game/track/DrivingLine.h"
#include "vehiclekit/FollowAI.h"
#include "vehiclekit/KeyboardInput.h"
#include "vehiclekit/Vehicle.h"

#include <algorithm>

namespace game {

using engine::Vec3;

namespace {
constexpr float kUpsideDownTime = 1.5f; // s on the roof or side before the car is righted
constexpr float kStuckTime = 6.0f;      // s without moving before going back to the checkpoint
constexpr float kOvershoot = 8.0f;      // m past a ring's plane that count as having missed it
constexpr float kLineSpeedsAhead = 2;   // line points driven on past the next ring (for its turn)
} // namespace

const char* OutcomeName(AutopilotOutcome outcome) {
    switch (outcome) {
    case AutopilotOutcome::Won:
        return "won";
    case AutopilotOutcome::Lost:
        return "lost";
    default:
        return "running";
    }
}

const char* DriverName(Driver driver) {
    return driver == Driver::Thumb ? "thumb" : "autopilot";
}

// Needs a current engine, and elapsed counts from here, so the pilot is best made when the level
// has just been loaded. The thumbs take their speeds from the options, while decideEvery keeps its
// default.
LevelAutopilot::LevelAutopilot(AutopilotOptions options)
    : options_(options), thumbs_(ThumbOptions{options.maxSpeed, options.cornerSpeed, options.reachDistance,
                                              ThumbOptions{}.decideEvery, options.thumbLate}),
      start_(engine::Engine::Current().time().time) {}

float LevelAutopilot::elapsed() const {
    return float(engine::Engine::Current().time().time - start_);
}

int LevelAutopilot::ringCount() const {
    return level_ ? int(level_->ringPosition.size()) : 0;
}

// Tried again on each Step until everything is found; nothing is stored in car_ or ai_ before
// that.
bool LevelAutopilot::Attach() {
    if (ai_ && car_) return true;
    if (!level_) level_ = engine::FindObjectOfType<LevelManager>();
    engine::Object* car = engine::FindWithTag(tags::Car);
    if (!level_ || !car) return false;
    auto* ai = car->GetComponentInChildren<vehiclekit::FollowAI>(true);
    if (!ai) return false;
    // From here on the setup runs once, because the first test returns early while both are set.
    // Running it again would shift the start a second time.
    car_ = car;
    ai_ = ai;
    ShiftTheStart();
    line_ = engine::FindObjectOfType<DrivingLine>();
    // Holds, for each ring, the index of its point on the driving line.
    if (line_) ringLine_ = line_->RingPoints(level_->ringPosition);
    ai->maxSpeed = options_.maxSpeed;
    ai->cornerSpeed = options_.cornerSpeed;
    ai->reachDistance = options_.reachDistance;
    ai->target = nullptr;
    ai->SetEnabled(options_.driver == Driver::Autopilot);
    return true;
}

std::vector<Vec3> LevelAutopilot::RemainingPoints() const {
    const LevelManager& level = *level_;
    std::vector<Vec3> points;
    if (!level.destructionMode_) {
        // With 2 of 5 rings collected, rings 2, 3 and 4 remain. The max keeps a negative count
        // from wrapping to a huge index.
        for (size_t i = size_t(std::max(0, level.collectedRings)); i < level.ringPosition.size(); ++i)
            points.push_back(level.ringPosition[i]);
        return points;
    }
    // Any order counts: take the nearest ring still standing, then the nearest to that one.
    std::vector<Vec3> left;
    for (size_t i = 0; i < level.ringsobject.size(); ++i)
        if (level.ringsobject[i] && level.ringsobject[i]->activeSelf()) left.push_back(level.ringPosition[i]);
    Vec3 from = car_->transform().position();
    // With the car at 0 and rings at 10, -4 and 12 on one axis, the order is -4, 10, 12. The
    // position is copied to from before erase invalidates the iterator.
    while (!left.empty()) {
        auto nearest = std::min_element(left.begin(), left.end(), [&](const Vec3& a, const Vec3& b) {
            return engine::Distance(a, from) < engine::Distance(b, from);
        });
        from = *nearest;
        points.push_back(*nearest);
        left.erase(nearest);
    }
    return points;
}

void LevelAutopilot::UpdateRoute() {
    const int collected = level_->collectedRings;
    // The route is kept while the ring count is unchanged, unless a respawn cleared routeSet_ or
    // there is neither a line nor a point to drive to.
    if (collected == passed_ && routeSet_ && (!ai_->points.empty() || line_)) return;
    // Several rings may have been collected since the last step: going from 2 to 4 reports 2 and
    // 3.
    for (int ring = passed_; ring < collected; ++ring)
        if (onRing) onRing(ring, elapsed());
    passed_ = collected;
    routeSet_ = true;
    std::vector<float> speeds;
    if (line_)
        LineRoute(ai_->points, speeds);
    else
        ai_->points = RemainingPoints();
    ai_->speeds = speeds;
    ai_->passBehind = bool(line_);
    // The points were replaced, so an index into the old route would be meaningless.
    ai_->currentPoint = 0;
    ai_->finished = ai_->points.empty();
    thumbs_.SetRoute(ai_->points, speeds, bool(line_),
                     line_ && targetRing_ >= 0 ? targetPoint_ : ThumbDriver::kNoPoint);
}

void LevelAutopilot::LineRoute(std::vector<Vec3>& points, std::vector<float>& speeds) {
    const LevelManager& level = *level_;
    const DrivingLine& line = *line_;
    points.clear();
    speeds.clear();
    // The rings in the order the line meets them; the next is the first still to pass.
    std::vector<int> order(ringLine_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Stable, so rings that share a line point keep their own order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return ringLine_[size_t(a)] < ringLine_[size_t(b)]; });
    // In order mode the count tells which rings are done; in destruction mode a ring is done when
    // its object is gone or inactive.
    auto passed = [&](int ring) {
        if (!level.destructionMode_) return ring < level.collectedRings;
        const auto& copy = level.ringsobject[size_t(ring)];
        return !copy || !copy->activeSelf();
    };
    targetRing_ = -1;
    size_t from = 0;
    for (int ring : order) {
        if (!passed(ring)) {
            targetRing_ = ring;
            break;
        }
        from = ringLine_[size_t(ring)] + 1;
    }
    // No ring is left: the route stays empty and UpdateRoute marks the AI as finished.
    if (targetRing_ < 0) return;
    // With rings at line points 4, 9 and 15 and the first one passed, from is 5 and to is 9 + 1 +
    // 2 = 12. Points 5 to 11 are driven and targetPoint_ is 4, the place of line point 9 in the
    // route.
    const size_t to =
        std::min(line.points.size(), ringLine_[size_t(targetRing_)] + 1 + size_t(kLineSpeedsAhead));
    for (size_t i = std::min(from, to); i < to; ++i) {
        if (i == ringLine_[size_t(targetRing_)]) targetPoint_ = points.size();
        points.push_back(line.points[i]);
        speeds.push_back(line.SpeedAt(i));
    }
}

void LevelAutopilot::RetryMissedRing() {
    if (!line_ || targetRing_ < 0 || targetRing_ >= int(level_->ringPosition.size()) ||
        !CanvasManager_::instance)
        return;
    const Vec3 ring = level_->ringPosition[size_t(targetRing_)];
    const size_t at = ringLine_[size_t(targetRing_)];
    // The direction of approach comes from the line point before the ring, and the first point has
    // none.
    if (at == 0) return;
    Vec3 approach = ring - line_->points[at - 1];
    approach.y = 0;
    if (approach.SqrMagnitude() < 1e-4f) return;
    Vec3 past = car_->transform().position() - ring;
    past.y = 0;
    // Distance past the ring's plane along the approach, negative while the car is still before
    // it. A car 10 m beyond and 5 m to the side is about 11.2 m away, so it counts as a miss;
    // farther than 32 m from the ring does not.
    const float beyond = engine::Dot(past, approach.Normalized());
    if (beyond < kOvershoot || past.Magnitude() > 4 * kOvershoot) return;
    // What a player would press after missing a ring: back to the last ring passed, and on again.
    engine::Log::Infof("autoplay: ring {} missed at {:.1f} s; back to the checkpoint", targetRing_,
                       elapsed());
    CanvasManager_::instance->RespawnTocheckpoint();
    // The ring count has not changed, so without this UpdateRoute would keep the old route after
    // the respawn.
    routeSet_ = false;
    stuck_ = 0;
}

// Lifts the car by one unit and keeps only its heading. Both velocities are cleared so that the
// roll does not simply go on.
void LevelAutopilot::RightTheCar() {
    engine::Transform& t = car_->transform();
    t.SetPositionAndRotation(t.position() + Vec3::Up(), engine::Quat::Euler(0, t.eulerAngles().y, 0));
    if (auto* body = car_->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(Vec3::Zero());
        body->SetAngularVelocity(Vec3::Zero());
    }
}

void LevelAutopilot::ShiftTheStart() {
    if (options_.startShift.Length() == 0 && options_.startTurn == 0) return;
    engine::Transform& t = car_->transform();
    // The shift's y moves the car along the world's z; its height stays the same.
    t.SetPositionAndRotation(t.position() + Vec3(options_.startShift.x, 0, options_.startShift.y),
                             engine::Quat::Euler(0, options_.startTurn, 0) * t.rotation());
}

void LevelAutopilot::Recover(float dt) {
    auto* vehicle = car_->GetComponent<vehiclekit::Vehicle>();
    if (!vehicle) return;
    // An up.y below 0.3 is a tilt of more than about 72 degrees. One step above that resets the
    // timer, so the time must be unbroken.
    upsideDown_ = car_->transform().up().y < 0.3f ? upsideDown_ + dt : 0.0f;
    if (upsideDown_ > kUpsideDownTime) {
        engine::Log::Infof("autoplay: the car is righted at {:.1f} s", elapsed());
        RightTheCar();
        upsideDown_ = 0;
    }
    // Standing still for a hazard is not being stuck; waiting_ was set by WaitForHazards earlier
    // in the same Step.
    stuck_ = vehicle->speed() < 1.0f && !waiting_ ? stuck_ + dt : 0.0f;
    if (stuck_ > kStuckTime && CanvasManager_::instance) {
        // What a player would press: back to the last ring passed.
        engine::Log::Infof("autoplay: stuck at {:.1f} s; back to the checkpoint", elapsed());
        CanvasManager_::instance->RespawnTocheckpoint();
        stuck_ = 0;
        routeSet_ = false;
    }
}

void LevelAutopilot::DecideOutcome() {
    const LevelManager& level = *level_;
    if (level.won() || level.gameover) {
        // Keeps the moment the level ended, not the later one when the popup appears.
        if (outcomeTime_ == 0) outcomeTime_ = elapsed();
        // A loss is final at once; a win counts once the reward has been paid and the popup shown.
        if (level.gameover) outcome_ = AutopilotOutcome::Lost;
        auto* hud = CanvasManager_::instance.get();
        bool popupShown = hud && hud->completePopup && hud->completePopup->activeSelf();
        if (level.won() && (popupShown || !hud)) outcome_ = AutopilotOutcome::Won;
        // Skips the give-up time below, so a win still waiting for its popup does not turn into a
        // loss.
        return;
    }
    if (elapsed() > options_.giveUpAfter) {
        outcome_ = AutopilotOutcome::Lost;
        outcomeTime_ = elapsed();
    }
}

void LevelAutopilot::WaitForHazards() {
    if (!hazardsFound_) hazards_.Find();
    hazardsFound_ = true;
    auto* vehicle = car_->GetComponent<vehiclekit::Vehicle>();
    if (!vehicle || ai_->points.empty()) return;
    std::vector<Vec3> route{car_->transform().position()};
    // Each driver keeps its own place in the route, so the one at the wheel has to be asked.
    const size_t next =
        options_.driver == Driver::Thumb ? thumbs_.currentPoint() : size_t(std::max(0, ai_->currentPoint));
    for (size_t i = next; i < ai_->points.size(); ++i)
        route.push_back(ai_->points[i]);
    // A line may ask for more than the cruising speed (a kicker, a speed trap).
    float cruise = options_.maxSpeed;
    // With a maxSpeed of 20 and a line speed of 28, cruise is 28, so an allowed speed of 25 counts
    // as slowed. The AI then gets a maxSpeed of 20 and a speedLimit of 25.
    for (float s : ai_->speeds)
        cruise = std::max(cruise, s);
    float allowed = hazards_.SafeSpeed(route, vehicle->speed(), cruise);
    waiting_ = allowed < 0.5f;
    if (allowed < cruise) waited_ += engine::Time::deltaTime();
    ai_->hold = waiting_ || vehicle->speed() > allowed + 1; // brakes hard until slow enough
    // Worked out from the options each time, not from the last value, so the speed comes back once
    // the hazard has cleared.
    ai_->maxSpeed = std::min(options_.maxSpeed, allowed);
    ai_->speedLimit = allowed;
    ai_->cornerSpeed = std::min(options_.cornerSpeed, allowed);
    thumbs_.Limit(ai_->maxSpeed, ai_->cornerSpeed, ai_->hold, allowed);
}

void LevelAutopilot::Step() {
    if (outcome_ != AutopilotOutcome::Running) return;
    // Before the car is found not even the give-up time is checked, so a loop around Step needs a
    // limit of its own.
    if (!Attach()) return;
    // Held keys outrank the on-screen controls the thumbs press, so they are off for both drivers;
    // the autopilot outranks both, and with the on-screen bridge off the boost stays idle too.
    const bool thumbs = options_.driver == Driver::Thumb;
    if (auto* bridge = car_->GetComponent<MobileInputGet>()) bridge->SetEnabled(thumbs);
    if (auto* keys = car_->GetComponentInChildren<vehiclekit::KeyboardInput>(true)) keys->SetEnabled(false);
    ai_->SetEnabled(!thumbs);
    // Comes first because the hazard check and the missed-ring check use the route and target set
    // here.
    UpdateRoute();
    // Has to run before the thumbs drive, which need its limits, and before Recover, which reads
    // waiting_.
    WaitForHazards();
    if (thumbs) DriveWithThumbs();
    RetryMissedRing();
    Recover(engine::Time::deltaTime());
    DecideOutcome();
}

void LevelAutopilot::DriveWithThumbs() {
    auto* buttons = engine::FindObjectOfType<MobileInput>();
    auto* vehicle = car_->GetComponent<vehiclekit::Vehicle>();
    // The engine's time is passed in, so the thumbs run on game time; without buttons or a vehicle
    // the step is skipped.
    if (buttons && vehicle) thumbs_.Step(*vehicle, *buttons, engine::Engine::Current().time().time);
}

} // namespace game
