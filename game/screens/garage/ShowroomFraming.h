#pragma once
// Keeps the showroom's car clear of the menu's panels at any screen shape. The camera on this
// object keeps its direction and field of view and stands where the car (`extent`: the half width
// and half height round `target` that it takes, whichever way the stand has turned it) sits in the
// middle of the part of the screen the shown panels leave free, and fits inside it:
// further back where that part is narrow (a tablet's 4:3), sideways to its middle. Each layout
// gives the margins its panels take at the screen's edges, in the canvas's reference units
// (scaled as `canvas` scales its panels); the first layout whose panel is shown applies, else the
// last one. The camera never comes nearer than `distance`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <array>
#include <vector>

namespace engine {
class Canvas;
}

namespace game {

struct ShowroomLayout {
    engine::Ref<engine::Object> panel;        // none: the layout for when no other applies
    std::array<float, 4> margins{0, 0, 0, 0}; // left, right, bottom, top

    static void Register(engine::RecordBuilder<ShowroomLayout>& r) {
        r.field("panel", &ShowroomLayout::panel).field("margins", &ShowroomLayout::margins);
    }
};

// Where a camera looking along `forward` (with `right` and `up` its other axes) stands so that
// `extent` (half width, half height) round `target` fits the free part of the screen, centred in it.
// The free part is given as fractions of the screen's width and height: [left, right] and [bottom, top].
engine::Vec3 FramedCameraPosition(engine::Vec3 target, engine::Vec2 extent, float minDistance,
                                  engine::Vec3 forward, engine::Vec3 right, engine::Vec3 up,
                                  float verticalFov, float aspect, engine::Vec2 freeX, engine::Vec2 freeY);

class ShowroomFraming : public engine::Component {
public:
    engine::Vec3 target{0, 0.7f, 0};
    engine::Vec2 extent{2.3f, 1.1f};
    float distance = 6.5f;
    engine::Ref<engine::Canvas> canvas;
    std::vector<ShowroomLayout> layouts;

    void LateUpdate() override;

    static void Register(engine::TypeBuilder<ShowroomFraming>& t) {
        t.field("target", &ShowroomFraming::target)
            .field("extent", &ShowroomFraming::extent)
            .field("distance", &ShowroomFraming::distance)
            .field("canvas", &ShowroomFraming::canvas)
            .field("layouts", &ShowroomFraming::layouts);
    }

private:
    const ShowroomLayout* Current() const;
};

} // namespace game
