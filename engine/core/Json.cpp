// The depth-limited JSON parse and JSON file reading and writing.
#include "engine/core/Json.h"

#include "engine/core/JsonParse.h"

namespace Engine {

// Turns JSON text into a Json tree and moves such trees to and from files, reporting failure
// through the error string and an empty or false result. Loading reads the whole file first, then
// parses it with the default depth limit and the path as label.
std::optional<Json> ParseJson(std::string_view text, const std::string& label, std::string& error,
                              int maxDepth) {
    Json root;
    nlohmann::detail::json_sax_dom_parser<Json> dom(root, /*allow_exceptions=*/false);
    if (!Detail::ParseDepthLimited(text, label, error, maxDepth, dom)) {
        return std::nullopt;
    }
    return root;
}

std::optional<Json> LoadJsonFile(const std::filesystem::path& file, std::string& error, size_t maxBytes) {
    std::string bytes;
    if (!ReadRegularFile(file, bytes, error, maxBytes)) {
        return std::nullopt;
    }
    return ParseJson(bytes, file.string(), error);
}

bool SaveJsonFile(const std::filesystem::path& file, const Json& json, std::string& error, int indent) {
    std::string text;
    // dump throws on a string that is not valid UTF-8. The text is complete before any writing
    // starts, so this failure leaves an existing file untouched.
    try {
        text = json.dump(indent);
    } catch (const nlohmann::json::exception& e) {
        error = file.string() + ": cannot serialize: " + e.what();
        return false;
    }
    text += '\n';
    return WriteFileAtomically(file, text, error);
}

std::string EscapeJsonPointerSegment(std::string_view segment) {
    std::string out;
    out.reserve(segment.size());
    // One pass over the input keeps the "~" of an added escape from being escaped again: "a/b~c"
    // becomes "a~1b~0c".
    for (char c : segment) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace Engine
