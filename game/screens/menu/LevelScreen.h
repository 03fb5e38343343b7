#pragma once
// The "Level Selection" screen: pages the grid of level buttons (two pages of eight, slid by the
// grid's animator through its "State" parameter) and returns to the main menu through the loading
// screen, from its back button or the back key (only the first back-key press counts).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace engine {
class Animator;
class AudioSource;
} // namespace engine

namespace game {

class LevelScreen : public engine::Component {
public:
    engine::Ref<engine::Object> levelButtons;
    std::vector<engine::Ref<engine::Object>> buttons;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> _audio;
    bool mainMenuLoading = false;

    void Start() override;
    void Update() override;
    void Next();
    void Previous();
    void BackToMenu();

    static constexpr int kPageSize = 8;
    static constexpr int kMenuIndex = 1;

    static void Register(engine::TypeBuilder<LevelScreen>& t);

private:
    void PlayClick();
    void ShowPage(int state, bool firstPage);
    bool LoadMenu();
};

} // namespace game
