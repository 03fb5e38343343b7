#pragma once
// The driving controls part of the settings panel: steering sensitivity for keys, pad and on-screen
// buttons, tilt gain and dead zone (each with a step down and a step up button and its value), the
// left- or right-handed touch layout, and a live preview of the tilt. Each change is stored at once
// (game/common/ControlOptions.h) and the next car on a track drives with it.
//
// Scene fields: sensitivityText, gainText, deadZoneText (the values shown); leftLayout,
// rightLayout (the layout pair, the chosen one showing `onImage_`, the other `offImage_`);
// previewTrack (the preview's bar), previewZone (its dead-zone band), previewMarker (the tilt now),
// previewValue (the steering the tilt gives now, e.g. "STEER 40%").
// Button bindings: SteerSensitivity, TiltGain, TiltDeadZone (integer -1 or 1), TouchLayout (text
// "Left" or "Right").
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace engine {
class Button;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class ControlsPanel : public engine::Component {
public:
    engine::Ref<engine::Text> sensitivityText, gainText, deadZoneText, previewValue;
    engine::Ref<engine::Button> leftLayout, rightLayout;
    engine::ResourceRef<engine::Sprite> onImage_, offImage_;
    engine::Ref<engine::RectTransform> previewTrack, previewZone, previewMarker;

    void OnEnable() override;
    void Update() override;

    void SteerSensitivity(int step);
    void TiltGain(int step);
    void TiltDeadZone(int step);
    void TouchLayout(std::string side);

    // "100%": a factor or a dead zone as a whole percentage.
    static std::string Percent(float value);

    static void Register(engine::TypeBuilder<ControlsPanel>& t);

private:
    void ShowValues();
    void ShowLayout();
    void ShowPreview();
};

} // namespace game
