#pragma once
// A camera filter on the camera's object: blurs the picture outward from a centre point.
// intensity 0 leaves the picture as it is; 0.1 smears each pixel over a tenth of its distance to
// the centre.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace engine {

class RadialBlur : public Component {
public:
    float intensity = 0;
    Vec2 center{0.5f, 0.5f}; // fractions of the picture

    static void Register(TypeBuilder<RadialBlur>& t) {
        t.field("intensity", &RadialBlur::intensity).field("center", &RadialBlur::center);
    }
};

} // namespace engine
