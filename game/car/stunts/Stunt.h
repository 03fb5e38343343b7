#pragma once
// One flip definition of the scene's StuntManager, or one flip in progress on a car's StuntDetect.
// Scene files describe it as a record:
//   {"name": "Back Flip", "rotationAxis": [1, 0, 0], "precision": 0.8, "scoreRate": 1,
//    "multiplier": 1, "angleThreshold": 360, "boostAdd": 0.05}
#include "engine/core/Math.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace game {

struct Stunt {
    std::string name;
    engine::Vec3 rotationAxis{}; // car-local axis the flip turns about
    float precision = 0.8f;      // least dot(normalised local angular velocity, axis)
    float scoreRate = 0;         // score per degree per completed turn
    float multiplier = 1.0f;     // on score and boost
    float angleThreshold = 360;  // degrees of one completed turn
    float progress = 0;          // radians turned in the current airtime
    float boostAdd = 0;          // boost per degree

    Stunt() = default;
    // A copy starts a fresh flip: everything but the progress.
    Stunt(const Stunt& o)
        : name(o.name), rotationAxis(o.rotationAxis), precision(o.precision), scoreRate(o.scoreRate),
          multiplier(o.multiplier), angleThreshold(o.angleThreshold), progress(0), boostAdd(o.boostAdd) {}
    Stunt& operator=(const Stunt& o) {
        if (this != &o) {
            Stunt c(o);
            name = std::move(c.name);
            rotationAxis = c.rotationAxis;
            precision = c.precision;
            scoreRate = c.scoreRate;
            multiplier = c.multiplier;
            angleThreshold = c.angleThreshold;
            progress = 0;
            boostAdd = c.boostAdd;
        }
        return *this;
    }

    float degrees() const { return progress * 57.29578f; }

    static void Register(engine::RecordBuilder<Stunt>& b) {
        b.field("name", &Stunt::name)
            .field("rotationAxis", &Stunt::rotationAxis)
            .field("precision", &Stunt::precision)
            .field("scoreRate", &Stunt::scoreRate)
            .field("multiplier", &Stunt::multiplier)
            .field("angleThreshold", &Stunt::angleThreshold)
            .field("progress", &Stunt::progress)
            .field("boostAdd", &Stunt::boostAdd);
    }
};

} // namespace game
