// The remote document against a local HTTP server: arrival on the main thread, bad documents,
// a slow server, the cache of the last good document, local files.
#include "game/remote/RemoteConfigSource.h"
#include "game/remote/RemoteConfigsManager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace Game::Ads {
namespace {

namespace fs = std::filesystem;

class LocalServer {
public:
    explicit LocalServer(std::function<void(const httplib::Request&, httplib::Response&)> handler) {
        _server.Get("/config", std::move(handler));
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LocalServer() {
        _server.stop();
        _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/config"; }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

fs::path TempDir(const char* name) {
    fs::path dir = fs::temp_directory_path() /
                   (std::string("hatchling-remote-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Polls like the frame loop until the fetch is handed over (bounded, so a fault fails, not hangs).
int PollUntilFinished(RemoteConfigSource& source, RemoteConfigsManager& manager) {
    int frames = 0;
    for (; frames < 2000 && !source.IsFetchFinished(); ++frames) {
        manager.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    manager.Tick();
    return frames;
}

TEST(RemoteConfigSource, ValuesArriveAndReadinessFlipsOnTheMainThread) {
    LocalServer server([](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"joystickSens": "600", "mainCamType": "1"})", "application/json");
    });
    const fs::path dir = TempDir("arrive");
    RemoteConfigSource source({server.Url(), dir / "remote-config.json", 2.f});
    RemoteConfigsManager manager(source, 0.5f);
    manager.Initialize();
    std::thread::id notifiedOn;
    auto sub = manager.IsRemoteConfigsReady().SubscribeToChanges(
        [&](bool) { notifiedOn = std::this_thread::get_id(); });
    source.Start();
    EXPECT_FALSE(manager.IsRemoteConfigsReady().Value());
    PollUntilFinished(source, manager);
    EXPECT_TRUE(manager.IsRemoteConfigsReady().Value());
    EXPECT_EQ(notifiedOn, std::this_thread::get_id());
    EXPECT_FLOAT_EQ(manager.JoystickSensitivity(), 600.f);
    EXPECT_TRUE(manager.RemoteMainCameraActive());
    EXPECT_TRUE(fs::exists(dir / "remote-config.json"));
}

TEST(RemoteConfigSource, BadDocumentsKeepDefaultsAndAreNotCached) {
    for (auto [status, body] : std::vector<std::pair<int, const char*>>{
             {200, "{not json"}, {200, "[1, 2]"}, {500, R"({"joystickSens": 1})"}}) {
        LocalServer server([status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        });
        const fs::path dir = TempDir("bad");
        RemoteConfigSource source({server.Url(), dir / "remote-config.json", 2.f});
        RemoteConfigsManager manager(source, 0.5f);
        manager.Initialize();
        source.Start();
        PollUntilFinished(source, manager);
        EXPECT_FALSE(manager.IsRemoteConfigsReady().Value()) << body;
        EXPECT_FLOAT_EQ(manager.JoystickSensitivity(), 850.f) << body;
        EXPECT_FALSE(fs::exists(dir / "remote-config.json")) << body;
    }
}

TEST(RemoteConfigSource, SlowServerDoesNotStallFrames) {
    std::atomic<bool> release{false};
    LocalServer server([&](const httplib::Request&, httplib::Response& res) {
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
    EXPECT_FALSE(source.IsFetchFinished());
    EXPECT_FALSE(manager.IsRemoteConfigsReady().Value());
    release = true;
    PollUntilFinished(source, manager);
    EXPECT_FLOAT_EQ(manager.RageMultiplier(), 3.f);
}

TEST(RemoteConfigSource, TimeoutKeepsDefaults) {
    std::atomic<bool> release{false};
    LocalServer server([&](const httplib::Request&, httplib::Response& res) {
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
    release = true;
    EXPECT_FALSE(manager.IsRemoteConfigsReady().Value());
    EXPECT_FLOAT_EQ(manager.RageMultiplier(), 1.f);
}

TEST(RemoteConfigSource, CachedDocumentIsUsedAtTheNextStart) {
    const fs::path dir = TempDir("cache");
    {
        LocalServer server([](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"fstAdsLvl": "5"})", "application/json");
        });
        RemoteConfigSource source({server.Url(), dir / "remote-config.json", 2.f});
        RemoteConfigsManager manager(source, 0.5f);
        manager.Initialize();
        source.Start();
        PollUntilFinished(source, manager);
        ASSERT_EQ(manager.FirstAdsLevel(), 5);
    }
    // Next start: the service is gone, the cached values are used at once.
    RemoteConfigSource source({"http://127.0.0.1:1/config", dir / "remote-config.json", 0.5f});
    RemoteConfigsManager manager(source, 0.5f);
    source.Start();
    manager.Initialize();
    EXPECT_TRUE(manager.IsRemoteConfigsReady().Value());
    EXPECT_EQ(manager.FirstAdsLevel(), 5);
    PollUntilFinished(source, manager);
    EXPECT_EQ(manager.FirstAdsLevel(), 5);
}

TEST(RemoteConfigSource, LocalFileIsRead) {
    const fs::path dir = TempDir("file");
    std::ofstream(dir / "tuning.json") << R"({"heroSpeedMpl": "1.25"})";
    RemoteConfigSource source({(dir / "tuning.json").string(), {}, 1.f});
    RemoteConfigsManager manager(source, 0.5f);
    manager.Initialize();
    source.Start();
    PollUntilFinished(source, manager);
    EXPECT_FLOAT_EQ(manager.HeroSpeedMultiplier(), 1.25f);

    RemoteConfigSource missing({(dir / "absent.json").string(), {}, 1.f});
    RemoteConfigsManager defaults(missing, 0.5f);
    defaults.Initialize();
    missing.Start();
    PollUntilFinished(missing, defaults);
    EXPECT_FALSE(defaults.IsRemoteConfigsReady().Value());
}

} // namespace
} // namespace Game::Ads
