/*
 * Registers the types of the engine, SDK, services and game, and adds the null-device media
 * systems to runs without a window. Registration is kept for the whole process, while systems are
 * installed into each engine passed in.
 */
#include "app/TypeRegistration.h"

#include "app/AppSetup.h"
#include "app/PlayCommand.h"
#include "engine/audio/AudioTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/state/GameStateTypes.h"
#include "sdk/SdkTypes.h"
#include "services/ads/AdsTypes.h"
#include "services/analytics/AnalyticsTypes.h"
#include "services/crosspromo/CrossPromoStandIn.h"

namespace app {

void RegisterAllTypes() {
    // Later calls return at once, so a second engine in the same process registers nothing twice.
    // The flag is a plain bool: two threads must not make the first call together.
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    engine::RegisterInputTypes();
    sdk::RegisterSdkTypes();
    services::RegisterAdsTypes();
    services::RegisterAnalyticsTypes();
    services::RegisterCrossPromoStandInTypes();
    game::RegisterGameStateTypes();
}

void InstallSystems(engine::Engine& engine, const AppOptions& options) {
    engine::InstallPhysics(engine);
    // A window brings the real devices; headless runs get the same systems on null devices.
    if (!options.window) InstallHeadlessMedia(engine);
}

} // namespace app
