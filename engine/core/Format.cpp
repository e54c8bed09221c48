// Placeholder substitution for Format.
#include "engine/core/Format.h"

namespace Engine::Detail {

// Builds the message in one pass over the pattern, appending to out as it goes. Doubled braces are
// tested before placeholders, so "{{0}}" gives the text "{0}" and uses no argument. Inserted
// argument text is not scanned again, so braces inside it stay as they are.
std::string FormatImpl(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = pattern.find('}', i);
            if (close != std::string_view::npos) {
                const std::string_view inside = pattern.substr(i + 1, close - i - 1);
                // Only "{}" advances next; a numbered placeholder leaves it alone, so "{0} {}"
                // with a and b gives "a a".
                size_t index = next;
                bool valid = true;
                if (!inside.empty()) {
                    index = 0;
                    for (char d : inside) {
                        if (d < '0' || d > '9') {
                            valid = false;
                            break;
                        }
                        index = index * 10 + size_t(d - '0');
                    }
                } else {
                    ++next;
                }
                // On failure only the brace is copied below and the scan goes on right after it,
                // so "{x}" comes out unchanged.
                if (valid && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

} // namespace Engine::Detail
