#pragma once
// An on-screen surface (an object with a RectTransform and a raycast-target Image under the HUD
// canvas) whose finger drags swing the view: each drag movement goes to the CameraDragHandler of the
// scene's orbit camera. Until it has found that camera it keeps looking, once per frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/PointerEvents.h"

namespace vehiclekit {
class CameraDragHandler;
}

namespace game {

class CameraDragPad : public engine::Component, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    bool isPressing = false;
    engine::Ref<vehiclekit::CameraDragHandler> cam;

    void Start() override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    static void Register(engine::TypeBuilder<CameraDragPad>& t);

private:
    engine::Routine FindCamera();
};

} // namespace game
