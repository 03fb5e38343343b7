#pragma once
// A sound held in memory as 32-bit float samples at the mixer's rate (44100 Hz), mono or stereo.
// Clips are read from WAV files (PCM 8, 16, 24 or 32 bits, or 32-bit float) and resampled on load.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

constexpr int kMixRate = 44100;

class AudioClip {
public:
    std::string name;
    int channels = 1;
    std::vector<float> samples; // interleaved

    int frames() const { return channels > 0 ? int(samples.size() / size_t(channels)) : 0; }
    float length() const { return float(frames()) / float(kMixRate); }

    // Decodes WAV bytes; on failure the error says what is wrong (the caller adds the file).
    static std::shared_ptr<AudioClip> FromWav(const std::vector<uint8_t>& bytes, std::string* error);
    static std::shared_ptr<AudioClip> LoadWavFile(const std::string& path, std::string* error);
    // A clip from samples at the mixer's rate.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, std::vector<float> samples);
};

} // namespace engine
