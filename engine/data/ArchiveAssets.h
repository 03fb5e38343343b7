#pragma once
// Assets read from a packed archive (a zip file, as an app package is), through SDL's RWops: on a
// desktop the archive is a file beside the game, on a phone the same code reads it from the app's
// package. Entries are stored or deflated; each read is checked against the entry's CRC-32.
#include "engine/data/AssetSource.h"

#include <cstdint>
#include <map>
#include <mutex>

struct SDL_RWops;

namespace engine {

class ArchiveAssets : public AssetSource {
public:
    // Reads the archive's table of contents. Throws AssetSourceError naming the archive and what is
    // wrong when it cannot be opened or is not a zip archive.
    explicit ArchiveAssets(std::string file);
    ~ArchiveAssets() override;
    ArchiveAssets(const ArchiveAssets&) = delete;
    ArchiveAssets& operator=(const ArchiveAssets&) = delete;

    FileRead Read(const std::string& name, std::size_t maxBytes) const override;
    bool Contains(const std::string& name) const override;
    std::vector<std::string> List() const override;
    const std::string& Where() const override { return file_; }

    struct Entry {
        uint16_t method = 0;
        uint32_t crc = 0;
        uint64_t packedSize = 0, size = 0, headerOffset = 0;
    };

private:
    void ReadDirectory();
    std::string Fault(const std::string& what) const;
    // The entry's bytes as they are stored; empty `why` when read.
    std::string ReadPacked(const Entry& entry, std::string& why) const;

    std::string file_;
    SDL_RWops* io_ = nullptr;
    int64_t size_ = 0;
    std::map<std::string, Entry> entries_;
    mutable std::mutex lock_; // one seek-and-read at a time on the shared stream
};

} // namespace engine
