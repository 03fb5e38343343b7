#pragma once
// A small file system of its own (a tmpfs) mounted on a fresh temporary folder, for tests of what
// the game does when the disk is full or read-only. Mounting needs the right to mount (root in a
// container that allows it); where that is missing, mounted() is false and reason() says why, and
// the test skips.
#include "tests/support/TempFolder.h"

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

class SmallDisk {
public:
    explicit SmallDisk(size_t bytes) : options_("size=" + std::to_string(bytes)) {
        if (mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, options_.c_str()) == 0)
            mounted_ = true;
        else
            reason_ = std::string("cannot mount a small tmpfs here: ") + std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) umount2(folder_.path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }
    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path operator/(const std::string& name) const { return folder_.path() / name; }

    // Remounts read-only (or writable again); no file may be open for writing.
    bool SetReadOnly(bool readOnly) {
        unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mount("tmpfs", folder_.path().c_str(), "tmpfs", flags, options_.c_str()) == 0;
    }

    // Fills what is left of the disk with one file; Free() removes it again.
    void Fill() {
        std::ofstream out(filler(), std::ios::binary);
        const std::string block(4096, 'f');
        while (out.write(block.data(), std::streamsize(block.size())) && out.flush()) {
        }
        // What is left is less than a block; a byte at a time takes the rest.
        out.clear();
        while (out.put('f') && out.flush()) {
        }
    }
    // Fills the disk but for about `left` bytes (in whole 4 KB blocks), with one file.
    void FillLeaving(size_t left) {
        std::ofstream out(filler(), std::ios::binary | std::ios::app);
        const std::string block(4096, 'f');
        while (FreeBytes() > left + block.size() && out.write(block.data(), std::streamsize(block.size())) &&
               out.flush()) {
        }
    }
    size_t FreeBytes() const {
        struct statvfs disk {};
        return statvfs(folder_.path().c_str(), &disk) == 0 ? size_t(disk.f_bavail) * disk.f_frsize : 0;
    }
    void Free() {
        std::error_code ec;
        std::filesystem::remove(filler(), ec);
    }

private:
    std::filesystem::path filler() const { return folder_.path() / "filler"; }

    TempFolder folder_;
    std::string options_;
    bool mounted_ = false;
    std::string reason_;
};
