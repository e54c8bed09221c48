// Fetching, handing over and caching the remote tuning document.
#include "game/remote/RemoteConfigSource.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Game::Remote {

// Keeps the latest valid tuning document, first from the cache file and then from a background
// fetch. Start reads the cache and launches the fetch; Poll, called each frame, takes in the
// fetched body and tells subscribers. Both sources pass through Accept, which replaces the
// document only after it has parsed as a JSON object.
RemoteConfigSource::RemoteConfigSource(RemoteConfigSettings settings) : _settings(std::move(settings)) {}

void RemoteConfigSource::Start() {
    std::string cached;
    std::string cacheError;
    // An unset path or a missing file leaves the text empty and passes without a warning; only a
    // failed read is reported.
    if (!_settings.CacheFile.empty() && std::filesystem::exists(_settings.CacheFile) &&
        !Engine::ReadRegularFile(_settings.CacheFile, cached, cacheError, MaxDocumentBytes)) {
        Engine::Log::Warning("Remote configuration: cache not used: {0}", cacheError);
    } else if (!cached.empty()) {
        if (Accept(cached, _settings.CacheFile.string(), /*writeCache=*/false)) {
            Engine::Log::Info("Remote configuration: using the cached values of {0} until the fetch ends",
                              _settings.CacheFile.string());
        }
    }
    // Without a location the cached document still counts, and the next Poll announces it.
    if (_settings.Location.empty()) {
        return;
    }
    _fetcher.Start({_settings.Location, double(_settings.TimeoutSeconds), MaxDocumentBytes,
                    double(_settings.TotalSeconds)});
}

const Engine::Json* RemoteConfigSource::GetValue(std::string_view key) const {
    auto it = _document.find(std::string(key));
    // The pointer leads into the current document, which a later Accept replaces, so it should not
    // be kept across a Poll.
    return it == _document.end() ? nullptr : &*it;
}

bool RemoteConfigSource::Accept(const std::string& text, const std::string& origin, bool writeCache) {
    std::string error;
    std::optional<Engine::Json> parsed = Engine::ParseJson(text, origin, error);
    if (!parsed || !parsed->is_object()) {
        Engine::Log::Warning("Remote configuration: {0}; keeping the values in use",
                             parsed ? origin + ": /: not a JSON object of keys" : error);
        return false;
    }
    _document = std::move(*parsed);
    _ready = true;
    // A flag, not a count: if the cached and the fetched document are both accepted before the
    // announcement, subscribers are called once and see the fetched one.
    _announcePending = true;
    if (writeCache && !_settings.CacheFile.empty()) {
        std::string writeError;
        // A failed write costs only the cache; the document is already in use and the result stays
        // true.
        if (!Engine::SaveJsonFile(_settings.CacheFile, _document, writeError)) {
            Engine::Log::Warning("Remote configuration: cache not written: {0}", writeError);
        }
    }
    return true;
}

void RemoteConfigSource::Poll() {
    _fetcher.Poll([this](Engine::DocumentResult& result) {
        if (result.body) {
            Accept(*result.body, _settings.Location, /*writeCache=*/true);
        } else {
            Engine::Log::Warning("Remote configuration: {0}: {1}; keeping the values in use",
                                 _settings.Location, result.error);
        }
    });
    // Announced here, never from Start or the worker, so subscribers always run on the main
    // thread inside a frame.
    if (_announcePending) {
        // Cleared before firing, so a document accepted while subscribers run keeps its own
        // announcement for the next Poll.
        _announcePending = false;
        _onUpdated.Fire();
    }
}

} // namespace Game::Remote
