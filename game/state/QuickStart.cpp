/*
 * Each track button stores the mode first and opens the scene second, so the keys are already in
 * place when the driving scene comes up. Tracks go through the loading screen prefab, which is
 * handed a build index; the menu and the level list are loaded directly by name.
 */
#include "game/state/QuickStart.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/store/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

void QuickStart::Register(engine::TypeBuilder<QuickStart>& t) {
    t.op("OpenFreeRide", &QuickStart::OpenFreeRide)
        .op("OpenStuntMode", &QuickStart::OpenStuntMode)
        .op("OpenLevel", &QuickStart::OpenLevel)
        .op("OpenLevelSelection", &QuickStart::OpenLevelSelection)
        .op("BackToMenu", &QuickStart::BackToMenu);
}

void QuickStart::OpenFreeRide() {
    PlayerPrefs::SetString("Mode", "Free");
    PlayerPrefs::SetInt("IsStuntMode", 0);
    LoadThroughLoadingScreen(kFreeRideIndex);
}

void QuickStart::OpenStuntMode() {
    // Stunt mode shares both the "Free" mode and the scene with free ride; "IsStuntMode" alone
    // tells them apart.
    PlayerPrefs::SetString("Mode", "Free");
    PlayerPrefs::SetInt("IsStuntMode", 1);
    LoadThroughLoadingScreen(kFreeRideIndex);
}

void QuickStart::OpenLevel(int level) {
    // Level 1 becomes index 4 and level 5 becomes index 8.
    int index = level + kFirstLevelIndex - 1;
    // The lower bound needs its own test: level 0 would give index 3, the free ride scene, which
    // the table lookup could accept. Both tests come before the writes, so a refused level leaves
    // the stored mode unchanged.
    if (level < 1 || !engine::Engine::Current().sceneTable().At(index)) {
        engine::Log::Error("QuickStart: there is no level " + std::to_string(level));
        return;
    }
    PlayerPrefs::SetString("Mode", "Career");
    PlayerPrefs::SetInt("IsStuntMode", 0);
    LoadThroughLoadingScreen(index);
}

void QuickStart::OpenLevelSelection() {
    engine::Engine::Current().LoadScene("Level Selection");
}

void QuickStart::BackToMenu() {
    engine::Engine::Current().LoadScene("Main Menu");
}

void QuickStart::LoadThroughLoadingScreen(int buildIndex) {
    engine::Object* screen = engine::Resources::InstantiatePrefab("loading screen canvas");
    if (!screen) return; // the current screen stays
    // The handler is found by name, so this text has to follow any renaming of LoadingScreen's
    // LoadLevel.
    screen->SendMessage("LoadLevel", engine::Value(buildIndex));
}

} // namespace game
