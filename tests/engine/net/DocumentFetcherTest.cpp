// The document fetcher against a local HTTP server and local files: the outcome arrives only
// through Poll, the size cap holds for both kinds of source, refused addresses say why, and a
// fetcher destroyed mid-download does not wait for an endless answer.
#include "engine/net/DocumentFetcher.h"
#include "engine/net/HttpEndpoint.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Engine::DocumentFetcher;
using Engine::DocumentResult;

class DocumentServer {
public:
    DocumentServer() {
        _server.Get("/doc", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"a": 1})", "application/json");
        });
        _server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        _server.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        _server.Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(Url("/doc"));
        });
        // An answer that never ends: a piece every few milliseconds until the server stops.
        _server.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return !_stopping && sink.write("x", 1);
            });
        });
        // An answer that never starts: the server holds the request until it stops.
        _server.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            while (!_stopping) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            res.status = 503;
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~DocumentServer() {
        _stopping = true;
        _server.stop();
        _thread.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    httplib::Server _server;
    std::atomic<bool> _stopping{false};
    int _port = 0;
    std::thread _thread;
};

// Polls like the frame loop; the bound only ends a broken test.
DocumentResult PollUntilDone(DocumentFetcher& fetcher) {
    DocumentResult out;
    out.error = "never finished";
    for (int i = 0; i < 4000 && !fetcher.IsFinished(); ++i) {
        fetcher.Poll([&](DocumentResult& r) { out = std::move(r); });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return out;
}

class DocumentFetcherTest : public ::testing::Test {
protected:
    fs::path dir =
        fs::temp_directory_path() / ("hatchling_fetcher_" + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    DocumentServer server;

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "doc.json") << R"({"a": 1})";
        std::ofstream(dir / "big.txt") << std::string(4096, 'x');
        ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(DocumentFetcherTest, OutcomesOfEachKindOfSource) {
    struct Case {
        std::string location;
        size_t maxBytes;
        const char* body;  // nullptr: must fail
        const char* error; // a part of the error when it fails
    };
    const std::string big(4096, 'x');
    const std::vector<Case> cases = {
        {server.Url("/doc"), 1 << 20, R"({"a": 1})", ""},
        {server.Url("/moved"), 1 << 20, R"({"a": 1})", ""},
        {server.Url("/missing"), 1 << 20, nullptr, "HTTP status 404"},
        {server.Url("/empty"), 1 << 20, nullptr, "HTTP status 204"},
        {server.Url("/big"), 4096, big.c_str(), ""},
        {server.Url("/big"), 4095, nullptr, "larger than 4095 bytes"},
        {server.Url("/big"), 1024, nullptr, "larger than 1 KiB"},
        {"http://127.0.0.1:1/doc", 1 << 20, nullptr, ""},
        {(dir / "doc.json").string(), 1 << 20, R"({"a": 1})", ""},
        {(dir / "big.txt").string(), 2048, nullptr, "larger than 2 KiB"},
        {(dir / "absent.json").string(), 1 << 20, nullptr, "cannot open file"},
        {dir.string(), 1 << 20, nullptr, "not a regular file (a folder)"},
        // A FIFO with no writer would hold the fetch thread, and the quit that joins it, for ever.
        {(dir / "fifo.json").string(), 1 << 20, nullptr, "not a regular file (a FIFO)"},
        {"/dev/zero", 1 << 20, nullptr, "not a regular file (a device)"},
        {"ftp://example.org/doc", 1 << 20, nullptr, "scheme 'ftp' is not accepted"},
        {"http://user:pw@127.0.0.1/doc", 1 << 20, nullptr, "passwords"},
        {"http://127.0.0.1/doc#top", 1 << 20, nullptr, "fragment"},
    };
    for (const Case& c : cases) {
        DocumentFetcher fetcher;
        fetcher.Start({c.location, 2.0, c.maxBytes});
        const DocumentResult result = PollUntilDone(fetcher);
        ASSERT_TRUE(fetcher.IsFinished()) << c.location;
        EXPECT_EQ(result.body.has_value(), c.body != nullptr) << c.location << ": " << result.error;
        if (c.body && result.body) {
            EXPECT_EQ(*result.body, c.body) << c.location;
        }
        if (!c.body) {
            EXPECT_FALSE(result.error.empty()) << c.location;
            EXPECT_NE(result.error.find(c.error), std::string::npos) << c.location << ": " << result.error;
        }
    }
}

TEST_F(DocumentFetcherTest, OutcomeIsHandedOverOnceAndOnlyInPoll) {
    DocumentFetcher fetcher;
    EXPECT_TRUE(fetcher.IsFinished()); // nothing started
    fetcher.Start({"ftp://example.org/", 1.0, 0});
    // Even a refusal known at Start waits for the poll, so callers hear of it inside a frame.
    EXPECT_FALSE(fetcher.IsFinished());
    int handed = 0;
    std::thread::id handedOn;
    EXPECT_TRUE(fetcher.Poll([&](DocumentResult&) {
        ++handed;
        handedOn = std::this_thread::get_id();
    }));
    EXPECT_FALSE(fetcher.Poll([&](DocumentResult&) { ++handed; }));
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(handedOn, std::this_thread::get_id());
    EXPECT_TRUE(fetcher.IsFinished());

    // A second start before the first was polled: only the second outcome is handed over.
    fetcher.Start({"ftp://example.org/", 1.0, 0});
    fetcher.Start({(dir / "doc.json").string(), 1.0, 0});
    const DocumentResult second = PollUntilDone(fetcher);
    ASSERT_TRUE(second.body.has_value()) << second.error;
    EXPECT_EQ(*second.body, R"({"a": 1})");
}

TEST_F(DocumentFetcherTest, DestroyingTheFetcherEndsAnEndlessDownload) {
    // Without the cancel the destructor would wait for an answer that never ends, and the test
    // would hang instead of passing.
    auto fetcher = std::make_unique<DocumentFetcher>();
    fetcher->Start({server.Url("/endless"), 5.0, 0});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fetcher->IsFinished());
    fetcher.reset();
}

TEST_F(DocumentFetcherTest, SlowServersHoldNeitherTheFetchNorTheQuit) {
    // Each read of these answers is quick or never comes, and the read timeout is ten minutes
    // away: only the total deadline or the cancel ends them, and a hang fails the test by its
    // time limit.
    struct Case {
        const char* name;
        const char* path;
        double totalSeconds;
        bool quitDuringFetch;
    };
    const Case cases[] = {
        {"TrickleCutAtTheTotalDeadline", "/endless", 0.5, false},
        {"SilentCutAtTheTotalDeadline", "/silent", 0.5, false},
        {"TrickleAbandonedAtQuit", "/endless", 600.0, true},
        {"SilentAbandonedAtQuit", "/silent", 600.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fetcher = std::make_unique<DocumentFetcher>();
        fetcher->Start({server.Url(c.path), 600.0, 0, c.totalSeconds});
        if (c.quitDuringFetch) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            EXPECT_FALSE(fetcher->IsFinished());
            fetcher.reset(); // the quit: returns once the request is abandoned
            continue;
        }
        const DocumentResult result = PollUntilDone(*fetcher);
        EXPECT_FALSE(result.body.has_value());
        EXPECT_EQ(result.error, "no complete answer within 0.5 s");
    }
}

TEST(HttpEndpointOrigin, KeepsTheBracketsOfAnIpv6Host) {
    std::string error;
    auto v6 = Engine::ParseHttpEndpoint("http://[::1]:9000/a", error);
    ASSERT_TRUE(v6) << error;
    EXPECT_EQ(v6->Origin(), "http://[::1]:9000");
    EXPECT_EQ(v6->ToString(), "http://[::1]:9000/a");
    auto v4 = Engine::ParseHttpEndpoint("https://example.org/a", error);
    ASSERT_TRUE(v4) << error;
    EXPECT_EQ(v4->Origin(), "https://example.org:443");
}

} // namespace
