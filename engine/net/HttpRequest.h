// One HTTP exchange, blocking, for background threads: the engine's only door to the HTTP
// library. Time limits, a cap on the answer's size and a cancel flag keep a bad server from
// holding a thread (and a quit that waits for it) for long.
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
    double connectTimeoutSeconds = 5.0;
    double readTimeoutSeconds = 5.0; // each read and each write
    size_t maxAnswerBytes = 0;       // 0: no cap
    bool followRedirects = false;
};

struct HttpResponse {
    enum class Failure {
        None,      // an answer came (whatever its status)
        NoAnswer,  // connection, TLS, timeout or protocol failure: see error
        TooLarge,  // the answer grew past maxAnswerBytes
        Cancelled, // the cancel flag was raised
    };
    Failure failure = Failure::None;
    int status = 0; // HTTP status, 0 when no answer came
    std::string body;
    std::string error; // the library's words for NoAnswer

    bool Answered() const { return failure == Failure::None; }
    bool IsSuccess() const { return Answered() && status >= 200 && status <= 299; }
};

// Runs the request to its end. `cancel`, when given, is read while the answer arrives; raising
// it ends the request at the next piece of the answer (or at the read timeout).
HttpResponse SendHttpRequest(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);

} // namespace Engine
