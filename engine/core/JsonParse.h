// The one depth-limited parse behind ParseJson and ParseJsonDocument: both forms of a document
// come from the same pass and report the same errors in the same words.
#pragma once

#include "engine/core/Json.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Detail {

// One pass over the text that builds the document (Dom: anything with the interface of
// nlohmann's DOM builder) while it follows the nesting, with a stack
// no deeper than the limit: it stops at the first value that would go past it, remembering its
// pointer, so a hostile document costs no more than the part of it read so far. Syntax errors
// are reported by the same pass.
template <class Dom> class DepthLimitedBuild final : public nlohmann::json_sax<Json> {
public:
    DepthLimitedBuild(Dom& dom, int maxDepth) : _dom(dom), _maxDepth(maxDepth) {}

    bool null() override { return Value() && _dom.null(); }
    bool boolean(bool value) override { return Value() && _dom.boolean(value); }
    bool number_integer(number_integer_t value) override { return Value() && _dom.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) override { return Value() && _dom.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) override {
        return Value() && _dom.number_float(value, text);
    }
    bool string(string_t& value) override { return Value() && _dom.string(value); }
    bool binary(binary_t& value) override { return Value() && _dom.binary(value); }
    bool start_object(std::size_t size) override { return Open(false) && _dom.start_object(size); }
    bool key(string_t& name) override {
        _frames.back().key = name;
        return _dom.key(name);
    }
    bool end_object() override { return Close() && _dom.end_object(); }
    bool start_array(std::size_t size) override { return Open(true) && _dom.start_array(size); }
    bool end_array() override { return Close() && _dom.end_array(); }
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

    Dom& _dom;
    int _maxDepth;
    std::vector<Frame> _frames;
    bool _tooDeep = false;
    bool _outOfRange = false;
    std::string _syntaxError;
    std::string _pointer;
};

// Runs the parse into dom. On failure returns false and sets error as ParseJson documents.
template <class Dom>
bool ParseDepthLimited(std::string_view text, const std::string& label, std::string& error, int maxDepth,
                       Dom& dom) {
    DepthLimitedBuild<Dom> build(dom, maxDepth);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &build, nlohmann::json::input_format_t::json,
                             /*strict=*/true);
    } catch (const nlohmann::json::exception& e) {
        error = label + ": /: invalid JSON: " + e.what();
        return false;
    }
    if (build.TooDeep()) {
        error = label + ": " + (build.Pointer().empty() ? "/" : build.Pointer()) + ": nested deeper than " +
                std::to_string(maxDepth) + " levels";
        return false;
    }
    if (build.OutOfRange()) {
        error = label + ": " + (build.Pointer().empty() ? "/" : build.Pointer()) + ": " + build.SyntaxError();
        return false;
    }
    if (!ok) {
        error = label + ": /: invalid JSON: " +
                (build.SyntaxError().empty() ? std::string("unreadable") : build.SyntaxError());
        return false;
    }
    return true;
}

} // namespace Engine::Detail
