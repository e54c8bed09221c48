// The remote document against a local HTTP server: arrival on the main thread, bad documents,
// a slow server, the cache of the last good document, local files.
#include "game/remote/RemoteConfigSource.h"
#include "game/remote/RemoteConfigsManager.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace Game::Remote {
namespace {

namespace fs = std::filesystem;

// Serves one route, /config, on a loopback port from its own thread. The handler runs off the
// test's thread, so whatever it captures by reference must be declared before the server and
// outlive it.
class LocalServer {
public:
    explicit LocalServer(std::function<void(const httplib::Request&, httplib::Response&)> handler) {
        _server.Get("/config", std::move(handler));
        // The system picks a free port, so parallel runs don't collide. Binding happens before the
        // thread starts because Url needs the port number.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Waits for the listening loop to be up, so that neither a request nor the destructor's
        // stop can come before it.
        while (!_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LocalServer() {
        // stop makes the listening call return; joining first would wait forever.
        _server.stop();
        _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/config"; }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

// A fresh folder for one test, removed again when the test ends.
struct TempDir {
    fs::path path;
    // The process id keeps simultaneous runs apart, and clearing the folder first removes
    // leftovers of an earlier run that had the same id.
    explicit TempDir(const char* name)
        : path(fs::temp_directory_path() /
               (std::string("hatchling-remote-") + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        // The overload with an error code doesn't throw for file system errors, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Polls like the frame loop until the fetch is handed over (bounded, so a fault fails, not hangs).
int PollUntilFinished(RemoteConfigSource& source, RemoteConfigsManager& manager) {
    // At 5 ms a pass, 2000 passes give the fetch at least 10 seconds before the caller's
    // expectations are left to fail.
    int frames = 0;
    for (; frames < 2000 && !source.IsFetchFinished(); ++frames) {
        manager.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The loop makes no pass at all if the fetch is already finished, so this guarantees the
    // manager at least one tick.
    manager.Tick();
    return frames;
}

TEST(RemoteConfigSource, ValuesArriveAndReadinessFlipsOnTheMainThread) {
    LocalServer server([](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"joystickSens": "600", "mainCamType": "1"})", "application/json");
    });
    const TempDir temp("arrive");
    const fs::path& dir = temp.path;
    RemoteConfigSource source({server.Url(), dir / "remote-config.json", 2.f});
    RemoteConfigsManager manager(source, 0.5f);
    manager.Initialize();
    // Starts as the id of no thread, so the equality checked later also proves that the callback
    // ran.
    std::thread::id notifiedOn;
    auto sub = manager.IsRemoteConfigsReady().SubscribeToChanges(
        [&](bool) { notifiedOn = std::this_thread::get_id(); });
    source.Start();
    // No tick has run since Start, so readiness must still be false even if the server has already
    // answered: the result is handed over only while polling.
    EXPECT_FALSE(manager.IsRemoteConfigsReady().Value());
    PollUntilFinished(source, manager);
    EXPECT_TRUE(manager.IsRemoteConfigsReady().Value());
    EXPECT_EQ(notifiedOn, std::this_thread::get_id());
    EXPECT_FLOAT_EQ(manager.JoystickSensitivity(), 600.f);
    EXPECT_TRUE(manager.RemoteMainCameraActive());
    // A good document is also written to the cache path, which the next start relies on.
    EXPECT_TRUE(fs::exists(dir / "remote-config.json"));
}

TEST(RemoteConfigSource, BadDocumentsKeepDefaultsAndAreNotCached) {
    // Broken JSON, valid JSON that is not an object, and a usable object under an error status.
    // The last would set the sensitivity to 1 if the status were ignored, so the default of 850
    // shows that it was refused.
    for (auto [status, body] : std::vector<std::pair<int, const char*>>{
             {200, "{not json"}, {200, "[1, 2]"}, {500, R"({"joystickSens": 1})"}}) {
        LocalServer server([status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        });
        const TempDir temp("bad");
        const fs::path& dir = temp.path;
        RemoteConfigSource source({server.Url(), dir / "remote-config.json", 2.f});
        RemoteConfigsManager manager(source, 0.5f);
        manager.Initialize();
        source.Start();
        PollUntilFinished(source, manager);
        EXPECT_FALSE(manager.IsRemoteConfigsReady().Value()) << body;
        EXPECT_FLOAT_EQ(manager.JoystickSensitivity(), 850.f) << body;
        // A bad document in the cache would otherwise be picked up at the next start.
        EXPECT_FALSE(fs::exists(dir / "remote-config.json")) << body;
    }
}

TEST(RemoteConfigSource, SlowServerDoesNotStallFrames) {
    // Declared before the server because the handler reads it by reference until the server's
    // destructor has joined its thread.
    std::atomic<bool> release{false};
    LocalServer server([&](const httplib::Request&, httplib::Response& res) {
        // The hold is bounded at 400 * 10 ms, about 4 seconds. That is below the source's 5 second
        // limit, and it lets the server shut down even if the flag is never set.
        for (int i = 0; i < 400 && !release; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        res.set_content(R"({"rageMpl": 3})", "application/json");
    });
    RemoteConfigSource source({server.Url(), {}, 5.f});
    RemoteConfigsManager manager(source, 0.5f);
    manager.Initialize();
    source.Start();
    // The server holds its answer until these frames have run: a blocking Poll would never
    // get here before the server gives up.
    for (int frame = 0; frame < 20; ++frame) {
        manager.Tick();
    }
    // The answer is still being held back, so a finished fetch here would mean the ticks had
    // waited for it.
    EXPECT_FALSE(source.IsFetchFinished());
    EXPECT_FALSE(manager.IsRemoteConfigsReady().Value());
    release = true;
    PollUntilFinished(source, manager);
    EXPECT_FLOAT_EQ(manager.RageMultiplier(), 3.f);
}

TEST(RemoteConfigSource, TimeoutKeepsDefaults) {
    std::atomic<bool> release{false};
    LocalServer server([&](const httplib::Request&, httplib::Response& res) {
        // Holds the answer for up to about 2 seconds, ten times the 0.2 seconds the source is
        // given.
        for (int i = 0; i < 200 && !release; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        res.set_content(R"({"rageMpl": 3})", "application/json");
    });
    RemoteConfigSource source({server.Url(), {}, 0.2f});
    RemoteConfigsManager manager(source, 0.5f);
    manager.Initialize();
    source.Start();
    PollUntilFinished(source, manager);
    // Set only after the fetch has ended, so the late answer can't win. It frees the handler at
    // once, sparing the server's destructor the rest of the hold.
    release = true;
    EXPECT_FALSE(manager.IsRemoteConfigsReady().Value());
    // 1 is the default; a 3 would mean the late document had been applied.
    EXPECT_FLOAT_EQ(manager.RageMultiplier(), 1.f);
}

TEST(RemoteConfigSource, CachedDocumentIsUsedAtTheNextStart) {
    const TempDir temp("cache");
    const fs::path& dir = temp.path;
    {
        // Server, source and manager all end with this block, so the cache file is the only thing
        // carried into the second start.
        LocalServer server([](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"fstAdsLvl": "5"})", "application/json");
        });
        RemoteConfigSource source({server.Url(), dir / "remote-config.json", 2.f});
        RemoteConfigsManager manager(source, 0.5f);
        manager.Initialize();
        source.Start();
        PollUntilFinished(source, manager);
        // Fatal, because the second half proves nothing unless the value arrived. 5 also differs
        // from the default of 2.
        ASSERT_EQ(manager.FirstAdsLevel(), 5);
    }
    // Next start: the service is gone, the cached values are used at once.
    RemoteConfigSource source({"http://127.0.0.1:1/config", dir / "remote-config.json", 0.5f});
    RemoteConfigsManager manager(source, 0.5f);
    // Started before the manager initialises, the reverse of the other tests, so the cached
    // document is ready when Initialize looks and applies without a tick.
    source.Start();
    manager.Initialize();
    EXPECT_TRUE(manager.IsRemoteConfigsReady().Value());
    EXPECT_EQ(manager.FirstAdsLevel(), 5);
    PollUntilFinished(source, manager);
    // The fetch from the dead address has now had its chance to fail, and the cached value must
    // outlast it.
    EXPECT_EQ(manager.FirstAdsLevel(), 5);
}

TEST(RemoteConfigSource, LocalFileIsRead) {
    const TempDir temp("file");
    const fs::path& dir = temp.path;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // source opens it.
    std::ofstream(dir / "tuning.json") << R"({"heroSpeedMpl": "1.25"})";
    RemoteConfigSource source({(dir / "tuning.json").string(), {}, 1.f});
    RemoteConfigsManager manager(source, 0.5f);
    manager.Initialize();
    source.Start();
    PollUntilFinished(source, manager);
    EXPECT_FLOAT_EQ(manager.HeroSpeedMultiplier(), 1.25f);

    // A file that doesn't exist leaves the manager unready, just like a bad answer over HTTP.
    RemoteConfigSource missing({(dir / "absent.json").string(), {}, 1.f});
    RemoteConfigsManager defaults(missing, 0.5f);
    defaults.Initialize();
    missing.Start();
    PollUntilFinished(missing, defaults);
    EXPECT_FALSE(defaults.IsRemoteConfigsReady().Value());
}

// A JSON object of exactly `bytes` bytes that the manager reads as rageMpl = 3.
std::string PaddedDocument(size_t bytes) {
    // Head and tail take 23 and 2 bytes, so a request for 100 bytes gets 75 filler characters.
    // Sizes below 25 must not be asked for, since the unsigned subtraction would wrap.
    const std::string head = R"({"rageMpl": 3, "pad": ")";
    const std::string tail = "\"}";
    return head + std::string(bytes - head.size() - tail.size(), 'x') + tail;
}

TEST(RemoteConfigSource, DocumentsUpToOneMebibyteAreTakenLargerOnesRefused) {
    const TempDir temp("size");
    const fs::path& dir = temp.path;
    struct Case {
        const char* name;
        size_t bytes;
        bool overHttp;
        bool accepted;
    };
    // The sizes lie one byte apart on either side of the cap, and both ways of loading are covered
    // because each has to enforce it.
    const Case cases[] = {
        {"http at the cap", RemoteConfigSource::MaxDocumentBytes, true, true},
        {"http over the cap", RemoteConfigSource::MaxDocumentBytes + 1, true, false},
        {"file at the cap", RemoteConfigSource::MaxDocumentBytes, false, true},
        {"file over the cap", RemoteConfigSource::MaxDocumentBytes + 1, false, false},
    };
    for (const Case& c : cases) {
        // Declared before the server, whose handler refers to it.
        const std::string document = PaddedDocument(c.bytes);
        LocalServer server([&](const httplib::Request&, httplib::Response& res) {
            res.set_content(document, "application/json");
        });
        // Binary mode keeps the byte count exact, and opening the file again replaces the previous
        // case's document.
        std::ofstream(dir / "tuning.json", std::ios::binary) << document;
        const std::string location = c.overHttp ? server.Url() : (dir / "tuning.json").string();
        Engine::ScopedLogCapture log;
        RemoteConfigSource source({location, {}, 2.f});
        RemoteConfigsManager manager(source, 0.5f);
        manager.Initialize();
        source.Start();
        PollUntilFinished(source, manager);
        EXPECT_EQ(manager.IsRemoteConfigsReady().Value(), c.accepted) << c.name;
        EXPECT_FLOAT_EQ(manager.RageMultiplier(), c.accepted ? 3.f : 1.f) << c.name;
        // Comparing with the negated flag checks both directions: the warning must appear for a
        // refused document and must not appear for an accepted one.
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning,
                               "Remote configuration: " + location +
                                   ": the document is larger than 1 MiB; keeping the values in use"),
                  !c.accepted)
            << c.name;
    }
}

TEST(RemoteConfigSource, RefusedAddressesAreNamedInTheWarning) {
    struct Case {
        const char* location;
        const char* reason;
    };
    // One fault per address, in the port, the scheme and the host. No server is started, because
    // the refusal concerns the address itself.
    const Case cases[] = {
        {"http://127.0.0.1:99999/config", "port '99999' is not a number from 1 to 65535"},
        {"ftp://127.0.0.1/config", "scheme 'ftp' is not accepted"},
        {"http:///config", "the address has no host"},
    };
    for (const Case& c : cases) {
        Engine::ScopedLogCapture log;
        RemoteConfigSource source({c.location, {}, 1.f});
        RemoteConfigsManager manager(source, 0.5f);
        manager.Initialize();
        source.Start();
        PollUntilFinished(source, manager);
        EXPECT_FALSE(manager.IsRemoteConfigsReady().Value()) << c.location;
        // The warning has to carry the address as given as well as the reason, so that a mistyped
        // setting can be found from the log.
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                                 std::string("Remote configuration: ") + c.location + ": " + c.reason))
            << c.location;
    }
}

TEST(RemoteConfigSource, ATricklingServerHoldsNeitherTheFetchNorTheQuit) {
    struct Case {
        const char* name;
        float totalSeconds;
        bool quitDuringFetch;
    };
    // The 5 second limit passed to both sources can't end this fetch, as a byte comes every 50 ms.
    // The first case is cut by its total of 0.5 seconds, after roughly ten bytes. The second
    // allows 600 seconds, so only destroying the source can end it in reasonable time.
    const Case cases[] = {
        {"CutAtTheTotalDeadline", 0.5f, false},
        {"AbandonedAtQuit", 600.f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> release{false};
        // A byte of whitespace every 50 ms: every read is quick, the document never complete.
        LocalServer server([&](const httplib::Request&, httplib::Response& res) {
            // The library calls this again and again for more data. It keeps returning true, and
            // so keeps the answer open, until the flag is set.
            res.set_chunked_content_provider("application/json", [&](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                sink.write(" ", 1);
                return !release.load();
            });
        });
        {
            Engine::ScopedLogCapture log;
            RemoteConfigSource source({server.Url(), {}, 5.f, c.totalSeconds});
            RemoteConfigsManager manager(source, 0.5f);
            manager.Initialize();
            source.Start();
            if (c.quitDuringFetch) {
                // Long enough for about six bytes, so the source is destroyed in the middle of an
                // answer and not before the request.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                EXPECT_FALSE(source.IsFetchFinished());
            } else {
                PollUntilFinished(source, manager);
                EXPECT_TRUE(source.IsFetchFinished());
                EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Remote configuration: " + server.Url() +
                                                                        ": no complete answer within 0.5 s"));
            }
            EXPECT_FALSE(manager.IsRemoteConfigsReady().Value());
            EXPECT_FLOAT_EQ(manager.RageMultiplier(), 1.f);
            manager.Dispose();
            // Leaving the scope destroys the source: a fetch in flight is abandoned.
        }
        // Set only after the source is gone, so the source has to let go while the server is still
        // sending. The server's own shutdown then needs it to end the handler.
        release = true;
    }
}

} // namespace
} // namespace Game::Remote
