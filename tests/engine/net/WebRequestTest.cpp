// Web requests against a real server on the loopback address, and file URLs.
#include "engine/net/WebRequest.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>

namespace {

std::string RedPicture() {
    // Four by two pixels of four bytes make 32 bytes. The loop sets red and alpha, giving opaque
    // red.
    std::vector<uint8_t> rgba(4 * 2 * 4, 0);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 255;
        rgba[i + 3] = 255;
    }
    auto png = engine::EncodePng(4, 2, rgba);
    return std::string(png.begin(), png.end());
}

std::string BluePhoto() {
    std::vector<uint8_t> rgb(16 * 8 * 3, 0);
    // Starting at 2 with a stride of 3 touches the blue byte of each RGB pixel.
    for (std::size_t i = 2; i < rgb.size(); i += 3)
        rgb[i] = 255;
    std::string jpeg;
    // stb may hand over the JPEG in several pieces, so the callback appends to the string instead
    // of assigning it.
    stbi_write_jpg_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<char*>(data), std::size_t(size));
        },
        &jpeg, 16, 8, 3, rgb.data(), 90);
    return jpeg;
}

class WebRequests : public ::testing::Test {
protected:
    WebRequests() {
        engine::WebClientOptions options;
        options.connectTimeoutMs = 2000;
        options.totalTimeoutMs = 1500;
        // The cap is 65536 bytes, the number the oversized bodies' error texts must quote.
        options.maxBodyBytes = 64 * 1024;
        // Relative file URLs are resolved against this temporary folder, and files elsewhere are
        // refused.
        options.fileRoot = files.path();
        engine::WebClient::Install(engine, options);
        auto& s = server.server;
        s.Get("/hello", [](auto&, auto& res) { res.set_content("{\"a\": 1}", "application/json"); });
        s.Get("/missing", [](auto&, auto& res) { res.status = 404; });
        s.Get("/broken", [](auto&, auto& res) { res.status = 500; });
        // 1 << 20 is 1048576 bytes, sixteen times the cap, sent with its length declared up front.
        s.Get("/huge", [](auto&, auto& res) { res.set_content(std::string(1 << 20, 'x'), "text/plain"); });
        // The same 1 MiB goes out as 64 blocks of 16 KiB with no length announced, so the client
        // has to count as it receives. Four blocks reach the cap exactly and the fifth passes it.
        // A failed write means the client has hung up, which ends the handler.
        s.Get("/huge-chunked", [](auto&, auto& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                std::string block(16 * 1024, 'x');
                for (int i = 0; i < 64; ++i)
                    if (!sink.write(block.data(), block.size())) return false;
                sink.done();
                return true;
            });
        });
        s.Get("/truncated", [](auto&, auto& res) {
            res.set_content_provider(1000, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("{\"gameList\": [", 14);
                return false; // drops the connection after 14 of 1000 bytes
            });
        });
        s.Get("/loop", [](auto&, auto& res) { res.set_redirect("/loop"); });
        // A web server must not be able to steer the client into reading a local file.
        s.Get("/to-file", [](auto&, auto& res) { res.set_redirect("file:///etc/hostname"); });
        s.Get("/moved", [](auto&, auto& res) { res.set_redirect("/hello"); });
        s.Get("/picture.png", [](auto&, auto& res) { res.set_content(RedPicture(), "image/png"); });
        s.Get("/wide.png", [](auto&, auto& res) {
            // Even unpacked this picture is just 5000 * 4 = 20000 bytes, so it is the width that
            // rules it out and not the body cap.
            auto png = engine::EncodePng(5000, 1, std::vector<uint8_t>(5000 * 4, 200));
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        s.Get("/photo.jpg", [](auto&, auto& res) { res.set_content(BluePhoto(), "image/jpeg"); });
        server.Start();
        // The console setting is shared beyond this fixture, so the destructor turns it back on,
        // also after a failed test.
        engine::Log::SetConsole(false);
    }
    ~WebRequests() override { engine::Log::SetConsole(true); }

    // Runs frames until the request is done (a few seconds of wall time at most).
    void Finish(const std::shared_ptr<engine::WebRequest>& request) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request->isDone() && std::chrono::steady_clock::now() < until) {
            engine.Frame(0.02);
            // The 0.02 s given to Frame() is game time. The sleep lets real time pass for the
            // network without a busy loop.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // ASSERT_TRUE returns from Finish() alone, so after a timeout the calling test carries on
        // with an unfinished request.
        ASSERT_TRUE(request->isDone()) << request->url();
    }

    void WriteFile(const std::string& name, const std::string& content) {
        // A name such as "promo/list.txt" needs its folder first, since ofstream does not create
        // one.
        std::filesystem::create_directories((files / name).parent_path());
        // Binary mode keeps PNG bytes unchanged, and the temporary stream closes the file at the
        // end of the statement, so it is complete on return.
        std::ofstream(files / name, std::ios::binary) << content;
    }

    // The engine goes first, so its connections close before the server stops.
    LoopbackServer server;
    TempFolder files;
    engine::Engine engine;
};

TEST_F(WebRequests, TextArrivesInTheFrameLoop) {
    auto request = engine::WebRequest::Get(server.Url("/hello"));
    // A loopback answer has ample time to arrive in 100 ms, yet the request must stay open because
    // no frame has run.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(request->isDone()) << "handed over only by a frame";
    Finish(request);
    EXPECT_FALSE(request->isNetworkError() || request->isHttpError()) << request->error();
    EXPECT_EQ(request->text(), "{\"a\": 1}");
    EXPECT_EQ(request->responseCode(), 200);

    auto moved = engine::WebRequest::Get(server.Url("/moved"));
    Finish(moved);
    EXPECT_EQ(moved->text(), "{\"a\": 1}") << "a redirect within http is followed";
}

TEST_F(WebRequests, HostileServersEndInAnError) {
    SilentServer silent;
    struct Case {
        std::string url;
        // True when the server answered with an error status, false when the transfer itself
        // failed. A request reports one or the other, not both.
        bool http;
        std::string error; // part of the error text
    } cases[] = {
        {server.Url("/missing"), true, "HTTP/1.1 404 Not Found"},
        {server.Url("/broken"), true, "HTTP/1.1 500 Internal Server Error"},
        {server.Url("/huge"), false, "larger than the cap of 65536 bytes"},
        {server.Url("/huge-chunked"), false, "larger than the cap of 65536 bytes"},
        {server.Url("/truncated"), false, "bytes remaining"},
        {server.Url("/loop"), false, "redirects"},
        {server.Url("/to-file"), false, "file"},
        {silent.Url(), false, "timed out"},
        {"http://127.0.0.1:1/refused", false, "onnect"},
        {"ftp://127.0.0.1/x", false, "unsupported URL"},
    };
    // Starting the whole batch before waiting lets the slow cases overlap instead of adding up
    // their timeouts.
    std::vector<std::shared_ptr<engine::WebRequest>> requests;
    for (auto& c : cases)
        requests.push_back(engine::WebRequest::Get(c.url));
    auto started = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        Finish(requests[i]);
        EXPECT_EQ(requests[i]->isHttpError(), cases[i].http);
        EXPECT_EQ(requests[i]->isNetworkError(), !cases[i].http);
        // Fragments keep the check loose about wording: "onnect" fits both "Connection" and
        // "connect".
        EXPECT_NE(requests[i]->error().find(cases[i].error), std::string::npos) << requests[i]->error();
        // The 14 bytes that /truncated does deliver must not be offered as text, or a caller could
        // parse half a reply.
        EXPECT_TRUE(requests[i]->text().empty());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8))
        << "the silent server is given up after the total timeout";
}

TEST_F(WebRequests, PicturesAreDecodedIntoTextures) {
    auto picture = engine::WebRequest::GetTexture(server.Url("/picture.png"));
    auto photo = engine::WebRequest::GetTexture(server.Url("/photo.jpg"));
    auto notPicture = engine::WebRequest::GetTexture(server.Url("/hello"));
    auto wide = engine::WebRequest::GetTexture(server.Url("/wide.png"));
    Finish(wide);
    EXPECT_EQ(wide->texture(), nullptr) << "wider than the largest picture side";
    Finish(picture);
    Finish(photo);
    Finish(notPicture);
    ASSERT_NE(photo->texture(), nullptr);
    EXPECT_EQ(photo->texture()->width(), 16);
    // JPEG is lossy, so blue is compared with a margin, while the PNG's red below must be exactly
    // 1.
    EXPECT_GT(photo->texture()->GetPixel(3, 3).b, 0.9f) << "a JPEG decodes too";
    ASSERT_NE(picture->texture(), nullptr);
    EXPECT_EQ(picture->texture()->width(), 4);
    EXPECT_EQ(picture->texture()->height(), 2);
    EXPECT_EQ(picture->texture()->GetPixel(0, 0).r, 1.0f);
    // The download itself succeeded, so neither error flag is set. A caller has to test texture()
    // for null as well.
    EXPECT_FALSE(notPicture->isNetworkError() || notPicture->isHttpError());
    EXPECT_EQ(notPicture->texture(), nullptr) << "a body that is not a picture gives no texture";
}

TEST_F(WebRequests, FileUrlsStayInsideTheirFolderAndCompleteOnTheNextFrame) {
    WriteFile("promo/list.txt", "listed");
    WriteFile("promo/red.png", RedPicture());
    auto relative = engine::WebRequest::Get("file:promo/list.txt");
    auto absolute = engine::WebRequest::Get("file://" + (files / "promo/list.txt").string());
    auto picture = engine::WebRequest::GetTexture("file:promo/red.png");
    auto missing = engine::WebRequest::Get("file:promo/none.txt");
    auto outside = engine::WebRequest::Get("file:../../etc/hostname");
    auto outsideAbsolute = engine::WebRequest::Get("file:///etc/hostname");
    auto otherHost = engine::WebRequest::Get("file://server/promo/list.txt");
    // One frame is enough for file requests, the refused ones included, so Finish() is not needed
    // here.
    engine.Frame(0.02);
    for (auto& r : {relative, absolute, picture, missing, outside, outsideAbsolute, otherHost})
        EXPECT_TRUE(r->isDone()) << r->url();
    EXPECT_EQ(relative->text(), "listed");
    EXPECT_EQ(absolute->text(), "listed");
    ASSERT_NE(picture->texture(), nullptr);
    EXPECT_EQ(picture->texture()->width(), 4);
    for (auto& r : {missing, outside, outsideAbsolute, otherHost}) {
        EXPECT_TRUE(r->isNetworkError()) << r->url();
        EXPECT_TRUE(r->text().empty()) << r->url();
    }
    EXPECT_NE(outside->error().find("outside"), std::string::npos) << outside->error();
}

} // namespace

namespace {

TEST_F(WebRequests, ARedirectStaysOnTheHostThatWasAsked) {
    LoopbackServer other("127.0.0.2"); // the same machine under another host name
    // The handler runs on a server thread while the test reads the count, so it is atomic.
    std::atomic<int> otherHits{0};
    other.server.Get("/secret", [&](auto&, auto& res) {
        ++otherHits;
        res.set_content("from the other host", "text/plain");
    });
    other.Start();
    LoopbackServer asked;
    const std::string otherUrl = other.Url("/secret");
    asked.server.Get("/away", [&](auto&, auto& res) { res.set_redirect(otherUrl); });
    // Dropping the five characters of "http:" leaves "//127.0.0.2...", an address that looks
    // relative but still names another host.
    asked.server.Get("/away-relative", [&](auto&, auto& res) { res.set_redirect(otherUrl.substr(5)); });
    // This is the counterpart: a redirect that stays on its host must still be followed, so
    // refusing every redirect would not pass.
    asked.server.Get("/here", [](auto&, auto& res) { res.set_redirect("/hello"); });
    asked.server.Get("/hello", [](auto&, auto& res) { res.set_content("same host", "text/plain"); });
    asked.Start();

    auto here = engine::WebRequest::Get(asked.Url("/here"));
    Finish(here);
    EXPECT_EQ(here->text(), "same host") << here->error();
    for (const char* path : {"/away", "/away-relative"}) {
        SCOPED_TRACE(path);
        auto away = engine::WebRequest::Get(asked.Url(path));
        Finish(away);
        EXPECT_TRUE(away->isNetworkError());
        EXPECT_TRUE(away->text().empty());
        EXPECT_NE(away->error().find("a redirect to another host (127.0.0.2) is not followed"),
                  std::string::npos)
            << away->error();
    }
    // The count shows that the other host was not contacted at all, which an error raised after
    // fetching would not prove.
    EXPECT_EQ(otherHits, 0);
}

TEST_F(WebRequests, ErrorTextsQuotingTheAddressCannotForgeLogLines) {
    // A raw newline would begin a new log line that reads like a genuine error, and the escape
    // sequence \x1b[2J clears a terminal.
    auto request = engine::WebRequest::Get("ftp://example.com/\n\x1b[2Jerror: Progress store damaged");
    Finish(request);
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->error().find_first_of("\n\x1b"), std::string::npos) << request->error();
    // Control bytes come out as visible text: the newline becomes the four characters \x0a, and
    // the rest of the address stays readable.
    EXPECT_NE(request->error().find("\\x0a\\x1b[2Jerror: Progress store"), std::string::npos)
        << request->error();
}

} // namespace
