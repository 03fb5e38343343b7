#pragma once
// The "Level Selection" screen: pages the grid of level buttons (two pages of eight, slid by the
// grid's animator through its "State" parameter) and returns to the main menu through the loading
// screen, from its back button or the back key (only the first back-key press counts). The page
// shown reads in `pageText` ("1 / 2"), and the arrow toward a page that is not there cannot be
// pressed: `previousButton` on the first page, `nextButton` on the last.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace engine {
class Animator;
class AudioSource;
class Button;
class Text;
} // namespace engine

namespace game {

class LevelScreen : public engine::Component {
public:
    engine::Ref<engine::Object> levelButtons;
    std::vector<engine::Ref<engine::Object>> buttons;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> _audio;
    engine::Ref<engine::Text> pageText;
    engine::Ref<engine::Button> previousButton, nextButton;
    bool mainMenuLoading = false;
    int page = 0; // 0 for the first page, 1 for the second

    void Start() override;
    void Update() override;
    void Next();
    void Previous();
    void BackToMenu();

    static constexpr int kPageSize = 8;
    static constexpr int kPageCount = 2;
    static constexpr int kMenuIndex = 1;

    static void Register(engine::TypeBuilder<LevelScreen>& t);

private:
    void PlayClick();
    void ShowPage(int state, bool firstPage);
    void ShowPager();
    bool LoadMenu();
};

} // namespace game
