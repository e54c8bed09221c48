// One HTTP exchange, blocking, for background threads: the engine's only door to the HTTP
// library. Time limits, a cap on the answer's size and a cancel flag keep a bad server from
// holding a thread (and a quit that waits for it) for long. Read timeouts bound one wait each,
// so a server trickling a byte now and then would hold a request for ever: the total deadline
// and the cancel flag shut the connection from a watching thread, whatever the server does.
#pragma once

#include "engine/net/HttpEndpoint.h"

#include <atomic>
#include <cstddef>
#include <string>

namespace Engine {

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    HttpEndpoint endpoint;
    std::string body;        // Post
    std::string contentType; // Post
    // Connecting is the one step a shut connection cannot cut short, so a cancel (a quit) may
    // wait for it: it is never allowed longer than this.
    static constexpr double MaxConnectSeconds = 1.0;

    double connectTimeoutSeconds = MaxConnectSeconds; // capped at MaxConnectSeconds
    double readTimeoutSeconds = 5.0;                  // each read and each write
    double totalTimeoutSeconds = 10.0;                // the whole exchange; 0: no limit
    size_t maxAnswerBytes = 0;                        // 0: no cap
    bool followRedirects = false;
};

struct HttpResponse {
    enum class Failure {
        None,      // an answer came (whatever its status)
        NoAnswer,  // connection, TLS, timeout or protocol failure: see error
        TooLarge,  // the answer grew past maxAnswerBytes
        Cancelled, // the cancel flag was raised
        TimedOut,  // no complete answer within totalTimeoutSeconds: see error
    };
    Failure failure = Failure::None;
    int status = 0; // HTTP status, 0 when no answer came
    std::string body;
    std::string error; // the library's words for NoAnswer

    bool Answered() const { return failure == Failure::None; }
    bool IsSuccess() const { return Answered() && status >= 200 && status <= 299; }
};

// Runs the request to its end, or to its total deadline. `cancel`, when given, may be raised from
// any thread: the request then ends within about 50 ms (once connected; connecting takes at most
// MaxConnectSeconds), whether or not the server sends anything.
HttpResponse SendHttpRequest(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);

} // namespace Engine
