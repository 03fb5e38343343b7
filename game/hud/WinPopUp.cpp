/*
 * Fills the popup each time it is enabled and carries out its buttons. ShowRecords decides which
 * buttons appear, has the run recorded if need be, and writes the time, result and best time
 * before ShowMedal adds the medal line. The buttons that leave the popup for another scene first
 * set the time scale back to 1. Widgets that are not assigned are skipped, so popups with fewer
 * parts can share this code.
 */
#include "game/hud/WinPopUp.h"

#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/Balance.h"
#include "game/common/LevelIndex.h"
#include "game/common/LevelRecords.h"
#include "game/common/MedalTable.h"
#include "game/common/StoredKeys.h"
#include "game/common/Tags.h"
#include "game/replay/RunRecorder.h"

#include <algorithm>

namespace game {

namespace {

// ShowMedal indexes this with the medal's integer value, so the order must follow the Medal
// enumeration.
constexpr engine::Color kMedalColors[] = {
    {0.75f, 0.78f, 0.85f, 1}, // none
    {0.86f, 0.55f, 0.28f, 1}, // bronze
    {0.85f, 0.88f, 0.94f, 1}, // silver
    {1.0f, 0.8f, 0.1f, 1},    // gold
};

// Changes only the letters a to z; other bytes pass through as they are.
std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return u;
}

} // namespace

void WinPopUp::OnEnable() {
    ShowRecords();
}

void WinPopUp::Update() {
    if (replayScreen && replayScreen->isOpen()) return; // the back key is the replay's
    if (engine::Input::GetKeyDown("back")) LevelScreen();
}

void WinPopUp::ShowRecords() {
    if (nextBtn) nextBtn->object().SetActive(NextLevelIndex() >= 0);
    if (replayBtn) {
        const auto* recorder = RunRecorder::Find();
        // A replay needs a screen to play on and at least two recorded samples.
        replayBtn->object().SetActive(replayScreen && recorder && recorder->run().samples.size() >= 2);
    }
    if (!records) return;
    LevelRecords& r = *records;
    r.Record(); // the level's win has been recorded already unless the popup came first
    // Without a recorded run the texts keep what they already hold.
    if (!r.recorded) return;
    if (timeText) timeText->text = "TIME " + TimeText(r.runTime);
    if (resultText) {
        resultText->text = r.ResultText();
        // The best speed is the larger of this run and the earlier one: 180 now after 200 before
        // adds "(BEST 200)". With no earlier result nothing is added.
        if (r.speedTrap() && r.previousResult > 0)
            resultText->text +=
                "  (BEST " + engine::FormatFloat(std::max(r.result, r.previousResult), "0") + ")";
    }
    if (bestText) {
        // A previous best of 0 means there was none, so a first finish is a new best without the
        // "WAS" part. When the run is no new best, the previous one still stands and is shown.
        if (r.newBest && r.previousBest > 0)
            bestText->text = "NEW BEST TIME!  (WAS " + TimeText(r.previousBest) + ")";
        else if (r.newBest)
            bestText->text = "NEW BEST TIME!";
        else
            bestText->text = "BEST " + TimeText(r.previousBest);
    }
    ShowMedal(r);
}

void WinPopUp::ShowMedal(const LevelRecords& r) {
    if (!medalText) return;
    const Medal medal = Medal(r.medal);
    // Looked up by the scene's name; a scene without an entry shows its medal with no time to aim
    // for, as gold does.
    const MedalTimes* times = MedalTable::Shipped().Find(engine::Engine::Current().activeScene().name());
    std::string text = medal == Medal::None ? "NO MEDAL" : Upper(MedalName(medal)) + " MEDAL";
    // The next medal up and the time it asks for.
    if (times && medal == Medal::None) text += "  (BRONZE " + TimeText(times->bronze) + ")";
    if (times && medal == Medal::Bronze) text += "  (SILVER " + TimeText(times->silver) + ")";
    if (times && medal == Medal::Silver) text += "  (GOLD " + TimeText(times->gold) + ")";
    medalText->text = text;
    medalText->color = kMedalColors[int(medal)];
}

int WinPopUp::NextLevelIndex() {
    engine::Engine& e = engine::Engine::Current();
    const int index = e.activeScene().buildIndex();
    // Scenes before the first level have no next level, and neither does the last scene in the
    // table.
    if (index < kFirstLevelBuildIndex) return -1;
    return e.sceneTable().At(index + 1) ? index + 1 : -1;
}

void WinPopUp::NextLevel() {
    const int next = NextLevelIndex();
    if (next < 0) return;
    engine::Time::SetTimeScale(1);
    engine::Engine::Current().LoadScene(next);
}

void WinPopUp::Replay() {
    if (auto* screen = replayScreen.get()) screen->Open(&object());
}

void WinPopUp::LevelScreen() {
    engine::Time::SetTimeScale(1);
    engine::Engine::Current().LoadScene("Level Selection");
}

// The interstitial is asked for by message name, so that string must match the name on the
// receiving side. The running scene is then loaded again by its build index.
void WinPopUp::Restart() {
    // The gameplay HUD on the driving canvas shows the interstitial.
    if (engine::Object* canvas = engine::FindWithTag(tags::HudCanvas))
        canvas->SendMessage("ShowInterstitial", {}, engine::SendOptions::DontRequireReceiver);
    engine::Time::SetTimeScale(1);
    engine::Engine& e = engine::Engine::Current();
    e.LoadScene(e.activeScene().buildIndex());
}

void WinPopUp::Home() {
    engine::Time::SetTimeScale(1);
    engine::Engine::Current().LoadScene("Main Menu");
}

void WinPopUp::button2x() {
    // Adds only the extra 2000 coins. The text is a fixed string and does not follow kExtraReward,
    // so a change to one needs a change to the other.
    ChangeBalance(keys::Coins, kExtraReward);
    if (rewardText) rewardText->text = "4000";
    // Once the reward is paid the button goes, so it cannot be pressed again.
    if (btn2x) btn2x->object().SetActive(false);
}

} // namespace game
