/*
 * Serves assets out of a zip archive that stays open for the object's lifetime. The constructor
 * reads the directory at the end of the archive into entries_, which does not change afterwards,
 * and lookups work from that map alone. Read finds the entry, rejects it by size or method before
 * touching the stream, fetches the stored bytes under lock_, unpacks them if needed and checks
 * length and CRC-32. A damaged directory throws from the constructor, while a bad single entry
 * comes back as a FileRead status.
 */
#include "engine/data/ArchiveAssets.h"

#include <SDL_rwops.h>
#include <zlib.h>

#include <algorithm>

namespace engine {

namespace {
constexpr uint32_t kEndSignature = 0x06054b50, kEntrySignature = 0x02014b50, kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22, kEntrySize = 46, kLocalSize = 30, kMaxComment = 0xffff;
constexpr uint16_t kStored = 0, kDeflated = 8;

// Reads a little-endian number of up to 4 bytes, from the highest byte down: 50 4b 01 02 gives
// 0x02014b50.
uint32_t Le(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

bool ReadAt(SDL_RWops* io, int64_t offset, void* out, std::size_t bytes) {
    if (SDL_RWseek(io, offset, RW_SEEK_SET) != offset) return false;
    // Asks for one block of the full length, so a short read returns 0 and counts as failure. Zero
    // bytes would also return 0, so that case succeeds beforehand.
    return bytes == 0 || SDL_RWread(io, out, bytes, 1) == 1;
}

FileRead Result(FileReadStatus status, const std::string& path, std::string reason) {
    FileRead r;
    r.status = status;
    r.reason = std::move(reason);
    r.error = path + ": " + r.reason;
    return r;
}

// Raw deflate data to `size` bytes; false when the data is damaged or of another length.
bool Inflate(const std::string& packed, uint64_t size, std::string& out) {
    out.assign(size, '\0');
    z_stream z{};
    // Negative window bits select raw deflate, since zip entries carry no zlib header or trailer.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = uInt(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    int status = inflate(&z, Z_FINISH);
    bool whole = status == Z_STREAM_END && z.total_out == size;
    inflateEnd(&z);
    return whole;
}
} // namespace

ArchiveAssets::ArchiveAssets(std::string file) : file_(std::move(file)) {
    io_ = SDL_RWFromFile(file_.c_str(), "rb");
    if (!io_) throw AssetSourceError(file_ + ": cannot open the assets archive (" + SDL_GetError() + ")");
    size_ = SDL_RWsize(io_);
    try {
        ReadDirectory();
    } catch (...) {
        // The destructor does not run when a constructor throws, so the stream is closed here.
        SDL_RWclose(io_);
        throw;
    }
}

ArchiveAssets::~ArchiveAssets() {
    SDL_RWclose(io_);
}

std::string ArchiveAssets::Fault(const std::string& what) const {
    return file_ + ": not a readable assets archive: " + what;
}

void ArchiveAssets::ReadDirectory() {
    if (size_ < int64_t(kEndSize)) throw AssetSourceError(Fault("too short for a zip archive"));
    // The end record sits in the last 22 bytes plus at most a 64 KiB comment.
    int64_t tail = std::min<int64_t>(size_, kEndSize + kMaxComment);
    std::string back(std::size_t(tail), '\0');
    if (!ReadAt(io_, size_ - tail, back.data(), back.size()))
        throw AssetSourceError(Fault("cannot read its end"));
    auto* b = reinterpret_cast<const unsigned char*>(back.data());
    // Scans back from the last place the 22-byte record fits. In a 1000-byte archive without a
    // comment that is 978; a 10-byte comment moves the match to 968.
    int64_t at = tail - int64_t(kEndSize);
    while (at >= 0 && Le(b + at, 4) != kEndSignature)
        --at;
    if (at < 0) throw AssetSourceError(Fault("no zip directory at its end"));
    uint32_t count = Le(b + at + 10, 2), dirSize = Le(b + at + 12, 4), dirOffset = Le(b + at + 16, 4);
    // Added in 64 bits, as two 32-bit fields could wrap, and checked before dirSize decides an
    // allocation.
    if (int64_t(dirOffset) + dirSize > size_)
        throw AssetSourceError(Fault("the directory lies past its end"));
    std::string dir(dirSize, '\0');
    if (!ReadAt(io_, dirOffset, dir.data(), dir.size()))
        throw AssetSourceError(Fault("cannot read its directory"));
    auto* d = reinterpret_cast<const unsigned char*>(dir.data());
    std::size_t pos = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (pos + kEntrySize > dir.size() || Le(d + pos, 4) != kEntrySignature)
            throw AssetSourceError(Fault("directory entry " + std::to_string(i) + " is damaged"));
        std::size_t nameLength = Le(d + pos + 28, 2), extra = Le(d + pos + 30, 2),
                    comment = Le(d + pos + 32, 2);
        if (pos + kEntrySize + nameLength > dir.size())
            throw AssetSourceError(Fault("directory entry " + std::to_string(i) + " is damaged"));
        Entry e;
        e.method = uint16_t(Le(d + pos + 10, 2));
        e.crc = Le(d + pos + 16, 4);
        e.packedSize = Le(d + pos + 20, 4);
        e.size = Le(d + pos + 24, 4);
        e.headerOffset = Le(d + pos + 42, 4);
        std::string name(dir, pos + kEntrySize, nameLength);
        // Names ending in a slash are folders and are left out; a repeated name keeps its last
        // entry.
        if (!name.empty() && name.back() != '/') entries_[name] = e;
        pos += kEntrySize + nameLength + extra + comment;
    }
}

std::string ArchiveAssets::ReadPacked(const Entry& e, std::string& why) const {
    unsigned char local[kLocalSize];
    std::lock_guard hold(lock_);
    if (!ReadAt(io_, int64_t(e.headerOffset), local, sizeof local) || Le(local, 4) != kLocalSignature) {
        why = "its entry in the archive is damaged";
        return {};
    }
    // The local header has its own name and extra lengths, which can differ from the directory's,
    // so the data start comes from these. Header at 100, name 10, extra 4: data at 100 + 30 + 10 +
    // 4 = 144.
    int64_t data = int64_t(e.headerOffset + kLocalSize + Le(local + 26, 2) + Le(local + 28, 2));
    if (data + int64_t(e.packedSize) > size_) {
        why = "its entry lies past the archive's end";
        return {};
    }
    std::string packed(std::size_t(e.packedSize), '\0');
    if (!ReadAt(io_, data, packed.data(), packed.size()))
        why = std::string("cannot read it (") + SDL_GetError() + ")";
    return packed;
}

FileRead ArchiveAssets::Read(const std::string& name, std::size_t maxBytes) const {
    std::string path = file_ + "/" + name;
    auto it = entries_.find(name);
    if (it == entries_.end())
        return Result(FileReadStatus::Missing, path, "not in the assets archive " + file_);
    const Entry& e = it->second;
    // Tested on the unpacked size from the directory, before the output is allocated; a size equal
    // to maxBytes passes.
    if (e.size > maxBytes)
        return Result(FileReadStatus::TooLarge, path,
                      "the file is larger than " + std::to_string(maxBytes) + " bytes");
    if (e.method != kStored && e.method != kDeflated)
        return Result(FileReadStatus::Unreadable, path,
                      "packed with zip method " + std::to_string(e.method) +
                          " (only stored and deflated are read)");
    std::string why;
    std::string packed = ReadPacked(e, why);
    if (!why.empty()) return Result(FileReadStatus::Unreadable, path, why);
    FileRead r;
    if (e.method == kStored)
        r.bytes = std::move(packed);
    else if (!Inflate(packed, e.size, r.bytes))
        return Result(FileReadStatus::Unreadable, path, "its packed data is damaged");
    // Inflate has already enforced the length, so the size test matters for stored entries, whose
    // two sizes may disagree.
    if (r.bytes.size() != e.size ||
        crc32(0, reinterpret_cast<const Bytef*>(r.bytes.data()), uInt(r.bytes.size())) != e.crc)
        return Result(FileReadStatus::Unreadable, path, "its data does not match its checksum");
    r.status = FileReadStatus::Ok;
    return r;
}

bool ArchiveAssets::Contains(const std::string& name) const {
    return entries_.count(name) > 0;
}

// The map keeps its keys ordered, which gives the sorted list the interface promises.
std::vector<std::string> ArchiveAssets::List() const {
    std::vector<std::string> names;
    for (auto& [name, entry] : entries_)
        names.push_back(name);
    return names;
}

} // namespace engine
