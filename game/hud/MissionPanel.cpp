/*
 * Restacks the panel once a frame from the rows' current state. LateUpdate tests each row with
 * Shows, hands it to Place with a running offset from the panel's top, and adds the height that
 * Place returns. The final offset becomes the panel's height, so rows may appear or vanish without
 * any call to the panel.
 */
#include "game/hud/MissionPanel.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

bool MissionPanel::Shows(const engine::Object& row) {
    if (!row.activeInHierarchy()) return false;
    for (const engine::Text* t : row.GetComponentsInChildren<engine::Text>())
        if (!t->text.empty()) return true;
    return false;
}

// The rows share the panel's anchor and pivot (its top-right corner), so placing one is an offset
// from the panel's own position.
float MissionPanel::Place(engine::RectTransform& row, const engine::RectTransform& panel, float top) const {
    row.anchorMin = panel.anchorMin;
    row.anchorMax = panel.anchorMax;
    row.pivot = {1, 1};
    row.anchoredPosition = {panel.anchoredPosition.x - padding, panel.anchoredPosition.y - top};
    // Only the width is forced; the height stays the row's own and is what moves the next row
    // down.
    row.sizeDelta.x = panel.sizeDelta.x - 2 * padding;
    return row.sizeDelta.y;
}

void MissionPanel::LateUpdate() {
    auto* panel = GetComponent<engine::RectTransform>();
    if (!panel) return;
    float top = padding;
    shown_ = 0;
    for (auto& ref : rows) {
        engine::Object* row = ref.get();
        if (!row || !Shows(*row)) continue;
        auto* rt = row->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        // The gap goes before every row but the first. With padding 8, spacing 4 and two rows 30
        // high, the rows sit at 8 and 42 and the panel is 80 high.
        if (shown_ > 0) top += spacing;
        top += Place(*rt, *panel, top);
        ++shown_;
    }
    panel->sizeDelta.y = top + padding;
    if (auto* backing = GetComponent<engine::Image>()) backing->SetEnabled(shown_ > 0);
}

void MissionPanel::Register(engine::TypeBuilder<MissionPanel>& t) {
    t.field("rows", &MissionPanel::rows)
        .field("padding", &MissionPanel::padding)
        .field("spacing", &MissionPanel::spacing);
}

} // namespace game
