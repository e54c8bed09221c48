// Fetching, handing over and caching the remote tuning document.
#include "game/remote/RemoteConfigSource.h"

#include "engine/core/Log.h"

#include <fstream>
#include <sstream>

namespace Game::Remote {

RemoteConfigSource::RemoteConfigSource(RemoteConfigSettings settings) : _settings(std::move(settings)) {}

void RemoteConfigSource::Start() {
    if (!_settings.CacheFile.empty() && std::filesystem::exists(_settings.CacheFile)) {
        std::ifstream in(_settings.CacheFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (Accept(text.str(), _settings.CacheFile.string(), /*writeCache=*/false)) {
            Engine::Log::Info("Remote configuration: using the cached values of {0} until the fetch ends",
                              _settings.CacheFile.string());
        }
    }
    if (_settings.Location.empty()) {
        return;
    }
    _fetcher.Start({_settings.Location, double(_settings.TimeoutSeconds), MaxDocumentBytes});
}

const Engine::Json* RemoteConfigSource::GetValue(std::string_view key) const {
    auto it = _document.find(std::string(key));
    return it == _document.end() ? nullptr : &*it;
}

bool RemoteConfigSource::Accept(const std::string& text, const std::string& origin, bool writeCache) {
    Engine::Json parsed = Engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Engine::Log::Warning(
            "Remote configuration: {0}: not a JSON object of keys; keeping the values in use", origin);
        return false;
    }
    _document = std::move(parsed);
    _ready = true;
    _announcePending = true;
    if (writeCache && !_settings.CacheFile.empty()) {
        std::string error;
        if (!Engine::SaveJsonFile(_settings.CacheFile, _document, error)) {
            Engine::Log::Warning("Remote configuration: cache not written: {0}", error);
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
        _announcePending = false;
        _onUpdated.Fire();
    }
}

} // namespace Game::Remote
