/*
 * Adds the input, render, UI and audio systems for a run without a display, giving the renderer a
 * null device in place of a real one.
 */
#include "setup/HeadlessMedia.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <memory>

namespace app {

void InstallHeadlessMedia(engine::Engine& engine) {
    engine::RegisterUiTypes();
    engine.AddSystem(std::make_unique<engine::InputSystem>());
    // AddSystem returns the general system type; the cast is valid because the object was created
    // as a RenderSystem in this same expression.
    auto& renderer = static_cast<engine::RenderSystem&>(engine.AddSystem(
        std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderDevice>())));
    // Nothing reads its counters unless a script prints them (ScriptRunner turns counting on).
    renderer.countDraws = false;
    auto& ui = static_cast<engine::UiSystem&>(engine.AddSystem(std::make_unique<engine::UiSystem>()));
    (void)ui;
    engine.AddSystem(std::make_unique<engine::AudioSystem>());
}

} // namespace app
