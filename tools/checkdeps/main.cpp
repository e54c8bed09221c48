// hatchling-checkdeps: fails when a source file includes what the layering rules forbid, or
// when two folders of engine/ or game/ include each other. Run by the tests.
#include "tools/checkdeps/LayeringCheck.h"

#include <fstream>
#include <iostream>
#include <sstream>

// Exits with 0 when nothing was found, 1 for a forbidden include or an unaccepted pair, and 2 when
// the check could not be carried out, so a caller can tell the last two apart.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: hatchling-checkdeps ROOT RULES_FILE\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::string rulesPath = argv[2];
    std::ifstream in(rulesPath);
    if (!in) {
        std::cerr << rulesPath << ": cannot be read\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Parse errors and violations both show this short name instead of the path given on the
    // command line.
    const std::string rulesName = std::filesystem::path(rulesPath).filename().string();
    // Covers malformed rules as well as errors thrown while walking the folders.
    try {
        Tools::CheckDeps::LayeringCheck check(Tools::CheckDeps::IncludeRules::Parse(text.str(), rulesName));
        check.AddTree(root, {"engine", "game", "apps", "tests", "bench", "fuzz", "tools"});
        const auto report = check.Finish();
        // Findings go to the error stream and the summary to standard output, so either can be
        // captured alone.
        for (const auto& violation : report.violations)
            std::cerr << Describe(violation, rulesName) << "\n";
        for (const auto& pair : report.mutualPairs)
            std::cerr << Describe(pair) << "\n";
        std::cout << report.filesChecked << " files checked, " << report.violations.size()
                  << " forbidden includes, " << report.mutualPairs.size()
                  << " folder pairs including each other\n";
        return report.violations.empty() && report.mutualPairs.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
}
