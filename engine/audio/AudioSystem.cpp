#include "engine/audio/AudioSystem.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

void NullAudioDevice::Pump(Mixer& mixer, float dt) {
    double frames = double(dt) * kMixRate + carry_;
    auto whole = int(frames);
    carry_ = frames - whole;
    if (whole > 0) mixer.Advance(whole);
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kMixRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    d->device_ = id;
    SDL_PauseAudioDevice(id, 0);
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudioDevice::Pump(Mixer& mixer, float) {
    // Keep about 60 ms queued: enough to ride out a slow frame, little enough to feel immediate.
    constexpr int kTargetFrames = kMixRate * 60 / 1000;
    int queued = int(SDL_GetQueuedAudioSize(device_) / (2 * sizeof(float)));
    int need = kTargetFrames - queued;
    if (need <= 0) return;
    buffer_.resize(size_t(need) * 2);
    mixer.Mix(buffer_.data(), need);
    SDL_QueueAudio(device_, buffer_.data(), Uint32(buffer_.size() * sizeof(float)));
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

AudioSystem::~AudioSystem() {
    Audio::mixer().StopAll();
}

void AudioSystem::EndFrame() {
    Audio::SyncListener();
    for (AudioSource* s : AudioSource::All())
        s->Sync();
    float dt = 0;
    if (auto* e = Engine::TryCurrent()) dt = e->time().unscaledDeltaTime;
    device_->Pump(Audio::mixer(), dt);
}

void AudioSystem::SceneUnloading(Scene&) {}

} // namespace engine
