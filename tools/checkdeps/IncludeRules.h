// The layering rules: which folders a source file may include from. One small text file
// states them (see layering.rules at the root); this reads it and judges single includes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tools::CheckDeps {
// One "+pattern" or "-pattern" of a folder's line. A pattern is a prefix of the include as
// it is written: quoted includes plainly ("engine/core/"), angle includes with their "<".
struct IncludeRule {
    bool allow = true;
    std::string pattern;
    std::string folder; // "." for the rules that hold everywhere
    int line = 0;       // in the rules file
};

// Two folders that are known to include each other, with the reason written beside them.
struct AcceptedPair {
    std::string first;
    std::string second;
    std::string reason;
};

struct Verdict {
    bool allowed = true;
    std::optional<IncludeRule> rule; // the rule that decided, none when no rule speaks
};

class IncludeRules {
public:
    // Throws std::runtime_error with "file:line: message" for a line it cannot read.
    static IncludeRules Parse(const std::string& text, const std::string& fileName);

    // `file` is the including file's path relative to the root ("game/ui/UiHelpers.h");
    // `include` is what it includes, written as in the rules ("<SDL.h>", "engine/core/Log.h").
    // The longest matching pattern decides; between equal patterns the deeper folder wins.
    Verdict Judge(const std::string& file, const std::string& include) const;

    bool IsAcceptedPair(const std::string& a, const std::string& b) const;
    const std::vector<AcceptedPair>& AcceptedPairs() const { return _pairs; }
    const std::vector<IncludeRule>& Rules() const { return _rules; }

private:
    std::vector<IncludeRule> _rules;
    std::vector<AcceptedPair> _pairs;
};

// The folder a path belongs to for the mutual-include check: its first two components
// ("game/ui/hud/X.h" -> "game/ui"), or empty for files outside engine/ and game/.
std::string LayerFolderOf(const std::string& path);
} // namespace Tools::CheckDeps
