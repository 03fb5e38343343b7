#pragma once
// The settings panel of the main menu: sound, shadows and quality as three pairs of buttons. The
// button of the current choice shows `onImage_`, the other `offImage_`. A choice applies at once
// and is stored; showing the panel re-applies what is stored.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace engine {
class Button;
class Cubemap;
} // namespace engine

namespace game {

class SettingPanel : public engine::Component {
public:
    engine::Ref<engine::Button> soundON, soundOFF, lowSetting, highSetting, shadowOn, shadowOff;
    engine::ResourceRef<engine::Sprite> onImage_, offImage_;
    std::shared_ptr<engine::Cubemap> cube_Map;

    void OnEnable() override;
    void Sound(bool on); // true switches sound off
    void ShadowChangeOn();
    void ShadowChangeOff();
    void qualiySetting_(int index);

    static void Register(engine::TypeBuilder<SettingPanel>& t);

private:
    void ShowPair(const engine::Ref<engine::Button>& chosen, const engine::Ref<engine::Button>& other);
    void SetShadows(bool on);
    void ApplyQuality();
};

} // namespace game
