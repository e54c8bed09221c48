// An HTTP endpoint given by a person (command line, settings file): parsed and checked once, so
// an upload thread never meets a malformed address. Only http:// and https:// are accepted.
#pragma once

#include <optional>
#include <string>

namespace Engine {

struct HttpEndpoint {
    std::string scheme; // "http" or "https"
    std::string host;
    int port = 0;
    std::string path; // starts with '/'

    // "scheme://host:port", what the HTTP client is built from.
    std::string Origin() const;
    // Scheme, host, port and path, without anything a user may have put in the user-info part.
    std::string ToString() const;
};

// Parses "http://host[:port][/path]" or "https://...". On failure returns nothing and sets error
// to a message that says what is wrong with the address (the caller adds the setting's name).
std::optional<HttpEndpoint> ParseHttpEndpoint(const std::string& text, std::string& error);

} // namespace Engine
