/*
 * Feeds the mixer once per frame and provides the two devices that consume it. EndFrame pushes the
 * listener and source state first and pumps the device last, so the null device advances voices
 * with this frame's pitch and loop flags. The SDL device instead calls Fill on its own thread and
 * shares only the mixer with the game.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>

namespace engine {

void NullAudioDevice::Pump(Mixer& mixer, float dt) {
    double frames = double(dt) * kMixRate + carry_;
    auto whole = int(frames);
    // Keeps the fraction for the next call so that rounding never adds up: a dt of 1/64 s is
    // 689.0625 frames, and the carried 0.0625 makes one extra frame every 16 calls.
    carry_ = frames - whole;
    if (whole > 0) mixer.Advance(whole);
}

// On SDL's audio thread: the mixer takes its lock for the buffer.
void SdlAudioDevice::Fill(void* mixer, unsigned char* stream, int bytes) {
    static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // 1024 frames (23 ms) a buffer: short enough to feel immediate; SDL converts to what the
    // output takes.
    SDL_AudioSpec want{}, have{};
    want.freq = kMixRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Fill;
    // The mixer is never destroyed, so this pointer stays valid for as long as the callback runs.
    want.userdata = &Audio::mixer();
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    d->device_ = id;
    d->bufferFrames_ = have.samples;
    // SDL opens devices paused; the callbacks start only after this call.
    SDL_PauseAudioDevice(id, 0);
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

AudioSystem::~AudioSystem() {
    // Runs before device_ is destroyed, so an SDL device may still be mixing; the mixer's lock
    // covers that.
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
