// The stored keys keep the names players' files hold, their readers get the listed default while a
// key is absent, and the scripts' lookup by name sees the same type and default.
#include "game/common/StoredKeys.h"
#include "game/common/ProgressKeys.h"

#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <string>

using engine::PlayerPrefs;

namespace {

// One row of the pinned table: the stored name, the type as ProgressTypeName spells it, and the
// default, written as text whatever the type.
struct Expected {
    std::string_view name;
    std::string_view type;
    std::string_view absent;
};

// Pinned by hand: a change here breaks every stored progress file.
constexpr Expected kPinned[] = {
    {"Coins", "int", "0"},
    {"LevelComplete", "int", "1"},
    {"GameMode", "text", ""},
    {"Sound", "int", "1"},
    {"ShadowToggle", "int", "1"},
    {"cam_Option", "int", "1"},
    {"SingleJumpDistance", "float", "0"},
    {"AndriodBanner", "text", ""},
    {"Andriod_UAds", "text", ""},
    {"Initiilzed", "int", "0"},
    {"lastAdLoaded_Orv", "int", "0"},
    {"NUMOFLEVELPLAYED", "int", "2"},
    {"Car12", "int", "0"},
    {"Achievement2", "int", "0"},
};

TEST(StoredKeysTest, TheLookupByNameKeepsTheStoredNamesTypesAndDefaults) {
    for (const Expected& e : kPinned) {
        SCOPED_TRACE(std::string(e.name));
        auto key = game::FindProgressKey(e.name);
        // Stops before the optional is dereferenced below.
        ASSERT_TRUE(key.has_value());
        // For a numbered key such as "Car12" the lookup gives back the full name, number included,
        // not just the prefix.
        EXPECT_EQ(key->key, e.name);
        EXPECT_EQ(game::ProgressTypeName(key->type), e.type);
        EXPECT_EQ(key->defaultValue, e.absent);
    }
    // Names are matched by exact case, and a numbered key needs a plain number after its prefix,
    // which rules out "Car" and "Car1x". The number can also be out of range: "Achievement2" is
    // known, "Achievement3" is not.
    for (std::string_view unknown : {"coins", "Car", "Car1x", "Achievement3", "Achievement", ""})
        EXPECT_FALSE(game::FindProgressKey(unknown).has_value()) << unknown;
}

TEST(StoredKeysTest, ReadersGetTheDefaultUntilAValueIsStoredUnderTheKeysName) {
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(game::ReadPref(game::keys::LevelComplete), 1);
    EXPECT_EQ(game::ReadPref(game::keys::NumOfLevelPlayed), 2);
    EXPECT_EQ(game::ReadPref(game::keys::ControlScheme), "");
    // A numbered key takes its number as an extra argument, here car 5.
    EXPECT_EQ(game::ReadPref(game::keys::OwnedCar, 5), 0);

    // Values are written through the typed keys and read back under literal names, so a renamed
    // key fails here even if its reader and writer still agree. ControlScheme shows why that
    // matters: it is stored as "GameMode".
    game::WritePref(game::keys::LevelComplete, 7);
    game::WritePref(game::keys::JumpDistance, 12.5f);
    game::WritePref(game::keys::ControlScheme, "Tilt");
    // The number comes first and the value second, so this stores 1 under "Car5".
    game::WritePref(game::keys::OwnedCar, 5, 1);
    game::WritePref(game::keys::AchievementDone, 2, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelComplete"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("JumpDistance"), 12.5f);
    EXPECT_EQ(PlayerPrefs::GetString("GameMode"), "Tilt");
    EXPECT_EQ(PlayerPrefs::GetInt("Car5"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Achievement2"), 1);
    EXPECT_EQ(game::keys::AchievementDone.Name("1"), "Achievement1");
    PlayerPrefs::DeleteAll();
}

} // namespace
