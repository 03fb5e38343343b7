#include "app/TypeRegistration.h"

#include "app/AppSetup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/state/GameStateTypes.h"
#include "sdk/SdkTypes.h"
#include "services/ads/AdsTypes.h"
#include "services/analytics/AnalyticsTypes.h"

namespace app {

void RegisterAllTypes() {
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
    game::RegisterGameStateTypes();
}

void InstallSystems(engine::Engine& engine, const AppOptions& options) {
    engine::InstallPhysics(engine);
    // A window brings the real input and audio devices; headless runs use the null ones.
    if (!options.window) {
        engine.AddSystem(std::make_unique<engine::InputSystem>());
        engine.AddSystem(std::make_unique<engine::AudioSystem>());
    }
}

} // namespace app
