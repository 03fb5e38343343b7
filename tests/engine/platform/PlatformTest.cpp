// Platform identity, its override, and the Platform service that game code reads.
#include "engine/platform/Platform.h"

#include "ScopedEnv.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using engine::Platform;
using engine::PlatformIdentity;

namespace {

// Checks how identity texts are parsed and named, then what the static Platform calls answer with
// and without an installed service. Without one they fall back to the build's identity and a
// folder under XDG_DATA_HOME; InstallPlatform applies its overrides and creates the data folder.
// Tests of the default path point XDG_DATA_HOME at a temporary folder before asking for it.
TEST(PlatformIdentity, OverrideTextsInAnyCase) {
    const std::pair<const char*, PlatformIdentity> cases[] = {
        {"android", PlatformIdentity::Android}, {"Android", PlatformIdentity::Android},
        {"IOS", PlatformIdentity::IOS},         {"iOS", PlatformIdentity::IOS},
        {"other", PlatformIdentity::Other},     {"OTHER", PlatformIdentity::Other},
    };
    for (auto& [text, identity] : cases) {
        EXPECT_EQ(engine::ParsePlatformIdentity(text), identity) << text;
        EXPECT_EQ(engine::ParsePlatformIdentity(engine::PlatformIdentityName(identity)), identity);
    }
}

TEST(PlatformIdentity, AnyOtherTextIsAnErrorNamingTheAcceptedValues) {
    // Near misses count as errors too: a leading space is not trimmed, and "i0s" has a zero for
    // its o.
    for (const char* text : {"", "windows", "androids", " android", "i0s", "desktop"}) {
        try {
            engine::ParsePlatformIdentity(text);
            ADD_FAILURE() << "no error for \"" << text << "\"";
        } catch (const engine::PlatformIdentityError& e) {
            std::string message = e.what();
            // The quotes matter for the empty text: a bare empty string is found in every message,
            // while a quoted one has to be there.
            EXPECT_NE(message.find(std::string("\"") + text + "\""), std::string::npos) << message;
            EXPECT_NE(message.find("android, ios, other"), std::string::npos) << message;
        }
    }
}

TEST(PlatformIdentity, DesktopBuildsAreOther) {
    EXPECT_EQ(engine::BuildPlatformIdentity(), PlatformIdentity::Other);
}

TEST(Platform, WithoutTheServiceTheBuildDefaultsApply) {
    TempFolder temp;
    ScopedEnv xdg("XDG_DATA_HOME", temp.path().c_str());
    EXPECT_EQ(Platform::dataPath(), (temp / "stunt-rings").string());
    EXPECT_EQ(Platform::platform(), PlatformIdentity::Other);
    EXPECT_EQ(Platform::version(), STUNT_VERSION_TEXT);
    EXPECT_FALSE(std::filesystem::exists(temp / "stunt-rings")); // reading the path creates nothing
}

TEST(Platform, InstalledServiceGivesTheChosenValues) {
    TempFolder temp;
    engine::Engine engine;
    auto folder = temp / "data";
    // The folder does not exist yet, so finding it afterwards shows that the install made it.
    engine::InstallPlatform(engine, {folder.string(), "Android"});
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(Platform::dataPath(), folder.string());
    EXPECT_EQ(Platform::platform(), PlatformIdentity::Android);
    EXPECT_EQ(Platform::version(), STUNT_VERSION_TEXT);
}

TEST(Platform, InstallWithoutOverridesUsesTheEnvironment) {
    TempFolder temp;
    ScopedEnv xdg("XDG_DATA_HOME", temp.path().c_str());
    engine::Engine engine;
    engine::InstallPlatform(engine, {});
    EXPECT_EQ(Platform::dataPath(), (temp / "stunt-rings").string());
    EXPECT_TRUE(std::filesystem::is_directory(temp / "stunt-rings"));
    EXPECT_EQ(Platform::platform(), PlatformIdentity::Other);
}

TEST(Platform, BadOverridesFailTheInstallAndInstallNothing) {
    TempFolder temp;
    engine::Engine engine;
    EXPECT_THROW(engine::InstallPlatform(engine, {temp.path().string(), "symbian"}),
                 engine::PlatformIdentityError);
    // An empty folder text is an error, unlike an absent one, which falls back to the environment.
    EXPECT_THROW(engine::InstallPlatform(engine, {std::string(), std::nullopt}), engine::DataFolderError);
    EXPECT_EQ(engine.Service<Platform>(), nullptr);
}

} // namespace

namespace {

// Every test program runs on a scratch data home of its own, never on the player's data folder.
TEST(PlatformService, TestProgramsRunOnAScratchDataFolder) {
    const std::filesystem::path data = Platform::dataPath();
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    // Compares whole path components, not characters: with a temp folder of /tmp, /tmp/x matches
    // both "/" and "tmp" and so reaches temp.end(), while /tmpx stops at "tmp".
    EXPECT_EQ(std::mismatch(temp.begin(), temp.end(), data.begin(), data.end()).first, temp.end())
        << data << " is not under " << temp;
}

} // namespace
