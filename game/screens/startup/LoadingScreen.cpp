/*
 * Loads a scene in the background and shows its progress on a fill image. LoadLevel stores the
 * index and starts the routine, which updates the bar once a frame until the load is done or has
 * failed.
 */
#include "game/screens/startup/LoadingScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace game {

void LoadingScreen::Register(engine::TypeBuilder<LoadingScreen>& t) {
    t.field("slider", &LoadingScreen::slider).op("LoadLevel", &LoadingScreen::LoadLevel);
}

void LoadingScreen::LoadLevel(int sceneindex) {
    // Set before the routine starts, since the routine takes its index from this member.
    sceneIndex_ = sceneindex;
    StartRoutine(LoadAsyncrounus());
}

engine::Routine LoadingScreen::LoadAsyncrounus() {
    operation_ = engine::Engine::Current().LoadSceneAsync(sceneIndex_);
    operation_->allowSceneActivation = true;
    // The engine's progress stops at 0.9 until activation, so 0.9 is a full bar.
    while (!operation_->isDone && !operation_->failed) {
        // Example: progress 0.45 fills half the bar; the clamp keeps values above 0.9 at full.
        if (slider) slider->fillAmount = engine::mathf::Clamp01(operation_->progress / 0.9f);
        co_await engine::NextFrame{};
    }
}

} // namespace game
