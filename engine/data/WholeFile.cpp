/*
 * Reads and writes whole files through POSIX descriptors. A read opens the file, checks its type
 * and size with fstat and then collects the bytes in ReadAll; the first step that fails ends it
 * with a result built by Failed. A write goes through CreateTemporary, WriteAll, fsync, close,
 * rename and SyncFolder in that order, so the new contents are flushed before the target name
 * points at them. The helpers hand errno back through an int, since a later call may overwrite
 * errno before the message is built.
 */
#include "engine/data/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace engine {

namespace {

std::string Reason(const std::string& path, const std::string& what) {
    return path + ": " + what;
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int f) : fd(f) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same descriptor number twice, and by then the number may belong to
    // another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

FileRead Failed(const std::string& path, FileReadStatus status, std::string reason) {
    FileRead r;
    r.status = status;
    r.reason = std::move(reason);
    r.error = Reason(path, r.reason);
    return r;
}

std::string SystemText(const std::string& what, int err) {
    return what + " (" + std::strerror(err) + ")";
}

std::string TooLargeReason(std::size_t maxBytes) {
    return "the file is larger than " + std::to_string(maxBytes) + " bytes";
}

// Reads the rest of `fd` into `out`; false when it ends in an error. Stops past maxBytes.
bool ReadAll(int fd, std::size_t maxBytes, std::string& out, int& err) {
    char block[64 * 1024];
    // The test is <= so that one byte past the limit can still arrive. With a limit of 100, a file
    // of exactly 100 bytes loops once more, reads 0 and ends normally, while 101 bytes stop the
    // loop and the caller sees a size above the limit.
    while (out.size() <= maxBytes) {
        ssize_t n = ::read(fd, block, sizeof block);
        // A signal interrupted the call before it read anything; this is no failure, so it is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = errno;
            return false;
        }
        if (n == 0) return true;
        out.append(block, std::size_t(n));
    }
    return true;
}

bool WriteAll(int fd, std::string_view bytes, int& err) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = errno;
            return false;
        }
        // write may take fewer bytes than offered: if it takes 4 of 10, the next turn offers the
        // remaining 6.
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

// Creates a temporary file of a fresh name beside `path`; -1 with `err` set when it cannot.
int CreateTemporary(const std::string& path, std::string& temporary, int& err) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[16];
        // The suffix is 5 characters, 8 hex digits and the terminating zero, 14 bytes of the 16.
        std::snprintf(suffix, sizeof suffix, ".tmp-%08x", unsigned(random()));
        temporary = path + suffix;
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        err = errno;
        // A name already in use is worth another random one; other errors would most likely
        // repeat. After 16 taken names err still holds EEXIST for the message.
        if (err != EEXIST) return -1;
    }
    return -1;
}

// Flushes the folder that holds `path`, so that a rename in it survives a power loss.
void SyncFolder(const std::string& path) {
    // A bare name such as "save.json" has an empty parent path, which stands for the current
    // folder.
    std::string folder = std::filesystem::path(path).parent_path().string();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileRead ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0) {
        int err = errno;
        // ENOTDIR means that a part of the path before the last is not a folder, so the file
        // cannot exist either.
        bool missing = err == ENOENT || err == ENOTDIR;
        return Failed(path, missing ? FileReadStatus::Missing : FileReadStatus::Unreadable,
                      SystemText("cannot open the file", err));
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the checks concern the very file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(file.fd, &info) != 0)
        return Failed(path, FileReadStatus::Unreadable, SystemText("cannot look at the file", errno));
    if (!S_ISREG(info.st_mode))
        return Failed(path, FileReadStatus::NotAFile,
                      S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file");
    // The sign is tested first because a negative size would turn into a huge number in the
    // unsigned comparison.
    if (info.st_size < 0 || std::uintmax_t(info.st_size) > maxBytes)
        return Failed(path, FileReadStatus::TooLarge, TooLargeReason(maxBytes));
    ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
    FileRead r;
    r.bytes.reserve(std::size_t(info.st_size));
    int err = 0;
    if (!ReadAll(file.fd, maxBytes, r.bytes, err))
        return Failed(path, FileReadStatus::Unreadable, SystemText("cannot read the file", err));
    // The file may have grown since fstat, so the size actually read is tested as well.
    if (r.bytes.size() > maxBytes) return Failed(path, FileReadStatus::TooLarge, TooLargeReason(maxBytes));
    r.status = FileReadStatus::Ok;
    return r;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error) {
    auto fail = [&](const std::string& what, int err) {
        if (error) *error = Reason(path, SystemText(what, err));
        return false;
    };
    std::string temporary;
    int err = 0;
    int fd = CreateTemporary(path, temporary, err);
    if (fd < 0) return fail("cannot create a temporary file beside it", err);
    bool written = WriteAll(fd, bytes, err);
    // The data must reach the disk before the rename, or a crash could leave the target name on an
    // incomplete file.
    if (written && ::fsync(fd) != 0) {
        err = errno;
        written = false;
    }
    // The descriptor is closed even after a failed write, but err then keeps the earlier error,
    // which is the cause.
    if (::close(fd) != 0 && written) {
        err = errno;
        written = false;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(temporary.c_str());
        return fail("cannot replace the file", err);
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return fail("cannot write the file", err);
    }
    SyncFolder(path);
    return true;
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
    return WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                          error);
}

} // namespace engine
