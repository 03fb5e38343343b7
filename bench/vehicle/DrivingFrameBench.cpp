// CPU time of one frame of a driving scene with the HUD: a stunt-mode car circling on full
// throttle under the on-screen controls, with the gauges, stunt detector, orbit camera and speed
// lines running (headless: no rasterisation).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/ProgressStore.h"
#include "game/car/CarTypes.h"
#include "game/car/controls/MobileInput.h"
#include "game/common/HudLink.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

class HudStandIn : public Component {
public:
    void Awake() override {
        game::HudLink::Set(this, [] {});
    }
};

void BM_DrivingFrameWithHud(benchmark::State& state) {
    Log::SetConsole(false);
    game::RegisterVehicleTypes();
    Engine engine;
    InstallPhysics(engine);
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.SetService(std::make_unique<ProgressStore>());
    engine.sceneTable().Set({{"Drive", "drive.json"}});
    engine.SetSceneSource(std::make_unique<JsonSceneSource>(STUNT_SCENES));
    PlayerPrefs::SetInt("IsStuntMode", 1);
    engine.LoadScene(0);
    engine.Frame(1.0 / 60);
    CreateObject("HUD")->AddComponent<HudStandIn>();
    auto* controls = FindWithTag("Canves")->GetComponent<game::MobileInput>();
    controls->SetAccel(1);
    controls->SetSteer(0.4f);
    engine.RunFrames(120, 1.0 / 60);
    for (auto _ : state)
        engine.Frame(1.0 / 60);
    Log::SetConsole(true);
}
BENCHMARK(BM_DrivingFrameWithHud)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
