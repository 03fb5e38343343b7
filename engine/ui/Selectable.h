#pragma once
// Base of the UI controls (Button, Slider, Toggle): interactable flag and colour tint of the target
// graphic (normal, pressed, disabled). A control reacts only while it is interactable, enabled and
// no enclosing CanvasGroup has interactable off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/EnabledList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Selectable() = default;
    Selectable(const Selectable& o);
    ~Selectable() override;

    bool interactable = true;
    Ref<Graphic> targetGraphic; // defaults to the graphic on the same object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    bool IsInteractable() const;
    bool pressed() const { return pressed_; }
    // Applies the state's tint to the target graphic (once per frame, before drawing).
    virtual void UpdateVisuals();

    static const std::vector<Selectable*>& All() { return list().items(); }
    template <class T> static void RegisterSelectable(TypeBuilder<T>& t) {
        t.template field<bool>("interactable", &T::interactable)
            .template field<Ref<Graphic>>("targetGraphic", &T::targetGraphic)
            .template field<Color>("normalColor", &T::normalColor)
            .template field<Color>("pressedColor", &T::pressedColor)
            .template field<Color>("disabledColor", &T::disabledColor);
    }

private:
    static EnabledList<Selectable>& list();
    bool pressed_ = false;
};

} // namespace engine
