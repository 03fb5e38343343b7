#pragma once
// One level button of the level selection screen. The button's object is named after its level
// number; its first child is the number label, its second the lock icon, its third the medal the
// best run earned and its fourth the best time. A level past the stored "LevelComplete" is locked
// unless `_Lock` (always open) is set; won, open and locked levels take their own colour. A click
// starts the level through the loading screen (BuildIndexOfLevel).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/TypeBuilder.h"

#include <optional>

namespace game {

class LevelSelection : public engine::Component {
public:
    bool _Lock = false;
    // The button's colour for a won level, an open one and a locked one.
    engine::Color wonColor{0.75f, 0.9375f, 0.6875f, 1};
    engine::Color openColor{1, 0.9375f, 0.78125f, 1};
    engine::Color lockedColor{0.4375f, 0.4375f, 0.5f, 1};
    // The medal picture's colour per medal.
    engine::Color bronzeColor{0.875f, 0.5625f, 0.25f, 1};
    engine::Color silverColor{0.8125f, 0.84375f, 0.90625f, 1};
    engine::Color goldColor{1, 0.8125f, 0.125f, 1};

    void Start() override;
    void LevelChange();

    // A level counts as won once the level after it is open or a best time is stored for it.
    static bool Won(int level);

    static void Register(engine::TypeBuilder<LevelSelection>& t) {
        t.field("_Lock", &LevelSelection::_Lock)
            .field("wonColor", &LevelSelection::wonColor)
            .field("openColor", &LevelSelection::openColor)
            .field("lockedColor", &LevelSelection::lockedColor)
            .field("bronzeColor", &LevelSelection::bronzeColor)
            .field("silverColor", &LevelSelection::silverColor)
            .field("goldColor", &LevelSelection::goldColor)
            .op("LevelChange", &LevelSelection::LevelChange);
    }

private:
    std::optional<int> LevelNumber() const;
    void ShowRecord(int level, bool locked);
};

} // namespace game
