// Where the data folder is, and that it exists once asked for.
#include "engine/platform/DataFolder.h"

#include "ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using engine::DataFolder;
using engine::DataFolderError;
namespace fs = std::filesystem;

namespace {

struct EnvCase {
    const char* xdg;
    const char* home;
    const char* expected;
};

TEST(DataFolder, DefaultFollowsTheEnvironment) {
    TempFolder temp; // the home: a folder made in it during the test goes with it
    std::string ann = temp.path().string();
    const EnvCase cases[] = {
        {"/srv/data", ann.c_str(), "/srv/data/stunt-rings"},
        {"", ann.c_str(), "/.local/share/stunt-rings"},
        {"relative/data", ann.c_str(), "/.local/share/stunt-rings"}, // relative values are ignored
    };
    for (auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        fs::path expected = c.expected[1] == '.' ? fs::path(ann + c.expected) : fs::path(c.expected);
        EXPECT_EQ(DataFolder::Default(), expected) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_FALSE(fs::exists(temp / ".local")) << "nothing is made in the home when XDG_DATA_HOME is set";
    }
}

TEST(DataFolder, ANewPlayerGetsTheAppsOwnFolderAndAnEarlierPlayerKeepsTheDesktopOne) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    struct Case {
        const char* made;     // folder made under the home before asking, or null
        const char* expected; // under the home
    } cases[] = {
        {nullptr, ".local/share/stuntrings/stunt-rings"},
        {".local/share/stunt-rings", ".local/share/stunt-rings"},
        {".local/share/stuntrings/stunt-rings", ".local/share/stuntrings/stunt-rings"},
    };
    for (auto& c : cases) {
        TempFolder temp;
        ScopedEnv home("HOME", temp.path().c_str());
        if (c.made) fs::create_directories(temp / c.made);
        EXPECT_EQ(DataFolder::Default(), temp / c.expected) << (c.made ? c.made : "(nothing)");
        EXPECT_EQ(DataFolder::Default(), temp / c.expected) << "the second run finds the same folder";
    }
}

TEST(DataFolder, WithoutHomeVariableTheAccountsHomeIsUsed) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    auto folder = DataFolder::Default();
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_EQ(folder.filename(), "stunt-rings");
}

TEST(DataFolder, TheOverrideWins) {
    ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(DataFolder::Resolve(std::nullopt), fs::path("/srv/data/stunt-rings"));
    EXPECT_EQ(DataFolder::Resolve("/tmp/run1/"), fs::path("/tmp/run1"));
    EXPECT_EQ(DataFolder::Resolve("/"), fs::path("/"));
    EXPECT_EQ(DataFolder::Resolve("saves/../run2"), fs::current_path() / "run2");
}

TEST(DataFolder, AnEmptyOverrideIsAnError) {
    try {
        DataFolder::Resolve("");
        FAIL() << "no error";
    } catch (const DataFolderError& e) {
        EXPECT_NE(std::string(e.what()).find("--data-dir"), std::string::npos) << e.what();
    }
}

TEST(DataFolder, EnsureCreatesMissingFolders) {
    TempFolder temp;
    auto folder = temp / "a" / "b" / "stunt-rings";
    EXPECT_EQ(DataFolder::Ensure(folder), folder);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(DataFolder::Ensure(folder), folder); // already there: fine
}

TEST(DataFolder, EnsureNamesTheFolderItCannotCreate) {
    TempFolder temp;
    std::ofstream(temp / "file") << "not a folder";
    for (auto folder : {temp / "file", temp / "file" / "stunt-rings"}) {
        try {
            DataFolder::Ensure(folder);
            ADD_FAILURE() << "no error for " << folder;
        } catch (const DataFolderError& e) {
            EXPECT_NE(std::string(e.what()).find(folder.string()), std::string::npos) << e.what();
        }
    }
}

} // namespace
