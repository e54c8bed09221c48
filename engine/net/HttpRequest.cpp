// The HTTP library is included here and nowhere else in the engine or the game, so its
// compile flags stay private to this file and a change of library touches one place.
#include "engine/net/HttpRequest.h"

#include <httplib.h>

#include <chrono>
#include <cstdint>

namespace Engine {

namespace {
std::chrono::microseconds ToDuration(double seconds) {
    return std::chrono::microseconds(int64_t(seconds * 1e6));
}
} // namespace

HttpResponse SendHttpRequest(const HttpRequest& request, const std::atomic<bool>* cancel) {
    HttpResponse response;
    httplib::Client client(request.endpoint.Origin());
    if (!client.is_valid()) {
        response.failure = HttpResponse::Failure::NoAnswer;
        response.error = "not a usable address";
        return response;
    }
    client.set_connection_timeout(ToDuration(request.connectTimeoutSeconds));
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

    auto result = client.send(out);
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
