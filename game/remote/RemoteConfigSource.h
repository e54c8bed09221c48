// The remote tuning document: fetched over HTTP (or read from a local file) on a background
// thread with a timeout, handed to the main thread in Poll, and cached in the data folder so
// the next start has the last good values while its own fetch runs.
#pragma once

#include "game/remote/IRemoteConfigSource.h"

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace Game::Ads {

struct RemoteConfigSettings {
    std::string Location;            // http(s) URL or local file; empty: cache and defaults only
    std::filesystem::path CacheFile; // empty: no cache
    float TimeoutSeconds = 5.f;      // connection and each read
};

class RemoteConfigSource final : public IRemoteConfigSource {
public:
    explicit RemoteConfigSource(RemoteConfigSettings settings);
    // Waits for a running fetch; the timeout bounds the wait.
    ~RemoteConfigSource() override;
    RemoteConfigSource(const RemoteConfigSource&) = delete;
    RemoteConfigSource& operator=(const RemoteConfigSource&) = delete;

    // Loads the cache and starts the fetch. Call once.
    void Start();

    bool IsReady() const override { return _ready; }
    const Engine::Signal<>& OnUpdated() const override { return _onUpdated; }
    const Engine::Json* GetValue(std::string_view key) const override;
    void Poll() override;

    // Whether the background fetch has handed over its outcome (for tests and tools).
    bool IsFetchFinished() const { return _fetchFinished; }

    static constexpr size_t MaxDocumentBytes = 1 << 20;

private:
    struct Shared;

    bool Accept(const std::string& text, const std::string& origin, bool writeCache);

    RemoteConfigSettings _settings;
    std::shared_ptr<Shared> _shared;
    std::thread _worker;
    Engine::Json _document = Engine::Json::object();
    Engine::Signal<> _onUpdated;
    bool _ready = false;
    bool _announcePending = false;
    bool _fetchFinished = false;
};

} // namespace Game::Ads
