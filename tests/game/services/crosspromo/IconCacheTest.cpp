// The creative cache against a server that sends too much: downloads on their way count against
// the limit, pictures are kept at the panel's size or refused, the cache's decoded bytes have a
// ceiling, and a picture that cannot be used is asked for less often and then no more.
#include "PromoTestEnv.h"

#include "engine/render/Texture.h"
#include "game/services/crosspromo/orv/CreativePicture.h"
#include "game/services/crosspromo/orv/PictureBackoff.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>

using namespace promotest;
using ORV_Sorel::ORV_Settings;

namespace {

// A PNG that is only a signature and a header claiming the given size: readable as far as its size.
std::string PngHeaderOnly(uint32_t width, uint32_t height) {
    // The lengths are given explicitly because the header pieces contain zero bytes, at which a
    // plain literal would end. The 0x0d is the length of the header's data: 13 bytes, made up of 4
    // for the width, 4 for the height and 5 more.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores numbers with the highest byte first, so 4096 is written as 00 00 10 00.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png += char((v >> shift) & 0xff);
    // Eight bits a channel and colour type 6, which is RGBA; then the default compression and
    // filter, and no interlacing.
    png += std::string("\x08\x06\0\0\0", 5);
    png += std::string(4, '\0'); // a checksum nobody reads before the size
    return png;
}

// Gives the encoded bytes as a string, the form the picture decoder is handed.
std::string Encoded(int width, int height, const std::vector<uint8_t>& rgba) {
    auto png = engine::EncodePng(width, height, rgba);
    return std::string(png.begin(), png.end());
}

class IconCache : public ::testing::Test, public PromoEnv {
protected:
    // One app a name, each with the one picture "/pic/<name>.png"; all of them advertised.
    void ServeApps(const std::vector<std::string>& names) {
        // Every entry adds a trailing comma, and the last comma is then overwritten by the closing
        // bracket. This needs at least one name: with none, the opening bracket would be
        // overwritten and the JSON broken.
        std::string group = "{\"appNames_GP\": [", apps = "{\"gameList\": [";
        for (auto& name : names) {
            group += "\"" + name + "\",";
            apps += App(name, "com.example." + name, {"/pic/" + name + ".png"}) + ",";
        }
        group.back() = ']';
        apps.back() = ']';
        ServeChain(group + "}", apps + "}");
    }
    // Returns only once the library has read its lists, so a test can count caching turns from a
    // known point.
    ORV_Settings* StartAndInitialize() {
        auto* orv = StartLibrary();
        EXPECT_TRUE(RunUntil([&] { return orv->isInitialized; }));
        return orv;
    }
    int LinesWith(const std::string& part) const {
        int n = 0;
        for (auto& line : log().Texts())
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    // Replaces the web client with one that waits up to 30 s for an answer. It must run before the
    // library starts, so that downloads held back by a test do not time out and get counted as
    // failures.
    void LongerTimeouts() {
        engine::WebClientOptions options = engine::WebClient::Current().options();
        options.totalTimeoutMs = 30000;
        engine::WebClient::Install(engine(), options);
    }
};

TEST_F(IconCache, DownloadsOnTheirWayCountAgainstTheLimit) {
    LongerTimeouts();
    ServeApps({"Sky", "Drift", "Tower"});
    struct Gate { // shared with the server's handlers, which may outlive this test's body
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    // Each handler captures its own share of the gate, so the mutex and the condition stay alive
    // for a server thread that is still waiting when the test returns.
    auto gate = std::make_shared<Gate>();
    for (std::string name : {"Sky", "Drift", "Tower"})
        Reply("/pic/" + name + ".png", [gate](httplib::Response& res) {
            std::unique_lock lock(gate->mutex);
            // The 20 s limit keeps a server thread from waiting forever if the test stops before
            // opening the gate, and it lies below the client's 30 s timeout.
            gate->opened.wait_for(lock, std::chrono::seconds(20), [&] { return gate->open; });
            res.set_content(Picture(4, 4, 3), "image/png");
        });
    auto release = [gate] {
        std::lock_guard lock(gate->mutex);
        gate->open = true;
        gate->opened.notify_all();
    };

    auto* orv = StartAndInitialize();
    Seconds(30); // ten caching turns while not one picture has arrived
    // The cache goes on asking while it holds 5 or fewer, with downloads on their way included, so
    // it stops at 6. If only finished pictures counted, the ten turns would all have sent
    // requests. There are three apps, so some pictures are asked for more than once.
    EXPECT_EQ(orv->IconDownloadsInFlight(), 6);
    EXPECT_TRUE(orv->iconCached_Ads.empty());
    release();
    // Waits for both conditions, since the server may have seen all six requests before the client
    // has handled the last answer.
    WaitFor(
        [&] { return int(Requested("/pic/").size()) >= 6 && engine::WebClient::Current().pending() == 0; });
    // A little more game time, in which any request beyond the sixth would show up in the counts
    // below.
    Seconds(0.1);
    EXPECT_EQ(Requested("/pic/").size(), 6u) << "the cache keeps filling while it holds 5 or fewer";
    EXPECT_EQ(orv->iconCached_Ads.size(), 6u);
    EXPECT_EQ(orv->IconDownloadsInFlight(), 0);
}

TEST_F(IconCache, LargePicturesAreShrunkToThePanelOrRefusedBeforeDecoding) {
    struct Case {
        std::string name, picture;
        int width, height; // as cached; 0 when refused
    };
    // The longer side is brought down to 192 and the other follows in proportion: 1000 x 500
    // becomes 192 x 96, and 30 x 600 gives 9.6, rounded to 10, by 192. Pictures that already fit
    // are not enlarged. "Huge" has no pixel data, so the complaint about its size shows that it is
    // refused from the header alone, and "Over" is one pixel beyond the limit.
    const std::vector<Case> cases = {
        {"Square", Picture(1024, 1024, 10), 192, 192},
        {"Wide", Picture(1000, 500, 20), 192, 96},
        {"Tall", Picture(30, 600, 30), 10, 192},
        {"Icon", Picture(192, 192, 40), 192, 192},
        {"Small", Picture(8, 4, 50), 8, 4},
        {"Huge", PngHeaderOnly(4096, 4096), 0, 0},
        {"Over", Picture(1025, 10, 60), 0, 0},
    };
    std::vector<std::string> names;
    for (auto& c : cases) {
        names.push_back(c.name);
        Serve("/pic/" + c.name + ".png", c.picture);
    }
    ServeApps(names);
    auto* orv = StartAndInitialize();
    std::map<std::string, std::pair<int, int>> cached;
    // One caching turn takes 3 s, and there are as many turns as pictures. Taking out every cached
    // creative after each turn keeps the cache from reaching its limit before the last app has had
    // its go.
    for (int turn = 0; turn < int(cases.size()); ++turn) {
        Seconds(3);
        while (auto creative = orv->GetIconGameAd())
            cached[creative->label] = {creative->texture->width(), creative->texture->height()};
    }
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.width == 0) {
            // A refused picture must be absent from the cache and also named in the log with its
            // real size, so both are checked.
            EXPECT_EQ(cached.count(c.name), 0u);
            EXPECT_TRUE(log().ContainsPart("/pic/" + c.name + ".png is not used (" +
                                           (c.name == "Huge" ? "4096 x 4096" : "1025 x 10") +
                                           " pixels is larger than 1024 x 1024)"));
        } else {
            ASSERT_EQ(cached.count(c.name), 1u);
            EXPECT_EQ(cached[c.name], std::make_pair(c.width, c.height));
        }
    }
}

TEST_F(IconCache, TheCacheHoldsNoMoreDecodedBytesThanItsCeilingWhateverItsLimit) {
    ServeApps({"Sky", "Drift", "Tower"});
    for (std::string name : {"Sky", "Drift", "Tower"})
        Serve("/pic/" + name + ".png", Picture(600, 600, 7));
    auto* orv = StartLibrary();
    // Raised well above what the byte ceiling allows, so that the ceiling and not the number of
    // pictures ends the filling.
    orv->maxLimit_IconCached_Ads = 100;
    // About 33 caching turns of 3 s, to give the cache time to fill up to its ceiling.
    Seconds(100);
    // Added up from the pixels themselves, to compare the cache's own count with what it really
    // holds.
    std::size_t bytes = 0;
    for (auto& creative : orv->iconCached_Ads)
        bytes += creative.texture->pixels().size();
    EXPECT_LE(bytes, ORV_Settings::kMaxIconCacheBytes);
    EXPECT_EQ(orv->CachedIconBytes(), bytes);
    // The 600 x 600 pictures are shrunk to full panel size, so the number that fits is the ceiling
    // divided by the size of the largest creative, rounded down.
    EXPECT_EQ(orv->iconCached_Ads.size(), ORV_Settings::kMaxIconCacheBytes / ORV_Sorel::kMaxCreativeBytes);
}

// Each kind of picture that arrives and cannot be used: asked for again after 6, 12 and 24 s of
// game time at the earliest (the next caching turns after those), then not again in this run.
TEST_F(IconCache, APictureThatCannotBeUsedIsAskedForLessOftenAndThenNoMore) {
    // Three different ways to fail: a body that is no picture at all, a real PNG cut off after 60
    // bytes, and a header that claims too large a size.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not a picture", "<html>not found</html>"},
        {"damaged", Picture(16, 16, 1).substr(0, 60)},
        {"too large", PngHeaderOnly(4096, 4096)},
    };
    for (auto& [what, body] : cases) {
        SCOPED_TRACE(what);
        ServeApps({"Broken"});
        Serve("/pic/Broken.png", body);
        // The server and the log are shared by the three rounds, so each round counts from where
        // the previous one stopped.
        const int before = Hits("/pic/Broken.png"), nulls = log().Count("Texture is null");
        const int unused = LinesWith("/pic/Broken.png is not used ("),
                  givenUp = LinesWith("it is not asked for again in this run");
        auto* orv = StartAndInitialize();
        const double start = engine::Time::time();
        std::vector<int> hits;
        for (double at : {1.0, 10.0, 20.0, 30.0, 60.0, 120.0, 200.0}) {
            // Waits until a point measured from the start of the round, not for a further stretch:
            // the times are 1, 10, 20 s and so on after the start.
            Seconds(start + at - engine::Time::time());
            hits.push_back(Hits("/pic/Broken.png") - before);
        }
        // The first try fails at once, and the second comes at the first turn after the 6 s wait,
        // before 10 s. The 12 s wait then puts the third between 20 and 30 s, and the 24 s wait
        // puts the fourth before 60 s. After that the count stays at 4.
        EXPECT_EQ(hits, (std::vector<int>{1, 2, 2, 3, 4, 4, 4}));
        EXPECT_TRUE(orv->iconCached_Ads.empty());
        EXPECT_EQ(log().Count("Texture is null") - nulls, 4);
        EXPECT_EQ(LinesWith("/pic/Broken.png is not used (") - unused, 4);
        // Four failures are logged, but giving up is announced only once, with the last of them.
        EXPECT_EQ(LinesWith("it is not asked for again in this run") - givenUp, 1);
        // The next round starts its own library, and this one would otherwise go on asking the
        // same server and spoil the counts.
        engine::Destroy(&orv->object());
        Seconds(0.1);
    }
}

TEST_F(IconCache, APictureMendedAfterAFailureIsCachedAtTheNextTryAfterTheWait) {
    ServeApps({"Sky"});
    // Atomic because the handler runs on the server's thread. Only the first answer is broken;
    // every later one is a proper picture.
    std::atomic<int> served{0};
    Reply("/pic/Sky.png", [&](httplib::Response& res) {
        res.set_content(served++ == 0 ? std::string("oops") : Picture(4, 4, 9), "image/png");
    });
    auto* orv = StartAndInitialize();
    Seconds(1);
    EXPECT_TRUE(orv->iconCached_Ads.empty());
    // Ten seconds in all, enough for the 6 s wait and the caching turn after it.
    Seconds(9);
    EXPECT_EQ(orv->iconCached_Ads.size(), 1u);
    Seconds(3);
    EXPECT_EQ(orv->iconCached_Ads.size(), 2u) << "a picture that works is asked for at every turn again";
}

// Shrinking averages what each pixel covers, weighted by how opaque it is.
TEST(CreativePicture, ShrinkingKeepsColoursApartAndLendsNoColourFromTransparentPixels) {
    struct Case {
        const char* what;
        int width, height;
        std::function<std::array<uint8_t, 4>(int x, int y)> source;
        int x, y;                        // a pixel of the result
        std::array<uint8_t, 4> expected; // and its colour
    };
    auto halves = [](int x, int) -> std::array<uint8_t, 4> {
        return x < 200 ? std::array<uint8_t, 4>{255, 0, 0, 255} : std::array<uint8_t, 4>{0, 0, 255, 255};
    };
    // Every other column is fully transparent black. At 384 pixels shrunk to 192, each result
    // pixel covers one clear and one white column: the opacity averages to 127.5, rounded to 128,
    // while the colour must stay 255. A plain average would darken it to grey.
    auto stripes = [](int x, int) -> std::array<uint8_t, 4> {
        return x % 2 ? std::array<uint8_t, 4>{255, 255, 255, 255} : std::array<uint8_t, 4>{0, 0, 0, 0};
    };
    const std::vector<Case> cases = {
        {"left half", 400, 200, halves, 0, 0, {255, 0, 0, 255}},
        {"right half", 400, 200, halves, 191, 95, {0, 0, 255, 255}},
        {"clear and white stripes", 384, 384, stripes, 100, 100, {255, 255, 255, 128}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> rgba;
        // Row by row from the top, four bytes a pixel, as the encoder takes them.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                for (uint8_t v : c.source(x, y))
                    rgba.push_back(v);
        std::string why;
        auto picture = ORV_Sorel::DecodeCreativePicture(Encoded(c.width, c.height, rgba), why);
        ASSERT_NE(picture, nullptr) << why;
        // Makes sure the picture was shrunk to panel size, for the pixel positions in the table
        // are meant for that size. The 400 x 200 source becomes 192 x 96, so (191, 95) is its last
        // pixel.
        ASSERT_EQ(std::max(picture->width(), picture->height()), ORV_Sorel::kCreativeSide);
        const uint8_t* p =
            &picture->pixels()[(std::size_t(c.y) * std::size_t(picture->width()) + std::size_t(c.x)) * 4];
        EXPECT_EQ((std::array<uint8_t, 4>{p[0], p[1], p[2], p[3]}), c.expected);
    }
}

} // namespace

namespace {

// A picture address's history, step by step: when it may be asked for again.
TEST(PictureBackoff, WaitsGrowAnAnswerIsAwaitedAndTheFourthFailureIsFinal) {
    // One object goes through all the steps, so each builds on the state the earlier ones left and
    // their order matters.
    ORV_Sorel::PictureBackoff backoff;
    const std::string url = "http://127.0.0.1/pic.png";
    struct Step {
        const char* what;
        std::function<void()> event; // may be empty
        // The time at which the question is asked, after the event has been applied; the event
        // carries its own time.
        double at;
        bool mayRequest;
    };
    // A failure at 1 s allows the next request from 7 s. Being left unanswered at 100 s repeats
    // the 6 s wait and does not count as a failure, so the failure at 110 s is the second and
    // waits 12 s, until 122 s. The third, at 130 s, waits 24 s, until 154 s. Failed returns true
    // only for the fourth, the one that gives up.
    const std::vector<Step> steps = {
        {"never asked for", {}, 0, true},
        {"a first request is not held back", [&] { backoff.Requested(url); }, 0, true},
        {"first failure", [&] { EXPECT_FALSE(backoff.Failed(url, 1)); }, 6.9, false},
        {"6 s after it", {}, 7, true},
        {"asked again, no answer yet", [&] { backoff.Requested(url); }, 100, false},
        {"no answer (a network error): the same wait again", [&] { backoff.Unanswered(url, 100); }, 105.9,
         false},
        {"6 s after that", {}, 106, true},
        {"second failure", [&] { EXPECT_FALSE(backoff.Failed(url, 110)); }, 121.9, false},
        {"12 s after it", {}, 122, true},
        {"third failure", [&] { EXPECT_FALSE(backoff.Failed(url, 130)); }, 154, true},
        {"fourth failure gives up", [&] { EXPECT_TRUE(backoff.Failed(url, 160)); }, 1e9, false},
        {"and stays given up", [&] { EXPECT_FALSE(backoff.Failed(url, 170)); }, 1e9, false},
        {"a picture that works is forgotten", [&] { backoff.Succeeded(url); }, 0, true},
    };
    for (auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Some steps only let time pass and have an empty function, which would throw if called.
        if (step.event) step.event();
        EXPECT_EQ(backoff.MayRequest(url, step.at), step.mayRequest);
    }
    // A success clears the whole history, including the final refusal reached a few steps earlier.
    EXPECT_FALSE(backoff.GivenUp(url));
}

} // namespace
