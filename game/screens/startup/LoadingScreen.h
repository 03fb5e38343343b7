#pragma once
// The loading screen made from the resource "loading screen canvas": LoadLevel starts a background
// load and fills the progress bar until the new scene takes over.
#include "engine/core/Component.h"
#include "engine/core/SceneLoading.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"

#include <memory>

namespace game {

class LoadingScreen : public engine::Component {
public:
    engine::Ref<engine::Image> slider;

    void LoadLevel(int sceneindex);
    engine::Routine LoadAsyncrounus();
    static void Register(engine::TypeBuilder<LoadingScreen>& t);

private:
    int sceneIndex_ = -1;
    std::shared_ptr<engine::AsyncOperation> operation_;
};

} // namespace game
