/*
 * Checks the path from audio components through the mixer to output samples, mostly without a
 * sound device: a test changes a source or listener, runs a frame so the audio system can act on
 * it, then mixes a few frames and reads the level. Clips of constant level turn each gain rule
 * into one number to compare. The mixer and the global volume are shared by the whole process, so
 * tests clear or reset them. The remaining tests run a real SDL device thread against the same
 * mixer and check WAV parsing and resampling.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

using namespace engine;

namespace {

// One second of a steady level, so any mixed frame shows the gain.
std::shared_ptr<AudioClip> Steady(float level = 0.5f, float seconds = 1) {
    return AudioClip::FromSamples("steady", 1, std::vector<float>(size_t(seconds * kMixRate), level));
}

// The buffer holds 32 frames of two floats each. One sample is enough to read because the test
// clips are constant, so the result is the sum of the gains times the clip levels.
float MixedLevel(Mixer& m) {
    float out[64];
    m.Mix(out, 32);
    return out[0];
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        RegisterAudioTypes();
        // Voices left by an earlier test would add to the measured level.
        Audio::mixer().StopAll();
        AudioListener::volume = 1;
        engine.AddSystem(std::make_unique<AudioSystem>());
        listenerObject = CreateObject("Main Camera");
        listenerObject->AddComponent<AudioListener>();
        Object* o = CreateObject("Car");
        source = o->AddComponent<AudioSource>();
        // Looping keeps the default source sounding at 0.5 however many frames a test runs. Tests
        // that measure another sound stop it first.
        source->loop = true;
        source->SetClip(Steady());
        source->Play();
    }
    void TearDown() override {
        AudioListener::volume = 1;
        Log::SetConsole(true);
    }
    Engine engine;
    Object* listenerObject = nullptr;
    AudioSource* source = nullptr;
};

} // namespace

// The expected level is 0.5 times the source volume times the global volume, or 0 when muted. With
// both volumes at 0.5 that is 0.5 * 0.5 * 0.5 = 0.125.
TEST_F(MixerTest, OutputFollowsMuteSourceVolumeAndGlobalVolume) {
    struct Case {
        bool mute;
        float volume, global;
        float expected;
    } cases[] = {{false, 1, 1, 0.5f},    {false, 0.5f, 1, 0.25f},     {true, 1, 1, 0},
                 {false, 1, 0.2f, 0.1f}, {false, 0.5f, 0.5f, 0.125f}, {false, 1, 0, 0},
                 {false, 2, 1, 0.5f} /* volumes are clamped to 0..1 */};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mute " << c.mute << " volume " << c.volume << " global " << c.global);
        source->mute = c.mute;
        source->volume = c.volume;
        AudioListener::volume = c.global;
        engine.Frame(1.0 / 60);
        EXPECT_NEAR(MixedLevel(Audio::mixer()), c.expected, 1e-5f);
    }
}

TEST_F(MixerTest, NothingIsHeardWithoutAnEnabledListener) {
    listenerObject->GetComponent<AudioListener>()->SetEnabled(false);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(MixedLevel(Audio::mixer()), 0.0f);
    // The source was silenced, not stopped: it is heard again at full level without another Play.
    listenerObject->GetComponent<AudioListener>()->SetEnabled(true);
    engine.Frame(1.0 / 60);
    EXPECT_NEAR(MixedLevel(Audio::mixer()), 0.5f, 1e-5f);
}

TEST_F(MixerTest, OneShotsGoThroughTheSourceVolumeAndMute) {
    source->Stop();
    source->volume = 0.5f;
    // Clip level 0.4, one-shot scale 0.5 and source volume 0.5 multiply to 0.1. Muting afterwards
    // must also silence the one-shot that is already running.
    source->PlayOneShot(Steady(0.4f), 0.5f);
    engine.Frame(1.0 / 60);
    EXPECT_NEAR(MixedLevel(Audio::mixer()), 0.1f, 1e-5f);
    source->mute = true;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(MixedLevel(Audio::mixer()), 0.0f);
}

// Nothing calls Mix here, so only the engine's frames can move the clip forward. The half-second
// clip is still playing after 20 frames and over after 40, while the looped one outlasts 120
// frames, four times its length.
TEST_F(MixerTest, ClipsEndOnTheClockWithoutADeviceUnlessLooped) {
    source->loop = false;
    source->SetClip(Steady(0.5f, 0.5f));
    source->Play();
    engine.RunFrames(20, 1.0 / 60); // 0.33 s
    EXPECT_TRUE(source->isPlaying());
    engine.RunFrames(20, 1.0 / 60); // 0.67 s
    EXPECT_FALSE(source->isPlaying());
    source->loop = true;
    source->Play();
    engine.RunFrames(120, 1.0 / 60);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(MixerTest, DisablingTheSourceStopsIt) {
    // No frame is run before the checks, so disabling has to stop the voice at once.
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(MixedLevel(Audio::mixer()), 0.0f);
}

TEST_F(MixerTest, ClipAtAPointFadesWithDistanceFromTheListener) {
    source->Stop();
    listenerObject->transform().SetPosition({0, 0, 0});
    // No frame runs in this test, so the listener's new position is handed over by hand before the
    // clips are placed.
    Audio::SyncListener();
    Audio::PlayClipAtPoint(Steady(), {0, 0, 0}, 1);
    EXPECT_NEAR(MixedLevel(Audio::mixer()), 0.5f, 1e-5f);
    // The first clip lasts a second and would otherwise still sound under the second. At distance
    // 10 the level drops to a tenth, from 0.5 to 0.05.
    Audio::mixer().StopAll();
    Audio::PlayClipAtPoint(Steady(), {10, 0, 0}, 1);
    EXPECT_NEAR(MixedLevel(Audio::mixer()), 0.05f, 1e-5f);
}

// The SDL device (the dummy driver here) pulls its sound on SDL's audio thread: a clip ends with no
// frame feeding it, while the game thread keeps changing the voices under the same lock.
TEST(SdlAudioDeviceTest, TheAudioThreadMixesWhileTheGameThreadChangesTheVoices) {
    Log::SetConsole(false);
    Mixer& m = Audio::mixer();
    m.StopAll();
    std::string error;
    auto device = SdlAudioDevice::Open(&error);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_GT(device->bufferFrames(), 0);
    int shot = m.Play(Steady(0.5f, 0.05f), VoiceParams{});
    VoiceParams looped;
    looped.loop = true;
    int loop = m.Play(Steady(0.5f, 0.2f), looped);
    // The deadline ends the loop if the device never consumes the clip; the test then fails on the
    // check below instead of hanging.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int i = 0; m.IsPlaying(shot) && std::chrono::steady_clock::now() < until; ++i) {
        // Volume steps through 0 to 0.9 and pitch through 0.5 to 3.5, so the looped voice's
        // parameters keep changing while it is being mixed.
        looped.volume = float(i % 10) / 10;
        looped.pitch = 0.5f + float(i % 4);
        m.Update(loop, looped);
        // Starts a voice and removes it at once, so the set of voices changes as well as their
        // parameters.
        m.Stop(m.Play(Steady(0.1f, 0.01f), VoiceParams{}));
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_FALSE(m.IsPlaying(shot)) << "the 50 ms clip was played out by the device";
    EXPECT_TRUE(m.IsPlaying(loop));
    // The device is closed before the voices are cleared, so its thread is no longer pulling from
    // the mixer.
    device.reset();
    m.StopAll();
    Log::SetConsole(true);
}

TEST(AudioClipTest, GeneratedSoundsLoadAtTheMixRate) {
    std::string error;
    auto click = AudioClip::LoadWavFile(STUNT_ASSETS "/audio/click4.wav", &error);
    ASSERT_TRUE(click) << error;
    EXPECT_EQ(click->channels, 1);
    EXPECT_NEAR(click->length(), 0.04f, 0.001f);
    for (const char* name :
         {"RingSound", "EngineLoop", "TyreScreech", "Crash", "Boost", "GlassBreak", "LevelComplete"})
        EXPECT_TRUE(AudioClip::LoadWavFile(std::string(STUNT_ASSETS "/audio/") + name + ".wav", &error))
            << error;
}

TEST(AudioClipTest, BrokenFilesAreRefusedWithTheReason) {
    // The cases are a file cut after its first tag, a data chunk that claims 200 bytes but has 2,
    // and a data chunk of correct size with no format chunk before it.
    struct Case {
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {{'R', 'I', 'F', 'F'}, "not a WAV file"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 200, 0, 0, 0, 1, 2},
         "runs past the end"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 2, 0, 0, 0, 1, 2},
         "before the format chunk"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::FromWav(c.bytes, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(AudioClip::LoadWavFile("/nonexistent/clip.wav", &error));
    EXPECT_NE(error.find("/nonexistent/clip.wav"), std::string::npos);
}

TEST(AudioClipTest, OtherRatesAreResampled) {
    // 22050 Hz, 16 bits, mono, 100 frames of silence.
    const uint8_t header[] = {'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
                              ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x22, 0x56, 0,   0,   0x44, 0xAC,
                              0,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  200,  0,   0,   0};
    // The header announces 200 data bytes, which is 100 frames of 2 bytes. The vector's zero fill
    // supplies them as silence.
    std::vector<uint8_t> wav(sizeof header + 200, 0);
    std::copy(std::begin(header), std::end(header), wav.begin());
    std::string error;
    auto clip = AudioClip::FromWav(wav, &error);
    ASSERT_TRUE(clip) << error;
    // Doubling 100 frames keeps the duration when going from 22050 Hz to a mix rate of 44100 Hz.
    EXPECT_EQ(clip->frames(), 200);
}
