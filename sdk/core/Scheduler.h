#pragma once
// Timed work of the stand-in clients, run on the main thread at the start of each frame.
// The clock is real (unscaled) time: an ad keeps loading and playing while the game is paused.
#include <cstdint>
#include <functional>
#include <vector>

namespace sdk {

class Scheduler {
public:
    // Runs `task` once `delay` seconds from now have passed (0: at the next tick).
    void After(double delay, std::function<void()> task);
    // Advances the clock and runs every task that is due, earliest first.
    void Advance(double seconds);
    double now() const { return now_; }
    size_t pending() const { return tasks_.size(); }

private:
    struct Task {
        double due;
        uint64_t order;
        std::function<void()> run;
    };
    double now_ = 0;
    uint64_t nextOrder_ = 0;
    std::vector<Task> tasks_;
};

} // namespace sdk
