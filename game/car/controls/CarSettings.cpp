/*
 * Sets up the player's car and the HUD texts by switching components on or off. Start only
 * schedules ApplySettings, which is also registered as an operation and can be run again.
 */
#include "game/car/controls/CarSettings.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/car/controls/MobileInputGet.h"
#include "game/car/spawn/VehicleDebug.h"
#include "game/common/StoredKeys.h"
#include "game/common/Tags.h"
#include "vehiclekit/DrivingAssist.h"
#include "vehiclekit/KeyboardInput.h"

namespace game {

using namespace engine;

namespace {
template <class T> void Switch(Object& car, bool on) {
    // A car without such a component is left as it is.
    if (auto* c = car.GetComponentInChildren<T>(true)) c->SetEnabled(on);
}
} // namespace

void CarSettings::Start() {
    Invoke([this] { ApplySettings(); }, 0.5f, "ApplySettings");
}

void CarSettings::ApplySettings() {
    // Looked up here and not in Start, so the car has to exist only when the delay ends.
    Object& car = *Require(FindWithTag(tags::Car), "the object tagged \"Car\"");
    if (Platform::platform() == PlatformIdentity::Android) {
        Switch<MobileInputGet>(car, true);
        Switch<vehiclekit::KeyboardInput>(car, false);
    }
    Switch<vehiclekit::DrivingAssist>(car, true);
    Switch<VehicleDebug>(car, false);
    // Stunt mode leaves the texts as the scene has them; nothing here turns them on.
    if (ReadPref(keys::IsStuntMode) == 0) {
        stuntText->SetEnabled(false);
        scoreText->SetEnabled(false);
    }
}

void CarSettings::Register(TypeBuilder<CarSettings>& t) {
    t.field("stuntText", &CarSettings::stuntText).field("scoreText", &CarSettings::scoreText);
    t.op("ApplySettings", &CarSettings::ApplySettings);
}

} // namespace game
