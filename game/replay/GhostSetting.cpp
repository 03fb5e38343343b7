#include "game/replay/GhostSetting.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/StoredKeys.h"

namespace game {

void GhostSetting::Register(engine::TypeBuilder<GhostSetting>& t) {
    t.field("ghostsOn", &GhostSetting::ghostsOn)
        .field("ghostsOff", &GhostSetting::ghostsOff)
        .field("onImage_", &GhostSetting::onImage_)
        .field("offImage_", &GhostSetting::offImage_)
        .op("Ghosts", &GhostSetting::Ghosts);
}

void GhostSetting::OnEnable() {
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
}

} // namespace game
