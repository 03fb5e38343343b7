#pragma once
// Overrides the world's gravity every frame: (0, 1, 0) when `check` is set, else (0, -1, 0).
// Scene field: check (boolean).
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class Gravitytest : public engine::Component {
public:
    bool check = false;
    void Update() override;
    static void Register(engine::TypeBuilder<Gravitytest>& t) { t.field("check", &Gravitytest::check); }
};

} // namespace game
