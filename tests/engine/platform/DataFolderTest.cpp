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
    const EnvCase cases[] = {
        {"/srv/data", "/home/ann", "/srv/data/stunt-rings"},
        {nullptr, "/home/ann", "/home/ann/.local/share/stunt-rings"},
        {"", "/home/ann", "/home/ann/.local/share/stunt-rings"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/stunt-rings"}, // relative values are ignored
    };
    for (auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataFolder::Default(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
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
