#include "game/hud/WinPopUp.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/Balance.h"
#include "game/common/StoredKeys.h"
#include "game/common/Tags.h"

namespace game {

void WinPopUp::Update() {
    if (engine::Input::GetKeyDown("back")) LevelScreen();
}

void WinPopUp::LevelScreen() {
    engine::Time::SetTimeScale(1);
    engine::Engine::Current().LoadScene("Level Selection");
}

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
    ChangeBalance(keys::Coins, kExtraReward);
    if (rewardText) rewardText->text = "4000";
    if (btn2x) btn2x->object().SetActive(false);
}

} // namespace game
