/*
 * Reaches a HUD group's children by index for the mission kinds, tolerating gaps: an absent child
 * gives a null text and is passed over on activation.
 */
#include "game/mission/MissionKind.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

engine::Text* MissionKind::TextOfChild(engine::Object& group, int index) {
    engine::Object* child = group.GetChild(index);
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

void MissionKind::ActivateChildren(engine::Object& group, std::initializer_list<int> indices) {
    for (int i : indices)
        if (engine::Object* child = group.GetChild(i)) child->SetActive(true);
}

} // namespace game
