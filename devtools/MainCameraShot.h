#pragma once
// For a button outside the camera's scene part (the pause panel): asks the main camera's
// screenshot tool for a capture at the end of this frame.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace tools {

class MainCameraShot : public engine::Component {
public:
    void TakeHiResShot();
    static void Register(engine::TypeBuilder<MainCameraShot>& t);
};

} // namespace tools
