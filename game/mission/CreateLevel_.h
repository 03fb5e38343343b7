#pragma once
// Level authoring: shows a level's ring points as cubes under the tool's object, turns the tool's
// children back into ring points, and strips physics bodies from the tool's tree. Nothing calls it
// while playing; `stunt-rings levels author` runs it on a scene file.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class LevelManager;

class CreateLevel_ : public engine::Component {
public:
    engine::Ref<LevelManager> levelmanager_;

    void CreateOldPoints();
    void SetCheckPoints();
    void RemoveRigidbody();

    static void Register(engine::TypeBuilder<CreateLevel_>& t) {
        t.field("levelmanager_", &CreateLevel_::levelmanager_)
            .op("CreateOldPoints", &CreateLevel_::CreateOldPoints)
            .op("SetCheckPoints", &CreateLevel_::SetCheckPoints)
            .op("RemoveRigidbody", &CreateLevel_::RemoveRigidbody);
    }
};

} // namespace game
