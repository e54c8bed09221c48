// The remote tuning document: fetched over HTTP (or read from a local file) on a background
// thread with a timeout, handed to the main thread in Poll, and cached in the data folder so
// the next start has the last good values while its own fetch runs.
#pragma once

#include "engine/net/DocumentFetcher.h"
#include "game/remote/IRemoteConfigSource.h"

#include <filesystem>
#include <string>

namespace Game::Remote {

struct RemoteConfigSettings {
    std::string Location;            // http(s) URL or local file; empty: cache and defaults only
    std::filesystem::path CacheFile; // empty: no cache
    float TimeoutSeconds = 5.f;      // each read (connecting: at most a second)
    float TotalSeconds = 10.f;       // the whole fetch, however slowly the server answers
};

class RemoteConfigSource final : public IRemoteConfigSource {
public:
    explicit RemoteConfigSource(RemoteConfigSettings settings);
    // Cancels a running fetch and waits for it: about a second at most.
    ~RemoteConfigSource() override = default;
    RemoteConfigSource(const RemoteConfigSource&) = delete;
    RemoteConfigSource& operator=(const RemoteConfigSource&) = delete;

    // Loads the cache and starts the fetch. Call once.
    void Start();

    bool IsReady() const override { return _ready; }
    const Engine::Signal<>& OnUpdated() const override { return _onUpdated; }
    const Engine::Json* GetValue(std::string_view key) const override;
    void Poll() override;

    // Whether the background fetch has handed over its outcome (for tests and tools).
    bool IsFetchFinished() const { return _fetcher.IsFinished(); }

    static constexpr size_t MaxDocumentBytes = 1 << 20;

private:
    bool Accept(const std::string& text, const std::string& origin, bool writeCache);

    RemoteConfigSettings _settings;
    Engine::DocumentFetcher _fetcher;
    Engine::Json _document = Engine::Json::object();
    Engine::Signal<> _onUpdated;
    bool _ready = false;
    bool _announcePending = false;
};

} // namespace Game::Remote
