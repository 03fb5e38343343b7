/*
 * Watches the progress store at frame end and raises a banner when changes are pending and the
 * store reports a problem. The latch shown_ outlives the banner, so an ongoing problem is
 * announced once; it resets when nothing is pending. Hiding depends on the clock alone, not on the
 * problem ending.
 */
#include "engine/ui/SaveFailureNotice.h"

#include "engine/store/ProgressStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
RectTransform* Place(Object* o, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}
} // namespace

void SaveFailureNotice::EndFrame() {
    auto* store = engine_.Service<ProgressStore>();
    if (!store) return;
    if (store->pendingChanges() == 0) {
        shown_ = false;
    } else if (std::string problem = store->saveProblem(); !shown_ && !problem.empty()) {
        Show(problem);
        shown_ = true;
    }
    // Unscaled time runs on while game time is stopped: a banner raised at 100 goes at the first
    // frame end from 106 on.
    if (banner_ && engine_.time().unscaledTime >= hideAt_) Hide();
}

void SaveFailureNotice::Show(const std::string& problem) {
    // Replaces a banner still on screen, so two never overlap.
    Hide();
    Object* root = CreateObject(kObject);
    DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = 20000; // above every screen, a shown ad included
    Place(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});

    Object* banner = CreateObject("Banner", root);
    // Stretched along the top edge; with a centred pivot, -30 is half the 60 height and puts the
    // strip flush with the edge.
    Place(banner, {0, 1}, {1, 1}, {0, -30}, {0, 60});
    auto* background = banner->AddComponent<Image>();
    background->color = Color{0.55f, 0.08f, 0.08f, 0.92f};
    background->raycastTarget = false; // the game underneath keeps its touches

    Object* message = CreateObject("Message", banner);
    Place(message, {0, 0}, {1, 1}, {0, 0}, {-40, 0});
    auto* text = message->AddComponent<Text>();
    text->text = "Progress cannot be saved: " + problem;
    text->fontSize = 24;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color{1, 1, 1, 1};
    text->raycastTarget = false;

    banner_ = root;
    hideAt_ = engine_.time().unscaledTime + kSeconds;
}

void SaveFailureNotice::Hide() {
    if (auto* root = banner_.get()) Destroy(root);
    banner_ = nullptr;
}

} // namespace engine
