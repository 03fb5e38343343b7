#pragma once
// The UI's part of the frame. At the start of a frame (after input) every canvas is laid out for the
// screen and the frame's pointer events are delivered: press, release, click, drag start, drag and
// drag end reach the components under each pointer, every pointer (mouse or finger) on its own.
// After the cameras the canvases are drawn over the screen; every graphic keeps its geometry and
// builds it again only when what it shows changes. For a device that makes no pictures (headless)
// the buttons' states and the layout are updated but nothing is built.
// Add it after the InputSystem so that it sees the frame's input.
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/PointerEvents.h"

#include <map>

namespace engine {

class Graphic;
class RenderSystem;

class UiSystem : public EngineSystem {
public:
    UiSystem();
    // Draws the UI after the given render system's cameras.
    void AttachTo(RenderSystem& renderer);

    void BeginFrame() override;
    // Lays out every canvas for a screen of w x h.
    void Layout(int width, int height);
    // Delivers pointer events (the frame's input events in BeginFrame; tests may call it directly).
    void Deliver(const PointerEvent& e);
    // Updates the buttons' looks and lays out every canvas for a screen of w x h.
    void Prepare(int width, int height);
    // The frame's UI as quads for a screen of w x h.
    void Build(UiBatch& batch, int width, int height);
    // The topmost graphic under a screen point across all canvases.
    static Graphic* RaycastAll(Vec2 screen);

    // Pixels a pointer must move before a press becomes a drag.
    float dragThreshold = 10;

private:
    struct Track {
        PointerEventData data;
        Ref<Object> click;
        bool clickEligible = false;
    };
    void Press(Track& t, Vec2 p);
    void Move(Track& t, Vec2 p);
    void Release(Track& t, Vec2 p);
    std::map<int, Track> tracks_;
    UiBatch batch_;
};

} // namespace engine
