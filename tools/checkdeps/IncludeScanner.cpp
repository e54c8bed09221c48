/*
 * Finds includes by plain text search, line by line, without evaluating conditions, so an include
 * in an inactive #if branch is reported too. ScanIncludes passes one comment flag to
 * StripBlockComments for the whole source, which is how a comment opened on one line hides the
 * includes on later ones.
 */
#include "tools/checkdeps/IncludeScanner.h"

#include <sstream>

namespace Tools::CheckDeps {
namespace {
// Removes block comments, keeping track of whether one runs on into the next line.
std::string StripBlockComments(const std::string& line, bool& inComment) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (inComment) {
            if (line.compare(i, 2, "*/") == 0) {
                inComment = false;
                ++i;
            }
            continue;
        }
        if (line.compare(i, 2, "/*") == 0) {
            inComment = true;
            ++i;
            continue;
        }
        if (line.compare(i, 2, "//") == 0)
            break;
        out += line[i];
    }
    return out;
}
} // namespace

std::vector<IncludeLine> ScanIncludes(const std::string& source) {
    std::vector<IncludeLine> includes;
    std::istringstream in(source);
    bool inComment = false;
    int lineNumber = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNumber;
        const std::string line = StripBlockComments(raw, inComment);
        auto i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] != '#')
            continue;
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line.compare(i, 7, "include") != 0)
            continue;
        i = line.find_first_not_of(" \t", i + 7);
        if (i == std::string::npos || (line[i] != '<' && line[i] != '"'))
            continue; // a macro include: nothing to judge
        const char close = line[i] == '<' ? '>' : '"';
        const auto end = line.find(close, i + 1);
        if (end == std::string::npos)
            continue;
        const std::string name = line.substr(i + 1, end - i - 1);
        // The brackets stay on angle includes because the rules' patterns are matched against
        // them.
        includes.push_back({lineNumber, close == '>' ? "<" + name + ">" : name});
    }
    return includes;
}
} // namespace Tools::CheckDeps
