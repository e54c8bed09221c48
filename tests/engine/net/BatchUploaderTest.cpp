// The batch uploader against a real HTTP server on 127.0.0.1 started by the test: order of
// batches, a server that fails and recovers, a quit with items still queued, a full queue, and
// the endpoint addresses that are accepted.
#include "engine/net/BatchUploader.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using Engine::BatchUploader;
using Engine::BatchUploaderSettings;
using Engine::Json;
using Engine::UploadResult;

namespace {

// A local server that records every batch it accepted; it can be told to fail. Its "/down"
// path refuses everything: a run that quits with the endpoint down uses it, so a request that
// run abandoned can never land after the server was told to recover (at-least-once delivery
// would rightly count it then).
class TestServer {
public:
    TestServer() {
        _server.Post("/down",
                     [](const httplib::Request&, httplib::Response& response) { response.status = 503; });
        _server.Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
            if (_failuresLeft.load() > 0 || _failAlways.load()) {
                --_failuresLeft;
                response.status = 503;
                return;
            }
            std::lock_guard lock(_mutex);
            _batches.push_back(Json::parse(request.body));
            response.status = 200;
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~TestServer() {
        _server.stop();
        _thread.join();
    }
    Engine::HttpEndpoint Endpoint() const { return {"http", "127.0.0.1", _port, "/events"}; }
    Engine::HttpEndpoint DownEndpoint() const { return {"http", "127.0.0.1", _port, "/down"}; }
    void FailNext(int count) { _failuresLeft = count; }
    void FailAlways(bool fail) { _failAlways = fail; }
    void Reset() {
        std::lock_guard lock(_mutex);
        _batches.clear();
    }
    std::vector<Json> Batches() {
        std::lock_guard lock(_mutex);
        return _batches;
    }
    std::vector<int> ReceivedNumbers() {
        std::vector<int> numbers;
        for (const Json& batch : Batches()) {
            for (const Json& event : batch["events"]) {
                numbers.push_back(event["n"].get<int>());
            }
        }
        return numbers;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::vector<Json> _batches;
    std::atomic<int> _failuresLeft{0};
    std::atomic<bool> _failAlways{false};
};

// Waits for a condition that the upload thread makes true; the bound only ends a broken test.
template <class Pred> bool WaitFor(Pred pred) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i < to; ++i) {
        out.push_back(i);
    }
    return out;
}

class Uploader : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("hatchling_uploader_" + std::to_string(::getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TestServer server;

    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    BatchUploaderSettings Settings(size_t maxBatch = 10) {
        BatchUploaderSettings settings;
        settings.endpoint = server.Endpoint();
        settings.queueFile = dir / "upload-queue.jsonl";
        settings.maxBatch = maxBatch;
        settings.firstRetrySeconds = 0.005;
        settings.maxRetrySeconds = 0.02;
        return settings;
    }
    // A run before this one that quits while the endpoint is down.
    BatchUploaderSettings EarlierRunSettings() {
        BatchUploaderSettings settings = Settings();
        settings.endpoint = server.DownEndpoint();
        return settings;
    }
};

} // namespace

TEST_F(Uploader, BatchesArriveInOrderWithConsecutiveSequences) {
    BatchUploader uploader(Settings(10));
    for (int i = 0; i < 35; ++i) {
        uploader.Enqueue(Json{{"n", i}});
    }
    ASSERT_TRUE(WaitFor([&] { return server.ReceivedNumbers().size() >= 35; }));
    EXPECT_EQ(server.ReceivedNumbers(), Range(0, 35));
    uint64_t expectedFirst = 1;
    for (const Json& batch : server.Batches()) {
        EXPECT_LE(batch["events"].size(), 10u);
        EXPECT_EQ(batch["first_sequence"].get<uint64_t>(), expectedFirst);
        expectedFirst += batch["events"].size();
    }
    ASSERT_TRUE(WaitFor([&] { return uploader.PendingCount() == 0; }));
}

TEST_F(Uploader, ServerThatFailsThenRecoversGetsEveryItemOnce) {
    server.FailNext(4);
    BatchUploader uploader(Settings(5));
    for (int i = 0; i < 12; ++i) {
        uploader.Enqueue(Json{{"n", i}});
    }
    ASSERT_TRUE(WaitFor([&] { return server.ReceivedNumbers().size() >= 12; }));
    ASSERT_TRUE(WaitFor([&] { return uploader.PendingCount() == 0; }));
    EXPECT_EQ(server.ReceivedNumbers(), Range(0, 12));

    int failed = 0;
    size_t delivered = 0;
    uploader.DrainResults([&](UploadResult& r) {
        failed += r.kind == UploadResult::Kind::Failed ? 1 : 0;
        delivered += r.kind == UploadResult::Kind::Delivered ? r.count : 0;
        if (r.kind == UploadResult::Kind::Failed) {
            EXPECT_EQ(r.status, 503);
            EXPECT_GT(r.retryInSeconds, 0.0);
        }
    });
    EXPECT_EQ(failed, 4);
    EXPECT_EQ(delivered, 12u);
}

TEST_F(Uploader, ItemsQueuedAtQuitAreSentByTheNextRun) {
    {
        BatchUploader uploader(EarlierRunSettings());
        for (int i = 0; i < 5; ++i) {
            uploader.Enqueue(Json{{"n", i}});
        }
    } // the game quits with the endpoint down
    BatchUploader next(Settings());
    next.Enqueue(Json{{"n", 5}});
    ASSERT_TRUE(WaitFor([&] { return server.ReceivedNumbers().size() >= 6; }));
    EXPECT_EQ(server.ReceivedNumbers(), Range(0, 6));
    EXPECT_EQ(server.Batches().front()["first_sequence"].get<uint64_t>(), 1u);
}

TEST_F(Uploader, HalfWrittenLastLineIsSkippedAndTheRestKept) {
    {
        BatchUploader uploader(EarlierRunSettings());
        uploader.Enqueue(Json{{"n", 0}});
        uploader.Enqueue(Json{{"n", 1}});
    }
    {
        std::ofstream out(dir / "upload-queue.jsonl", std::ios::app);
        out << R"({"sequence": 3, "item": {"n")"; // a quit in the middle of an append
    }
    BatchUploader next(Settings());
    ASSERT_TRUE(WaitFor([&] { return server.ReceivedNumbers().size() >= 2; }));
    EXPECT_EQ(server.ReceivedNumbers(), Range(0, 2));
    bool reported = false;
    next.DrainResults([&](UploadResult& r) { reported |= r.kind == UploadResult::Kind::QueueError; });
    EXPECT_TRUE(reported);
}

TEST_F(Uploader, HostileQueueFilesNeitherHangNorStopTheRestFromGoing) {
    const std::string deep = std::string(300'000, '[') + std::string(300'000, ']');
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> plant; // after items 0 and 1 were queued
        const char* report;                                      // part of the queue error
        bool earlierItemsSent;
    };
    const Case cases[] = {
        {"DeepLine",
         [&](const std::filesystem::path& f) {
             std::ofstream(f, std::ios::app) << R"({"sequence": 9, "item": )" << deep << "}\n";
         },
         "skipped 1 unreadable line(s), the first: ", true},
        {"WrongShape",
         [](const std::filesystem::path& f) {
             std::ofstream(f, std::ios::app) << "[1, 2]\n{\"sequence\": -1}\n";
         },
         "skipped 2 unreadable line(s), the first: ", true},
        {"Fifo",
         [](const std::filesystem::path& f) {
             std::filesystem::remove(f);
             ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
         },
         "not a regular file (a FIFO); events of this run are kept in memory only", false},
        {"Folder",
         [](const std::filesystem::path& f) {
             std::filesystem::remove(f);
             std::filesystem::create_directories(f);
         },
         "not a regular file (a folder); events of this run are kept in memory only", false},
    };
    const std::string lineReport[] = {
        "upload-queue.jsonl: line 3: /item/0" +
            [] {
                std::string pointer;
                for (int i = 1; i < Engine::MaxJsonDepth - 1; ++i) {
                    pointer += "/0";
                }
                return pointer;
            }() +
            ": nested deeper than 100 levels",
        "upload-queue.jsonl: line 3: /: not a queued item",
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        server.Reset();
        {
            BatchUploader uploader(EarlierRunSettings());
            uploader.Enqueue(Json{{"n", 0}});
            uploader.Enqueue(Json{{"n", 1}});
        }
        c.plant(dir / "upload-queue.jsonl");
        BatchUploader next(Settings());
        std::string report;
        next.DrainResults([&](UploadResult& r) {
            if (r.kind == UploadResult::Kind::QueueError) {
                report = r.message;
            }
        });
        EXPECT_NE(report.find(c.report), std::string::npos) << report.substr(0, 400);
        if (i < std::size(lineReport)) {
            EXPECT_NE(report.find(lineReport[i]), std::string::npos) << report.substr(0, 400);
        }
        // What this run queues still goes, file or not.
        next.Enqueue(Json{{"n", 2}});
        const std::vector<int> expected = c.earlierItemsSent ? Range(0, 3) : Range(2, 3);
        ASSERT_TRUE(WaitFor([&] { return server.ReceivedNumbers().size() >= expected.size(); }));
        EXPECT_EQ(server.ReceivedNumbers(), expected);
        next.Stop();
    }
}

TEST_F(Uploader, FullQueueDropsTheOldestAndReportsTheCount) {
    server.FailAlways(true);
    auto settings = Settings();
    settings.maxQueued = 3;
    BatchUploader uploader(settings);
    for (int i = 0; i < 5; ++i) {
        uploader.Enqueue(Json{{"n", i}});
    }
    EXPECT_EQ(uploader.PendingCount(), 3u);
    EXPECT_EQ(uploader.DroppedCount(), 2u);
    size_t droppedReported = 0;
    bool failedOnce = false;
    // Careful: a request sent before the drops may still be on its way; let it be refused
    // before the server recovers, or the server rightly receives the dropped item.
    ASSERT_TRUE(WaitFor([&] {
        uploader.DrainResults([&](UploadResult& r) {
            droppedReported += r.kind == UploadResult::Kind::Dropped ? r.count : 0;
            failedOnce = failedOnce || r.kind == UploadResult::Kind::Failed;
        });
        return failedOnce;
    }));
    EXPECT_EQ(droppedReported, 2u);

    server.FailAlways(false);
    ASSERT_TRUE(WaitFor([&] { return server.ReceivedNumbers().size() >= 3; }));
    EXPECT_EQ(server.ReceivedNumbers(), Range(2, 5));
    EXPECT_EQ(server.Batches().front()["dropped"].get<int>(), 2);
}

TEST_F(Uploader, TlsFailureIsReportedAndKeepsTheItems) {
    auto settings = Settings();
    settings.endpoint.scheme = "https"; // the test server speaks plain HTTP: the handshake fails
    BatchUploader uploader(settings);
    uploader.Enqueue(Json{{"n", 0}});
    std::vector<UploadResult> results;
    ASSERT_TRUE(WaitFor([&] {
        uploader.DrainResults([&](UploadResult& r) { results.push_back(r); });
        return !results.empty();
    }));
    EXPECT_EQ(results[0].kind, UploadResult::Kind::Failed);
    EXPECT_EQ(results[0].status, 0);
    EXPECT_NE(results[0].message.find("https://127.0.0.1"), std::string::npos) << results[0].message;
    EXPECT_EQ(uploader.PendingCount(), 1u);
    EXPECT_TRUE(server.Batches().empty());
}

TEST(HttpEndpoint, AcceptsHttpAndHttpsOnly) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        int port;
        const char* path;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/events", true, "127.0.0.1", 8080, "/events"},
        {"HTTPS://metrics.example.org", true, "metrics.example.org", 443, "/"},
        {"http://[::1]:9000/a?b=1", true, "::1", 9000, "/a?b=1"},
        {"ftp://example.org/", false, "", 0, ""},
        {"file:///etc/passwd", false, "", 0, ""},
        {"http://user:secret@example.org/", false, "", 0, ""},
        {"http://example.org:99999/", false, "", 0, ""},
        {"http://:80/", false, "", 0, ""},
        {"example.org/events", false, "", 0, ""},
        {"http://exa mple.org/", false, "", 0, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        auto endpoint = Engine::ParseHttpEndpoint(c.text, error);
        EXPECT_EQ(endpoint.has_value(), c.ok) << c.text << ": " << error;
        if (endpoint && c.ok) {
            EXPECT_EQ(endpoint->host, c.host) << c.text;
            EXPECT_EQ(endpoint->port, c.port) << c.text;
            EXPECT_EQ(endpoint->path, c.path) << c.text;
        } else {
            EXPECT_FALSE(error.empty()) << c.text;
        }
    }
}

namespace {

// A server that takes connections and then answers with one byte of a response every 100 ms
// (trickle) or never (silent): each read is quick, the answer never complete.
class SlowServer {
public:
    explicit SlowServer(bool trickle) : _trickle(trickle) {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_socket, 8);
        socklen_t length = sizeof address;
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~SlowServer() {
        _stop = true;
        _thread.join();
        for (int client : _clients) {
            ::close(client);
        }
        ::close(_socket);
    }
    Engine::HttpEndpoint Endpoint() const { return {"http", "127.0.0.1", _port, "/events"}; }
    Engine::HttpEndpoint DownEndpoint() const { return {"http", "127.0.0.1", _port, "/down"}; }

private:
    void Serve() {
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n";
        size_t sent = 0;
        while (!_stop) {
            pollfd listening{_socket, POLLIN, 0};
            if (::poll(&listening, 1, 100) > 0) {
                _clients.push_back(::accept(_socket, nullptr, nullptr));
            }
            if (_trickle) {
                for (int client : _clients) {
                    const char byte = sent < answer.size() ? answer[sent] : 'x';
                    (void)::send(client, &byte, 1, MSG_NOSIGNAL);
                }
                ++sent;
            }
        }
    }

    bool _trickle;
    int _socket = -1;
    int _port = 0;
    std::vector<int> _clients;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

} // namespace

TEST_F(Uploader, SlowServersNeverHoldARequestOrAQuitAndTheItemsStayQueued) {
    struct Case {
        const char* name;
        bool trickle;
        double totalSeconds;
        const char* failure; // the failure the uploader reports before the quit, if any
    };
    const Case cases[] = {
        {"TrickleCutAtTheTotalDeadline", true, 0.5, "no complete answer within 0.5 s"},
        {"SilentAbandonedAtQuit", false, 600.0, nullptr},
        {"TrickleAbandonedAtQuit", true, 600.0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        {
            SlowServer slow(c.trickle);
            BatchUploaderSettings settings = Settings();
            settings.endpoint = slow.Endpoint();
            settings.readTimeoutSeconds = 600.0; // only the total deadline or the quit can end it
            settings.totalTimeoutSeconds = c.totalSeconds;
            settings.firstRetrySeconds = 600.0;
            BatchUploader uploader(settings);
            for (int i = 0; i < 3; ++i) {
                uploader.Enqueue(Json{{"n", i}});
            }
            if (c.failure) {
                std::string message;
                ASSERT_TRUE(WaitFor([&] {
                    uploader.DrainResults([&](UploadResult& r) {
                        if (r.kind == UploadResult::Kind::Failed) {
                            message = r.message;
                        }
                    });
                    return !message.empty();
                }));
                EXPECT_NE(message.find(c.failure), std::string::npos) << message;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the request is in flight
            }
            // Leaving the scope quits while the request is in flight: it is abandoned.
        }
        // The next run sends what the abandoned one could not.
        BatchUploader next(Settings());
        ASSERT_TRUE(WaitFor([&] { return server.ReceivedNumbers().size() >= 3; })) << c.name;
        EXPECT_EQ(server.ReceivedNumbers(), Range(0, 3));
        next.Stop();
        server.Reset();
    }
}
