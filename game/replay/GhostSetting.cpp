/*
 * Stores the ghost choices as preferences and redraws the controls from them. Ghosts and
 * ToggleGhostRun write first and then call Show, which reads the chosen run back from the store,
 * so that order must stay. Each control may be unset, which lets one component serve a panel that
 * has only some of them.
 */
#include "game/replay/GhostSetting.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/StoredKeys.h"
#include "game/replay/GhostCar.h"

namespace game {

void GhostSetting::Register(engine::TypeBuilder<GhostSetting>& t) {
    t.field("ghostsOn", &GhostSetting::ghostsOn)
        .field("ghostsOff", &GhostSetting::ghostsOff)
        .field("onImage_", &GhostSetting::onImage_)
        .field("offImage_", &GhostSetting::offImage_)
        .field("choiceText", &GhostSetting::choiceText)
        .op("Ghosts", &GhostSetting::Ghosts)
        .op("ToggleGhostRun", &GhostSetting::ToggleGhostRun);
}

void GhostSetting::OnEnable() {
    Show(ReadPref(keys::Ghosts) != 0);
}

void GhostSetting::ToggleGhostRun() {
    // Any stored value other than the developer one counts as the best run, so toggling from it
    // picks the developer run.
    WritePref(keys::GhostRun, ReadPref(keys::GhostRun) == kGhostDeveloper ? kGhostBest : kGhostDeveloper);
    Show(ReadPref(keys::Ghosts) != 0);
}

void GhostSetting::Ghosts(bool on) {
    WritePref(keys::Ghosts, on ? 1 : 0);
    Show(on);
}

void GhostSetting::Show(bool on) {
    auto look = [](const engine::Ref<engine::Button>& b, const engine::ResourceRef<engine::Sprite>& s) {
        if (!b) return;
        if (auto* image = b->GetComponent<engine::Image>()) image->SetSprite(s.asset);
    };
    look(ghostsOn, on ? onImage_ : offImage_);
    look(ghostsOff, on ? offImage_ : onImage_);
    if (choiceText)
        choiceText->text =
            ReadPref(keys::GhostRun) == kGhostDeveloper ? "GHOST: DEVELOPER" : "GHOST: MY BEST";
}

} // namespace game
