// The recorder on the player's car in a small level: it samples the run at its fixed rate from the
// spawn, notes the rings and the win, and keeps a won run as the level's ghost only when the run set
// a new best time.
#include "game/replay/RunRecorder.h"
#include "devtools/LevelAutopilot.h"
#include "engine/data/WholeFile.h"
#include "engine/platform/Platform.h"
#include "game/common/LevelRecords.h"
#include "game/replay/RunFile.h"
#include "game/replay/RunPlayback.h"
#include "tests/support/LevelTestScene.h"
#include "tests/support/TempFolder.h"

#include <filesystem>

namespace leveltest {
namespace {

class RunRecorderTest : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        engine::InstallPlatform(engine, {data.path().string(), std::nullopt});
        engine::PlayerPrefs::SetString("GameMode", "Button");
    }

    struct Seen {
        float time;
        engine::Vec3 position;
    };

    // Drives the level of three rings to its win with the autopilot, noting where the car was at each
    // step's end (by the recorder's clock), and runs on for `after` seconds.
    std::vector<Seen> DriveToWin(float after = 3) {
        Open({{"ringPosition", Points({{0, 0.3f, 0}, {0, 0.3f, 30}, {0, 0.3f, 70}})}});
        Frames(2);
        game::LevelAutopilot pilot;
        std::vector<Seen> seen;
        for (int i = 0; i < 3000 && pilot.outcome() == game::AutopilotOutcome::Running; ++i) {
            Frames(1);
            pilot.Step();
            seen.push_back({recorder()->runTime(), car()->transform().position()});
        }
        EXPECT_EQ(pilot.outcome(), game::AutopilotOutcome::Won);
        Seconds(after);
        return seen;
    }

    game::RunRecorder* recorder() { return game::RunRecorder::Find(); }

    TempFolder data;
};

TEST_F(RunRecorderTest, TheSpawnedCarRecordsItsRunAndItsRings) {
    const auto seen = DriveToWin();
    ASSERT_NE(recorder(), nullptr);
    EXPECT_EQ(recorder()->object().GetComponent<game::RunRecorder>(), recorder()); // on the car itself
    ASSERT_TRUE(recorder()->finished()); // the tail after the win has run out
    const game::RunRecording& run = recorder()->run();
    EXPECT_EQ(run.header.level, "Level 1");
    EXPECT_EQ(run.header.levelNumber, 1);
    EXPECT_EQ(run.header.outcome, game::RunOutcome::Won);
    EXPECT_EQ(run.header.wheelCount, 4);
    EXPECT_NEAR(run.duration(), run.header.runTime + game::RunRecorder::kTail, 0.05f);
    EXPECT_EQ(run.samples.size(), size_t(std::lround(run.duration() * 25)) + 1);

    const game::RunPlayback playback(run);
    float worst = 0;
    size_t compared = 0;
    for (const auto& s : seen)
        if (s.time <= run.duration()) {
            worst = std::max(worst, (playback.SampleAt(s.time).position - s.position).Magnitude());
            ++compared;
        }
    EXPECT_GT(compared, run.samples.size());
    EXPECT_LT(worst, 0.05f); // the ghost stands where the car stood, at any time of the run

    std::vector<int> rings;
    for (const auto& e : run.events)
        if (e.kind == game::RunEventKind::Ring) rings.push_back(e.value);
    EXPECT_EQ(rings, (std::vector<int>{0, 1, 2}));
    ASSERT_FALSE(run.events.empty());
    EXPECT_EQ(run.events.back().kind, game::RunEventKind::Won);
    EXPECT_FLOAT_EQ(run.events.back().time, run.header.runTime);
    for (size_t i = 1; i < run.events.size(); ++i)
        EXPECT_LE(run.events[i - 1].time, run.events[i].time);
}

// The stored best before the run (0: none) and whether the won run is kept as the ghost.
struct GhostCase {
    float storedBest;
    bool kept;
};

TEST_F(RunRecorderTest, AWonRunBecomesTheGhostOnlyWhenItSetsTheBestTime) {
    const GhostCase cases[] = {{0, true}, {999, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedBest);
        const std::string ghost = game::BestRunPath(1);
        std::filesystem::create_directories(std::filesystem::path(ghost).parent_path());
        ASSERT_TRUE(engine::WriteWholeFile(ghost, std::string("an older ghost")));
        engine::PlayerPrefs::SetFloat(game::BestTimeKey(1), c.storedBest);
        DriveToWin();
        const std::string bytes = engine::ReadWholeFile(ghost, 1 << 20).bytes;
        if (!c.kept) {
            EXPECT_EQ(bytes, "an older ghost");
            continue;
        }
        game::RunFileRead read = game::ReadRunFile(ghost, 1);
        ASSERT_TRUE(read) << read.error;
        EXPECT_EQ(read.run.samples.size(), recorder()->run().samples.size());
        EXPECT_TRUE(log.ContainsPart("kept as its ghost (runs/level-01-best.run in the data folder)"));
    }
}

// Every driving scene records: a career level, stunt mode (the stored choice) and free ride (no
// mission: no level number, no outcome, and a few seconds of driving at the sample rate).
TEST_F(RunRecorderTest, CareerStuntAndFreeRideRunsAreRecorded) {
    struct Case {
        bool career;
        int stuntMode;
        game::RunMode mode;
        int levelNumber;
    };
    const Case cases[] = {{true, 0, game::RunMode::Career, 1},
                          {true, 1, game::RunMode::Stunt, 1},
                          {false, 0, game::RunMode::FreeRide, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        engine::PlayerPrefs::SetInt("IsStuntMode", c.stuntMode);
        Open(c.career ? json{{"ringPosition", Points({{0, 0.3f, 0}, {0, 0.3f, 30}})}} : json());
        Seconds(2);
        ASSERT_NE(recorder(), nullptr);
        const auto& run = recorder()->run();
        EXPECT_EQ(run.header.mode, c.mode);
        EXPECT_EQ(run.header.levelNumber, c.levelNumber);
        EXPECT_EQ(run.header.outcome, game::RunOutcome::Unfinished);
        EXPECT_NEAR(float(run.samples.size()), 2 * 25, 2);
        EXPECT_FALSE(recorder()->finished());
    }
}

} // namespace
} // namespace leveltest
