// App ids out of store links.
#include "game/services/analytics/GameId.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <optional>

using services::GameId;

namespace {

// Ends before the query, so every case spells out its own "?id=" part.
const std::string kDetails = "https://play.google.com/store/apps/details";

struct IdCase {
    const char* name;
    std::string link;
    // The id expected, or nullopt when the link must give none.
    std::optional<std::string> id;
};

void PrintTo(const IdCase& c, std::ostream* os) {
    *os << c.name;
}

class AndroidId : public ::testing::TestWithParam<IdCase> {};

TEST_P(AndroidId, TakesTheAppIdOutOfTheLink) {
    // The console is a setting of the whole process: it is silenced for the expected failure lines
    // and must be switched on again at the end for the tests that follow.
    engine::Log::SetConsole(false);
    EXPECT_EQ(GameId::AndroidID(GetParam().link), GetParam().id);
    // The general entry point must agree with the Android one for every link in the table.
    EXPECT_EQ(GameId::ID(GetParam().link), GetParam().id);
    engine::Log::SetConsole(true);
}

// The language suffix "&hl=en" is dropped only when it ends the link. With "&hl=enx" or
// "&hl=en&gl=us" something is left over that is no package name, and the result is no id at all
// instead of a shortened one. A name without a dot, such as "racer", is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Links, AndroidId,
    ::testing::Values(IdCase{"Empty", "", std::nullopt},
                      IdCase{"WithoutLanguage", kDetails + "?id=com.maker.racer", "com.maker.racer"},
                      IdCase{"WithLanguage", kDetails + "?id=com.maker.racer&hl=en", "com.maker.racer"},
                      IdCase{"GoesOnAfterLanguage", kDetails + "?id=com.maker.racer&hl=enx", std::nullopt},
                      IdCase{"SecondLanguage", kDetails + "?id=com.maker.racer&hl=en&gl=us", std::nullopt},
                      IdCase{"Underscores", kDetails + "?id=com.maker_2.racer_x&hl=en",
                             "com.maker_2.racer_x"},
                      // What is left of another form is no app id: no id rather than junk.
                      IdCase{"PlainHttp", "http://play.google.com/store/apps/details?id=com.a", std::nullopt},
                      IdCase{"OnlyTheTemplate", std::string(GameId::kStoreLinkTemplate), std::nullopt},
                      IdCase{"NoPackage", kDetails + "?id=racer", std::nullopt},
                      IdCase{"LineBreak", kDetails + "?id=com.a\nerror: forged", std::nullopt},
                      IdCase{"Encoded", kDetails + "?id=com.a%2fb", std::nullopt},
                      IdCase{"OtherStore", "https://apps.apple.com/app/id1700000001", std::nullopt},
                      IdCase{"Junk", "same-id", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AndroidIdLog, LogsBothLengthsAndNamesAFailure) {
    engine::Log::SetConsole(false);
    engine::LogCapture log;
    GameId::AndroidID("abc");
    // The line gives the template's length first and then the link's, here 3 for "abc".
    EXPECT_TRUE(log.Contains(std::to_string(GameId::kStoreLinkTemplate.size()) + " - 3"));
    std::string bad = kDetails + "?id=x&hl=en/";
    EXPECT_FALSE(GameId::AndroidID(bad));
    // The link itself has to appear in the log, so that a bad entry can be found.
    EXPECT_TRUE(log.ContainsPart(bad));
    // Control characters from the link are written as visible escapes, which keeps the message on
    // one line.
    EXPECT_FALSE(GameId::AndroidID("x\n\x1b[2Jerror: Progress store"));
    EXPECT_TRUE(
        log.ContainsPart("GameId: the store link holds no app id (com.example.game): x\\x0a\\x1b[2J"));
    engine::Log::SetConsole(true);
}

// Takes what follows the last slash and removes every "id" in it, not just a leading one:
// "id12id34" gives "1234". An empty link gives an empty string, where the Android version gives no
// value.
TEST(IosId, IsTheLastPieceWithoutAnyId) {
    EXPECT_EQ(GameId::IOS_ID("https://apps.example.com/us/app/racer/id1234567"), "1234567");
    EXPECT_EQ(GameId::IOS_ID("id12id34"), "1234");
    EXPECT_EQ(GameId::IOS_ID(""), "");
}

} // namespace
