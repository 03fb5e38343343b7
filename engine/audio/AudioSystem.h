#pragma once
// Hooks the mixer into the frame: at the end of every frame the sources and the listener are pushed
// to the mixer and the device is fed. The SDL device mixes on SDL's audio thread whenever the device
// asks for sound, so a slow frame never leaves it short; the null device only moves the voices on
// with the clock, so clips still end when they would have (and headless runs stay deterministic).
#include "engine/core/Engine.h"

#include <memory>
#include <string>

namespace engine {

class Mixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* name() const = 0;
    // Called after every frame of `dt` seconds.
    virtual void Pump(Mixer& mixer, float dt) = 0;
};

class NullAudioDevice : public AudioDevice {
public:
    const char* name() const override { return "null"; }
    void Pump(Mixer& mixer, float dt) override;

private:
    double carry_ = 0;
};

class SdlAudioDevice : public AudioDevice {
public:
    // Opens the default output, mixing `Audio::mixer()`; null (and `error` set) when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(std::string* error);
    ~SdlAudioDevice() override;
    const char* name() const override { return "sdl"; }
    // Nothing to do: the device pulls its sound from the mixer by itself.
    void Pump(Mixer&, float) override {}
    // Stereo frames per buffer that SDL asks for.
    int bufferFrames() const { return bufferFrames_; }

private:
    SdlAudioDevice() = default;
    static void Fill(void* mixer, unsigned char* stream, int bytes);
    unsigned device_ = 0;
    int bufferFrames_ = 0;
};

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>());
    ~AudioSystem() override;
    void EndFrame() override;
    void SceneUnloading(Scene&) override;
    AudioDevice& device() { return *device_; }

private:
    std::unique_ptr<AudioDevice> device_;
};

} // namespace engine
