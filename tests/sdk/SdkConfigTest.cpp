// Reading the stand-ins' configuration file.
#include "SdkTestEnv.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Feeds small JSON texts to the configuration reader, through a temporary file or straight to
// Apply, and compares both the resulting values and the list of errors. The rule under test is
// that a bad member adds one error, made of the source, the member's path and the problem, and
// keeps its default while good members still apply. Write returns the path as a string because
// file errors begin with it.
std::string Write(const std::filesystem::path& file, const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before anyone reads it.
    std::ofstream(file) << text;
    return file.string();
}

TEST(SdkConfig, AMissingFileGivesTheDefaults) {
    std::vector<std::string> errors;
    auto config = sdk::SdkConfig::LoadFile("/nonexistent/sdk-standins.json", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(config.ads.fillRate, 1.0);
}

TEST(SdkConfig, GoodMembersAreReadAndBadOnesNamedAndSkipped) {
    sdktest::TempDir dir;
    auto file = Write(dir.path() / "sdk.json", R"({
        "ads": {"fillRate": 0.25, "loadLatency": "slow", "showSeconds": 3},
        "analytics": {"messages": [{"after": 2, "from": "a"}, 5]},
        "social": 7
    })");
    std::vector<std::string> errors;
    auto config = sdk::SdkConfig::LoadFile(file, errors);
    EXPECT_EQ(config.ads.fillRate, 0.25);
    EXPECT_EQ(config.ads.showSeconds, 3);
    // Compared with a fresh AdsConfig, so the test still holds if the default latency changes.
    EXPECT_EQ(config.ads.loadLatency, sdk::AdsConfig{}.loadLatency);
    // The 5 is dropped, not kept as an empty message, yet its error below names index 1, its place
    // in the file.
    ASSERT_EQ(config.analytics.messages.size(), 1u);
    EXPECT_EQ(config.analytics.messages[0].from, "a");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], file + ": ads.loadLatency: expected a number, got \"slow\"");
    EXPECT_EQ(errors[1], file + ": analytics.messages[1]: expected an object, got 5");
    EXPECT_EQ(errors[2], file + ": social: expected an object, got 7");
}

TEST(SdkConfig, AFillRateOutsideZeroToOneIsRefused) {
    std::vector<std::string> errors;
    sdk::SdkConfig config;
    config.Apply(nlohmann::json::parse(R"({"ads": {"fillRate": 1.5}})"), "test", errors);
    // 1.0 is both the default and the upper limit, so the error below is what shows that 1.5 was
    // refused and not clamped.
    EXPECT_EQ(config.ads.fillRate, 1.0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "test: ads.fillRate: expected a number from 0 to 1, got 1.5");
}

TEST(SdkConfig, BrokenJsonIsReportedWithItsPlace) {
    sdktest::TempDir dir;
    auto file = Write(dir.path() / "sdk.json", "{\"ads\": {\"fillRate\": }");
    std::vector<std::string> errors;
    sdk::SdkConfig::LoadFile(file, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file + ": not valid JSON"), std::string::npos);
    EXPECT_NE(errors[0].find("line 1"), std::string::npos);
}

TEST(SdkConfig, NumbersOutOfRangeAndDeepNestingAreReportedNotThrown) {
    sdktest::TempDir dir;
    // Each want is only a fragment, looked up with find, because the full message starts with the
    // temporary file's path. 1e999 is beyond a double (about 1.8e308) and 3000000000 beyond a
    // 32-bit int (2147483647). The 100000 open brackets must meet the nesting limit before their
    // missing ends are noticed.
    struct Case {
        std::string text;
        const char* want;
    } cases[] = {
        {R"({"ads": {"fillRate": 1e999}})", "ads.fillRate: number out of range: 1e999"},
        {R"({"ads": {"showSeconds": 1e999}})", "number out of range"},
        {R"({"analytics": {"dependencyStatus": 3000000000}})",
         "analytics.dependencyStatus: integer out of range"},
        {R"({"social": {"initDelay": )" + std::string(100000, '[') + "}}", "nested deeper than"},
    };
    for (auto& c : cases) {
        // Opening the stream truncates the file, so each case replaces the text of the one before.
        auto file = Write(dir.path() / "sdk.json", c.text);
        std::vector<std::string> errors;
        auto config = sdk::SdkConfig::LoadFile(file, errors);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.want), std::string::npos) << errors[0];
        EXPECT_EQ(config.ads.fillRate, 1.0) << "the defaults stand";
    }
}

TEST(SdkConfig, UnknownMembersAreNamedAtEveryLevelAndKnownOnesStillApply) {
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {R"({"ads": {"fillrate": 0}})",
         "test: ads.fillrate: unknown member (known: initDelay, loadLatency, fillRate"},
        {R"({"add": {"fillRate": 0}})", "test: add: unknown member (known: ads, analytics, social"},
        {R"({"social": {"initDelay": 1, "delay": 2}})",
         "test: social.delay: unknown member (known: initDelay)"},
        {R"({"analytics": {"messages": [{"after": 1, "text": "hi"}]}})",
         "test: analytics.messages[0].text: unknown member (known: after, from)"},
        {R"({"analytics": {"token": 1}})", "test: analytics.token: unknown member (known: dependencyStatus"},
        {R"({"attribution": {"devkey": "x"}})", "test: attribution.devkey: unknown member"},
        {R"({"eventLog": {"path": "x"}})", "test: eventLog.path: unknown member (known: file)"},
    };
    for (auto& c : cases) {
        std::vector<std::string> errors;
        sdk::SdkConfig config;
        config.Apply(nlohmann::json::parse(c.text), "test", errors);
        ASSERT_EQ(errors.size(), 1u) << c.text;
        // rfind from position 0 can only match at the start, so this is a prefix test; several
        // wants stop partway through the list of known members.
        EXPECT_EQ(errors[0].rfind(c.want, 0), 0u) << errors[0];
    }
    std::vector<std::string> errors;
    sdk::SdkConfig config;
    // Names are case-sensitive: fillrate is reported and its 0 does not replace the 0.5 read from
    // fillRate.
    config.Apply(nlohmann::json::parse(R"({"ads": {"fillRate": 0.5, "fillrate": 0}})"), "test", errors);
    EXPECT_EQ(config.ads.fillRate, 0.5);
    EXPECT_EQ(errors.size(), 1u);
}

TEST(SdkConfig, ATruncatedFileIsReportedWithoutSayingWhatHappensNext) {
    sdktest::TempDir dir;
    // Both closing braces are missing, so the text ends inside the ads object.
    auto file = Write(dir.path() / "sdk.json", R"({"ads": {"fillRate": 0.5)");
    std::vector<std::string> errors;
    sdk::SdkConfig::LoadFile(file, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find("defaults"), std::string::npos) << errors[0];
}

TEST(SdkConfig, TheShippedFileReadsWithoutErrors) {
    std::vector<std::string> errors;
    sdk::SdkConfig::LoadFile(std::string(STUNT_ASSETS) + "/settings/sdk-standins.json", errors);
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
