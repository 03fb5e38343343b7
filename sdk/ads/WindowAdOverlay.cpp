/*
 * Builds the panel that covers the game while an ad is shown: a canvas, a dark backdrop, a title,
 * a countdown and a close button. Open creates the tree and keeps its root in root_;
 * AdOverlayPanel then refreshes the countdown text. Close destroys the tree through that root.
 */
#include "sdk/ads/WindowAdOverlay.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdOverlayPanel.h"

namespace sdk::ads {
namespace {

using engine::Vec2;

// Anchors are fractions of the parent: {0, 0} to {1, 1} with zero size fills it, while equal
// anchors pin the object to a point and size gives its extent.
engine::RectTransform* Place(engine::Object* o, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

engine::Text* Label(engine::Object* parent, const char* name, const std::string& text, Vec2 position,
                    int size) {
    auto* o = engine::CreateObject(name, parent);
    Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {600, 60});
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = engine::Color{1, 1, 1, 1};
    // The Close label's box is 600 wide on a 120-wide button, so labels are kept out of touch
    // handling.
    label->raycastTarget = false;
    return label;
}

} // namespace

void WindowAdOverlay::Open(const std::string& title, bool rewarded, double) {
    // Removes a panel left from an earlier Open, as root_ can track only one.
    Close();
    auto* root = engine::CreateObject("Ad Overlay");
    // Keeps the panel through a scene change while the ad is still showing.
    engine::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 10000; // above every game screen
    Place(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});

    auto* panel = engine::CreateObject("Panel", root);
    Place(panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->AddComponent<engine::Image>()->color =
        engine::Color{0.08f, 0.08f, 0.12f, 0.96f}; // takes every touch

    Label(panel, "Title", (rewarded ? "Rewarded video: " : "Advertisement: ") + title, {0, 80}, 32);
    auto* overlay = panel->AddComponent<AdOverlayPanel>();
    overlay->rewarded = rewarded;
    overlay->countdown = Label(panel, "Countdown", "", {0, 0}, 26);

    auto* close = engine::CreateObject("Close", panel);
    Place(close, {1, 1}, {1, 1}, {-70, -50}, {120, 60});
    close->AddComponent<engine::Image>()->color = engine::Color{0.85f, 0.85f, 0.85f, 1};
    auto* button = close->AddComponent<engine::Button>();
    // Goes through AdScreen, which judges from the time left whether the ad was watched, and then
    // calls Close on the installed overlay.
    button->onClick.AddListener([] { AdScreen::Close(); });
    Label(close, "Label", "Close", {0, 0}, 24)->color = engine::Color{0.1f, 0.1f, 0.1f, 1};
    root_ = root;
}

// Does nothing harmful when no panel is open, which Open relies on.
void WindowAdOverlay::Close() {
    if (auto* root = root_.get()) engine::Destroy(root);
    root_ = nullptr;
}

} // namespace sdk::ads
