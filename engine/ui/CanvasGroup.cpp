/*
 * Both queries climb from the object to the root and stop at the first enabled group that settles
 * the answer; with none, the answer is true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

namespace engine {

bool GroupsAllowInteraction(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        for (auto* g : p->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            // Tested after the refusal, so a group that ignores its parents can still lock its own
            // subtree.
            if (g->ignoreParentGroups) return true;
        }
    return true;
}

bool GroupsBlockRaycasts(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        for (auto* g : p->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) return true;
        }
    return true;
}

} // namespace engine
