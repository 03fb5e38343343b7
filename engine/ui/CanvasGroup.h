#pragma once
// Fades and locks a whole UI subtree: alpha multiplies every graphic below; with interactable off
// no control below reacts; with blocksRaycasts off the pointer passes through.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Register(TypeBuilder<CanvasGroup>& t) {
        t.field("alpha", &CanvasGroup::alpha)
            .field("interactable", &CanvasGroup::interactable)
            .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }
};

// Whether the groups above (and on) an object let its controls react, and let the pointer hit it.
bool GroupsAllowInteraction(const Object& o);
bool GroupsBlockRaycasts(const Object& o);

} // namespace engine
