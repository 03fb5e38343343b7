// What a player hears: a scripted drive's audio rendered through the real SDL device on SDL's disk
// driver (SDL_AUDIODRIVER=disk writes every buffer the mixer fills to SDL_DISKAUDIOFILE, in real
// time), with the game paced to real time at 60 frames a second and then at 5. The file shows the
// engine's pitch following its rpm (zero crossings of the engine's band), the screech during a
// hand-brake slide (the band above the engine), and no silence longer than 20 ms while the engine
// runs, slow frames included.
#include "../DriveFixture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/data/Resources.h"
#include "game/car/controls/MobileInput.h"
#include "vehiclekit/VehicleEngine.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <thread>
#include <vector>

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace vehicle_test {
namespace {

constexpr double kRate = 44100;
constexpr double kLoopCrossings = 110; // zero crossings a second of the engine loop at pitch 1

// A second-order low or high pass (the audio cookbook's), run over a whole signal.
std::vector<float> Filter(const std::vector<float>& in, double cutoff, bool high) {
    double w = 2 * std::numbers::pi * cutoff / kRate, alpha = std::sin(w) / (2 * std::sqrt(0.5));
    double c = std::cos(w), a0 = 1 + alpha;
    double b0 = (high ? (1 + c) : (1 - c)) / 2, b1 = high ? -(1 + c) : (1 - c);
    double a1 = -2 * c, a2 = 1 - alpha;
    std::vector<float> out(in.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        double y = (b0 * in[i] + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1, x1 = in[i], y2 = y1, y1 = y;
        out[i] = float(y);
    }
    return out;
}

// What the disk driver wrote: stereo float frames; the left channel.
std::vector<float> ReadLeft(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> stereo;
    float pair[2];
    while (in.read(reinterpret_cast<char*>(pair), sizeof pair))
        stereo.push_back(pair[0]);
    return stereo;
}

struct Span {
    double from, to; // seconds since the device opened
};

class CarSoundDiskTest : public DriveTest {
protected:
    CarSoundDiskTest() {
        file = temp.path() / "heard.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        std::string error;
        auto device = SdlAudioDevice::Open(&error);
        opened = Clock::now();
        if (!device) ADD_FAILURE() << "no disk audio: " << error;
        engine.AddSystem(std::make_unique<AudioSystem>(std::move(device)));
    }
    ~CarSoundDiskTest() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    double Now() const { return std::chrono::duration<double>(Clock::now() - opened).count(); }
    game::MobileInput& Pedals() { return *FindWithTag("Canves")->GetComponent<game::MobileInput>(); }
    // `seconds` of frames of `dt`, each frame taking its own length of real time.
    Span Paced(double seconds, double dt) {
        Span s{Now(), 0};
        auto next = Clock::now();
        for (int i = 0; i < int(std::lround(seconds / dt)); ++i) {
            engine.Frame(dt);
            pitches.push_back({Now(), Vehicle().engine()->targetPitch});
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dt));
            std::this_thread::sleep_until(next);
        }
        s.to = Now();
        return s;
    }
    // The file's samples over a span (the driver's clock runs a little off real time: it is scaled
    // by the file's length over the time it took).
    std::vector<float> Heard(Span s) const {
        double perSecond = double(heard.size()) / readAt;
        auto from = size_t(std::max(0.0, s.from * perSecond)), to = size_t(s.to * perSecond);
        to = std::min(to, heard.size());
        return from < to ? std::vector<float>(heard.begin() + long(from), heard.begin() + long(to))
                         : std::vector<float>{};
    }
    void ReadWhatWasHeard() {
        readAt = Now();
        heard = ReadLeft(file);
        ASSERT_GT(heard.size(), size_t(readAt * kRate * 0.8)) << "the driver wrote as it played";
    }
    double MeanPitch(Span s) const {
        double sum = 0;
        int n = 0;
        for (auto [t, p] : pitches)
            if (t >= s.from && t < s.to) sum += p, ++n;
        return n ? sum / n : 0;
    }
    // Zero crossings a second of the engine's band (below 1 kHz: the loop's harmonics reach 880 Hz
    // at pitch 2).
    double Crossings(Span s) const {
        std::vector<float> x = Filter(Heard(s), 1000, false);
        int n = 0;
        for (size_t i = 1; i < x.size(); ++i)
            n += (x[i - 1] < 0) != (x[i] < 0);
        return n / (s.to - s.from);
    }
    // Loudness above the engine's band (2 kHz and up, twice filtered).
    double HighBand(Span s) const {
        std::vector<float> x = Filter(Filter(Heard(s), 2000, true), 2000, true);
        double sum = 0;
        for (float v : x)
            sum += double(v) * v;
        return x.empty() ? 0 : std::sqrt(sum / double(x.size()));
    }
    // The longest run of silent samples, in seconds.
    double LongestSilence(Span s) const {
        std::vector<float> x = Heard(s);
        EXPECT_GT(x.size(), size_t((s.to - s.from) * kRate * 0.9));
        size_t run = 0, longest = 0;
        for (float v : x) {
            run = std::fabs(v) < 1e-4f ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return double(longest) / kRate;
    }
    static std::vector<Span> Windows(Span s, double length) {
        std::vector<Span> w;
        for (double t = s.from; t + length <= s.to; t += length)
            w.push_back({t, t + length});
        return w;
    }

    std::filesystem::path file;
    Clock::time_point opened;
    std::vector<std::pair<double, float>> pitches; // (time, the engine's sound pitch) each frame
    std::vector<float> heard;
    double readAt = 0;
};

TEST_F(CarSoundDiskTest, ThePitchFollowsTheRpmTheTyresScreechInASlideAndNoFrameRateLeavesAGap) {
    Open();
    Destroy(&Car());
    Frames(1);
    Object* car = Resources::InstantiatePrefab("Player Car Sprinter");
    ASSERT_NE(car, nullptr);
    car->transform().SetPositionAndRotation({-250, 0.6f, 0}, Quat::Euler(0, 90, 0));
    Span settle = Paced(0.5, 1.0 / 60);
    Span idle = Paced(1.0, 1.0 / 60);
    Pedals().SetAccel(1);
    Span throttle = Paced(4.5, 1.0 / 60);
    Pedals().SetAccel(0);
    Pedals().SetSteer(1);
    Pedals().SetEbrake(1);
    Span slide = Paced(1.0, 1.0 / 60);
    Pedals().SetSteer(0);
    Pedals().SetEbrake(0);
    Pedals().SetAccel(1);
    Span slow = Paced(2.4, 0.2); // 5 frames a second
    ReadWhatWasHeard();

    const double margin = 0.1;
    EXPECT_LE(LongestSilence({settle.from + margin, slide.to}), 0.02) << "at 60 frames a second";
    EXPECT_LE(LongestSilence({slow.from, slow.to - margin}), 0.02) << "at 5 frames a second";

    double idleCrossings = Crossings({idle.from + 0.3, idle.to});
    EXPECT_NEAR(idleCrossings, kLoopCrossings * 0.6, 8) << "idle: pitch 0.6";
    int followed = 0, windows = 0;
    double highest = 0;
    for (Span w : Windows({throttle.from + 0.25, throttle.to}, 0.25)) {
        double expected = kLoopCrossings * MeanPitch({w.from - 0.03, w.to - 0.03});
        double got = Crossings(w);
        highest = std::max(highest, got);
        followed += std::fabs(got - expected) <= 0.12 * expected;
        ++windows;
    }
    EXPECT_GE(followed, windows * 3 / 4) << "windows whose pitch matches the engine's";
    EXPECT_GT(highest, kLoopCrossings * 1.6) << "high in the rev range";

    double quiet = 0;
    for (Span w : Windows(throttle, 0.25))
        quiet = std::max(quiet, HighBand(w));
    double screech = HighBand({slide.from + 0.3, slide.to});
    EXPECT_GT(screech, 0.01) << "the screech is heard";
    EXPECT_GT(screech, 5 * quiet) << "and only in the slide";
}

} // namespace
} // namespace vehicle_test
