/*
 * Pages a grid of level buttons and leads back to the menu. Start collects the grid's children and
 * its animator; Next and Previous then go through ShowPage, which sets the animator state,
 * switches the buttons, records the page and redraws the pager from it. The back key and the back
 * button both end in LoadMenu, and the click is heard only when the loading screen could be
 * created.
 */
#include "game/screens/menu/LevelScreen.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/menu/MenuAudio.h"

#include <string>

namespace game {

void LevelScreen::Register(engine::TypeBuilder<LevelScreen>& t) {
    t.field("levelButtons", &LevelScreen::levelButtons)
        .field("pageText", &LevelScreen::pageText)
        .field("previousButton", &LevelScreen::previousButton)
        .field("nextButton", &LevelScreen::nextButton)
        .field("mainMenuLoading", &LevelScreen::mainMenuLoading)
        .field("page", &LevelScreen::page)
        .op("Next", &LevelScreen::Next)
        .op("Previous", &LevelScreen::Previous)
        .op("BackToMenu", &LevelScreen::BackToMenu);
}

void LevelScreen::Start() {
    _audio = GetComponent<engine::AudioSource>();
    ApplyListenerVolume();
    // Emptied first so that index i is the i-th child, which is what ShowPage sorts into pages.
    buttons.clear();
    for (int i = 0; i < levelButtons->childCount(); ++i)
        buttons.emplace_back(levelButtons->GetChild(i));
    anim = levelButtons->GetComponent<engine::Animator>();
    ShowPager();
}

void LevelScreen::Update() {
    if (!engine::Input::GetKeyDown("back") || mainMenuLoading) return;
    // Set before the load so that later back-key presses cannot create a second loading screen.
    mainMenuLoading = true;
    if (LoadMenu()) PlayClick();
}

void LevelScreen::PlayClick() {
    if (_audio) _audio->Play();
}

void LevelScreen::Next() {
    PlayClick();
    ShowPage(2, false);
}

void LevelScreen::Previous() {
    PlayClick();
    ShowPage(1, true);
}

// Buttons 0-7 are the first page, 8-15 the second; buttons past 16 are never touched.
void LevelScreen::ShowPage(int state, bool firstPage) {
    if (anim) anim->SetInteger("State", state);
    // A button is shown when its half matches the page asked for: for the second page, button 5
    // gives true == false and hides, button 12 gives false == false and shows. A shorter grid ends
    // the loop early.
    for (int i = 0; i < kPageCount * kPageSize && i < int(buttons.size()); ++i)
        if (buttons[size_t(i)]) buttons[size_t(i)]->SetActive((i < kPageSize) == firstPage);
    page = firstPage ? 0 : 1;
    ShowPager();
}

void LevelScreen::ShowPager() {
    if (pageText) pageText->text = std::to_string(page + 1) + " / " + std::to_string(kPageCount);
    if (previousButton) previousButton->interactable = page > 0;
    if (nextButton) nextButton->interactable = page < kPageCount - 1;
}

void LevelScreen::BackToMenu() {
    if (LoadMenu()) PlayClick();
}

bool LevelScreen::LoadMenu() {
    engine::Object* screen = engine::Resources::InstantiatePrefab("loading screen canvas");
    if (!screen) return false;
    screen->SendMessage("LoadLevel", engine::Value(kMenuIndex));
    return true;
}

} // namespace game
