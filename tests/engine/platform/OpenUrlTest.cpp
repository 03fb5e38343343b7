// Which links the link opener opens, and how a refused one is logged.
#include "engine/platform/OpenUrl.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        auto r = std::make_unique<RecordingUrlOpener>();
        recorder = r.get();
        SetUrlOpener(std::move(r));
    }
    void TearDown() override {
        SetUrlOpener(nullptr);
        Log::SetConsole(true);
    }
    RecordingUrlOpener* recorder = nullptr;
};

TEST_F(OpenUrlTest, TheBuildsLinksAndTheStoreShapesTheGameUsesAreOpened) {
    std::vector<std::string> links = {
        "https://play.google.com/store/apps/details?id=com.example.game",
        "http://example.com:8080/a/b?x=1&y=two+words&z=%20#part",
        "https://example.com/?",
        "https://medium.example.com/@author/post",
        "market://details?id=com.example.game&referrer=utm_source%3Dgame",
        "market://dev?id=5700313618786177705",
        "itms-apps://itunes.apple.com/app/id123456789",
        "itms-appss://apps.apple.com/us/app/stunt-rings/id123456789?mt=8",
    };
    std::ifstream in(STUNT_ASSETS "/settings/build.json");
    auto build = nlohmann::json::parse(in);
    for (const char* key : {"privacyPolicy", "moreGames", "socialPage", "rateLink"})
        links.push_back(build[key].get<std::string>());
    for (auto& link : links) {
        std::string why;
        EXPECT_TRUE(IsOpenableUrl(link, &why)) << link << ": " << why;
        EXPECT_TRUE(OpenURL(link)) << link;
    }
    EXPECT_EQ(recorder->opened, links);
}

TEST_F(OpenUrlTest, LinksThatAreNotPlainPagesOrStorePagesAreRefused) {
    struct Case {
        std::string link;
        const char* why;
    } cases[] = {
        {"https://example.com/a;reboot", "characters links cannot have"},
        {"https://example.com/a&&reboot", "& outside its query"},
        {"https://example.com/?a=1&&b=2", "empty parameter"},
        {"https://example.com/?a=1&", "empty parameter"},
        {"https://example.com/$HOME", "characters links cannot have"},
        {"https://example.com/it's", "characters links cannot have"},
        {"https://example.com/$(reboot)", "characters links cannot have"},
        {"https://example.com/`reboot`", "characters links cannot have"},
        {"https://example.com/a b", "characters links cannot have"},
        {"https://example.com/caf\xc3\xa9", "characters links cannot have"},
        {"https://good@evil/", "names a user"},
        {"https://user:pass@example.com/", "names a user"},
        {"https://@/", "names a user"},
        {"https:///path", "no host"},
        {"https://", "no host"},
        {"https://-flag", "no host"},
        {"https://example..com/", "no host"},
        {"https://exa%6dple.com/", "no host"},
        {"https://example.com:0/", "bad port"},
        {"https://example.com:99999/", "bad port"},
        {"https://example.com:/", "bad port"},
        {"https://example.com/%00", "encoded NUL"},
        {"https://example.com/a%00.html", "encoded NUL"},
        {"https://example.com/%zz", "broken %-escape"},
        {"https://example.com/%4", "broken %-escape"},
        {std::string("https://example.com/\n") + "x", "control characters"},
        {std::string("https://example.com/\0x", 21), "control characters"},
        {"https://example.com/\x7f", "control characters"},
        {"market:///../../etc", "app page (details) or a developer page (dev)"},
        {"market://details/../../etc?id=com.example.game", "no port, path or fragment"},
        {"market://details?id=", "id="},
        {"market://details?id=../../etc", "id="},
        {"market://details?q=com.example.game", "id="},
        {"market://search?q=stunt", "app page (details)"},
        {"itms-apps://evil.example.com/app/id123", "apps.apple.com"},
        {"itms-apps://apps.apple.com/app/name", "app's id"},
        {"itms-apps://apps.apple.com/../id123", "app's id"},
        {"itms-apps://apps.apple.com/%2e%2e/%2e%2e/id123", "app's id"},
        {"https://example.com/a%0d%0aerror:%20forged", "encoded control character"},
        {"https://example.com/?x=%1b%5b2J", "encoded control character"},
        {"https://example.com/%7F", "encoded control character"},
        {"file:///etc/passwd", "only http, https and store links"},
        {"javascript:alert(1)", "characters links cannot have"},
        {"intent://details#Intent", "only http, https and store links"},
        {"example.com", "no scheme"},
        {":foo", "no scheme"},
        {"mailto:someone@example.com", "no address after the scheme"},
        {"", "empty"},
        {"https://example.com/" + std::string(3000, 'a'), "too long"},
    };
    for (auto& c : cases) {
        LogCapture log;
        std::string why;
        EXPECT_FALSE(IsOpenableUrl(c.link, &why)) << c.link;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.link << ": " << why;
        EXPECT_FALSE(OpenURL(c.link));
        EXPECT_TRUE(log.ContainsPart("Refused to open link (" + why + "): ")) << c.link;
    }
    EXPECT_TRUE(recorder->opened.empty());
}

TEST_F(OpenUrlTest, ARefusedLinkIsLoggedOnOneLineCutToASaneLength) {
    LogCapture log;
    std::string link = "https://example.com/\r\nforged line " + std::string(1000, 'x');
    EXPECT_FALSE(OpenURL(link));
    std::string shown = LinkForLog(link);
    EXPECT_EQ(shown.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(shown.find("https://example.com/\\x0d\\x0aforged line xxx"), std::string::npos) << shown;
    EXPECT_NE(shown.find("... (1034 characters)"), std::string::npos) << shown;
    EXPECT_LT(shown.size(), 250u);
    EXPECT_TRUE(log.ContainsPart("Refused to open link (the link holds control characters): " + shown));
}

TEST_F(OpenUrlTest, WebAndStoreLinksAreOpened) {
    const char* links[] = {"https://example.com/privacy", "http://example.com/a?b=c&d=%20e#f",
                           "market://details?id=com.example.game", "itms-apps://itunes.apple.com/app/id123",
                           "HTTPS://EXAMPLE.COM/"};
    for (const char* link : links)
        EXPECT_TRUE(OpenURL(link)) << link;
    EXPECT_EQ(recorder->opened.size(), std::size(links));
}

TEST_F(OpenUrlTest, FileAndShellLookingLinksAreRefusedWithALogLine) {
    const char* links[] = {"file:///etc/passwd",
                           "javascript:alert(1)",
                           "https://example.com/a b",
                           "https://example.com/`reboot`",
                           "https://example.com/$(reboot)",
                           "https://example.com/;rm -rf ~",
                           "https://example.com/\"quoted\"",
                           "https://example.com/|cat",
                           "https://example.com/%zz",
                           "https://",
                           "https://-flag",
                           "example.com",
                           "",
                           "sh -c reboot"};
    for (const char* link : links) {
        LogCapture log;
        EXPECT_FALSE(OpenURL(link)) << link;
        EXPECT_TRUE(log.ContainsPart("Refused to open link")) << link;
    }
    EXPECT_TRUE(recorder->opened.empty());
}

TEST_F(OpenUrlTest, LinksFromTheNetworkOpenOnlyStorePagesWithAProperAppId) {
    struct Case {
        std::string link;
        bool opens;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.stuntrings.game", true},
        {"https://play.google.com/store/apps/details?id=com.stuntrings.game&hl=en", true},
        {"https://PLAY.GOOGLE.COM/store/apps/details?id=com.a_b.c1", true},
        {"https://play.google.com/store/apps/dev?id=5700313618786177705", true},
        {"market://details?id=com.example.game", true},
        {"market://details?id=com.example.game&referrer=utm_source%3Dgame", false}, // '=' inside a value
        {"market://dev?id=5700313618786177705", true},
        {"https://apps.apple.com/app/id1700000001", true},
        {"https://apps.apple.com/us/app/stunt-rings/id1700000001?mt=8", true},
        {"itms-apps://apps.apple.com/us/app/stunt-rings/id123456789", true},
        {"itms-appss://apps.apple.com/app/id123456789", true},
        // Other hosts and schemes, however well-formed.
        {"http://127.0.0.1:22/", false},
        {"http://169.254.169.254/latest/meta-data/", false},
        {"https://example.com/store/apps/details?id=com.example.game", false},
        {"http://play.google.com/store/apps/details?id=com.example.game", false},
        {"https://play.google.com:8443/store/apps/details?id=com.example.game", false},
        {"https://play.google.com.evil.example/store/apps/details?id=com.example.game", false},
        {"https://itunes.apple.com/app/id123", false},
        {"https://apps.example.com/app/id1000000001", false},
        // Store hosts with the wrong page or a junk, empty or encoded id.
        {"https://play.google.com/", false},
        {"https://play.google.com/store/apps/details", false},
        {"https://play.google.com/store/apps/details?id=", false},
        {"https://play.google.com/store/apps/details?id=junk", false},
        {"https://play.google.com/store/apps/details?id=com.example.game%0d%0aforged", false},
        {"https://play.google.com/store/apps/details?id=com%2e%2e", false},
        {"https://play.google.com/store/apps/details?hl=en&id=com.example.game", false},
        {"https://play.google.com/store/apps/%2e%2e/details?id=com.example.game", false},
        {"https://play.google.com/store/apps/details?id=com.example.game#top", false},
        {"https://play.google.com/store/apps/dev?id=com.example", false},
        {"market://details?id=1234", false},
        {"market://dev?id=abc", false},
        {"market://search?q=stunt", false},
        {"https://apps.apple.com/app/id", false},
        {"https://apps.apple.com/app/idabc", false},
        {"https://apps.apple.com/app/name", false},
        {"https://apps.apple.com/", false},
        {"https://apps.apple.com//id123", false},
        {"itms-apps://apps.apple.com/%2e%2e/%2e%2e/id123", false},
        {"itms-apps://apps.apple.com/us/a.b/id123", false},
        {"itms-apps://apps.apple.com/us/app%2Dx/id123", true}, // decoded: /us/app-x/id123
        {"", false},
        {"same-id", false},
        {"line\nbreak", false},
    };
    for (auto& c : cases) {
        LogCapture log;
        std::string why;
        EXPECT_EQ(IsStoreUrl(c.link, &why), c.opens) << c.link << ": " << why;
        EXPECT_EQ(OpenStoreURL(c.link), c.opens) << c.link;
        if (!c.opens) {
            EXPECT_TRUE(log.ContainsPart("Refused to open link (" + why + "): ")) << c.link;
        }
    }
    std::vector<std::string> opened;
    for (auto& c : cases)
        if (c.opens) opened.push_back(c.link);
    EXPECT_EQ(recorder->opened, opened);
}

} // namespace
