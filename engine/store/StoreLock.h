#pragma once
// The lock that keeps one running game per data folder: a lock file beside the progress file,
// locked (flock) for as long as a store of this process has that file open. The operating system
// drops it when the process ends, a crash included, so a stale lock file never blocks a launch.
// Stores of one process share the lock; only another process is refused.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class StoreLock {
public:
    enum class Result { Held, HeldElsewhere, Failed };

    // Takes (or shares, within this process) the lock of `file`'s lock file. Held: `lock` holds
    // it. HeldElsewhere: another process holds it. Failed: the lock file cannot be opened or
    // locked; `error` says why.
    static Result Acquire(const std::filesystem::path& file, std::shared_ptr<StoreLock>& lock,
                          std::string& error);
    // The lock file that guards `file`: "<file>.lock".
    static std::filesystem::path LockFileOf(const std::filesystem::path& file);

    ~StoreLock(); // unlocks and closes the lock file
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    explicit StoreLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace engine
