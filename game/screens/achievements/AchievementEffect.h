#pragma once
// The entry effect slot of the achievements panel. It holds the panel it belongs to and does nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class AchievementEffect : public engine::Component {
public:
    engine::Ref<engine::Object> panel;

    static void Register(engine::TypeBuilder<AchievementEffect>& t) {
        t.field("panel", &AchievementEffect::panel);
    }
};

} // namespace game
