/*
 * Sets the arc's fill each frame from the speed that the scene's VehicleMenu reports.
 */
#include "game/hud/SpeedometerArc.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/car/spawn/VehicleMenu.h"

#include <algorithm>

namespace game {

void SpeedometerArc::Start() {
    menu_ = engine::FindObjectOfType<VehicleMenu>();
}

void SpeedometerArc::Update() {
    if (!arc) return;
    float mph = menu_ && menu_->newVehicle ? menu_->carSpeed : 0.0f;
    // 120 mph on a 240 scale fills half; higher speeds stop at full, and a scale of 0 or less
    // gives an empty arc instead of a division by zero.
    arc->fillAmount = fullScaleMph > 0 ? std::clamp(mph / fullScaleMph, 0.0f, 1.0f) : 0.0f;
}

void SpeedometerArc::Register(engine::TypeBuilder<SpeedometerArc>& t) {
    t.field("arc", &SpeedometerArc::arc).field("fullScaleMph", &SpeedometerArc::fullScaleMph);
}

} // namespace game
