// The fetch thread touches only its own copy of the request, the cancel flag and the result
// queue, so the fetcher can be polled and destroyed on the main thread without other locks.
#include "engine/net/DocumentFetcher.h"

#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/net/HttpEndpoint.h"
#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {

// "1 MiB" rather than "1048576 bytes" where the cap is a round size.
std::string DescribeSize(size_t bytes) {
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0) {
        return Format("{0} MiB", bytes >> 20);
    }
    if (bytes >= 1024 && bytes % 1024 == 0) {
        return Format("{0} KiB", bytes >> 10);
    }
    return Format("{0} bytes", bytes);
}

std::string TooLargeMessage(size_t maxBytes) {
    return "the document is larger than " + DescribeSize(maxBytes);
}

// A location is an address when it starts with a scheme ("letters://"); anything else is a
// path, so a file named like "configs/tuning.json" never meets the address rules.
bool IsAddress(const std::string& location) {
    const size_t schemeEnd = location.find("://");
    return schemeEnd != std::string::npos && schemeEnd > 0 &&
           std::all_of(location.begin(), location.begin() + std::ptrdiff_t(schemeEnd),
                       [](unsigned char c) { return std::isalpha(c) != 0; });
}

// A file is read whole under the cap, and only when it is a regular file: a FIFO with no writer
// would hold the fetch thread (and the quit that joins it) for ever, a device would never end.
DocumentResult ReadFile(const std::string& path, size_t maxBytes) {
    DocumentResult result;
    std::string text;
    std::string error;
    bool tooLarge = false;
    const size_t cap = maxBytes > 0 ? maxBytes : DefaultMaxFileBytes;
    if (!ReadRegularFile(path, text, error, cap, &tooLarge)) {
        // The same words as for a download; the error starts with the path, which whoever
        // reports the outcome names already.
        const std::string prefix = path + ": ";
        result.error = tooLarge                      ? TooLargeMessage(cap)
                       : error.rfind(prefix, 0) == 0 ? error.substr(prefix.size())
                                                     : error;
        return result;
    }
    result.body = std::move(text);
    return result;
}

DocumentResult Download(const HttpEndpoint& endpoint, const DocumentRequest& request,
                        const std::atomic<bool>& cancel) {
    HttpRequest http;
    http.endpoint = endpoint;
    http.connectTimeoutSeconds = request.timeoutSeconds;
    http.readTimeoutSeconds = request.timeoutSeconds;
    http.totalTimeoutSeconds = request.totalTimeoutSeconds;
    http.maxAnswerBytes = request.maxBytes;
    http.followRedirects = true;
    HttpResponse response = SendHttpRequest(http, &cancel);
    DocumentResult result;
    switch (response.failure) {
    case HttpResponse::Failure::TooLarge:
        result.error = TooLargeMessage(request.maxBytes);
        return result;
    case HttpResponse::Failure::Cancelled:
        result.error = "cancelled";
        return result;
    case HttpResponse::Failure::NoAnswer:
    case HttpResponse::Failure::TimedOut:
        result.error = response.error;
        return result;
    case HttpResponse::Failure::None:
        break;
    }
    // Only a plain 200 carries the document: a 204 or 206 is not the whole of it.
    if (response.status != 200) {
        result.error = "HTTP status " + std::to_string(response.status);
        return result;
    }
    result.body = std::move(response.body);
    return result;
}

} // namespace

DocumentFetcher::~DocumentFetcher() {
    _cancel = true;
    if (_thread.joinable()) {
        _thread.join();
    }
}

void DocumentFetcher::Start(DocumentRequest request) {
    // A new Start replaces a fetch still unpolled: its outcome is dropped, never handed over.
    if (_thread.joinable()) {
        _cancel = true;
        _thread.join();
        _cancel = false;
    }
    _results.Drain([](DocumentResult&) {});
    _finished = false;
    if (!IsAddress(request.location)) {
        _thread = std::thread([this, request = std::move(request)] {
            _results.Post(ReadFile(request.location, request.maxBytes));
        });
        return;
    }
    std::string error;
    std::optional<HttpEndpoint> endpoint = ParseHttpEndpoint(request.location, error);
    if (!endpoint) {
        _results.Post({std::nullopt, error});
        return;
    }
    _thread = std::thread([this, endpoint = *endpoint, request = std::move(request)] {
        _results.Post(Download(endpoint, request, _cancel));
    });
}

bool DocumentFetcher::Poll(const std::function<void(DocumentResult&)>& handler) {
    if (_finished) {
        return false;
    }
    const size_t handed = _results.Drain([&](DocumentResult& result) {
        _finished = true;
        if (_thread.joinable()) {
            _thread.join();
        }
        handler(result);
    });
    return handed > 0;
}

} // namespace Engine
