/*
 * Guards a file with an exclusive flock that is tried once and never waited for. One mutex covers
 * a process-wide map of weak pointers, through which a later store joins a lock already held. The
 * last owner to let go unlocks and closes the file.
 */
#include "engine/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace engine {
namespace {
namespace fs = std::filesystem;

// The locks this process holds, by lock file, while some store uses them.
struct HeldLocks {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<StoreLock>> byFile;
};

HeldLocks& Held() {
    static HeldLocks held;
    return held;
}

// Two spellings of one path must give one key; the weak form also resolves a lock file that does
// not exist yet.
std::string KeyOf(const fs::path& lockFile) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(lockFile, ec);
    return (ec ? lockFile : canonical).string();
}
} // namespace

fs::path StoreLock::LockFileOf(const fs::path& file) {
    fs::path lock = file;
    lock += ".lock";
    return lock;
}

StoreLock::Result StoreLock::Acquire(const fs::path& file, std::shared_ptr<StoreLock>& lock,
                                     std::string& error) {
    const fs::path lockFile = LockFileOf(file);
    HeldLocks& held = Held();
    std::lock_guard guard(held.mutex);
    std::weak_ptr<StoreLock>& slot = held.byFile[KeyOf(lockFile)];
    // A second open and flock here would conflict with this process's own lock, so a live one is
    // shared.
    if ((lock = slot.lock())) return Result::Held;
    int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot open " + lockFile.string() + ": " + std::strerror(errno);
        return Result::Failed;
    }
    int rc;
    while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // Saved first, as close() may overwrite errno.
        const int why = errno;
        close(fd);
        if (why == EWOULDBLOCK) return Result::HeldElsewhere;
        error = "cannot lock " + lockFile.string() + ": " + std::strerror(why);
        return Result::Failed;
    }
    lock.reset(new StoreLock(fd));
    slot = lock;
    return Result::Held;
}

StoreLock::~StoreLock() {
    flock(fd_, LOCK_UN);
    close(fd_);
}

} // namespace engine
