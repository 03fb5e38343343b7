#pragma once
// Reading and writing a file as a whole.
//
// ReadWholeFile opens the file without waiting (a FIFO or a device never blocks the game), looks
// at what it opened and refuses anything that is not a regular file (a folder, a FIFO, a socket, a
// device), refuses a file larger than the caller's limit before reading a byte of it (a sparse
// file of gigabytes costs nothing), and then reads at most the limit.
//
// WriteWholeFile writes the bytes to a temporary file of a fresh name beside the target (created
// exclusively, never through a link someone left there), flushes it to the disk, renames it over
// the target and flushes the folder: the target holds either the old bytes or the new ones, even
// after a crash or a power loss.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Generous bounds for the files the game ships (scenes, models, pictures, sounds, fonts).
inline constexpr std::size_t kMaxAssetFileBytes = 256u << 20;

enum class FileReadStatus {
    Ok,
    Missing,    // no such file
    Unreadable, // it exists but may not be read (permissions) or reading it failed
    NotAFile,   // a folder, a FIFO, a socket or a device
    TooLarge,   // larger than the caller's limit
};

struct FileRead {
    FileReadStatus status = FileReadStatus::Unreadable;
    std::string bytes;  // the whole file when status is Ok
    std::string reason; // what is wrong when status is not Ok ("cannot open the file (...)")
    std::string error;  // the same after the file's path: "<path>: <reason>"

    bool ok() const { return status == FileReadStatus::Ok; }
    explicit operator bool() const { return ok(); }
};

FileRead ReadWholeFile(const std::string& path, std::size_t maxBytes);

// True when the bytes are on the disk under `path`; otherwise false with `error` naming the file and
// the reason, and `path` untouched.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr);

} // namespace engine
