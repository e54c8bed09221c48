/*
 * Turns the rules text into a flat list of allow and forbid prefixes plus a list of accepted
 * folder pairs, and answers questions from them. Parse throws at the first line it cannot read, so
 * a rule set is either complete or absent. Judge scans every rule for each include, and the order
 * of the lines matters only as its last tie-break.
 */
#include "tools/checkdeps/IncludeRules.h"

#include <sstream>
#include <stdexcept>

namespace Tools::CheckDeps {
namespace {
std::string Trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// How deep a folder sits: "." is 0, "game" 1, "game/ui" 2. Deeper folders speak last.
int Depth(const std::string& folder) {
    if (folder == ".")
        return 0;
    int depth = 1;
    for (char c : folder)
        depth += c == '/' ? 1 : 0;
    return depth;
}

bool FolderHolds(const std::string& folder, const std::string& file) {
    // The added slash makes "game" hold "game/ui/X.h" but not "gamepad/X.h".
    return folder == "." || StartsWith(file, folder + "/");
}

bool ValidFolder(const std::string& folder) {
    if (folder == ".")
        return true;
    // FolderHolds appends its own slash, so "game/" would look for "game//" and match nothing.
    return !folder.empty() && folder.front() != '/' && folder.back() != '/' &&
           folder.find("..") == std::string::npos;
}
} // namespace

IncludeRules IncludeRules::Parse(const std::string& text, const std::string& fileName) {
    IncludeRules rules;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNumber;
        const auto hash = raw.find('#');
        const std::string line = Trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (line.empty())
            continue;
        // Throws every time, which is why the checks below carry on without a return and may index
        // what they have just tested.
        auto fail = [&](const std::string& message) {
            throw std::runtime_error(fileName + ":" + std::to_string(lineNumber) + ": " + message);
        };
        // Only the first colon splits the line, so the reason of an accepted pair may contain more
        // of them.
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            fail("expected 'folder: +pattern -pattern ...' or 'mutual a b: reason'");
        const auto head = Words(line.substr(0, colon));
        const std::string tail = Trim(line.substr(colon + 1));
        if (head.size() == 3 && head[0] == "mutual") {
            if (tail.empty())
                fail("an accepted pair needs its reason after the colon");
            rules._pairs.push_back({head[1], head[2], tail});
            continue;
        }
        if (head.size() != 1 || !ValidFolder(head[0]))
            fail("'" + Trim(line.substr(0, colon)) + "' is not a folder (write '.' for every folder)");
        const auto words = Words(tail);
        if (words.empty())
            fail("no rules after the folder");
        for (const auto& word : words) {
            if (word.size() < 2 || (word[0] != '+' && word[0] != '-'))
                fail("'" + word + "' is not a rule: write +pattern to allow, -pattern to forbid");
            rules._rules.push_back({word[0] == '+', word.substr(1), head[0], lineNumber});
        }
    }
    return rules;
}

Verdict IncludeRules::Judge(const std::string& file, const std::string& include) const {
    const IncludeRule* best = nullptr;
    for (const auto& rule : _rules) {
        if (!FolderHolds(rule.folder, file) || !StartsWith(include, rule.pattern))
            continue;
        // With "-engine/" for "." and "+engine/core/" for "game", engine/core/Log.h included from
        // game/ui is allowed: 12 characters beat 7. Two matching patterns of equal length are the
        // same text, so depth decides, and >= lets the later of two rules for the same folder win.
        if (best == nullptr || rule.pattern.size() > best->pattern.size() ||
            (rule.pattern.size() == best->pattern.size() && Depth(rule.folder) >= Depth(best->folder)))
            best = &rule;
    }
    // What no pattern mentions is allowed, and the verdict then carries no rule.
    if (best == nullptr)
        return {};
    return {best->allow, *best};
}

bool IncludeRules::IsAcceptedPair(const std::string& a, const std::string& b) const {
    for (const auto& pair : _pairs)
        if ((pair.first == a && pair.second == b) || (pair.first == b && pair.second == a))
            return true;
    return false;
}

std::string LayerFolderOf(const std::string& path) {
    // Angle includes start with "<" and so come out empty here too.
    if (!StartsWith(path, "engine/") && !StartsWith(path, "game/"))
        return {};
    const auto first = path.find('/');
    const auto second = path.find('/', first + 1);
    if (second == std::string::npos)
        return {}; // a file directly in engine/ or game/
    return path.substr(0, second);
}
} // namespace Tools::CheckDeps
