// Checks a source tree against the layering rules: every include a rule forbids, and every
// pair of engine/ or game/ folders that include each other without being accepted.
#pragma once

#include "tools/checkdeps/IncludeRules.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tools::CheckDeps {
struct Violation {
    std::string file; // relative to the root
    int line = 0;
    std::string include;
    IncludeRule rule;
};

struct MutualPair {
    std::string first; // the smaller name of the two
    std::string second;
    std::string firstExample;  // "file:line" where first includes second
    std::string secondExample; // and the other way round
};

struct LayeringReport {
    std::vector<Violation> violations;
    std::vector<MutualPair> mutualPairs; // those not accepted by the rules
    int filesChecked = 0;
};

class LayeringCheck {
public:
    explicit LayeringCheck(IncludeRules rules) : _rules(std::move(rules)) {}

    // One file: `path` relative to the root, `source` its text.
    void AddFile(const std::string& path, const std::string& source);
    // Every .h/.hpp/.cpp/.cc under the given top folders of `root` (missing folders are skipped).
    void AddTree(const std::filesystem::path& root, const std::vector<std::string>& topFolders);

    LayeringReport Finish() const;

private:
    IncludeRules _rules;
    LayeringReport _report;
    // folder -> folder it includes -> the first place it does
    std::map<std::string, std::map<std::string, std::string>> _edges;
};

std::string Describe(const Violation& violation, const std::string& rulesFile);
std::string Describe(const MutualPair& pair);
} // namespace Tools::CheckDeps
