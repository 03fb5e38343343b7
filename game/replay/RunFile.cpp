/*
 * Turns a run into a compact byte string and back, and keeps such strings as files under the data
 * folder. The bytes carry no field tags, so header, events and samples must be read in exactly the
 * order and coding in which they were written. Decoding checks magic, version and checksum before
 * it parses; the parsing code throws BadRun on bad bytes, and DecodeRun turns that into an error
 * text. The file functions and LoadGhostRun build on this pair.
 */
#include "game/replay/RunFile.h"

#include "engine/core/Log.h"
#include "engine/data/WholeFile.h"
#include "engine/platform/Platform.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace game {

namespace {

constexpr float kMetresToUnits = 1000.0f;       // positions in millimetres
// With the largest component left out, none of the others exceeds 0.7071, so the stored values
// stay within about 16384 either way.
constexpr float kQuatScale = 23170.0f;          // 32767 / sqrt(2): the three smaller components
constexpr float kDegreesToUnits = 10.0f;        // wheel angles in tenths of a degree
// In millimetres this is about 1.1 million km. Quantise clamps to it and ReadSamples refuses
// anything beyond it.
constexpr int64_t kMaxValue = int64_t(1) << 40; // any channel of a sound file stays within this
constexpr int kPoseChannels = 7;                // x, y, z, quaternion index and three components
constexpr size_t kTrailer = 4;                  // the CRC-32

// Must agree with what ToChannels pushes and FromChannels takes: four wheels make 7 + 8 + 1 = 16
// channels.
int ChannelCount(int wheels) {
    return kPoseChannels + 2 * wheels + 1; // + spin and steer per wheel, + lights
}

// Rounds to the nearest unit, so 12.3456 m at scale 1000 becomes 12346. The finite test and the
// clamp both come before the cast, which is undefined for NaN or a value too big for the integer.
int64_t Quantise(float v, float scale) {
    if (!std::isfinite(v)) return 0; // a car thrown out of the world by the physics
    double q = std::round(double(v) * scale);
    return int64_t(std::clamp(q, -double(kMaxValue), double(kMaxValue)));
}

// The sample as whole numbers, one per channel.
void ToChannels(const RunSample& s, int wheels, std::vector<int64_t>& out) {
    out.clear();
    out.push_back(Quantise(s.position.x, kMetresToUnits));
    out.push_back(Quantise(s.position.y, kMetresToUnits));
    out.push_back(Quantise(s.position.z, kMetresToUnits));
    engine::Quat q = s.rotation.Normalized();
    std::array<float, 4> c{q.x, q.y, q.z, q.w};
    int largest = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(c[size_t(i)]) > std::fabs(c[size_t(largest)])) largest = i;
    // The largest component is not stored and FromChannels rebuilds it as a positive root, so the
    // other three change sign when it is negative.
    const float sign = c[size_t(largest)] < 0 ? -1.0f : 1.0f; // q and -q are the same rotation
    out.push_back(largest);
    for (int i = 0; i < 4; ++i)
        if (i != largest) out.push_back(Quantise(sign * c[size_t(i)], kQuatScale));
    for (int w = 0; w < wheels; ++w) {
        // A sample with fewer wheels than the header says is filled up with default ones, and
        // extra wheels are dropped, so each sample has the same number of channels.
        RunWheel wheel = size_t(w) < s.wheels.size() ? s.wheels[size_t(w)] : RunWheel{};
        out.push_back(Quantise(wheel.spin, kDegreesToUnits));
        out.push_back(Quantise(wheel.steer, kDegreesToUnits));
    }
    // Bit 0 is boost and bit 1 is brake, as FromChannels tests them.
    out.push_back((s.boost ? 1 : 0) | (s.brake ? 2 : 0));
}

// Collects the file's bytes, low byte first for the fixed-width numbers. Its number and text
// codings are the ones Reader undoes, so a change to one needs the same change to the other.
class Writer {
public:
    void Byte(uint8_t b) { out_.push_back(char(b)); }
    void U16(uint16_t v) {
        Byte(uint8_t(v & 0xff));
        Byte(uint8_t(v >> 8));
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            Byte(uint8_t(v >> (8 * i)));
    }
    // Seven bits a byte, lowest group first, with the high bit set while more follow: 300 becomes
    // 0xAC 0x02.
    void Varint(uint64_t v) {
        while (v >= 0x80) {
            Byte(uint8_t(v | 0x80));
            v >>= 7;
        }
        Byte(uint8_t(v));
    }
    // Zigzag coding: 0, -1, 1, -2 become 0, 1, 2, 3. Differences from -64 to 63 thus take one
    // byte, where a plain negative number would take ten.
    void Signed(int64_t v) { Varint((uint64_t(v) << 1) ^ uint64_t(v >> 63)); }
    void Text(const std::string& s) {
        // Cut to the limit that Reader::Text enforces, so a long name cannot make the file
        // unreadable.
        const size_t n = std::min(s.size(), kMaxRunText);
        Varint(n);
        out_.append(s.data(), n);
    }
    std::string& bytes() { return out_; }

private:
    std::string out_;
};

// What is wrong with a file, thrown by the readers below and caught by DecodeRun.
struct BadRun {
    explicit BadRun(std::string w) : why(std::move(w)) {}
    std::string why;
};

// Reads the body of a file; every read names what it was after when the bytes run out or are absurd.
class Reader {
public:
    // Holds a view and no copy, so the bytes must outlive the Reader.
    explicit Reader(std::string_view bytes) : in_(bytes) {}
    size_t left() const { return in_.size() - pos_; }
    uint8_t Byte(const char* what) {
        if (pos_ >= in_.size()) throw BadRun(fmt::format("truncated: the file ends inside the {}", what));
        return uint8_t(in_[pos_++]);
    }
    uint16_t U16(const char* what) {
        uint16_t lo = Byte(what);
        return uint16_t(lo | (Byte(what) << 8));
    }
    uint64_t Varint(const char* what) {
        uint64_t v = 0;
        // At most ten bytes are read. Going on past that would shift by 64 or more, which is
        // undefined.
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = Byte(what);
            v |= uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        throw BadRun(fmt::format("a number of the {} is longer than 64 bits", what));
    }
    int64_t Signed(const char* what) {
        uint64_t z = Varint(what);
        // Undoes the zigzag: 3 gives 1 ^ -1 = -2.
        return int64_t(z >> 1) ^ -int64_t(z & 1);
    }
    // Compares in 64 bits, before callers narrow the result to a smaller type.
    uint64_t Bounded(const char* what, uint64_t most) {
        uint64_t v = Varint(what);
        if (v > most) throw BadRun(fmt::format("absurd {}: {} (at most {})", what, v, most));
        return v;
    }
    std::string Text(const char* what) {
        size_t n = size_t(Bounded(what, kMaxRunText));
        if (n > left()) throw BadRun(fmt::format("truncated: the file ends inside the {}", what));
        std::string s(in_.substr(pos_, n));
        pos_ += n;
        return s;
    }

private:
    std::string_view in_;
    size_t pos_ = 0;
};

// Clamps numbers to the limits the reading side checks, so that a written header is accepted. The
// two counts at the end are read by DecodeRun, not ReadHeader, and must equal the numbers of
// events and samples that WriteEvents and WriteSamples write.
void WriteHeader(Writer& w, const RunRecording& run) {
    const RunHeader& h = run.header;
    w.Text(h.level);
    w.Signed(h.levelNumber);
    w.Text(h.car);
    w.Signed(h.carIndex);
    w.Text(h.gameVersion);
    w.Byte(uint8_t(h.mode));
    w.Byte(uint8_t(h.outcome));
    // Whole milliseconds, so 41.2 s is 41200. A negative time becomes 0 first, since the unsigned
    // cast would make it huge.
    w.Varint(uint64_t(std::max<int64_t>(0, Quantise(h.runTime, 1000.0f))));
    w.Byte(uint8_t(std::clamp(h.sampleRate, 1, kMaxRunSampleRate)));
    w.Byte(uint8_t(std::clamp(h.wheelCount, 0, kMaxRunWheels)));
    w.Varint(std::min(run.samples.size(), kMaxRunSamples));
    w.Varint(std::min(run.events.size(), kMaxRunEvents));
}

RunHeader ReadHeader(Reader& r) {
    RunHeader h;
    h.level = r.Text("level name");
    // Level number and car index are pulled into range rather than refused, and the clamp comes
    // before the narrowing to int.
    h.levelNumber = int(std::clamp<int64_t>(r.Signed("level number"), -1, 1 << 20));
    h.car = r.Text("car name");
    h.carIndex = int(std::clamp<int64_t>(r.Signed("car index"), -1, 1 << 20));
    h.gameVersion = r.Text("game version");
    uint8_t mode = r.Byte("mode");
    // The enum bounds here and below name the highest value accepted; an enumerator with a larger
    // number needs its bound raised.
    if (mode > uint8_t(RunMode::Stunt)) throw BadRun(fmt::format("unknown mode {}", mode));
    h.mode = RunMode(mode);
    uint8_t outcome = r.Byte("outcome");
    if (outcome > uint8_t(RunOutcome::Lost)) throw BadRun(fmt::format("unknown outcome {}", outcome));
    h.outcome = RunOutcome(outcome);
    // The limit is the length of kMaxRunSamples samples at one a second, 216000 s, in
    // milliseconds.
    h.runTime = float(r.Bounded("run time", uint64_t(kMaxRunSamples) * 1000)) / 1000.0f;
    h.sampleRate = r.Byte("sample rate");
    if (h.sampleRate < 1 || h.sampleRate > kMaxRunSampleRate)
        throw BadRun(
            fmt::format("absurd sample rate: {} a second (1 to {})", h.sampleRate, kMaxRunSampleRate));
    h.wheelCount = r.Byte("wheel count");
    if (h.wheelCount > kMaxRunWheels)
        throw BadRun(fmt::format("absurd wheel count: {} (at most {})", h.wheelCount, kMaxRunWheels));
    return h;
}

// Stores each time as the milliseconds since the event before. A time earlier than its predecessor
// is raised to it, so the unsigned gap cannot go negative: 1.5, 1.2 and 2.0 s are written as 1500,
// 0 and 500.
void WriteEvents(Writer& w, const std::vector<RunEvent>& events) {
    int64_t last = 0;
    for (size_t i = 0; i < std::min(events.size(), kMaxRunEvents); ++i) {
        const int64_t ms = std::max(last, Quantise(events[i].time, 1000.0f));
        w.Varint(uint64_t(ms - last));
        last = ms;
        w.Byte(uint8_t(events[i].kind));
        w.Signed(events[i].value);
    }
}

std::vector<RunEvent> ReadEvents(Reader& r, size_t count) {
    std::vector<RunEvent> events;
    events.reserve(count);
    // The sum is kept in whole milliseconds and turned into seconds per event, so rounding does
    // not build up over a long run.
    uint64_t ms = 0;
    for (size_t i = 0; i < count; ++i) {
        ms += r.Bounded("event time", uint64_t(kMaxRunSamples) * 1000);
        RunEvent e;
        e.time = float(double(ms) / 1000.0);
        uint8_t kind = r.Byte("event kind");
        if (kind > uint8_t(RunEventKind::Lost))
            throw BadRun(fmt::format("event {}: unknown kind {}", i, kind));
        e.kind = RunEventKind(kind);
        int64_t v = r.Signed("event value");
        if (v < INT32_MIN || v > INT32_MAX) throw BadRun(fmt::format("event {}: absurd value {}", i, v));
        e.value = int32_t(v);
        events.push_back(e);
    }
    return events;
}

// Each channel is written as its difference from what the two samples before predict.
int64_t Predict(const std::vector<int64_t>& a, const std::vector<int64_t>& b, size_t c, size_t k) {
    // The first sample is stored whole, the second as its difference from the first, and later
    // ones as their distance from the straight line through the last two: 100, 110, 121 are stored
    // as 100, 10, 1. The early returns matter also because `a` and `b` are still empty at the
    // start.
    if (k == 0) return 0;
    if (k == 1) return a[c];
    return 2 * a[c] - b[c];
}

// Predicts from the rounded whole numbers, not the float poses. The reader has the same numbers,
// so its sums are exact and errors do not pile up.
void WriteSamples(Writer& w, const RunRecording& run) {
    const int wheels = std::clamp(run.header.wheelCount, 0, kMaxRunWheels);
    std::vector<int64_t> now, prev, prev2;
    const size_t n = std::min(run.samples.size(), kMaxRunSamples);
    for (size_t k = 0; k < n; ++k) {
        ToChannels(run.samples[k], wheels, now);
        for (size_t c = 0; c < now.size(); ++c)
            w.Signed(now[c] - Predict(prev, prev2, c, k));
        // prev2 must take the old prev before prev is overwritten.
        prev2 = prev;
        prev = now;
    }
}

RunSample FromChannels(const std::vector<int64_t>& v, int wheels, size_t k) {
    RunSample s;
    s.position = {float(v[0]) / kMetresToUnits, float(v[1]) / kMetresToUnits, float(v[2]) / kMetresToUnits};
    // Checked before it serves as an index into `c` below.
    if (v[3] < 0 || v[3] > 3) throw BadRun(fmt::format("sample {}: bad rotation", k));
    std::array<float, 4> c{};
    float sum = 0;
    // `j` walks the three stored channels while `i` skips the one left out: with index 1, channels
    // 4, 5 and 6 are x, z and w.
    for (int i = 0, j = 4; i < 4; ++i) {
        if (i == v[3]) continue;
        c[size_t(i)] = float(v[size_t(j++)]) / kQuatScale;
        sum += c[size_t(i)] * c[size_t(i)];
    }
    // The squares of three components of a unit quaternion cannot pass 1; the extra 0.01 leaves
    // room for rounding. A sum just above 1 is then held at zero under the root. For example, a
    // stored 0.6, 0, 0 gives 0.8 for the fourth.
    if (sum > 1.01f) throw BadRun(fmt::format("sample {}: bad rotation", k));
    c[size_t(v[3])] = std::sqrt(std::max(0.0f, 1.0f - sum));
    s.rotation = engine::Quat(c[0], c[1], c[2], c[3]).Normalized();
    size_t i = kPoseChannels;
    for (int w = 0; w < wheels; ++w) {
        RunWheel wheel;
        wheel.spin = float(v[i++]) / kDegreesToUnits;
        wheel.steer = float(v[i++]) / kDegreesToUnits;
        s.wheels.push_back(wheel);
    }
    // After the wheel loop `i` stands on the last channel, 15 for four wheels.
    s.boost = v[i] & 1;
    s.brake = v[i] & 2;
    return s;
}

// Reserves `count` samples at once, so the caller must first check the count against the bytes
// left, as DecodeRun does.
std::vector<RunSample> ReadSamples(Reader& r, size_t count, int wheels) {
    const size_t channels = size_t(ChannelCount(wheels));
    std::vector<RunSample> samples;
    samples.reserve(count);
    std::vector<int64_t> now(channels), prev, prev2;
    for (size_t k = 0; k < count; ++k) {
        for (size_t c = 0; c < channels; ++c) {
            int64_t residual = r.Signed("samples");
            int64_t predicted = Predict(prev, prev2, c, k);
            // Kept values lie within kMaxValue, so a prediction lies within three times that and a
            // valid residual within four. Testing the residual first keeps the sum after it from
            // overflowing.
            if (residual > 4 * kMaxValue || residual < -4 * kMaxValue ||
                std::llabs(predicted + residual) > kMaxValue)
                throw BadRun(fmt::format("sample {}: a value out of range", k));
            now[c] = predicted + residual;
        }
        samples.push_back(FromChannels(now, wheels, k));
        prev2 = prev;
        prev = now;
    }
    return samples;
}

uint32_t Checksum(std::string_view bytes) {
    return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

std::string LevelWords(int level) {
    return level > 0 ? fmt::format("Level {}", level) : std::string("no career level");
}

} // namespace

std::string EncodeRun(const RunRecording& run) {
    Writer w;
    for (char c : kRunFileMagic)
        w.Byte(uint8_t(c));
    w.U16(kRunFileVersion);
    WriteHeader(w, run);
    WriteEvents(w, run.events);
    WriteSamples(w, run);
    // Has to come last: the checksum covers all bytes so far, magic and version included.
    w.U32(Checksum(w.bytes()));
    return std::move(w.bytes());
}

// On any error `run` is left empty and `error` says why. With `wantLevel` 0 or less, a run of any
// level is accepted.
RunDecode DecodeRun(std::string_view bytes, int wantLevel) {
    RunDecode out;
    const size_t least = sizeof kRunFileMagic + 2 + kTrailer;
    if (bytes.size() < sizeof kRunFileMagic ||
        std::memcmp(bytes.data(), kRunFileMagic, sizeof kRunFileMagic) != 0) {
        // Short input counts as truncated only when it matches the start of the magic: "SR" or no
        // bytes at all do, "PK" does not.
        out.error = bytes.size() < sizeof kRunFileMagic &&
                            std::string_view(kRunFileMagic, sizeof kRunFileMagic).starts_with(bytes)
                        ? fmt::format("truncated: {} bytes, a run file has at least {}", bytes.size(), least)
                        : "not a run file (it does not start with \"SRUN\")";
        return out;
    }
    if (bytes.size() < least) {
        out.error = fmt::format("truncated: {} bytes, a run file has at least {}", bytes.size(), least);
        return out;
    }
    // Tested before the checksum, so a file of another version is reported as that and not as
    // damaged.
    const uint16_t version = uint16_t(uint8_t(bytes[4]) | (uint8_t(bytes[5]) << 8));
    if (version != kRunFileVersion) {
        out.error =
            fmt::format("a run file of version {}; this game reads version {}", version, kRunFileVersion);
        return out;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - kTrailer);
    uint32_t stored = 0;
    // The cast to uint8_t keeps a char above 127 from being sign-extended into the higher bytes.
    for (size_t i = 0; i < 4; ++i)
        stored |= uint32_t(uint8_t(bytes[body.size() + i])) << (8 * i);
    if (stored != Checksum(body)) {
        out.error = "bad checksum: the file is damaged (or cut short)";
        return out;
    }
    try {
        // Skips the four magic bytes and two version bytes, which were checked above.
        Reader r(body.substr(6));
        out.run.header = ReadHeader(r);
        const size_t samples = size_t(r.Bounded("sample count", kMaxRunSamples));
        const size_t events = size_t(r.Bounded("event count", kMaxRunEvents));
        const int wheels = out.run.header.wheelCount;
        // Every event takes at least 3 bytes and every sample one a channel: a count past what the
        // bytes can hold is refused before anything is allocated for it.
        if (events * 3 > r.left() || samples * size_t(ChannelCount(wheels)) > r.left())
            throw BadRun(
                fmt::format("truncated, or absurd sizes: {} samples and {} events cannot fit in {} bytes",
                            samples, events, r.left()));
        out.run.events = ReadEvents(r, events);
        out.run.samples = ReadSamples(r, samples, wheels);
        // Leftover bytes mean that the counts and the data disagree, even if each value was
        // readable.
        if (r.left() != 0) throw BadRun(fmt::format("{} bytes after the run's data", r.left()));
    } catch (const BadRun& f) {
        out.run = {};
        out.error = f.why;
        return out;
    }
    if (wantLevel > 0 && out.run.header.levelNumber != wantLevel) {
        // The message quotes the header, so it is built before the run is cleared.
        out.error = fmt::format("a run of {} (\"{}\"), not of Level {}",
                                LevelWords(out.run.header.levelNumber), out.run.header.level, wantLevel);
        out.run = {};
    }
    return out;
}

RunFileRead ReadRunFile(const std::string& path, int wantLevel) {
    RunFileRead out;
    engine::FileRead file = engine::ReadWholeFile(path, kMaxRunFileBytes);
    if (!file) {
        out.error = file.error;
        return out;
    }
    RunDecode d = DecodeRun(file.bytes, wantLevel);
    if (!d) {
        out.error = path + ": " + d.error;
        return out;
    }
    out.run = std::move(d.run);
    return out;
}

bool WriteRunFile(const std::string& path, const RunRecording& run, std::string* error) {
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    // The error code keeps create_directories from throwing. It is not looked at; the result
    // reported is that of the write.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    return engine::WriteWholeFile(path, EncodeRun(run), error);
}

// Tries the best run first and takes the first file that decodes for this level. A missing file is
// passed over silently, while one that fails to read logs a warning and lets the developer run
// have its turn.
GhostRun LoadGhostRun(int level) {
    GhostRun ghost;
    for (const std::string& path : {BestRunPath(level), DeveloperRunPath(level)}) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        RunFileRead read = ReadRunFile(path, level);
        if (!read) {
            engine::Log::Warning("replay: no ghost from " + read.error);
            continue;
        }
        ghost.run = std::move(read.run);
        ghost.path = path;
        ghost.found = true;
        break;
    }
    return ghost;
}

std::string RunsFolder() {
    return (std::filesystem::path(engine::Platform::dataPath()) / "runs").string();
}

std::string BestRunPath(int level) {
    // Pads to two digits: level 7 gives "level-07-best.run", level 123 "level-123-best.run".
    return (std::filesystem::path(RunsFolder()) / fmt::format("level-{:02d}-best.run", level)).string();
}

std::string DeveloperRunPath(int level) {
    return (std::filesystem::path(RunsFolder()) / fmt::format("level-{:02d}-developer.run", level)).string();
}

} // namespace game
