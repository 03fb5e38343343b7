/*
 * Moves a focus between buttons by keyboard or gamepad and lays a frame over the focused one.
 * Update reads the input and calls Move or Press; LateUpdate then replaces a focus that was lost
 * meanwhile and places the frame. Both rely on Candidates, which limits the choice to the topmost
 * shown panel. The focus and the frame's visibility are separate states: hiding the frame keeps
 * the focus, and the next key press brings the frame back before it moves or clicks.
 */
#include "engine/ui/MenuNavigation.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {

namespace {

bool Usable(const Selectable* s) {
    // The other functions build on these tests: Candidates casts to Button without checking again,
    // and Centre, Area and LateUpdate use the RectTransform without a null test.
    return s && s->object().activeInHierarchy() && s->enabled() && s->IsInteractable() &&
           dynamic_cast<const Button*>(s) && s->GetComponent<RectTransform>();
}

Vec2 Centre(const Button& b) {
    return b.GetComponent<RectTransform>()->canvasRect().center();
}

float Area(const Button& b) {
    Rect r = b.GetComponent<RectTransform>()->canvasRect();
    return r.width * r.height;
}

bool FullScreen(const Object& o) {
    auto* r = o.GetComponent<RectTransform>();
    return r && r->anchorMin.x == 0 && r->anchorMin.y == 0 && r->anchorMax.x == 1 && r->anchorMax.y == 1 &&
           r->sizeDelta.x == 0 && r->sizeDelta.y == 0;
}

// The full-screen panels a button sits in, as sibling positions from the top: a panel shown over
// another (a later sibling, or one nested inside) has the greater key.
std::vector<int> Layer(const Object& o) {
    // Vectors compare element by element from the outermost panel: {2} beats {1, 5}, and {1, 0}
    // beats {1} because the longer one wins when the start is equal. The root object has no parent
    // and is left out of the key.
    std::vector<int> key;
    for (const Object* p = o.parent(); p && p->parent(); p = p->parent())
        if (FullScreen(*p)) key.insert(key.begin(), p->GetSiblingIndex());
    return key;
}

bool Inside(const Object& o, const Object& panel) {
    for (const Object* p = &o; p; p = p->parent())
        if (p == &panel) return true;
    return false;
}

} // namespace

// The usable buttons of the topmost panel: a shown popup keeps the focus off the screen behind it.
std::vector<Button*> MenuNavigation::Candidates() const {
    const Object* only = nullptr;
    if (!panels.empty()) {
        for (auto& p : panels)
            if (p && p->activeInHierarchy()) only = p.get();
        if (!only) return {};
    }
    std::vector<Button*> out;
    std::vector<int> top;
    for (Selectable* s : Selectable::All()) {
        if (!Usable(s) || (only && !Inside(s->object(), *only))) continue;
        auto* b = static_cast<Button*>(s);
        std::vector<int> key = Layer(b->object());
        // Keeps the highest key seen so far: a button on a higher layer throws out those collected
        // before it.
        if (out.empty() || key > top) {
            out.clear();
            top = key;
        }
        if (key == top) out.push_back(b);
    }
    return out;
}

namespace {

bool KeyOrPad(const char* key, const char* pad, bool& held) {
    // The pad reports a state, not a press, so held remembers the last call and a press counts
    // once. It is read before the key test, so held is updated even when the key was pressed.
    bool padDown = Input::GetGamepadButton(pad);
    bool pressed = Input::GetKeyDown(key) || (padDown && !held);
    held = padDown;
    return pressed;
}

} // namespace

void MenuNavigation::Start() {
    ShowFrame(false);
}

void MenuNavigation::Move(Vec2 direction) {
    std::vector<Button*> candidates = Candidates();
    Button* current = focus_.get();
    // A focus outside the candidates, such as one behind a popup, counts as no focus.
    if (current && std::find(candidates.begin(), candidates.end(), current) == candidates.end())
        current = nullptr;
    if (!current)
        for (auto& p : preferred)
            if (std::find(candidates.begin(), candidates.end(), p.get()) != candidates.end()) {
                focus_ = p.get();
                ShowFrame(true);
                return;
            }
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : candidates) {
        if (b == current) continue;
        Vec2 c = Centre(*b);
        float score = 0;
        if (!current) {
            // The lowest score wins. Area dominates: 200 x 50 scores about -1000000 and 100 x 50
            // about -500000. Among equal sizes a higher button is favoured, then one further left.
            score = -Area(*b) * 100 - c.y * 4 + c.x; // the first pick: the main (largest) button
        } else {
            Vec2 from = Centre(*current);
            Vec2 d{c.x - from.x, c.y - from.y};
            float along = d.x * direction.x + d.y * direction.y;
            float across = std::abs(d.x * direction.y - d.y * direction.x);
            // Takes buttons within 45 degrees of the direction and more than one unit ahead. A
            // direction of (0, 0) gives along = 0 and skips them all, so an existing focus stays.
            if (along <= 1 || across > along) continue;
            // Sideways distance costs double. Going up, a button 100 ahead and 30 aside scores 160
            // and loses to one straight ahead at 150.
            score = along + across * 2;
        }
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (best) focus_ = best;
    if (!best && !current) focus_ = nullptr;
    ShowFrame(focus_.get() != nullptr);
}

void MenuNavigation::Press() {
    if (Button* b = focus_.get(); b && Usable(b)) b->SimulateClick();
}

void MenuNavigation::Update() {
    // The names bind by position, so they must follow the order of the fields in PadHeld.
    auto& [up, down, left, right, press] = padHeld_;
    if (!Input::pointerEvents().empty()) ShowFrame(false);
    // With panels set but no button to offer, the method leaves before reading any key, so the
    // arrows stay free for the game.
    if (!panels.empty() && Candidates().empty()) {
        ShowFrame(false);
        focus_ = nullptr;
        return;
    }
    if (focus_ && !Usable(focus_.get())) focus_ = nullptr;
    Vec2 step{0, 0};
    bool moved = false;
    // All four directions are read, which keeps their held flags current. If several are pressed
    // at once, the last one tested wins.
    if (KeyOrPad("up", "dpup", up)) step = {0, 1}, moved = true;
    if (KeyOrPad("down", "dpdown", down)) step = {0, -1}, moved = true;
    if (KeyOrPad("left", "dpleft", left)) step = {-1, 0}, moved = true;
    if (KeyOrPad("right", "dpright", right)) step = {1, 0}, moved = true;
    // While the frame is hidden, an arrow only shows it on the current or first button and does
    // not step away.
    if (moved) Move(frameShown_ ? step : Vec2{0, 0});
    bool enter = Input::GetKeyDown("return") || Input::GetKeyDown("enter");
    if (KeyOrPad("return", "a", press) || enter) {
        if (!focus_ || !frameShown_)
            Move({0, 0});
        else
            Press();
    }
    bool back = Input::GetGamepadButton("b");
    // Queued on changes only, so holding B gives one press and, later, one release.
    if (back != backHeld_) Input::QueueKey("back", back);
    backHeld_ = back;
}

// After the screen's own handlers: the focused button may have been hidden or moved.
void MenuNavigation::LateUpdate() {
    Button* b = focus_.get();
    std::vector<Button*> candidates = Candidates();
    if (b && std::find(candidates.begin(), candidates.end(), b) == candidates.end()) {
        focus_ = nullptr;
        Move({0, 0});
        b = focus_.get();
    }
    if (!frameShown_ || !b) return;
    Rect r = b->GetComponent<RectTransform>()->canvasRect();
    auto* frame = GetComponent<RectTransform>();
    if (!frame) return;
    // Anchored to the parent's bottom-left corner, anchoredPosition can take canvas coordinates
    // directly, provided the parent covers the canvas at scale 1. With margin 10, a 200 x 60
    // button gets a 220 x 80 frame.
    frame->anchorMin = frame->anchorMax = {0, 0};
    frame->pivot = {0.5f, 0.5f};
    frame->anchoredPosition = r.center();
    frame->sizeDelta = {r.width + 2 * margin, r.height + 2 * margin};
}

void MenuNavigation::ShowFrame(bool show) {
    frameShown_ = show;
    // Switches off the image and not the object, so this component goes on receiving input.
    if (auto* image = GetComponent<Image>()) image->SetEnabled(show);
}

} // namespace engine
