#pragma once
// One level button of the level selection screen. The button's object is named after its level
// number; its first child is the number label, its second the lock icon. A level past the stored
// "LevelComplete" is locked unless `_Lock` (always open) is set. A click starts the level through
// the loading screen (BuildIndexOfLevel).
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <optional>

namespace game {

class LevelSelection : public engine::Component {
public:
    bool _Lock = false;

    void Start() override;
    void LevelChange();

    static void Register(engine::TypeBuilder<LevelSelection>& t) {
        t.field("_Lock", &LevelSelection::_Lock).op("LevelChange", &LevelSelection::LevelChange);
    }

private:
    std::optional<int> LevelNumber() const;
};

} // namespace game
