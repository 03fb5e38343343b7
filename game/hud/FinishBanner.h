#pragma once
// The moment a level is won (the last ring passed, the last target hit, the last trap fast enough),
// a banner pops up in the upper middle of the HUD at once and, when `sound` names a clip, it plays:
// the win does not wait silently through the reward's delay before the level-complete popup. The
// banner hides with the rest of the HUD when the popup comes. Sits on the banner's object: its
// CanvasGroup holds it invisible until the win, then fades it in over `popSeconds` as it shrinks
// from `popScale` to its own size.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class LevelManager;

class FinishBanner : public engine::Component {
public:
    engine::ResourceRef<engine::AudioClip> sound; // none: the win's own clip is enough
    float popSeconds = 0.3f;
    float popScale = 1.4f;

    void Start() override;
    void Update() override;
    bool shown() const { return shown_; }

    static void Register(engine::TypeBuilder<FinishBanner>& t);

private:
    void Show();
    void Apply(float t);
    engine::Ref<LevelManager> level_;
    bool shown_ = false;
    float shownFor_ = 0;
};

} // namespace game
