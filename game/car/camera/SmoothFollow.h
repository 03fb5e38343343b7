#pragma once
// A camera that trails a target: `distance` behind it horizontally and `height` above it, catching
// up with the target's heading at `rotationDamping` and with its height at `heightDamping`, every
// physics step. Without a target it looks for the object tagged "CameraPivot".
// Scene fields: target (object), distance, height, heightDamping, rotationDamping.
// Button binding: AddCameraYOffset (float degrees: the target's local yaw).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class SmoothFollow : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    float distance = 10;
    float height = 5;
    float heightDamping = 2;
    float rotationDamping = 3;

    void FixedUpdate() override;
    void AddCameraYOffset(float value);
    static void Register(engine::TypeBuilder<SmoothFollow>& t);
};

} // namespace game
