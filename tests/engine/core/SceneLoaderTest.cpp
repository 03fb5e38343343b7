/*
 * Tests how the scene loader turns requests into a scene ready to take over, using a fake source
 * whose scenes need a chosen number of steps instead of files. A test requests a scene directly or
 * for a loading screen, calls StepAsync and TakeNext by hand as a frame would, and checks the
 * scene, progress and error state that come out. Two parameterised suites cover failures and
 * progress; the last tests cover a direct load meeting a loading-screen load.
 */
#include "engine/core/SceneLoader.h"
#include "engine/core/Scene.h"

#include "TestHelpers.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Builds a scene named after its table entry in `steps` calls of Step; a file named "bad" fails.
class CountedPreparation : public ScenePreparation {
public:
    // steps must be at least 1, because progress divides by it.
    CountedPreparation(std::string name, int buildIndex, int steps)
        : name_(std::move(name)), index_(buildIndex), steps_(steps) {}
    // Ignores the time budget and does exactly one unit per call, which makes progress
    // predictable. With two steps it returns false, then true. The bad name throws before anything
    // is counted.
    bool Step(int) override {
        if (name_ == "bad") throw SceneLoadError("bad: cannot be read");
        ++done_;
        return done_ >= steps_;
    }
    float progress() const override { return float(done_) / float(steps_); }
    std::unique_ptr<Scene> Take() override { return std::make_unique<Scene>(name_, index_); }

private:
    std::string name_;
    int index_, steps_;
    int done_ = 0;
};

class CountedSource : public SceneSource {
public:
    explicit CountedSource(int steps) : steps_(steps) {}
    // The entry's file becomes the scene's name, so a test can tell from the name which table
    // entry was loaded.
    std::unique_ptr<ScenePreparation> Prepare(const SceneEntry& entry, int buildIndex) override {
        return std::make_unique<CountedPreparation>(entry.file, buildIndex, steps_);
    }

private:
    int steps_;
};

void Install(SceneLoader& loader, int steps) {
    // The position in the table is the build index: a is 0, b is 1 and bad is 2. The failure suite
    // sets a shorter table in which bad is 1.
    loader.table().Set({{"a", "a"}, {"b", "b"}, {"bad", "bad"}});
    loader.SetSource(std::make_unique<CountedSource>(steps));
}

// ask makes the request under test. what also becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct FailureCase {
    const char* what;
    bool withSource;
    std::function<void(SceneLoader&)> ask;
    std::string message;
};

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.what;
}

class SceneLoaderFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SceneLoaderFailure, IsCountedLoggedAndLeavesNoSceneToTakeOver) {
    test::QuietLog quiet;
    SceneLoader loader;
    loader.table().Set({{"a", "a"}, {"bad", "bad"}});
    if (GetParam().withSource) loader.SetSource(std::make_unique<CountedSource>(1));
    GetParam().ask(loader);
    // Some failures appear only when work is done, so both a step and a take follow the request. A
    // count of exactly 1 also shows that neither call reports the same failure again.
    loader.StepAsync(100);
    EXPECT_EQ(loader.TakeNext().scene, nullptr);
    EXPECT_EQ(loader.failures(), 1);
    EXPECT_EQ(loader.lastError(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, SceneLoaderFailure,
    ::testing::Values(
        FailureCase{"index", true, [](SceneLoader& l) { l.Load(7); },
                    "Scene with build index 7 is not in the scene table"},
        FailureCase{"name", true, [](SceneLoader& l) { l.Load("Nowhere"); },
                    "Scene \"Nowhere\" is not in the scene table"},
        FailureCase{"asyncIndex", true, [](SceneLoader& l) { EXPECT_TRUE(l.LoadAsync(-1)->failed); },
                    "Scene with build index -1 is not in the scene table"},
        FailureCase{"asyncNoSource", false, [](SceneLoader& l) { EXPECT_TRUE(l.LoadAsync(0)->failed); },
                    "Scene with build index 0 is not in the scene table"},
        FailureCase{"directNoSource", false, [](SceneLoader& l) { l.Load(0); },
                    "no scene source is installed"},
        FailureCase{"directBadFile", true, [](SceneLoader& l) { l.Load("bad"); }, "bad: cannot be read"},
        FailureCase{"asyncBadFile", true, [](SceneLoader& l) { l.LoadAsync(1); }, "bad: cannot be read"}),
    [](const auto& info) { return std::string(info.param.what); });

// Progress is 0.9 times the share of steps done: 1 of 4 gives 0.225. A load of several steps
// repeats 0.9 for one extra frame before taking over, while a one-step load takes over in its
// first frame.
struct ProgressCase {
    int steps;
    std::vector<float> progress; // after each frame's step, the last one taking over
};

void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.steps << " steps";
}

class LoadingScreenProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(LoadingScreenProgress, ClimbsToNinetyPercentAndShowsALongLoadFinishedForOneFrame) {
    SceneLoader loader;
    Install(loader, GetParam().steps);
    auto op = loader.LoadAsync(1);
    const auto& expected = GetParam().progress;
    for (size_t i = 0; i < expected.size(); ++i) {
        loader.StepAsync(100);
        EXPECT_FLOAT_EQ(op->progress, expected[i]) << "frame " << i;
        NextScene next = loader.TakeNext();
        bool last = i + 1 == expected.size();
        // Checks both directions: no scene may come early, and the last frame must bring one.
        // ASSERT is needed because the scene is dereferenced next.
        ASSERT_EQ(next.scene != nullptr, last) << "frame " << i;
        if (last) {
            EXPECT_EQ(next.scene->name(), "b");
            EXPECT_EQ(next.op, op);
        }
    }
    EXPECT_FALSE(op->isDone) << "the engine marks it done once the scene has taken over";
}

INSTANTIATE_TEST_SUITE_P(Lengths, LoadingScreenProgress,
                         ::testing::Values(ProgressCase{1, {0.9f}}, ProgressCase{2, {0.45f, 0.9f, 0.9f}},
                                           ProgressCase{4, {0.225f, 0.45f, 0.675f, 0.9f, 0.9f}}));

TEST(SceneLoaderTest, ADirectLoadWinsOverAHeldLoadingScreenLoad) {
    SceneLoader loader;
    Install(loader, 1);
    auto op = loader.LoadAsync(0);
    op->allowSceneActivation = false;
    // One step would finish the load; the extra rounds show that it stays held however often it is
    // stepped.
    for (int i = 0; i < 3; ++i)
        loader.StepAsync(100);
    EXPECT_EQ(loader.TakeNext().scene, nullptr) << "held while activation is not allowed";
    loader.Load("b");
    NextScene next = loader.TakeNext();
    ASSERT_NE(next.scene, nullptr);
    EXPECT_EQ(next.scene->name(), "b");
    // A direct load has no operation to report to, so none comes with the scene.
    EXPECT_EQ(next.op, nullptr);
    // Permission given after the direct load won must not bring the dropped scene back.
    op->allowSceneActivation = true;
    loader.StepAsync(100);
    EXPECT_EQ(loader.TakeNext().scene, nullptr) << "the loading-screen load was dropped";
    EXPECT_FALSE(op->isDone);
}

TEST(SceneLoaderTest, AFailedDirectLoadLeavesAFinishedLoadingScreenLoadForTheNextFrame) {
    test::QuietLog quiet;
    SceneLoader loader;
    Install(loader, 1);
    auto op = loader.LoadAsync(0);
    loader.StepAsync(100);
    loader.Load("bad");
    // The failed direct load uses up this take and yields nothing, although scene a is ready. The
    // next take delivers a with its operation, so the failure did not discard it.
    EXPECT_EQ(loader.TakeNext().scene, nullptr);
    EXPECT_EQ(loader.failures(), 1);
    NextScene next = loader.TakeNext();
    ASSERT_NE(next.scene, nullptr);
    EXPECT_EQ(next.scene->name(), "a");
    EXPECT_EQ(next.op, op);
}

} // namespace
