#pragma once
// The buttons of the level-complete and level-failed popups: level selection, restart, home, the
// next level, and the doubled reward paid after a rewarded video. The level-complete popup also
// shows the run's records (time, result against the target, best time, medal) when it opens. While
// a popup is shown the back key is its way out to the level list, as its Levels button. Both popups'
// Replay button plays the run again on the replay screen, which comes back to the popup.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/hud/LevelRecords.h"
#include "game/replay/ReplayScreen.h"

namespace game {

class WinPopUp : public engine::Component {
public:
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Button> btn2x;
    // The records shown on the level-complete popup (all optional: the level-failed popup has none).
    engine::Ref<LevelRecords> records;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> resultText;
    engine::Ref<engine::Text> bestText;
    engine::Ref<engine::Text> medalText;
    engine::Ref<engine::Button> nextBtn;
    engine::Ref<engine::Button> replayBtn;
    engine::Ref<ReplayScreen> replayScreen;

    static constexpr int kExtraReward = 2000;

    void OnEnable() override;
    void Update() override;
    void LevelScreen();
    void Restart();
    void Home();
    void NextLevel();
    void Replay();
    void button2x();

    static void Register(engine::TypeBuilder<WinPopUp>& t) {
        t.field("rewardText", &WinPopUp::rewardText)
            .field("btn2x", &WinPopUp::btn2x)
            .field("records", &WinPopUp::records)
            .field("timeText", &WinPopUp::timeText)
            .field("resultText", &WinPopUp::resultText)
            .field("bestText", &WinPopUp::bestText)
            .field("medalText", &WinPopUp::medalText)
            .field("nextBtn", &WinPopUp::nextBtn)
            .field("replayBtn", &WinPopUp::replayBtn)
            .field("replayScreen", &WinPopUp::replayScreen)
            .op("LevelScreen", &WinPopUp::LevelScreen)
            .op("Restart", &WinPopUp::Restart)
            .op("Home", &WinPopUp::Home)
            .op("NextLevel", &WinPopUp::NextLevel)
            .op("Replay", &WinPopUp::Replay)
            .op("button2x", &WinPopUp::button2x);
    }

private:
    void ShowRecords();
    void ShowMedal(const LevelRecords& r);
    // The build index of the level after the running one, or -1 on the last level.
    static int NextLevelIndex();
};

} // namespace game
