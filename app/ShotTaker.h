#pragma once
// Saves a picture of the window every `every` seconds of game time into `folder` (autoplay and
// replay --shots): shot-000.png, shot-001.png...
#include <string>

namespace engine {
class Engine;
class RenderSystem;
} // namespace engine

namespace app {

class ShotTaker {
public:
    ShotTaker(engine::RenderSystem& renderer, std::string folder, float every);
    // Call before each frame: the frame then drawn is saved when a picture is due.
    void BeforeFrame(engine::Engine& engine);

private:
    engine::RenderSystem& renderer_;
    std::string folder_;
    float every_;
    double next_ = 0;
    int count_ = 0;
};

} // namespace app
