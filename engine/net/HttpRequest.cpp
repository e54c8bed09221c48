// The HTTP library is included here and nowhere else in the engine or the game, so its
// compile flags stay private to this file and a change of library touches one place.
#include "engine/net/HttpRequest.h"

#include "engine/core/Format.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace Engine {

namespace {
std::chrono::microseconds ToDuration(double seconds) {
    return std::chrono::microseconds(int64_t(seconds * 1e6));
}

// How often the watcher looks at a cancel flag: a flag cannot wake it, and a quit should not
// wait noticeably.
constexpr auto CancelLookInterval = std::chrono::milliseconds(50);

// Shuts the client's connection from its own thread when the request's total time is over or
// the cancel flag goes up, so a request blocked in a read returns at once.
class Watcher {
public:
    Watcher(httplib::Client& client, double totalSeconds, const std::atomic<bool>* cancel)
        : _client(client), _cancel(cancel),
          _deadline(totalSeconds > 0 ? std::chrono::steady_clock::now() + ToDuration(totalSeconds)
                                     : std::chrono::steady_clock::time_point::max()) {
        if (totalSeconds > 0 || cancel) {
            _thread = std::thread([this] { Watch(); });
        }
    }
    ~Watcher() { Finish(); }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // The request has returned: the watcher leaves without touching the client.
    void Finish() {
        {
            std::lock_guard lock(_mutex);
            _done = true;
        }
        _changed.notify_all();
        if (_thread.joinable()) {
            _thread.join();
        }
    }
    bool TimedOut() const { return _timedOut; }

private:
    void Watch() {
        std::unique_lock lock(_mutex);
        while (!_done) {
            if (_cancel && _cancel->load()) {
                break;
            }
            const auto now = std::chrono::steady_clock::now();
            if (now >= _deadline) {
                _timedOut = true;
                break;
            }
            const auto wake = _cancel ? std::min(_deadline, now + CancelLookInterval) : _deadline;
            _changed.wait_until(lock, wake);
        }
        if (_done) {
            return;
        }
        lock.unlock();
        _client.stop();
    }

    httplib::Client& _client;
    const std::atomic<bool>* _cancel;
    std::chrono::steady_clock::time_point _deadline;
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _done = false;
    bool _timedOut = false; // written by the watcher before it stops the client, read after Finish
    std::thread _thread;
};

} // namespace

HttpResponse SendHttpRequest(const HttpRequest& request, const std::atomic<bool>* cancel) {
    HttpResponse response;
    httplib::Client client(request.endpoint.Origin());
    if (!client.is_valid()) {
        response.failure = HttpResponse::Failure::NoAnswer;
        response.error = "not a usable address";
        return response;
    }
    client.set_connection_timeout(
        ToDuration(std::min(request.connectTimeoutSeconds, HttpRequest::MaxConnectSeconds)));
    client.set_read_timeout(ToDuration(request.readTimeoutSeconds));
    client.set_write_timeout(ToDuration(request.readTimeoutSeconds));
    client.set_follow_location(request.followRedirects);
    client.enable_server_certificate_verification(true);

    const auto cancelled = [cancel] { return cancel && cancel->load(); };
    bool tooLarge = false;
    httplib::Request out;
    out.method = request.method == HttpRequest::Method::Post ? "POST" : "GET";
    out.path = request.endpoint.path;
    if (request.method == HttpRequest::Method::Post) {
        out.body = request.body;
        out.set_header("Content-Type", request.contentType);
    }
    out.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
        if (cancelled()) {
            return false;
        }
        if (request.maxAnswerBytes > 0 && response.body.size() + length > request.maxAnswerBytes) {
            tooLarge = true;
            return false;
        }
        response.body.append(data, length);
        return true;
    };
    out.progress = [&](uint64_t, uint64_t) { return !cancelled(); };

    Watcher watcher(client, request.totalTimeoutSeconds, cancel);
    auto result = client.send(out);
    watcher.Finish();
    if (tooLarge) {
        response.failure = HttpResponse::Failure::TooLarge;
        response.body.clear();
        return response;
    }
    if (cancelled()) {
        response.failure = HttpResponse::Failure::Cancelled;
        response.body.clear();
        return response;
    }
    if (!result && watcher.TimedOut()) {
        response.failure = HttpResponse::Failure::TimedOut;
        response.error = Format("no complete answer within {0} s", request.totalTimeoutSeconds);
        response.body.clear();
        return response;
    }
    if (!result) {
        response.failure = HttpResponse::Failure::NoAnswer;
        response.error = httplib::to_string(result.error());
        response.body.clear();
        return response;
    }
    response.status = result->status;
    return response;
}

} // namespace Engine
