#pragma once
// Drops a copy of Obj_ at a random point of the box between pos_[0] and pos_[1] (world
// coordinates, both ends included) 1 s after start and then every delay_ seconds, turned like the
// spawner. Copies stay. Fewer than two corners: nothing is made.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace game {

class CreateRandomObj : public engine::Component {
public:
    std::vector<engine::Vec3> pos_;
    engine::Ref<engine::Object> Obj_;
    float delay_ = 0;

    static constexpr float kFirstDrop = 1.0f;

    void Start() override;
    static void Register(engine::TypeBuilder<CreateRandomObj>& t);

private:
    void Drop();
};

} // namespace game
