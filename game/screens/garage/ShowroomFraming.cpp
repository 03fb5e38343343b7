/*
 * Places the showroom camera each frame from the shown layout's margins. LateUpdate turns the
 * margins into screen fractions and FramedCameraPosition turns those into a position. The position
 * is worked out from `target`, never from the camera's last place, so repeated frames do not
 * drift.
 */
#include "game/screens/garage/ShowroomFraming.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vec2;
using engine::Vec3;

Vec3 FramedCameraPosition(Vec3 target, Vec2 extent, float minDistance, Vec3 forward, Vec3 right, Vec3 up,
                          float verticalFov, float aspect, Vec2 freeX, Vec2 freeY) {
    float ty = std::tan(verticalFov * 0.5f * engine::kDeg2Rad), tx = ty * aspect;
    // The free part in view coordinates (-1 to 1 across the screen): its middle and half size.
    Vec2 middle{freeX.x + freeX.y - 1, freeY.x + freeY.y - 1};
    // The floor of 0.05 keeps the divisions below finite when the margins leave no room, and
    // limits the retreat to 20 times the distance a whole free screen needs.
    Vec2 half{std::max(freeX.y - freeX.x, 0.05f), std::max(freeY.y - freeY.x, 0.05f)};
    // A size s at distance d takes s / (d tan) of the half screen.
    float d = std::max({minDistance, extent.x / (half.x * tx), extent.y / (half.y * ty)});
    // The camera moves against the wanted shift. If only the left half is free, `middle.x` is 0 +
    // 0.5 - 1 = -0.5, so the camera goes right and the car appears left of centre.
    return target - forward * d - right * (middle.x * d * tx) - up * (middle.y * d * ty);
}

const ShowroomLayout* ShowroomFraming::Current() const {
    for (const ShowroomLayout& l : layouts)
        if (l.panel && l.panel->activeInHierarchy()) return &l;
    // The last layout applies even if its own panel is hidden. The pointer leads into `layouts`
    // and holds only until that list changes.
    return layouts.empty() ? nullptr : &layouts.back();
}

void ShowroomFraming::LateUpdate() {
    auto* camera = GetComponent<engine::Camera>();
    const ShowroomLayout* layout = Current();
    if (!camera || !canvas || !layout || canvas->size().x <= 0 || canvas->size().y <= 0) return;
    Vec2 size = canvas->size();
    const auto& m = layout->margins;
    // Margins become fractions of the canvas: 480 on the left of a width of 1920 gives a free part
    // from 0.25 to 1.
    Vec2 freeX{m[0] / size.x, 1 - m[1] / size.x}, freeY{m[2] / size.y, 1 - m[3] / size.y};
    engine::Transform& t = transform();
    t.SetPosition(FramedCameraPosition(target, extent, distance, t.forward(), t.right(), t.up(),
                                       camera->fieldOfView, camera->aspect(), freeX, freeY));
}

} // namespace game
