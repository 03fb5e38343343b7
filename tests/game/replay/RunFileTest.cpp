// Run files: what is written reads back as recorded (within the quantisation), and a damaged or
// foreign file is refused with a message naming it and what is wrong, and is left as it was.
#include "game/replay/RunFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/WholeFile.h"
#include "engine/platform/Platform.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <zlib.h>

namespace {

using game::RunEventKind;
using game::RunRecording;

// A car driving a circle of 40 m at 30 m/s while rolling and pitching, its wheels spinning fast and
// steering, boosting and braking now and then; with rings, a crash and the outcome.
RunRecording CircleRun(float seconds, int level = 7) {
    RunRecording run;
    run.header = {
        "Level 7", level, "Car Drifter", 2, "1.2.3", game::RunMode::Career, game::RunOutcome::Won, seconds,
        25,        4};
    const int n = int(seconds * 25) + 1;
    for (int k = 0; k < n; ++k) {
        const float t = float(k) / 25.0f, a = t * 30.0f / 40.0f;
        game::RunSample s;
        s.position = {40 * std::sin(a), 2 + std::sin(t * 3), 40 * std::cos(a) - 100};
        s.rotation = engine::Quat::Euler(20 * std::sin(t), a * engine::kRad2Deg, 200 * t);
        for (int w = 0; w < 4; ++w)
            s.wheels.push_back({t * 5000.0f + float(w), w < 2 ? 30 * std::sin(t) : 0.0f});
        s.boost = (k / 50) % 2 == 1;
        s.brake = (k / 30) % 3 == 0;
        run.samples.push_back(s);
    }
    run.events = {{0.02f, RunEventKind::Ring, 0},
                  {4.5f, RunEventKind::Jump, 820},
                  {5.0f, RunEventKind::Ring, 1},
                  {6.25f, RunEventKind::Crash, 0},
                  {seconds - 2, RunEventKind::Won, 0}};
    return run;
}

TEST(RunFile, AWrittenRunReadsBackAsRecorded) {
    const RunRecording run = CircleRun(30);
    game::RunDecode back = game::DecodeRun(game::EncodeRun(run));
    ASSERT_TRUE(back) << back.error;
    const auto& h = back.run.header;
    EXPECT_EQ(h.level, "Level 7");
    EXPECT_EQ(h.levelNumber, 7);
    EXPECT_EQ(h.car, "Car Drifter");
    EXPECT_EQ(h.carIndex, 2);
    EXPECT_EQ(h.gameVersion, "1.2.3");
    EXPECT_EQ(h.outcome, game::RunOutcome::Won);
    EXPECT_EQ(h.sampleRate, 25);
    EXPECT_FLOAT_EQ(h.runTime, 30);
    EXPECT_EQ(back.run.events, run.events);
    ASSERT_EQ(back.run.samples.size(), run.samples.size());
    for (size_t k = 0; k < run.samples.size(); ++k) {
        SCOPED_TRACE(k);
        const auto &a = run.samples[k], &b = back.run.samples[k];
        EXPECT_LE((a.position - b.position).Magnitude(), 0.001f);
        EXPECT_LE(engine::QuatAngle(a.rotation, b.rotation), 0.02f); // degrees
        ASSERT_EQ(b.wheels.size(), 4u);
        for (size_t w = 0; w < 4; ++w) {
            EXPECT_NEAR(a.wheels[w].spin, b.wheels[w].spin, 0.05f);
            EXPECT_NEAR(a.wheels[w].steer, b.wheels[w].steer, 0.05f);
        }
        EXPECT_EQ(a.boost, b.boost);
        EXPECT_EQ(a.brake, b.brake);
    }
}

// A car the physics threw out of the world (not-a-number or endless coordinates) is written as the
// origin rather than as whatever the conversion of such a number gives.
TEST(RunFile, ANumberThatIsNotOneIsWrittenAsZero) {
    RunRecording run = CircleRun(1);
    run.samples[3].position = {std::nanf(""), INFINITY, -INFINITY};
    run.samples[3].wheels[0].spin = std::nanf("");
    game::RunDecode back = game::DecodeRun(game::EncodeRun(run));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.run.samples[3].position, (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(back.run.samples[3].wheels[0].spin, 0);
    EXPECT_LE((back.run.samples[4].position - run.samples[4].position).Magnitude(), 0.001f);
}

TEST(RunFile, AMinuteOfFastDrivingStaysWellUnder100Kilobytes) {
    const size_t bytes = game::EncodeRun(CircleRun(60)).size();
    EXPECT_LT(bytes, 60u * 1024) << bytes << " bytes";
}

// Every bit of a file counts: the same run written twice is the same bytes, and a file written
// atomically reads back from the disk.
TEST(RunFile, WrittenToDiskAtomicallyAndReadBack) {
    TempFolder temp;
    const std::string path = (temp / "runs" / "level-07-best.run").string();
    std::string error;
    ASSERT_TRUE(game::WriteRunFile(path, CircleRun(5), &error)) << error;
    EXPECT_EQ(game::EncodeRun(CircleRun(5)), game::EncodeRun(CircleRun(5)));
    game::RunFileRead read = game::ReadRunFile(path, 7);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.run.samples.size(), CircleRun(5).samples.size());
    for (const auto& entry : std::filesystem::directory_iterator(temp / "runs"))
        EXPECT_EQ(entry.path().filename(), "level-07-best.run"); // no temporary file left beside it
}

// The bytes with their checksum made right again, so that the reader looks past it.
std::string Resealed(std::string bytes) {
    bytes.resize(bytes.size() - 4);
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
    for (int i = 0; i < 4; ++i)
        bytes.push_back(char(crc >> (8 * i)));
    return bytes;
}

struct Damage {
    const char* name;
    std::function<std::string(std::string)> change;
    int wantLevel;
    const char* message; // part of the error
};

TEST(RunFile, ADamagedOrForeignFileIsRefusedByNameAndLeftAlone) {
    const std::string good = game::EncodeRun(CircleRun(10));
    // Byte 6 starts the header: the level name's length, then "Level 7", the level number, the car...
    const size_t samplesAt = good.find("1.2.3") + 5 + 1 + 1 + 2 + 1 + 1; // count of samples
    const Damage table[] = {
        {"empty", [](std::string) { return std::string(); }, 0, "truncated: 0 bytes"},
        {"cut inside the magic", [](std::string b) { return b.substr(0, 3); }, 0, "truncated: 3 bytes"},
        {"cut after the version", [](std::string b) { return b.substr(0, 7); }, 0, "truncated: 7 bytes"},
        {"cut in the samples", [](std::string b) { return b.substr(0, b.size() / 2); }, 0, "bad checksum"},
        {"cut and resealed", [](std::string b) { return Resealed(b.substr(0, b.size() / 2)); }, 0,
         "truncated"},
        {"garbage", [](std::string) { return std::string(300, '\x5a'); }, 0, "not a run file"},
        {"a text file", [](std::string) { return std::string("{\"t\":0.02}\n"); }, 0, "not a run file"},
        {"another version",
         [](std::string b) {
             b[4] = 2;
             return b;
         },
         0, "a run file of version 2; this game reads version 1"},
        {"one flipped bit",
         [](std::string b) {
             b[b.size() / 2] ^= 0x10;
             return b;
         },
         0, "bad checksum"},
        {"an absurd sample count",
         [samplesAt](std::string b) {
             b.replace(samplesAt, 2, "\xff\xff\xff\x7f", 4);
             return Resealed(b);
         },
         0, "absurd sample count"},
        {"an absurd sample rate",
         [samplesAt](std::string b) {
             b[samplesAt - 2] = char(200);
             return Resealed(b);
         },
         0, "absurd sample rate: 200"},
        {"bytes after the end",
         [](std::string b) {
             b.insert(b.size() - 4, "xyz");
             return Resealed(b);
         },
         0, "3 bytes after the run's data"},
        {"another level's run", [](std::string b) { return b; }, 3,
         "a run of Level 7 (\"Level 7\"), not of Level 3"},
    };
    TempFolder temp;
    for (const auto& d : table) {
        SCOPED_TRACE(d.name);
        const std::string bytes = d.change(good);
        const std::string path = (temp / "level-07-best.run").string();
        ASSERT_TRUE(engine::WriteWholeFile(path, bytes));
        game::RunFileRead read = game::ReadRunFile(path, d.wantLevel);
        EXPECT_FALSE(read);
        EXPECT_EQ(read.error.rfind(path + ": ", 0), 0u) << read.error;
        EXPECT_NE(read.error.find(d.message), std::string::npos) << read.error;
        EXPECT_TRUE(read.run.samples.empty());
        EXPECT_EQ(engine::ReadWholeFile(path, 1 << 20).bytes, bytes); // left as it was
    }
}

TEST(RunFile, AMissingFileOrAFolderIsNamed) {
    TempFolder temp;
    for (const std::string& path : {(temp / "none.run").string(), temp.path().string()}) {
        game::RunFileRead read = game::ReadRunFile(path);
        EXPECT_FALSE(read);
        EXPECT_EQ(read.error.rfind(path, 0), 0u) << read.error;
    }
}

TEST(RunFile, RunsLiveInTheDataFoldersRunsFolder) {
    EXPECT_EQ(std::filesystem::path(game::BestRunPath(7)).filename(), "level-07-best.run");
    EXPECT_EQ(std::filesystem::path(game::DeveloperRunPath(12)).filename(), "level-12-developer.run");
    EXPECT_EQ(std::filesystem::path(game::BestRunPath(7)).parent_path().filename(), "runs");
}

// Which file a level's ghost comes from: the best run, else the developer's; a bad one is skipped
// with a warning naming it and left alone.
TEST(RunFile, TheGhostIsTheBestRunElseTheDevelopersAndABadFileIsSkipped) {
    TempFolder temp;
    engine::Engine engine;
    engine::InstallPlatform(engine, {temp.path().string(), std::nullopt});
    const std::string best = game::BestRunPath(7), developer = game::DeveloperRunPath(7);
    const std::string good = game::EncodeRun(CircleRun(2)), other = game::EncodeRun(CircleRun(2, 3));
    struct Case {
        const char* name;
        const char* bestBytes; // null: no file
        const char* developerBytes;
        std::string from; // empty: no ghost
        const char* warning;
    };
    const Case cases[] = {
        {"none", nullptr, nullptr, "", nullptr},
        {"the best run", "good", "good", best, nullptr},
        {"the developer's", nullptr, "good", developer, nullptr},
        {"a damaged best run", "garbage", "good", developer, "not a run file"},
        {"another level's run", "other", nullptr, "", "not of Level 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        std::filesystem::remove_all(temp / "runs");
        std::filesystem::create_directories(temp / "runs");
        auto bytes = [&](const char* kind) {
            return std::string(kind) == "good"    ? good
                   : std::string(kind) == "other" ? other
                                                  : std::string(kind);
        };
        if (c.bestBytes) {
            ASSERT_TRUE(engine::WriteWholeFile(best, bytes(c.bestBytes)));
        }
        if (c.developerBytes) {
            ASSERT_TRUE(engine::WriteWholeFile(developer, bytes(c.developerBytes)));
        }
        game::GhostRun ghost = game::LoadGhostRun(7);
        EXPECT_EQ(ghost.found, !c.from.empty());
        EXPECT_EQ(ghost.path, c.from);
        EXPECT_EQ(ghost.run.samples.size(), ghost.found ? CircleRun(2).samples.size() : 0u);
        EXPECT_EQ(log.ContainsPart("replay: no ghost from " + best + ": "), c.warning != nullptr);
        EXPECT_TRUE(!c.warning || log.ContainsPart(c.warning)) << c.warning;
        EXPECT_EQ(c.bestBytes ? engine::ReadWholeFile(best, 1 << 20).bytes : std::string(),
                  c.bestBytes ? bytes(c.bestBytes) : std::string());
    }
}

} // namespace
