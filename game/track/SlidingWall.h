#pragma once
// A wall that slides back and forth on a timer. Each half cycle lasts maxlimit seconds: it rests
// for minlimit seconds, then slides at speed metres per second, forward in one half cycle and back
// the same distance in the next.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class SlidingWall : public engine::Component {
public:
    float minlimit = 0;
    float maxlimit = 0;
    float speed = 0;
    bool dooropen = true;
    float time = 0;

    void Update() override;
    // How far along its own forward axis the wall will have moved after `seconds` more of game
    // time (frames of `frame` seconds), from where it is now.
    float TravelAfter(float seconds, float frame) const;
    static void Register(engine::TypeBuilder<SlidingWall>& t);

private:
    // One frame of the cycle on (time, open); returns the signed forward move.
    float Advance(float& t, bool& open, float dt) const;
};

} // namespace game
