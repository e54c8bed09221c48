// The depth-limited JSON parse and JSON file reading and writing.
#include "engine/core/Json.h"

#include <vector>

namespace Engine {

namespace {

// A first pass over the text that builds nothing: it follows the nesting with a stack no
// deeper than the limit and stops at the first value that would go past it, remembering its
// pointer. Syntax errors are reported by the same pass.
class DepthCheck final : public nlohmann::json_sax<Json> {
public:
    explicit DepthCheck(int maxDepth) : _maxDepth(maxDepth) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& name) override {
        _frames.back().key = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) override {
        // A number too large for a double is well-formed text: name where it is.
        if (e.id == 406) {
            _pointer = PointerOf(true);
            _syntaxError = "number " + token + " is beyond the range of numbers";
            _outOfRange = true;
            return false;
        }
        _syntaxError = e.what();
        return false;
    }

    bool TooDeep() const { return _tooDeep; }
    bool OutOfRange() const { return _outOfRange; }
    const std::string& SyntaxError() const { return _syntaxError; }
    const std::string& Pointer() const { return _pointer; }

private:
    struct Frame {
        bool array = false;
        size_t next = 0; // index of the next element of a list
        std::string key; // the member being read in an object
    };

    bool Value() {
        if (!_frames.empty() && _frames.back().array) {
            ++_frames.back().next;
        }
        return true;
    }

    bool Open(bool array) {
        Value();
        if (int(_frames.size()) >= _maxDepth) {
            _tooDeep = true;
            _pointer = PointerOf(false);
            return false;
        }
        _frames.push_back({array, 0, {}});
        return true;
    }

    // The pointer of the value being read. pending: the value has not been counted in its list yet.
    std::string PointerOf(bool pending) const {
        std::string pointer;
        for (size_t i = 0; i < _frames.size(); ++i) {
            const Frame& frame = _frames[i];
            const bool last = i + 1 == _frames.size();
            pointer += '/';
            pointer += frame.array ? std::to_string(pending && last ? frame.next : frame.next - 1)
                                   : EscapeJsonPointerSegment(frame.key);
        }
        return pointer;
    }

    bool Close() {
        _frames.pop_back();
        return true;
    }

    int _maxDepth;
    std::vector<Frame> _frames;
    bool _tooDeep = false;
    bool _outOfRange = false;
    std::string _syntaxError;
    std::string _pointer;
};

} // namespace

std::optional<Json> ParseJson(std::string_view text, const std::string& label, std::string& error,
                              int maxDepth) {
    DepthCheck check(maxDepth);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &check, nlohmann::json::input_format_t::json,
                                    /*strict=*/true);
    if (check.TooDeep()) {
        error = label + ": " + (check.Pointer().empty() ? "/" : check.Pointer()) + ": nested deeper than " +
                std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    if (check.OutOfRange()) {
        error = label + ": " + (check.Pointer().empty() ? "/" : check.Pointer()) + ": " + check.SyntaxError();
        return std::nullopt;
    }
    if (!ok) {
        error = label + ": /: invalid JSON: " +
                (check.SyntaxError().empty() ? std::string("unreadable") : check.SyntaxError());
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        error = label + ": /: invalid JSON: " + e.what();
        return std::nullopt;
    }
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
