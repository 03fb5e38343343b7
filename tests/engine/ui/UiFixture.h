/*
 * Runs UI tests without a window: the fixture registers the types, sets an 800 x 600 screen and
 * adds the input and UI systems to an engine of its own. A test calls Load first, then sends
 * pointers, each followed by a frame, and reads the results from components or from the Recorder
 * that the scene's bindings call. Input, Log and Screen are static state shared by all tests of
 * the process.
 */
#pragma once
// A headless engine with input and the UI, a canvas built from scene JSON and scripted pointers.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace uitest {

// The receiver of the bindings in the test scenes.
struct Recorder : engine::Component {
    std::vector<int> hits;
    // A set, so pressing the same name twice holds it once and a single release clears it.
    std::set<std::string> held;
    int changes = 0;
    void Hit(int n) { hits.push_back(n); }
    void Press(std::string what) { held.insert(what); }
    void Release(std::string what) { held.erase(what); }
    void Changed() { ++changes; }
    static void Register(engine::TypeBuilder<Recorder>& t) {
        // These strings are what the "op" entries in the scene JSON refer to; the arguments there
        // have to fit the methods' parameters.
        t.op("Hit", &Recorder::Hit).op("Press", &Recorder::Press).op("Release", &Recorder::Release);
        t.op("Changed", &Recorder::Changed);
    }
};

class UiFixture : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Input::Reset();
        // Types are registered before any Load, because the scene JSON names components by these
        // strings.
        engine::RegisterUiTypes();
        engine::RegisterType<Recorder>("Recorder");
        engine::Screen::SetSize(800, 600);
        engine.AddSystem(std::make_unique<engine::InputSystem>());
        // AddSystem returns a reference to the system it was given, hence the downcast. The engine
        // owns the system, and `ui` is valid as long as the engine lives.
        ui = static_cast<engine::UiSystem*>(&engine.AddSystem(std::make_unique<engine::UiSystem>()));
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Log::SetConsole(true);
    }

    void Load(const std::string& json) {
        auto scene = std::make_unique<engine::Scene>("ui test", 0);
        engine::SceneFile::Build(nlohmann::json::parse(json), *scene, "ui-test.json");
        engine.ActivateScene(std::move(scene));
        // The first frame runs here, so tests start with a scene that has been through one update.
        engine.Frame(kDt);
    }
    engine::Object* Find(const std::string& path) { return engine.activeScene().FindPath(path); }
    // Expects the path to exist: a wrong one dereferences null instead of failing an expectation.
    template <class T> T* Get(const std::string& path) { return Find(path)->GetComponent<T>(); }
    Recorder& recorder() { return *Get<Recorder>("Logic"); }

    void Pointer(int id, engine::Vec2 p, bool down) {
        engine::Input::SimulatePointer(id, p, down);
        engine.Frame(kDt);
    }
    void Tap(engine::Vec2 p, int id = engine::kMousePointer) {
        Pointer(id, p, true);
        Pointer(id, p, false);
    }

    // The member shares its name with the namespace; `engine::` still finds the namespace, because
    // lookup before `::` ignores variables.
    engine::Engine engine;
    engine::UiSystem* ui = nullptr;
};

// A rectangle object for the scene JSON: centred anchors at `pos` (canvas units from the centre).
inline std::string RectJson(float x, float y, float w, float h) {
    // std::to_string writes six decimals, so -150 becomes -150.000000, which is valid JSON.
    return R"({"type": "RectTransform", "fields": {"anchoredPosition": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + ", " + std::to_string(h) + "]}}";
}

} // namespace uitest
