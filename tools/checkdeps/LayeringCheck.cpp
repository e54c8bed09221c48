/*
 * Gathers forbidden includes and folder-to-folder edges one file at a time, and looks for mutual
 * pairs only at the end, since the two directions usually come from different files. AddTree reads
 * the files and feeds them to AddFile; Finish belongs after the last of them. It works on a copy
 * of the report, so calling it changes nothing.
 */
#include "tools/checkdeps/LayeringCheck.h"

#include "tools/checkdeps/IncludeScanner.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Tools::CheckDeps {
void LayeringCheck::AddFile(const std::string& path, const std::string& source) {
    ++_report.filesChecked;
    const std::string from = LayerFolderOf(path);
    for (const auto& include : ScanIncludes(source)) {
        const auto verdict = _rules.Judge(path, include.include);
        // Reading the rule is sound because Judge refuses an include only when a rule decided it.
        if (!verdict.allowed)
            _report.violations.push_back({path, include.line, include.include, *verdict.rule});
        const std::string to = LayerFolderOf(include.include);
        // emplace keeps the first place found for an edge, which the sorted order in AddTree makes
        // the same on each run.
        if (!from.empty() && !to.empty() && from != to)
            _edges[from].emplace(to, path + ":" + std::to_string(include.line));
    }
}

void LayeringCheck::AddTree(const std::filesystem::path& root, const std::vector<std::string>& topFolders) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const auto& top : topFolders) {
        const fs::path dir = root / top;
        if (!fs::is_directory(dir))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc"))
                files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end()); // reports in a stable order
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The rules match paths as text, so the path must be relative to the root and use forward
        // slashes.
        AddFile(fs::relative(file, root).generic_string(), text.str());
    }
}

LayeringReport LayeringCheck::Finish() const {
    LayeringReport report = _report;
    for (const auto& [from, targets] : _edges) {
        for (const auto& [to, example] : targets) {
            // A mutual pair has an edge in each direction; taking it only from the smaller name
            // reports engine/core and game/ui once, not twice.
            if (!(from < to))
                continue;
            const auto back = _edges.find(to);
            if (back == _edges.end())
                continue;
            const auto backEdge = back->second.find(from);
            if (backEdge == back->second.end() || _rules.IsAcceptedPair(from, to))
                continue;
            report.mutualPairs.push_back({from, to, example, backEdge->second});
        }
    }
    return report;
}

// The minus sign is fixed text, as only forbidding rules end up in a violation.
std::string Describe(const Violation& violation, const std::string& rulesFile) {
    return violation.file + ":" + std::to_string(violation.line) + ": includes '" + violation.include +
           "', which the rule '" + violation.rule.folder + ": -" + violation.rule.pattern + "' (" +
           rulesFile + ":" + std::to_string(violation.rule.line) + ") forbids";
}

std::string Describe(const MutualPair& pair) {
    return pair.first + " and " + pair.second + " include each other: " + pair.firstExample + " and " +
           pair.secondExample;
}
} // namespace Tools::CheckDeps
