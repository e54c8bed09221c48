// Endpoint parsing. User-info ("user:password@") is refused rather than dropped: a secret in an
// address would end up in logs and reports.
#include "engine/net/HttpEndpoint.h"

#include "engine/core/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Engine {

// Splits an address by hand into scheme, host, port and path, and writes those pieces back out as
// text. Parsing runs left to right and stops at the first problem, setting error and returning
// nothing, so an endpoint that comes back has passed all the checks. The brackets of an IPv6 host
// are taken off here and put back when the origin is written.
std::string HttpEndpoint::Origin() const {
    // An IPv6 host keeps its brackets, or its colons would read as the port's.
    if (host.find(':') != std::string::npos) {
        return Format("{0}://[{1}]:{2}", scheme, host, port);
    }
    return Format("{0}://{1}:{2}", scheme, host, port);
}

std::string HttpEndpoint::ToString() const {
    return Origin() + path;
}

std::optional<HttpEndpoint> ParseHttpEndpoint(const std::string& text, std::string& error) {
    HttpEndpoint endpoint;
    const auto schemeEnd = text.find("://");
    if (schemeEnd == std::string::npos) {
        error = Format("'{0}' is not an address of the form http://host[:port]/path", text);
        return std::nullopt;
    }
    std::string scheme = text.substr(0, schemeEnd);
    // The lambda takes unsigned char because tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") {
        error = Format("scheme '{0}' is not accepted; use http:// or https://", scheme);
        return std::nullopt;
    }
    endpoint.scheme = scheme;
    const std::string rest = text.substr(schemeEnd + 3);
    const auto pathStart = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, pathStart);
    endpoint.path = pathStart == std::string::npos ? "/" : rest.substr(pathStart);
    if (endpoint.path[0] != '/') {
        endpoint.path = "/" + endpoint.path;
    }
    if (endpoint.path.find('#') != std::string::npos) {
        error = "an address must not carry a fragment ('#')";
        return std::nullopt;
    }
    // Looks at the authority alone, so an '@' in the path or query is accepted.
    if (authority.find('@') != std::string::npos) {
        error = "user names and passwords in the address are not accepted";
        return std::nullopt;
    }
    // The path goes into the request line, where a space or line break would end it early.
    for (char c : endpoint.path) {
        if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') {
            error = "the path contains spaces or control characters";
            return std::nullopt;
        }
    }
    endpoint.port = scheme == "https" ? 443 : 80;
    std::string host = authority;
    // For "[::1]:8080" the host becomes "::1" and authority keeps ":8080"; the colons inside the
    // brackets are never taken for the port's.
    if (!authority.empty() && authority[0] == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) {
            error = "unclosed '[' in the host";
            return std::nullopt;
        }
        host = authority.substr(1, close - 1);
        authority = authority.substr(close + 1);
        if (!authority.empty() && authority[0] != ':') {
            error = "unexpected text after the host";
            return std::nullopt;
        }
    } else {
        // Without a colon, rfind gives npos and the host is the whole authority.
        const auto colon = authority.rfind(':');
        host = authority.substr(0, colon);
        authority = colon == std::string::npos ? "" : authority.substr(colon);
    }
    if (!authority.empty()) { // ":port"
        const std::string portText = authority.substr(1);
        int port = 0;
        auto [ptr, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        // Parsing must consume the whole text, so "80a" is refused, as are an empty port and a
        // number too large for int.
        if (portText.empty() || ec != std::errc() || ptr != portText.data() + portText.size() || port < 1 ||
            port > 65535) {
            error = Format("port '{0}' is not a number from 1 to 65535", portText);
            return std::nullopt;
        }
        endpoint.port = port;
    }
    if (host.empty()) {
        error = "the address has no host";
        return std::nullopt;
    }
    // A colon can be part of the host because a bracketed IPv6 address arrives here without its
    // brackets.
    for (char c : host) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '.' && c != '-' && c != ':' && c != '_') {
            error = Format("host '{0}' contains a character that is not allowed", host);
            return std::nullopt;
        }
    }
    endpoint.host = host;
    return endpoint;
}

} // namespace Engine
