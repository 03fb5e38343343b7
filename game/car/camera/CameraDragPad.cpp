/*
 * Passes finger drags on to a camera handler that may appear later than the pad. Until the routine
 * started in Start has filled `cam`, a drag changes only isPressing.
 */
#include "game/car/camera/CameraDragPad.h"

#include "engine/core/Engine.h"
#include "vehiclekit/CameraDragHandler.h"

namespace game {

using namespace engine;

void CameraDragPad::Start() {
    if (!cam) StartRoutine(FindCamera());
}

Routine CameraDragPad::FindCamera() {
    while (!cam) {
        // The wait gives control back on each pass; without it the loop would hang the game while
        // no handler exists.
        co_await EndOfFrame{};
        cam = FindObjectOfType<vehiclekit::CameraDragHandler>();
    }
}

void CameraDragPad::OnDrag(PointerEventData& e) {
    isPressing = true;
    if (auto* handler = cam.get()) handler->OnDrag(e);
}

void CameraDragPad::OnEndDrag(PointerEventData& e) {
    isPressing = false;
    if (auto* handler = cam.get()) handler->OnEndDrag(e);
}

void CameraDragPad::Register(TypeBuilder<CameraDragPad>& t) {
    t.field("isPressing", &CameraDragPad::isPressing).field("cam", &CameraDragPad::cam);
}

} // namespace game
