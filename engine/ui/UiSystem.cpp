/*
 * Routes pointer events to UI components and draws the canvases. BeginFrame lays out the canvases
 * before it delivers events, so hit tests meet current rectangles. Each pointer id keeps a Track
 * from its press to its release, which remembers the objects chosen at the press. Later in the
 * frame the overlay refreshes looks and layout again and, on a device that draws, builds and
 * submits the batch.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuilder.h"

#include <algorithm>

namespace engine {

namespace {
// The nearest object from `from` upward with an enabled component of handler type H.
template <class H> Object* HandlerObject(Object* from) {
    // Starting at the hit object itself and climbing lets a label inside a button pass the click
    // up to the button. Disabled handlers are passed over, so an ancestor may take the event
    // instead.
    for (Object* o = from; o; o = o->parent())
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
    return nullptr;
}

template <class H, class F> void Send(Object* o, F&& call) {
    if (!o || !o->activeInHierarchy()) return;
    // Collected before the first call, because a handler may change the component list while it
    // runs.
    std::vector<H*> handlers;
    for (auto& c : o->components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
    for (H* h : handlers) {
        // Caught per handler, so one with a missing reference is logged and the rest still get the
        // event.
        try {
            call(*h);
        } catch (const MissingReference& e) {
            Log::Error(std::string("MissingReference: ") + e.what());
        }
    }
}
} // namespace

UiSystem::UiSystem() {
    if (auto* r = RenderSystem::Current()) AttachTo(*r);
}

void UiSystem::AttachTo(RenderSystem& renderer) {
    // The callback captures `this`, so it must not run once this UiSystem is gone.
    renderer.AddOverlay([this](RenderDevice& device, int w, int h) {
        if (!device.drawsPixels()) {
            // Headless: the buttons' states and the layout are kept up to date, no geometry is built.
            Prepare(w, h);
            return;
        }
        Build(batch_, w, h);
        device.DrawUi(batch_, nullptr, w, h);
    });
}

void UiSystem::Layout(int width, int height) {
    for (Canvas* c : Canvas::Roots())
        c->UpdateLayout(width, height);
}

Graphic* UiSystem::RaycastAll(Vec2 p) {
    auto roots = Canvas::Roots();
    // Build draws the roots in list order, which puts the last one on top; searching backwards
    // makes the first hit the topmost.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if ((*it)->object().activeInHierarchy())
            if (Graphic* g = (*it)->Raycast(p)) return g;
    return nullptr;
}

void UiSystem::BeginFrame() {
    Layout(Screen::width(), Screen::height());
    for (const PointerEvent& e : Input::pointerEvents())
        Deliver(e);
}

void UiSystem::Deliver(const PointerEvent& e) {
    // The first event of an id creates its Track. A Move without a press has no drag target and
    // only records the position.
    Track& t = tracks_[e.id];
    t.data.pointerId = e.id;
    switch (e.type) {
    case PointerEventType::Down:
        Press(t, e.position);
        break;
    case PointerEventType::Move:
        Move(t, e.position);
        break;
    case PointerEventType::Up:
        Release(t, e.position);
        // `t` refers into the map, so it must not be used after this.
        tracks_.erase(e.id);
        break;
    }
}

void UiSystem::Press(Track& t, Vec2 p) {
    PointerEventData& d = t.data;
    d.delta = {};
    d.position = d.pressPosition = p;
    d.dragging = false;
    Graphic* hit = RaycastAll(p);
    Object* target = hit ? &hit->object() : nullptr;
    Object* down = HandlerObject<IPointerDownHandler>(target);
    Object* click = HandlerObject<IPointerClickHandler>(target);
    // Without a down handler the click target counts as the pressed object, so it can still get
    // OnPointerUp.
    d.pointerPress = down ? down : click;
    d.pointerDrag = HandlerObject<IDragHandler>(target);
    t.click = click;
    t.clickEligible = click != nullptr;
    Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void UiSystem::Move(Track& t, Vec2 p) {
    PointerEventData& d = t.data;
    // Taken before `position` is overwritten, so it is the step since the last event.
    d.delta = p - d.position;
    d.position = p;
    Object* drag = d.pointerDrag.get();
    if (!drag) return;
    // Measured from the press point, so slow moves add up: with a threshold of 10, steps of 4
    // pixels start the drag at the third. Once started, it goes on even if the pointer returns.
    if (!d.dragging && (p - d.pressPosition).Length() >= dragThreshold) {
        d.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Dragging something other than what was pressed lets go of the press.
        if (d.pointerPress.get() != drag) {
            Send<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            // The press has had its OnPointerUp; clearing it keeps Release from sending another.
            d.pointerPress = nullptr;
            t.clickEligible = false;
        }
    }
    if (d.dragging) Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void UiSystem::Release(Track& t, Vec2 p) {
    PointerEventData& d = t.data;
    d.delta = p - d.position;
    d.position = p;
    Send<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    Graphic* hit = RaycastAll(p);
    Object* clickHere = HandlerObject<IPointerClickHandler>(hit ? &hit->object() : nullptr);
    // A click needs press and release to lead to the same handler object; the graphics hit may
    // differ, such as a button's label and its background.
    if (t.clickEligible && clickHere && clickHere == t.click.get())
        Send<IPointerClickHandler>(clickHere, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    // The flag is cleared only after this, so the up and click handlers can still see that the
    // pointer was dragging.
    if (d.dragging) Send<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
}

void UiSystem::Prepare(int width, int height) {
    for (Selectable* s : Selectable::All())
        s->UpdateVisuals();
    Layout(width, height);
}

void UiSystem::Build(UiBatch& batch, int width, int height) {
    // The batch is reused from frame to frame, so the last frame's geometry has to go first.
    batch.Clear();
    Prepare(width, height);
    UiBuilder b(batch);
    for (Canvas* c : Canvas::Roots())
        c->Draw(b);
}

} // namespace engine
