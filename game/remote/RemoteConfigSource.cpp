// Fetching, handing over and caching the remote tuning document.
#include "game/remote/RemoteConfigSource.h"

#include "engine/core/Log.h"

#include <httplib.h>

#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

namespace Game::Ads {

struct RemoteConfigSource::Shared {
    std::mutex mutex;
    bool done = false;
    std::optional<std::string> body; // set on success
    std::string error;               // set on failure
};

namespace {

struct ParsedUrl {
    std::string schemeHostPort; // "http://host:port"
    std::string path;           // "/path?query"
};

bool IsUrl(const std::string& location) {
    return location.rfind("http://", 0) == 0 || location.rfind("https://", 0) == 0;
}

ParsedUrl SplitUrl(const std::string& url) {
    const size_t hostStart = url.find("://") + 3;
    const size_t pathStart = url.find('/', hostStart);
    if (pathStart == std::string::npos) {
        return {url, "/"};
    }
    return {url.substr(0, pathStart), url.substr(pathStart)};
}

// Runs on the worker thread: touches nothing but its arguments.
void Fetch(const RemoteConfigSettings& settings, std::optional<std::string>& body, std::string& error) {
    if (!IsUrl(settings.Location)) {
        std::ifstream in(settings.Location, std::ios::binary);
        if (!in) {
            error = "cannot be read";
            return;
        }
        std::ostringstream text;
        text << in.rdbuf();
        body = text.str();
        return;
    }
    const ParsedUrl url = SplitUrl(settings.Location);
    httplib::Client client(url.schemeHostPort);
    if (!client.is_valid()) {
        error = "not a usable address";
        return;
    }
    const auto seconds = time_t(settings.TimeoutSeconds);
    const auto micros = time_t((settings.TimeoutSeconds - float(seconds)) * 1e6f);
    client.set_connection_timeout(seconds, micros);
    client.set_read_timeout(seconds, micros);
    client.set_write_timeout(seconds, micros);
    client.set_follow_location(true);
    std::string received;
    bool tooLarge = false;
    auto result = client.Get(url.path, [&](const char* data, size_t length) {
        if (received.size() + length > RemoteConfigSource::MaxDocumentBytes) {
            tooLarge = true;
            return false;
        }
        received.append(data, length);
        return true;
    });
    if (tooLarge) {
        error = "the document is larger than 1 MiB";
        return;
    }
    if (!result) {
        error = httplib::to_string(result.error());
        return;
    }
    if (result->status != 200) {
        error = "HTTP status " + std::to_string(result->status);
        return;
    }
    body = std::move(received);
}

} // namespace

RemoteConfigSource::RemoteConfigSource(RemoteConfigSettings settings)
    : _settings(std::move(settings)), _shared(std::make_shared<Shared>()) {}

RemoteConfigSource::~RemoteConfigSource() {
    if (_worker.joinable()) {
        _worker.join();
    }
}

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
        _fetchFinished = true;
        return;
    }
    _worker = std::thread([settings = _settings, shared = _shared] {
        std::optional<std::string> body;
        std::string error;
        Fetch(settings, body, error);
        std::lock_guard lock(shared->mutex);
        shared->body = std::move(body);
        shared->error = std::move(error);
        shared->done = true;
    });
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
    if (!_fetchFinished) {
        std::optional<std::string> body;
        std::string error;
        bool done = false;
        {
            std::lock_guard lock(_shared->mutex);
            if (_shared->done) {
                done = true;
                body = std::move(_shared->body);
                error = std::move(_shared->error);
            }
        }
        if (done) {
            _fetchFinished = true;
            if (_worker.joinable()) {
                _worker.join();
            }
            if (body) {
                Accept(*body, _settings.Location, /*writeCache=*/true);
            } else {
                Engine::Log::Warning("Remote configuration: {0}: {1}; keeping the values in use",
                                     _settings.Location, error);
            }
        }
    }
    // Announced here, never from Start or the worker, so subscribers always run on the main
    // thread inside a frame.
    if (_announcePending) {
        _announcePending = false;
        _onUpdated.Fire();
    }
}

} // namespace Game::Ads
