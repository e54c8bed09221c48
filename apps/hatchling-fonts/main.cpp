// hatchling-fonts: renders the distance-field atlases of the game's fonts from the TrueType
// file and writes them as content (content/fonts/), so the game reads them at start instead of
// rendering every glyph. Run it again after changing the font or the atlas settings.
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/render/SdfFont.h"
#include "engine/ui/UiFont.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace Engine;

// Turns the command line into a set of paths, makes sure the fonts folder exists, then renders and
// saves two atlases from the same TrueType file, the interface one first and the world text one
// second. Options starts out with the defaults, ParseArgs overwrites them, and main resolves the
// two paths that may stay empty. The exit code is 2 for a bad command line, 1 when a folder, font
// or atlas fails, and 0 otherwise.
struct Options {
    std::filesystem::path content = HATCHLING_DEFAULT_CONTENT_DIR;
    std::filesystem::path font; // empty: the interface font the game looks for
    std::filesystem::path out;  // empty: the content folder
    bool help = false;
};

const char* const kUsage = R"(hatchling-fonts [options]
  --content DIR     the content folder (default: the repository's)
  --font FILE       the TrueType file (default: the one the game looks for, see UiFont::FindDefault)
  --out DIR         write under DIR/fonts/ instead of the content folder
)";

// Parsing goes on after --help, so a later unknown option or missing value still fails. A repeated
// option keeps its last value.
bool ParseArgs(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            continue;
        }
        if (flag != "--content" && flag != "--font" && flag != "--out") {
            error = Format("unknown option '{0}'", flag);
            return false;
        }
        if (i + 1 >= args.size()) {
            error = Format("{0}: needs a value", flag);
            return false;
        }
        // The next word is taken as it is, even if it starts with dashes, and ++i keeps the loop
        // from reading it as a flag.
        const std::filesystem::path value = args[++i];
        (flag == "--content" ? options.content : flag == "--font" ? options.font : options.out) = value;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseArgs(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "hatchling-fonts: " << error << "\n" << kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    const std::filesystem::path root = options.out.empty() ? options.content : options.out;
    std::error_code ec;
    std::filesystem::create_directories(root / "fonts", ec);
    if (ec) {
        std::cerr << "hatchling-fonts: " << (root / "fonts").string() << ": " << ec.message() << "\n";
        return 1;
    }
    try {
        // The default font is looked for in the content folder even when --out sends the atlases
        // elsewhere.
        const std::filesystem::path ttf =
            options.font.empty() ? UiFont::FindDefault(options.content) : options.font;
        const std::string source = ttf.filename().string();

        const std::filesystem::path interfaceFile = root / UiFont::kAtlasFile;
        UiFont::Load(ttf).SaveAtlasFile(interfaceFile, source);
        std::cout << "wrote " << interfaceFile.string() << "\n";

        SdfFont worldText;
        const std::filesystem::path worldFile = root / SdfFont::kAtlasFile;
        // The || stops at the first failing step, so nothing is saved after a failed load. These
        // calls report through a bool, which becomes an Error here so the handler below prints it.
        if (!worldText.Load(ttf, error) || !worldText.SaveAtlasFile(worldFile, source, error)) {
            throw Error(error);
        }
        std::cout << "wrote " << worldFile.string() << "\n";
    } catch (const Error& e) {
        std::cerr << "hatchling-fonts: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
