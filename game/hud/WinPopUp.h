#pragma once
// The buttons of the level-complete and level-failed popups: level selection, restart, home, and
// the doubled reward paid after a rewarded video. While a popup is shown the back key is its way
// out to the level list, as its Levels button.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class WinPopUp : public engine::Component {
public:
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Button> btn2x;

    static constexpr int kExtraReward = 2000;

    void Update() override;
    void LevelScreen();
    void Restart();
    void Home();
    void button2x();

    static void Register(engine::TypeBuilder<WinPopUp>& t) {
        t.field("rewardText", &WinPopUp::rewardText)
            .field("btn2x", &WinPopUp::btn2x)
            .op("LevelScreen", &WinPopUp::LevelScreen)
            .op("Restart", &WinPopUp::Restart)
            .op("Home", &WinPopUp::Home)
            .op("button2x", &WinPopUp::button2x);
    }
};

} // namespace game
