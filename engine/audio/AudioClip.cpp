/*
 * Turns WAV bytes or ready float samples into clips at the mixer's rate. LoadWavFile reads the
 * asset and hands its bytes to FromWav, which walks the chunks: ReadFormat fills and checks a
 * Format, then the data chunk is decoded by Sample and passed through Resample. The format has to
 * come first, since the sample size and channel count are taken from it. A failure comes back as a
 * null clip, with a message if the caller gave somewhere to put it.
 */
#include "engine/audio/AudioClip.h"
#include "engine/data/Assets.h"
#include "engine/data/WholeFile.h"

#include <cstring>
#include <iterator>

namespace engine {

namespace {
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

struct Format {
    int tag = 0, channels = 0, rate = 0, bits = 0;
};

// Expects a format that passed ReadFormat and f.bits / 8 readable bytes at p. The default case
// therefore takes 32 bits for granted: float for tag 3, integer otherwise.
float Sample(const uint8_t* p, const Format& f) {
    switch (f.bits) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 192 gives 0.5.
        return (float(p[0]) - 128.0f) / 128.0f;
    case 16:
        return float(int16_t(U16(p))) / 32768.0f;
    case 24:
        // The three bytes sit at the top of the word so that the shift back down carries the sign:
        // bytes 00 00 80 become -8388608, which gives -1.
        return float(int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8) /
               8388608.0f;
    default:
        if (f.tag == 3) {
            float v;
            std::memcpy(&v, p, 4);
            return v;
        }
        return float(int32_t(U32(p))) / 2147483648.0f;
    }
}

std::vector<float> Resample(const std::vector<float>& in, int channels, int rate) {
    if (rate == kMixRate || in.empty()) return in;
    size_t inFrames = in.size() / size_t(channels);
    // 22050 frames at 22050 Hz become 44100; output frame 3 then reads source position 1.5,
    // halfway between frames 1 and 2.
    auto outFrames = size_t(double(inFrames) * kMixRate / rate);
    std::vector<float> out(outFrames * size_t(channels));
    for (size_t i = 0; i < outFrames; ++i) {
        double src = double(i) * rate / kMixRate;
        auto i0 = size_t(src);
        // The last frame has no successor, so it blends with itself instead of reading past the
        // end.
        size_t i1 = std::min(i0 + 1, inFrames - 1);
        float t = float(src - double(i0));
        for (int c = 0; c < channels; ++c)
            out[i * size_t(channels) + size_t(c)] =
                in[i0 * size_t(channels) + size_t(c)] * (1 - t) + in[i1 * size_t(channels) + size_t(c)] * t;
    }
    return out;
}

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

bool ReadFormat(const uint8_t* p, uint32_t size, Format& f, std::string* error) {
    if (size < 16) return Fail(error, "the format chunk is too short");
    f.tag = U16(p);
    f.channels = U16(p + 2);
    f.rate = int(U32(p + 4));
    f.bits = U16(p + 14);
    // The sub-format tag takes bytes 24 and 25, hence the size check of 26.
    if (f.tag == 0xFFFE && size >= 26) f.tag = U16(p + 24); // extensible: the sub-format's tag
    if (f.tag != 1 && f.tag != 3) return Fail(error, "only PCM and float WAV data can be read");
    if (f.channels < 1 || f.channels > 2) return Fail(error, "only mono and stereo sounds can be read");
    if (f.rate < 1000 || f.rate > 192000) return Fail(error, "the sample rate is out of range");
    bool okBits = f.tag == 3 ? f.bits == 32 : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    if (!okBits) return Fail(error, "unsupported sample size " + std::to_string(f.bits) + " bits");
    return true;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::vector<uint8_t>& b, std::string* error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        Fail(error, "not a WAV file");
        return nullptr;
    }
    Format f;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        uint32_t size = U32(&b[pos + 4]);
        const uint8_t* body = &b[pos + 8];
        // The loop condition guarantees pos + 8 <= b.size(), so this subtraction cannot wrap,
        // whatever size the file claims.
        if (size > b.size() - pos - 8) {
            Fail(error, "a chunk runs past the end of the file");
            return nullptr;
        }
        if (std::memcmp(&b[pos], "fmt ", 4) == 0) {
            if (!ReadFormat(body, size, f, error)) return nullptr;
            haveFormat = true;
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            if (!haveFormat) {
                Fail(error, "the data chunk comes before the format chunk");
                return nullptr;
            }
            size_t step = size_t(f.bits / 8), count = size / step;
            // Drops an incomplete last frame: 7 stereo samples keep 6, so channels stay paired.
            std::vector<float> samples(count - count % size_t(f.channels));
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = Sample(body + i * step, f);
            auto clip = std::make_shared<AudioClip>();
            clip->channels = f.channels;
            clip->samples = Resample(samples, f.channels, f.rate);
            return clip;
        }
        // Chunks are padded to an even length that the size field leaves out: a body of 5 bytes
        // moves on by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    Fail(error, haveFormat ? "the file has no data chunk" : "the file has no format chunk");
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::LoadWavFile(const std::string& path, std::string* error) {
    FileRead file = ReadAsset(path);
    if (!file) {
        if (error) *error = path + ": cannot read the sound file: " + file.reason;
        return nullptr;
    }
    std::vector<uint8_t> bytes(file.bytes.begin(), file.bytes.end());
    std::string why;
    auto clip = FromWav(bytes, &why);
    if (!clip) {
        if (error) *error = path + ": " + why;
        return nullptr;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels,
                                                  std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // Any count other than 2 is treated as mono, which keeps frames() from dividing by an odd
    // channel count.
    clip->channels = channels == 2 ? 2 : 1;
    clip->samples = std::move(samples);
    return clip;
}

} // namespace engine
