#pragma once
// `--trace FILE`: a few times a second, one JSON line about the player's car and the ring it heads for,
// for testers who drive or check a run from outside the game (see README).
#include <fstream>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class PlayTrace {
public:
    static constexpr double kInterval = 0.1; // s of unscaled game time between two lines

    // Opens (truncates) the file; ok() is false with error() naming the file when it cannot.
    explicit PlayTrace(const std::string& path);
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // Call after every frame: writes a line when the interval has passed and a player's car exists.
    void AfterFrame(engine::Engine& engine);

private:
    std::ofstream out_;
    bool ok_ = false;
    std::string error_;
    double next_ = 0;
};

} // namespace app
