#pragma once
// The ghost's choices. In the settings panel: ghosts on or off (stored as "Ghosts"), the button of
// the current choice showing `onImage_`, the other `offImage_`. In the level list: which kept run
// the levels' ghost is (stored as "GhostRun"), the player's best run or the autopilot's developer
// run, named by `choiceText`.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

class GhostSetting : public engine::Component {
public:
    engine::Ref<engine::Button> ghostsOn, ghostsOff;
    engine::ResourceRef<engine::Sprite> onImage_, offImage_;
    engine::Ref<engine::Text> choiceText; // "GHOST: MY BEST" or "GHOST: DEVELOPER"

    void OnEnable() override;
    void Ghosts(bool on);
    void ToggleGhostRun();

    static void Register(engine::TypeBuilder<GhostSetting>& t);

private:
    void Show(bool on);
};

} // namespace game
