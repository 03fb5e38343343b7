// A level's best time and best result in the store, and the medal times: the table's reading, its
// refusals, and the medal a time earns.
#include "game/common/LevelRecords.h"
#include "game/common/MedalTable.h"
#include "game/common/ProgressKeys.h"

#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// Time and result are kept independently: a run can improve one and not the other. `beaten` speaks
// for the time alone, as the row with a slower time and a higher total shows.
TEST(LevelRecordsTest, BestTimeFallsAndBestResultRises) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::optional<float> storedTime; // nullopt: no record yet
        float storedResult;
        float time, result;
        bool beaten;
        // `previous` is the best time before the run, or 0 when there was none that counts; a
        // stored -3 is reported as 0 too.
        float previous, bestTime, bestResult;
    };
    // In the last two rows the run's result of 9 is higher than the stored 5 and still is not
    // kept: a run without a valid time is refused as a whole.
    const Case cases[] = {
        {std::nullopt, 0, 41.3f, 5, true, 0, 41.3f, 5},  // a first win sets both
        {50, 5, 41.3f, 5, true, 50, 41.3f, 5},           // faster: a new best
        {38.25f, 5, 41.3f, 5, false, 38.25f, 38.25f, 5}, // slower: the best stays
        {41.3f, 5, 41.3f, 5, false, 41.3f, 41.3f, 5},    // equal is no new best
        {60, 250, 55, 240, true, 60, 55, 250},           // a faster, lower speed total keeps the result
        {60, 240, 65, 260, false, 60, 60, 260},          // a slower, higher total raises the result
        {-3, 0, 41.3f, 5, true, 0, 41.3f, 5},            // a stored time that is no time is replaced
        {40, 5, 0, 5, false, 40, 40, 5},                 // no time: no run
        {40, 5, kNaN, 9, false, 40, 40, 5},
        {40, 5, -1, 9, false, 40, 40, 5},
    };
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        // The level number is part of the key, so these are the records of level 7, which
        // StoreWonRun and the readers below are given.
        if (c.storedTime) PlayerPrefs::SetFloat("BestTime7", *c.storedTime);
        PlayerPrefs::SetFloat("BestResult7", c.storedResult);
        SCOPED_TRACE(testing::Message() << "stored " << c.storedTime.value_or(0) << ", run " << c.time);
        const game::RunRecord r = game::StoreWonRun(7, c.time, c.result);
        EXPECT_EQ(r.beaten, c.beaten);
        EXPECT_FLOAT_EQ(r.previousBest, c.previous);
        EXPECT_FLOAT_EQ(game::BestTime(7), c.bestTime);
        EXPECT_FLOAT_EQ(game::BestResult(7), c.bestResult);
        EXPECT_FALSE(PlayerPrefs::HasKey("BestTime6")); // another level is untouched
    }
    PlayerPrefs::DeleteAll();
}

TEST(LevelRecordsTest, KeysAreFloatsInTheStoresTable) {
    for (const char* key : {"BestTime1", "BestTime16", "BestResult3"}) {
        auto k = game::FindProgressKey(key);
        ASSERT_TRUE(k) << key;
        EXPECT_EQ(k->type, game::ProgressType::Float);
        EXPECT_EQ(k->defaultValue, "0");
    }
    // The prefix alone, or with something other than a number after it, is not a key.
    EXPECT_FALSE(game::FindProgressKey("BestTime"));
    EXPECT_FALSE(game::FindProgressKey("BestTimeX"));
    EXPECT_EQ(game::BestTimeKey(12), "BestTime12");
    // Times are shown with two decimals.
    EXPECT_EQ(game::TimeText(41.3207f), "41.32 s");
}

// Puts the text in a temporary file and returns its path. The process id in the name keeps test
// programs running side by side apart. Within one process each call overwrites the same file, so a
// table has to be read before the next is written. The stream is a temporary that closes at the
// end of its statement, so the text is on disk when the path is returned.
std::string WriteTable(const std::string& text) {
    fs::path file = fs::temp_directory_path() / ("career-medals-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << text;
    return file.string();
}

TEST(MedalTableTest, MedalsByTime) {
    // Each limit belongs to its medal: 43 is still gold and 43.01 silver, 60 is still bronze and
    // 60.01 earns nothing. Zero, negative and infinite times earn nothing either, though 0 and -2
    // lie below the gold limit.
    const game::MedalTimes t{"Level 4", 43.0f, 47.5f, 60.0f};
    struct Case {
        float seconds;
        game::Medal medal;
    };
    for (Case c :
         {Case{30, game::Medal::Gold}, Case{43, game::Medal::Gold}, Case{43.01f, game::Medal::Silver},
          Case{47.5f, game::Medal::Silver}, Case{59.9f, game::Medal::Bronze}, Case{60, game::Medal::Bronze},
          Case{60.01f, game::Medal::None}, Case{0, game::Medal::None}, Case{-2, game::Medal::None},
          Case{std::numeric_limits<float>::infinity(), game::Medal::None}})
        EXPECT_EQ(game::MedalFor(t, c.seconds), c.medal) << c.seconds;
    EXPECT_EQ(game::MedalName(game::Medal::Silver), "silver");
}

TEST(MedalTableTest, ReadsTheRows) {
    // The extra "about" member at the top is accepted, whereas an unknown member inside a row is
    // refused, as the next test shows.
    auto table = game::MedalTable::Read(WriteTable(
        R"({"about": "x", "levels": [{"level": "Level 1", "gold": 43.5, "silver": 48.5, "bronze": 60}]})"));
    ASSERT_EQ(table.rows().size(), 1u);
    const game::MedalTimes* row = table.Find("Level 1");
    // Find returns a pointer that is null for a level without a row, so it is checked before use.
    ASSERT_TRUE(row);
    EXPECT_FLOAT_EQ(row->gold, 43.5f);
    EXPECT_FLOAT_EQ(row->bronze, 60);
    EXPECT_FALSE(table.Find("Level 2"));
}

TEST(MedalTableTest, RefusesABadTableNamingTheFileAndTheRow) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The first text is not valid JSON, and only the file's name is expected in its message, so
    // the parser's wording is not pinned. In the third, gold at 50 is slower than silver at 48,
    // which breaks the order gold, silver, bronze from fastest to slowest.
    const Case cases[] = {
        {"{", "career-medals-"},
        {R"({"rows": []})", "the top: expected an object with a \"levels\" list"},
        {R"({"levels": [{"level": "Level 1", "gold": 50, "silver": 48, "bronze": 60}]})",
         "levels[0] (\"Level 1\"): the times must fall from bronze to gold"},
        {R"({"levels": [{"level": "Level 2", "gold": 40, "silver": 48}]})",
         "levels[0] (\"Level 2\"): \"bronze\" must be a positive number"},
        {R"({"levels": [{"level": "Level 2", "gold": -4, "silver": 48, "bronze": 60}]})",
         "\"gold\" must be a positive"},
        {R"({"levels": [{"level": "Level 2", "gold": 4, "silver": 8, "bronze": 9, "platinum": 2}]})",
         "levels[0]: unknown member \"platinum\""},
        {R"({"levels": [{"gold": 4, "silver": 8, "bronze": 9}]})",
         "levels[0]: \"level\" must be a scene name"},
        {R"({"levels": [{"level": "Level 2", "gold": 4, "silver": 8, "bronze": 9},
                        {"level": "Level 2", "gold": 4, "silver": 8, "bronze": 9}]})",
         "levels[1]: a second row for \"Level 2\""},
    };
    for (const Case& c : cases) {
        const std::string file = WriteTable(c.text);
        try {
            game::MedalTable::Read(file);
            // Reached only if Read returned without throwing. The failure is recorded and the loop
            // goes on to the other texts.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            // The message must name the full path as well as the fault, so that whoever edits the
            // table can find it.
            EXPECT_NE(what.find(file), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
    // A file that cannot be opened is reported by the same exception type as a bad one.
    EXPECT_THROW(game::MedalTable::Read("/no/such/career-medals.json"), std::runtime_error);
}

TEST(MedalTableTest, ShippedTableCoversEveryCareerLevel) {
    // Read throws on a table that breaks its rules, so this also holds the shipped file to the
    // checks tested above.
    auto table = game::MedalTable::Read(std::string(STUNT_ASSETS) + "/scenes/career-medals.json");
    for (int n = 1; n <= 16; ++n)
        EXPECT_TRUE(table.Find("Level " + std::to_string(n))) << n;
}

} // namespace
