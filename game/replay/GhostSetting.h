#pragma once
// The ghost's row of the settings panel: ghosts on or off (stored as "Ghosts"), the button of the
// current choice showing `onImage_`, the other `offImage_`.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
}

namespace game {

class GhostSetting : public engine::Component {
public:
    engine::Ref<engine::Button> ghostsOn, ghostsOff;
    engine::ResourceRef<engine::Sprite> onImage_, offImage_;

    void OnEnable() override;
    void Ghosts(bool on);

    static void Register(engine::TypeBuilder<GhostSetting>& t);

private:
    void Show(bool on);
};

} // namespace game
