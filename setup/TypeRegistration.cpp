/*
 * Prepares a run in two parts: component types are registered once for the whole process, while
 * systems are installed on whichever engine is handed in. Physics goes into every run. After that
 * the window option chooses between null devices for a headless run and a screen overlay for shown
 * ads.
 */
#include "setup/TypeRegistration.h"

#include "devtools/DevToolTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/terrain/TerrainTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/car/CarTypes.h"
#include "game/common/GameStateTypes.h"
#include "game/hud/HudTypes.h"
#include "game/mission/MissionTypes.h"
#include "game/replay/ReplayTypes.h"
#include "game/replay/ReplayViewTypes.h"
#include "game/screens/achievements/AchievementTypes.h"
#include "game/screens/garage/GarageTypes.h"
#include "game/screens/menu/MenuTypes.h"
#include "game/screens/startup/StartupTypes.h"
#include "game/services/ads/AdsTypes.h"
#include "game/services/analytics/AnalyticsTypes.h"
#include "game/services/crosspromo/NewGame.h"
#include "game/track/TrackTypes.h"
#include "sdk/SdkTypes.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/ads/WindowAdOverlay.h"
#include "setup/AppSetup.h"
#include "setup/HeadlessMedia.h"
#include "vehiclekit/VehicleKitTypes.h"

namespace app {

void RegisterAllTypes() {
    // The flag outlives the call, so a later one, such as from the SetUp of each test, returns at
    // once and registers nothing twice.
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    engine::RegisterInputTypes();
    vehiclekit::RegisterVehicleKitTypes();
    sdk::RegisterSdkTypes();
    services::RegisterAdsTypes();
    services::RegisterAnalyticsTypes();
    services::RegisterCrossPromoTypes();
    game::RegisterGameStateTypes();
    game::RegisterStartupTypes();
    game::RegisterMissionTypes();
    game::RegisterHudTypes();
    game::RegisterReplayTypes();
    game::RegisterReplayViewTypes();
    game::RegisterVehicleTypes();
    game::RegisterMenuTypes();
    game::RegisterGarageTypes();
    game::RegisterAchievementTypes();
    game::RegisterTrackTypes();
    tools::RegisterDevToolTypes();
    engine::RegisterTerrainTypes();
}

// Has no once-only guard, unlike RegisterAllTypes: each call installs physics on the engine given.
// With a window it adds no input, audio or renderer to that engine, so the caller has to bring
// them.
void InstallSystems(engine::Engine& engine, const AppOptions& options) {
    engine::InstallPhysics(engine);
    // A window brings the real devices; headless runs get the same systems on null devices.
    if (!options.window) InstallHeadlessMedia(engine);
    // In a window a shown ad covers the screen until closed; headless ads end on their own.
    if (options.window) sdk::ads::AdScreen::SetOverlay(std::make_unique<sdk::ads::WindowAdOverlay>());
}

} // namespace app
