/*
 * Slides a wall by one small step per frame and can forecast how far it will travel. Live motion
 * and forecast share the same step function: Update passes it the stored timer and direction,
 * TravelAfter passes copies, so asking for a forecast leaves the wall's state untouched.
 */
#include "game/track/SlidingWall.h"

#include "engine/core/Engine.h"

namespace game {

void SlidingWall::Register(engine::TypeBuilder<SlidingWall>& t) {
    t.field("minlimit", &SlidingWall::minlimit)
        .field("maxlimit", &SlidingWall::maxlimit)
        .field("speed", &SlidingWall::speed)
        .field("dooropen", &SlidingWall::dooropen)
        .field("time", &SlidingWall::time);
}

float SlidingWall::Advance(float& t, bool& open, float dt) const {
    float move = 0;
    t += dt;
    // With minlimit 1, maxlimit 3 and speed 2 the wall rests 1 s, then slides for about 2 s, some
    // 4 m. The frame that passes maxlimit still moves the old way before the direction flips.
    if (t > minlimit) move = (open ? 1.0f : -1.0f) * dt * speed;
    if (t > maxlimit) {
        t = 0;
        open = !open;
    }
    return move;
}

void SlidingWall::Update() {
    float move = Advance(time, dooropen, engine::Time::deltaTime());
    if (move != 0) transform().Translate(engine::Vec3::Forward() * move);
}

float SlidingWall::TravelAfter(float seconds, float frame) const {
    float t = time, travelled = 0;
    bool open = dooropen;
    // The half-frame margin keeps rounding errors from adding a step: 1 s in frames of 0.25 s
    // gives exactly four. `frame` must be above 0 or the loop cannot end.
    for (float elapsed = 0; elapsed + frame * 0.5f < seconds; elapsed += frame)
        travelled += Advance(t, open, frame);
    return travelled;
}

} // namespace game
