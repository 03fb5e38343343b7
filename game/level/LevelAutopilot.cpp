/*
 * Drives a level without a player: each Step finds the car and its FollowAI, switches the player
 * inputs off, hands the AI the ring points still to pass and limits its speed for hazards.
 * Progress comes from the level's collectedRings, and a change in that number rebuilds the route.
 * Order matters inside Step: the hazard pass sets waiting_, which recovery reads to tell a
 * deliberate stop from a stuck car, and the outcome is judged last. Once the outcome is no longer
 * Running, Step does nothing.
 */
#include "game/level/LevelAutopilot.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/CanvasManager_.h"
#include "game/level/LevelManager.h"
#include "game/vehicle/MobileInputGet.h"
#include "vehiclekit/FollowAI.h"
#include "vehiclekit/KeyboardInput.h"
#include "vehiclekit/Vehicle.h"

#include <algorithm>

namespace game {

using engine::Vec3;

namespace {
constexpr float kUpsideDownTime = 1.5f; // s on the roof or side before the car is righted
constexpr float kStuckTime = 6.0f;      // s without moving before going back to the checkpoint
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

// The clock starts at construction, so time spent waiting for a car to appear counts in elapsed()
// and toward giveUpAfter.
LevelAutopilot::LevelAutopilot(AutopilotOptions options)
    : options_(options), start_(engine::Engine::Current().time().time) {}

float LevelAutopilot::elapsed() const {
    return float(engine::Engine::Current().time().time - start_);
}

int LevelAutopilot::ringCount() const {
    return level_ ? int(level_->ringPosition.size()) : 0;
}

// Until the level, the car and its FollowAI can all be found this returns false and Step tries
// again on its next call. car_ and ai_ are set only after every lookup has succeeded.
bool LevelAutopilot::Attach() {
    if (ai_ && car_) return true;
    if (!level_) level_ = engine::FindObjectOfType<LevelManager>();
    engine::Object* car = engine::FindWithTag("Car");
    if (!level_ || !car) return false;
    auto* ai = car->GetComponentInChildren<vehiclekit::FollowAI>(true);
    if (!ai) return false;
    car_ = car;
    ai_ = ai;
    ai->maxSpeed = options_.maxSpeed;
    ai->cornerSpeed = options_.cornerSpeed;
    ai->reachDistance = options_.reachDistance;
    ai->target = nullptr;
    ai->SetEnabled(true);
    return true;
}

// Needs level_ and car_ from Attach. In ring order, the count of collected rings is also the index
// of the next one: with 5 points and 2 collected, points 2, 3 and 4 remain.
std::vector<Vec3> LevelAutopilot::RemainingPoints() const {
    const LevelManager& level = *level_;
    std::vector<Vec3> points;
    if (!level.destructionMode_) {
        for (size_t i = size_t(std::max(0, level.collectedRings)); i < level.ringPosition.size(); ++i)
            points.push_back(level.ringPosition[i]);
        return points;
    }
    // Any order counts: take the nearest ring still standing, then the nearest to that one.
    std::vector<Vec3> left;
    for (size_t i = 0; i < level.ringsobject.size(); ++i)
        if (level.ringsobject[i] && level.ringsobject[i]->activeSelf()) left.push_back(level.ringPosition[i]);
    Vec3 from = car_->transform().position();
    // Distances are measured from the point chosen last. With the car at 0 and rings at 5, -3 and
    // 9 on a line, the order is -3, 5, 9.
    while (!left.empty()) {
        auto nearest = std::min_element(left.begin(), left.end(), [&](const Vec3& a, const Vec3& b) {
            return engine::Distance(a, from) < engine::Distance(b, from);
        });
        // The point is copied out before the erase, which invalidates the iterator.
        from = *nearest;
        points.push_back(*nearest);
        left.erase(nearest);
    }
    return points;
}

void LevelAutopilot::UpdateRoute() {
    const int collected = level_->collectedRings;
    // An empty route is rebuilt even when the count is unchanged, which covers the first call;
    // after the last ring it stays empty and finished stays true.
    if (collected == passed_ && !ai_->points.empty()) return;
    // Several rings can be passed between two steps: going from 2 to 4 reports 2 and 3. In a
    // destruction mission these numbers give the order of passing, not the ring's index.
    for (int ring = passed_; ring < collected; ++ring)
        if (onRing) onRing(ring, elapsed());
    passed_ = collected;
    ai_->points = RemainingPoints();
    ai_->currentPoint = 0;
    ai_->finished = ai_->points.empty();
}

void LevelAutopilot::RightTheCar() {
    engine::Transform& t = car_->transform();
    // Keeps the heading but drops pitch and roll, and lifts the car so that it does not turn over
    // inside the ground.
    t.SetPositionAndRotation(t.position() + Vec3::Up(), engine::Quat::Euler(0, t.eulerAngles().y, 0));
    if (auto* body = car_->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(Vec3::Zero());
        body->SetAngularVelocity(Vec3::Zero());
    }
}

void LevelAutopilot::Recover(float dt) {
    auto* vehicle = car_->GetComponent<vehiclekit::Vehicle>();
    if (!vehicle) return;
    // up().y is 1 when upright and 0 on the side, so 0.3 means a tilt of about 73 degrees. One
    // step above it restarts the count.
    upsideDown_ = car_->transform().up().y < 0.3f ? upsideDown_ + dt : 0.0f;
    if (upsideDown_ > kUpsideDownTime) {
        RightTheCar();
        upsideDown_ = 0;
    }
    // A stop for a hazard does not count as stuck; otherwise a long wait would send the car back
    // to the checkpoint.
    stuck_ = vehicle->speed() < 1.0f && !waiting_ ? stuck_ + dt : 0.0f;
    if (stuck_ > kStuckTime && CanvasManager_::instance) {
        // What a player would press: back to the last ring passed.
        CanvasManager_::instance->RespawnTocheckpoint();
        stuck_ = 0;
    }
}

void LevelAutopilot::DecideOutcome() {
    const LevelManager& level = *level_;
    if (level.won() || level.gameover) {
        // Keeps the time at which the end was first seen, so the wait for the popup is not
        // included; zero means not set yet.
        if (outcomeTime_ == 0) outcomeTime_ = elapsed();
        // A loss is final at once; a win counts once the reward has been paid and the popup shown.
        if (level.gameover) outcome_ = AutopilotOutcome::Lost;
        auto* hud = CanvasManager_::instance.get();
        bool popupShown = hud && hud->completePopup && hud->completePopup->activeSelf();
        if (level.won() && (popupShown || !hud)) outcome_ = AutopilotOutcome::Won;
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
    // The route starts at the car itself, so the stretch to the current point is checked too.
    std::vector<Vec3> route{car_->transform().position()};
    for (size_t i = size_t(std::max(0, ai_->currentPoint)); i < ai_->points.size(); ++i)
        route.push_back(ai_->points[i]);
    float allowed = hazards_.SafeSpeed(route, vehicle->speed(), options_.maxSpeed);
    waiting_ = allowed < 0.5f;
    if (allowed < options_.maxSpeed) waited_ += engine::Time::deltaTime();
    // The margin of 1 keeps the brakes from switching on and off around the limit: with 10
    // allowed, 12 brakes and 10.5 does not.
    ai_->hold = waiting_ || vehicle->speed() > allowed + 1; // brakes hard until slow enough
    ai_->maxSpeed = allowed;
    // Worked out from the options on each pass, so the full corner speed returns once the limit is
    // lifted.
    ai_->cornerSpeed = std::min(options_.cornerSpeed, allowed);
}

void LevelAutopilot::Step() {
    if (outcome_ != AutopilotOutcome::Running) return;
    if (!Attach()) return;
    // The on-screen and keyboard inputs would fight the autopilot for the pedals.
    if (auto* bridge = car_->GetComponent<MobileInputGet>()) bridge->SetEnabled(false);
    if (auto* keys = car_->GetComponentInChildren<vehiclekit::KeyboardInput>(true)) keys->SetEnabled(false);
    ai_->SetEnabled(true);
    UpdateRoute();
    WaitForHazards();
    Recover(engine::Time::deltaTime());
    DecideOutcome();
}

} // namespace game
