// The commands of hatchling-levelgen. Nothing is written unless the run succeeded, and level and
// parameter files are replaced atomically, so a failed run loses nothing.
#include "LevelGenTool.h"

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/JsonReader.h"
#include "game/configs/ConfigLoader.h"
#include "game/generation/ChunkLibrary.h"
#include "game/generation/LevelGenerator.h"
#include "game/generation/LevelPreview.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Hatchling::LevelGen {

namespace fs = std::filesystem;
using namespace Game;
using namespace Game::Generation;
using Engine::Format;
using Engine::Json;

namespace {

// Turns the command line into one Options value and hands it to the function of the chosen
// command, whose return value is the exit code: 0 for success, 1 for a failed run or problems
// found, 2 for wrong usage. Commands that work on a parameter file load it into a Session, which
// owns the configuration and the chunks, and run a LevelGenerator on it. Generating also stores a
// record inside the scene, and rearranging later reads that record back to continue from the same
// chunks and random state. Checking follows template references through the whole content folder
// and collects problems instead of stopping at the first.
const char* const MainHelp = R"(hatchling-levelgen: build level scenes from the chunk library.

Usage:
  hatchling-levelgen COMMAND [options]
  hatchling-levelgen --params FILE [generate options]     (same as: generate FILE)

Commands:
  generate FILE     generate the level of a parameter file and write its scene
  rearrange FILE    order the level's current chunks again and rewrite its scene
  stats FILE        generate without writing and print the statistics
  batch DIR         generate every parameter file of a folder
  check [FILE...]   validate what the game loads: chunks, levels, the templates they
                    name, configuration versions and parameter files (all of
                    content/levelgen when none are given; a folder: that content)
  catalog FILE      one line per seed: chunks in order and sums (--seeds A..B)

Common options:
  --content DIR     content folder (default: ./content)
  --help            help for a command: hatchling-levelgen generate --help
)";

const char* const GenerateHelp = R"(hatchling-levelgen generate FILE [options]

Generates the level described by the parameter file FILE (content/levelgen/*.json) and writes
the level scene (default: CONTENT/levels/<name of FILE>).

Options:
  --seed S          use seed S for this run (the parameter file is not changed)
  --next, --next-seed
                    add 1 to the file's Seed, generate, and store the new seed in FILE
  --prev, --prev-seed
                    subtract 1 from the file's Seed, generate, and store it in FILE
  -o, --out FILE    where to write the level scene
  --stats           print the statistics (chunks, sums, deviations, tags)
  --preview PNG     write a top-down picture of the level with its curves
  --curves PNG      write the danger and goodness curves against the achieved shares
  --dry-run         do not write the level scene
  --content DIR     content folder (default: ./content)
)";

const char* const RearrangeHelp = R"(hatchling-levelgen rearrange FILE [options]

Orders the chunks of the level generated from FILE again (the selection stays; the random
sequence continues where the last run left it) and rewrites the level scene.

Options:
  --level FILE      the level scene to read and rewrite (default: CONTENT/levels/<name of FILE>)
  -o, --out FILE    write somewhere else instead
  --stats, --preview PNG, --curves PNG, --content DIR as for generate
)";

const char* const StatsHelp = R"(hatchling-levelgen stats FILE [--seed S] [--content DIR]

Generates the level of FILE without writing anything and prints the sums, the deviations in
percent, the distinct tags, the chosen start and finish and the chunks in level order.
)";

const char* const BatchHelp = R"(hatchling-levelgen batch DIR [--content DIR] [--preview-dir DIR]

Generates every *.json parameter file of DIR with its stored seed and writes each level scene
to CONTENT/levels/. Shows a progress bar; stops at nothing: every file is tried and the failures
are listed at the end (exit code 1 if any).
)";

const char* const CheckHelp = R"(hatchling-levelgen check [FILE...|CONTENT] [--content DIR]

Validates every chunk template under CONTENT/chunks, every level under CONTENT/levels (it
needs objects and its LevelSceneInstaller), every template those name (recursively: missing,
unreadable, outside the content folder or containing itself), every configuration version
under CONTENT/configs as the game reads it, and each parameter file given (all of
CONTENT/levelgen when none are given) with the chunk library it names, then tries a run with
its seed. A folder given instead of files is the content folder to check. Prints
"file: /pointer: message" for every problem; exit code 1 if there was one.
)";

const char* const CatalogHelp = R"(hatchling-levelgen catalog FILE --seeds A..B [--content DIR]

Prints one line per seed from A to B: the selected chunks in level order and the danger and
goodness sums. Used as a regression record: a change that alters generated levels shows up
as a difference.
)";

// One struct serves every command. The optional members keep "not given" apart from a given value,
// so each command can fill in its own default, such as a level path derived from the parameter
// file.
struct Options {
    std::string command;
    std::vector<std::string> positional;
    fs::path content = "content";
    std::optional<int> seed;
    // Is -1, 0 or +1; 0 means that neither --next nor --prev was given.
    int seedChange = 0;
    std::optional<fs::path> out;
    std::optional<fs::path> level;
    std::optional<fs::path> preview;
    std::optional<fs::path> curves;
    std::optional<fs::path> previewDir;
    // Kept as the raw text A..B; Catalog splits it and checks the range.
    std::optional<std::string> seeds;
    bool stats = false;
    bool dryRun = false;
    bool help = false;
};

// Thrown for a wrong command line from Parse or from a command itself; Run catches it and returns
// 2, which keeps it apart from the failures that return 1.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Accepts a whole number only if it uses up the entire text: "-12" gives -12, while "12x", "+12",
// "" and a number too large for int give nothing.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Options and plain words may come in any order. The first plain word becomes the command and the
// later ones are its positional arguments. Whether the command exists and has the right number of
// arguments is checked later, by Run and RequireOne.
Options Parse(int argc, char** argv) {
    Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    // Takes i by reference and moves it onto the value, so the loop continues behind it. The
    // message is built before i moves and therefore names the option.
    auto value = [&](size_t& i) -> std::string {
        if (i + 1 >= args.size()) {
            throw UsageError(Format("{0} needs a value", args[i]));
        }
        return args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--content") {
            options.content = value(i);
        } else if (arg == "--params") {
            // Makes --params FILE a short form of generate FILE, but leaves a command alone that
            // was already given, so "stats --params FILE" still prints statistics.
            options.command = options.command.empty() ? "generate" : options.command;
            options.positional.push_back(value(i));
        } else if (arg == "--seed") {
            const std::string text = value(i);
            options.seed = ParseInt(text);
            if (!options.seed) {
                throw UsageError(Format("--seed: '{0}' is not a whole number", text));
            }
        } else if (arg == "--next" || arg == "--next-seed" || arg == "--prev" || arg == "--prev-seed") {
            // Both spellings of each direction share a prefix. Giving the same direction twice
            // still means one step, because the change is assigned and not added up.
            const int change = arg.starts_with("--next") ? +1 : -1;
            if (options.seedChange != 0 && options.seedChange != change) {
                throw UsageError("--next and --prev exclude each other");
            }
            options.seedChange = change;
        } else if (arg == "-o" || arg == "--out") {
            options.out = value(i);
        } else if (arg == "--level") {
            options.level = value(i);
        } else if (arg == "--preview") {
            options.preview = value(i);
        } else if (arg == "--curves") {
            options.curves = value(i);
        } else if (arg == "--preview-dir") {
            options.previewDir = value(i);
        } else if (arg == "--seeds") {
            options.seeds = value(i);
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--dry-run") {
            // Stops the level scene from being written; pictures asked for with --preview or
            // --curves are still drawn.
            options.dryRun = true;
        } else if (arg.starts_with("-") && arg.size() > 1) {
            // A lone "-" is not treated as an option because of the size test; it falls through to
            // the plain words.
            throw UsageError(Format("unknown option {0}", arg));
        } else if (options.command.empty()) {
            options.command = arg;
        } else {
            options.positional.push_back(arg);
        }
    }
    // Can only be tested after the loop, since the two options may come in either order.
    if (options.seed && options.seedChange != 0) {
        throw UsageError("--seed and --next/--prev exclude each other");
    }
    return options;
}

// A parameter file's name as it goes into messages and the level scene: relative to the
// content folder when it lies inside it, so the output does not depend on where it was run.
std::string DisplayName(const fs::path& file, const fs::path& content) {
    std::error_code ec;
    // Both paths are made absolute and free of ".." first, because lexically_relative compares
    // only the text of the paths.
    const fs::path absFile = fs::weakly_canonical(file, ec);
    const fs::path absContent = fs::weakly_canonical(content, ec);
    const fs::path relative = absFile.lexically_relative(absContent);
    // With the content folder "content", the file content/levelgen/a.json becomes
    // "levelgen/a.json". A result that starts with ".." lies outside the folder, and an empty one
    // means there is no relative path; both fall back to the bare file name.
    if (!ec && !relative.empty() && *relative.begin() != "..") {
        return relative.generic_string();
    }
    return file.filename().generic_string();
}

// Keeps together what a generator works on. The chunk pointers that Rearrange puts into the
// results point into generationConfig, so a Session has to outlive the generator built from it;
// the commands ensure this by creating the Session first.
struct Session {
    fs::path file;
    LevelGenConfig levelConfig;
    ChunkLibrary library;
    GenerationConfig generationConfig;
};

// Loads a parameter file and its chunk library; prints every problem and returns nothing on
// failure.
std::unique_ptr<Session> Load(const fs::path& file, const fs::path& content,
                              std::ostream& messages = std::cerr) {
    std::vector<std::string> errors;
    // Passes the display name along with the path, so that messages name the file the same way
    // wherever the tool is started.
    auto levelConfig = ChunkLibrary::LoadLevelGenConfig(file, errors, DisplayName(file, content));
    if (!levelConfig) {
        for (const auto& e : errors) {
            messages << e << "\n";
        }
        return nullptr;
    }
    // The library is built inside the Session with an empty generation configuration, which is
    // filled in below once that library has loaded it.
    auto session = std::unique_ptr<Session>(new Session{file, *levelConfig, ChunkLibrary(content), {}});
    auto generationConfig = session->library.LoadGenerationConfig(levelConfig->Generation, errors);
    if (!generationConfig) {
        for (const auto& e : errors) {
            messages << e << "\n";
        }
        // Comes after the library's own messages and ties them to the parameter file and the key
        // that named the library.
        messages << Format("{0}: /Generation: the chunk library '{1}' could not be loaded\n",
                           levelConfig->SourceFile, levelConfig->Generation);
        return nullptr;
    }
    session->generationConfig = std::move(*generationConfig);
    return session;
}

// Rounds to two decimals. Adding 0.0 turns a negative zero into a plain one: -0.001 is scaled to
// -0.1, rounds to -0.0, and would otherwise be written to the scene with its minus sign.
double Round2(double v) {
    return std::round(v * 100.0) / 100.0 + 0.0;
}

// Builds the record that goes into the scene as $generation. Rearrange reads Seed, RandomState,
// SelectedChunksSet and ReservedChunksSet back under exactly these names, so a renamed key has to
// change there too. It does not read the other keys.
Json GenerationInfo(const LevelGenerator& generator) {
    Json info = Json::object();
    const auto& results = generator.Results();
    info["Source"] = generator.LevelConfig().SourceFile;
    info["Seed"] = generator.LevelConfig().Seed;
    const auto state = generator.RandomGenerator().GetState();
    // The order matters: Rearrange takes element 0 as the state and element 1 as the increment.
    info["RandomState"] = Json::array({state.state, state.increment});
    info["Start"] = generator.SelectedStart() ? generator.SelectedStart()->TemplatePath : "";
    info["Finish"] = generator.SelectedFinish() ? generator.SelectedFinish()->TemplatePath : "";
    Json selected = Json::array();
    // Chunks are stored by template path, in level order, because pointers mean nothing to a later
    // run; Rearrange looks the paths up again.
    for (const Chunk* chunk : results.SelectedChunksSet) {
        selected.push_back(chunk->TemplatePath);
    }
    Json reserved = Json::array();
    for (const Chunk* chunk : results.ReservedChunksSet) {
        reserved.push_back(chunk->TemplatePath);
    }
    info["SelectedChunksSet"] = std::move(selected);
    info["ReservedChunksSet"] = std::move(reserved);
    Json tags = Json::array();
    for (EChunkTag tag : results.UniqueTags) {
        tags.push_back(Engine::ToString(tag));
    }
    info["UniqueTags"] = std::move(tags);
    info["GeneratedDanger"] = generator.GeneratedDanger();
    info["GeneratedGoodness"] = generator.GeneratedGoodness();
    info["DeviationDangerPercent"] = Round2(generator.DeviationDangerPercent());
    info["DeviationGoodnessPercent"] = Round2(generator.DeviationGoodnessPercent());
    return info;
}

std::string TagList(const std::vector<EChunkTag>& tags) {
    std::string out;
    for (EChunkTag tag : tags) {
        if (!out.empty()) {
            out += ", ";
        }
        out += Engine::ToString(tag);
    }
    return out.empty() ? "-" : out;
}

// Reads only what the generator holds after a run, so it has to be called after Generate or
// RearrangeChunks. A missing start, finish or level type is shown as "-".
void PrintStats(const LevelGenerator& generator, std::ostream& out) {
    const LevelGenConfig& config = generator.LevelConfig();
    const auto& results = generator.Results();
    char line[256];
    out << "level        " << config.SourceFile << "\n";
    out << "seed         " << config.Seed << "\n";
    out << "start        " << (generator.SelectedStart() ? generator.SelectedStart()->TemplatePath : "-")
        << "\n";
    out << "finish       " << (generator.SelectedFinish() ? generator.SelectedFinish()->TemplatePath : "-")
        << "\n";
    out << "level type   "
        << (generator.Scene().LevelType() ? Engine::ToString(*generator.Scene().LevelType())
                                          : std::string("-"))
        << "\n";
    std::snprintf(line, sizeof line, "danger       %d (target %d, deviation %+.2f %%)\n",
                  generator.GeneratedDanger(), config.TotalDanger,
                  double(generator.DeviationDangerPercent()));
    out << line;
    std::snprintf(line, sizeof line, "goodness     %d (target %d, deviation %+.2f %%)\n",
                  generator.GeneratedGoodness(), config.TotalGoodness,
                  double(generator.DeviationGoodnessPercent()));
    out << line;
    out << "unique tags  " << results.UniqueTags.size() << " (wanted " << config.UniqueTagsCount
        << "): " << TagList(results.UniqueTags) << "\n";
    out << "main chunks  " << results.SelectedChunksSet.size() << " of " << config.Length << ", "
        << results.ReservedChunksSet.size() << " left in reserve\n";
    // The running shares are indexed by chunk below, in step with SelectedChunksSet, and stand
    // next to the value the curve asks for at the same place.
    const auto dangerShares = LevelPreview::RunningShares(results.SelectedChunksSet, true);
    const auto goodnessShares = LevelPreview::RunningShares(results.SelectedChunksSet, false);
    out << "  #  chunk                      danger goodness   danger share/curve  goodness share/curve  "
           "tags\n";
    const size_t n = results.SelectedChunksSet.size();
    for (size_t i = 0; i < n; ++i) {
        const Chunk& chunk = *results.SelectedChunksSet[i];
        // Position of the chunk on the curves, from 0 for the first to 1 for the last: with 5
        // chunks the third is at 2 / 4 = 0.5. A single chunk is put at 0, which avoids dividing by
        // zero.
        const float p = n > 1 ? float(i) / float(n - 1) : 0.f;
        std::snprintf(line, sizeof line, "%3zu  %-26s %6d %8d   %8.2f / %-8.2f  %8.2f / %-8.2f  %s\n", i + 1,
                      chunk.Name.c_str(), chunk.TotalDanger, chunk.TotalGoodness, double(dangerShares[i]),
                      double(config.DangerCurve.Evaluate(p)), double(goodnessShares[i]),
                      double(config.GoodnessCurve.Evaluate(p)), TagList(chunk.Tags).c_str());
        out << line;
    }
}

// Draws only the pictures that were asked for, and returns true when there were none. A failed
// level picture ends the call before the curves are tried.
bool WritePreviews(const LevelGenerator& generator, const Options& options) {
    std::string error;
    if (options.preview && !LevelPreview(generator).DrawLevel().WritePng(*options.preview, error)) {
        std::cerr << error << "\n";
        return false;
    }
    if (options.curves && !LevelPreview(generator).DrawCurves().WritePng(*options.curves, error)) {
        std::cerr << error << "\n";
        return false;
    }
    return true;
}

// Keeps the file name and changes the folder: content/levelgen/a.json gives content/levels/a.json.
fs::path DefaultLevelFile(const fs::path& paramsFile, const fs::path& content) {
    return content / "levels" / paramsFile.filename();
}

bool WriteLevel(const LevelGenerator& generator, const fs::path& file) {
    std::error_code ec;
    // A bare file name has no parent, and there is nothing to create for it. The error code is not
    // looked at, because a folder that could not be created makes the save below fail, and that is
    // reported.
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
    }
    std::string error;
    if (!Engine::SaveJsonFile(file, generator.Scene().ToJson(GenerationInfo(generator)), error)) {
        std::cerr << error << "\n";
        return false;
    }
    return true;
}

// Stores a changed seed in the parameter file, keeping every other key and its order.
bool StoreSeed(const fs::path& file, int seed) {
    std::string error;
    // Reads the file afresh instead of writing the loaded configuration back, which is how keys
    // this tool does not know survive.
    auto json = Engine::LoadJsonFile(file, error);
    if (!json) {
        std::cerr << error << "\n";
        return false;
    }
    (*json)["Seed"] = seed;
    if (!Engine::SaveJsonFile(file, *json, error)) {
        std::cerr << error << "\n";
        return false;
    }
    return true;
}

// Returns the single positional argument. None or several throw a UsageError, which ends in exit
// code 2 before any file is touched.
std::string RequireOne(const Options& options, const char* what) {
    if (options.positional.size() != 1) {
        throw UsageError(Format("{0} needs exactly one {1}", options.command, what));
    }
    return options.positional[0];
}

// Serves generate, stats and each file of a batch; options.command tells them apart where they
// differ. The level scene is written first, then the seed, then the pictures, and the first
// failure ends the run with 1.
int Generate(const Options& options) {
    const fs::path file = RequireOne(options, "parameter file");
    auto session = Load(file, options.content);
    if (!session) {
        return 1;
    }
    // Changes the seed only in memory; the parameter file keeps its own.
    if (options.seed) {
        session->levelConfig.Seed = *options.seed;
    }
    // The generator works with the session's configuration, and the code below reads the seed back
    // from there after GenerateNextSeed or GeneratePrevSeed. It would store the old seed if the
    // generator changed a copy.
    LevelGenerator generator(session->levelConfig, session->generationConfig);
    try {
        if (options.seedChange > 0) {
            generator.GenerateNextSeed();
        } else if (options.seedChange < 0) {
            generator.GeneratePrevSeed();
        } else {
            generator.Generate();
        }
    } catch (const Engine::Error& e) {
        std::cerr << session->levelConfig.SourceFile << " (seed " << session->levelConfig.Seed
                  << "): " << e.what() << "\n";
        return 1;
    }
    const fs::path out = options.out.value_or(DefaultLevelFile(file, options.content));
    if (!options.dryRun && !WriteLevel(generator, out)) {
        return 1;
    }
    // Storing the seed after the scene means that a failed write leaves the old seed in place, so
    // repeating --next tries the same seed again instead of skipping one. The stats command may
    // step the seed for its output but does not store it.
    if (options.seedChange != 0 && options.command != "stats" &&
        !StoreSeed(file, session->levelConfig.Seed)) {
        return 1;
    }
    if (!WritePreviews(generator, options)) {
        return 1;
    }
    // The table replaces the one-line summary.
    if (options.stats || options.command == "stats") {
        PrintStats(generator, std::cout);
    } else {
        std::cout << Format("{0}: seed {1}, {2} main chunks, danger {3}/{4}, goodness {5}/{6}{7}\n",
                            session->levelConfig.SourceFile, session->levelConfig.Seed,
                            generator.Results().SelectedChunksSet.size(), generator.GeneratedDanger(),
                            session->levelConfig.TotalDanger, generator.GeneratedGoodness(),
                            session->levelConfig.TotalGoodness,
                            options.dryRun ? "" : " -> " + out.generic_string());
    }
    return 0;
}

// Rebuilds the state of an earlier run from the record in its scene, then only orders the chunks
// anew. Limits and curves come from the parameter file as it is now, while the seed, the random
// state and the selection come from the record.
int Rearrange(const Options& options) {
    const fs::path file = RequireOne(options, "parameter file");
    auto session = Load(file, options.content);
    if (!session) {
        return 1;
    }
    const fs::path levelFile = options.level.value_or(DefaultLevelFile(file, options.content));
    std::string error;
    const auto level = Engine::LoadJsonFile(levelFile, error);
    if (!level) {
        std::cerr << error << "\n";
        return 1;
    }
    const std::string levelName = levelFile.generic_string();
    const Json* info = nullptr;
    // Each test guards the next access: the element 0 is read only once the array is known to
    // exist and to be filled. The record sits on the first object of the scene.
    if (level->contains("objects") && (*level)["objects"].is_array() && !(*level)["objects"].empty() &&
        (*level)["objects"][0].is_object() && (*level)["objects"][0].contains("$generation")) {
        info = &(*level)["objects"][0]["$generation"];
    }
    // ReservedChunksSet is not required here, because a record without it is read as having no
    // reserve.
    if (!info || !info->is_object() || !info->contains("SelectedChunksSet") ||
        !info->contains("RandomState") || !info->contains("Seed")) {
        std::cerr << levelName
                  << ": /objects/0/$generation: no generation record; generate the level first\n";
        return 1;
    }
    LevelGenerator generator(session->levelConfig, session->generationConfig);
    std::vector<std::string> errors;
    try {
        // The recorded seed replaces the one in the parameter file, which may have moved on since,
        // so that the new record still names the seed this selection came from.
        session->levelConfig.Seed = (*info)["Seed"].get<int>();
        const auto& stateJson = (*info)["RandomState"];
        // Restoring the state makes the random sequence go on where it stopped, so rearranging a
        // scene in place again and again keeps drawing new numbers. With --out the level that was
        // read keeps its old state, and the same command starts from the same point again.
        generator.RandomGenerator().SetState(
            {stateJson.at(0).get<uint64_t>(), stateJson.at(1).get<uint64_t>()});
        auto& results = generator.Results();
        // Turns stored paths back into chunks of the loaded library, keeping their order. A path
        // without a match is noted and the loop goes on, so one run lists every chunk that has
        // gone; nothing is generated from a partial list.
        auto resolve = [&](const Json& list, std::vector<const Chunk*>& into, const char* field) {
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string path = list[i].get<std::string>();
                // Entries of the chunk list may be null, so each is tested before its path is
                // compared.
                const auto found = std::find_if(session->generationConfig.Chunks.begin(),
                                                session->generationConfig.Chunks.end(),
                                                [&](const auto& c) { return c && c->TemplatePath == path; });
                if (found == session->generationConfig.Chunks.end()) {
                    errors.push_back(
                        Format("{0}: /objects/0/$generation/{1}/{2}: '{3}' is no longer in the chunk "
                               "library; generate the level again",
                               levelName, field, i, path));
                } else {
                    into.push_back(found->get());
                }
            }
        };
        resolve((*info)["SelectedChunksSet"], results.SelectedChunksSet, "SelectedChunksSet");
        if (info->contains("ReservedChunksSet")) {
            resolve((*info)["ReservedChunksSet"], results.ReservedChunksSet, "ReservedChunksSet");
        }
    } catch (const Json::exception& e) {
        std::cerr << levelName << ": /objects/0/$generation: unreadable generation record (" << e.what()
                  << ")\n";
        return 1;
    }
    for (const auto& e : errors) {
        std::cerr << e << "\n";
    }
    if (!errors.empty()) {
        return 1;
    }
    try {
        // Generate is not run here, so the parameters are calculated on their own, before the
        // chunks are ordered.
        generator.CalculateParams();
        generator.RearrangeChunks();
    } catch (const Engine::Error& e) {
        std::cerr << session->levelConfig.SourceFile << ": " << e.what() << "\n";
        return 1;
    }
    // Without --out the scene that was read is replaced, including its record, which then holds
    // the new order and random state.
    if (!options.dryRun && !WriteLevel(generator, options.out.value_or(levelFile))) {
        return 1;
    }
    if (!WritePreviews(generator, options)) {
        return 1;
    }
    if (options.stats) {
        PrintStats(generator, std::cout);
    }
    return 0;
}

// Looks at the folder itself and not at its subfolders. A folder that is missing or cannot be
// opened gives an empty list, because the error goes into ec instead of being thrown.
std::vector<fs::path> JsonFilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // The order in which a folder is listed is not specified; sorting makes the output the same
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// The parameter files of a folder: those with a "Generation" key (the library file itself and
// other helpers are not levels).
std::vector<fs::path> ParameterFilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& file : JsonFilesIn(dir)) {
        std::string error;
        const auto json = Engine::LoadJsonFile(file, error);
        // A file that cannot be read as JSON is kept on purpose: Load then fails on it and prints
        // the reason, whereas dropping it here would hide a broken level.
        if (!json || (json->is_object() && json->contains("Generation"))) {
            files.push_back(file);
        }
    }
    return files;
}

// Draws on stderr, so the bar does not end up in redirected standard output.
void ProgressBar(size_t done, size_t total, const std::string& name) {
    const int width = 30;
    // With 3 of 12 done this is int(0.25 * 30) = 7, so 7 marks and 23 dots. An empty batch shows a
    // full bar instead of dividing by zero.
    const int filled = total ? int(double(done) / double(total) * width) : width;
    // The carriage return draws over the previous bar. The name is both padded and cut to 40
    // characters, so a short one wipes out what a longer one left behind.
    std::fprintf(stderr, "\r[%s%s] %zu/%zu %-40.40s", std::string(size_t(filled), '#').c_str(),
                 std::string(size_t(width - filled), '.').c_str(), done, total, name.c_str());
    std::fflush(stderr);
}

// Runs Generate once per file on a changed copy of the options and remembers the files that
// returned an error, so one bad file does not stop the others. An empty folder counts as success,
// with 0 of 0 levels.
int Batch(const Options& options) {
    const fs::path dir = RequireOne(options, "folder");
    if (!fs::is_directory(dir)) {
        std::cerr << dir.generic_string() << ": not a folder\n";
        return 1;
    }
    const auto files = ParameterFilesIn(dir);
    std::vector<std::string> failures;
    for (size_t i = 0; i < files.size(); ++i) {
        ProgressBar(i, files.size(), files[i].filename().string());
        Options one = options;
        one.command = "generate";
        one.positional = {files[i].string()};
        // A single output path would be overwritten by each file in turn, so every level goes to
        // its default place. The same holds for the two pictures.
        one.out.reset();
        one.preview.reset();
        one.curves.reset();
        if (options.previewDir) {
            // Named after the parameter file: a.json gives a.png in the preview folder.
            one.preview = *options.previewDir / (files[i].stem().string() + ".png");
        }
        // Catches the summary line that Generate prints to std::cout, which would break up the
        // progress bar. Messages on std::cerr still get through.
        std::ostringstream ignored;
        auto* old = std::cout.rdbuf(ignored.rdbuf());
        const int code = Generate(one);
        // Has to happen before the end of this pass, when the buffer of ignored is destroyed while
        // std::cout would still point to it.
        std::cout.rdbuf(old);
        if (code != 0) {
            failures.push_back(files[i].generic_string());
        }
    }
    ProgressBar(files.size(), files.size(), "done");
    std::fprintf(stderr, "\n");
    std::cout << Format("{0} of {1} levels generated\n", files.size() - failures.size(), files.size());
    for (const auto& f : failures) {
        std::cout << "failed: " << f << "\n";
    }
    return failures.empty() ? 0 : 1;
}

// Follows every "template" a document names, as the scene loader will: each must be a content
// path inside the folder, exist, read as JSON, and not contain itself. Messages are those the
// game gives; each template is checked once however often it is used.
class TemplateWalk {
public:
    explicit TemplateWalk(fs::path content) : _content(std::move(content)) {}

    // Errors name the given file and a pointer inside it. The document itself is not put on the
    // stack, only the templates it leads to; a template that names itself is therefore noticed one
    // level further down, when it is met again while open.
    void Document(const Json& json, const std::string& file, std::vector<std::string>& errors) {
        Walk(json, file, "", errors);
    }

private:
    // Goes through arrays and objects at any depth and builds the JSON pointer on the way, for
    // example /objects/0/template. Plain values end the recursion.
    void Walk(const Json& json, const std::string& file, const std::string& pointer,
              std::vector<std::string>& errors) {
        if (json.is_array()) {
            for (size_t i = 0; i < json.size(); ++i) {
                Walk(json[i], file, pointer + "/" + std::to_string(i), errors);
            }
            return;
        }
        if (!json.is_object()) {
            return;
        }
        for (auto it = json.begin(); it != json.end(); ++it) {
            // Keys may contain characters that have a meaning in a pointer, such as the slash, and
            // need escaping; array indices do not.
            const std::string at = pointer + "/" + Engine::EscapeJsonPointerSegment(it.key());
            // Only a text value is a reference. A "template" key that holds an object or array is
            // searched like any other value.
            if (it.key() == "template" && it->is_string()) {
                Template(it->get<std::string>(), file, at, errors);
            } else {
                Walk(*it, file, at, errors);
            }
        }
    }

    // Checks one reference and then walks the template it leads to. The order of the tests
    // matters: the path check comes before any file access, and the cycle test before the test for
    // templates already seen.
    void Template(const std::string& path, const std::string& file, const std::string& pointer,
                  std::vector<std::string>& errors) {
        if (!ChunkLibrary::IsSafeContentPath(path)) {
            errors.push_back(
                Format("{0}: {1}: template path '{2}' must be relative and stay inside the content "
                       "folder",
                       file, pointer, path));
            return;
        }
        // The stack holds the templates being walked right now. For a.json naming b.json naming
        // a.json, the second a.json is found here. It is also in _checked by then, so with the two
        // tests swapped the cycle would pass unnoticed.
        if (std::find(_stack.begin(), _stack.end(), path) != _stack.end()) {
            errors.push_back(Format("{0}: {1}: template '{2}' contains itself", file, pointer, path));
            return;
        }
        // The path is entered before the file is loaded, so a missing or broken template is
        // reported once, at the first place that names it.
        if (!_checked.insert(path).second) {
            return;
        }
        std::string error;
        const auto json = Engine::LoadJsonFile(_content / path, error);
        if (!json) {
            errors.push_back(Format("{0}: {1}: {2}: {3}", file, pointer, path,
                                    fs::exists(_content / path) ? error : std::string("template not found")));
            return;
        }
        _stack.push_back(path);
        // The template becomes the current file, so the pointer starts again at its root.
        Walk(*json, path, "", errors);
        _stack.pop_back();
    }

    fs::path _content;
    // The chain of templates currently open, outermost first; it is empty again after each
    // Document call.
    std::vector<std::string> _stack;
    // Every template path tried so far, kept across Document calls so that chunks and levels share
    // it.
    std::set<std::string> _checked;
};

// A level scene as the game needs it: objects, one of which carries the level installer.
void CheckLevelShape(const Json& level, const std::string& file, std::vector<std::string>& errors) {
    // Adds at most one message. The first component with the right type ends the search; which
    // object carries it makes no difference.
    const Json* objects = level.is_object() && level.contains("objects") ? &level["objects"] : nullptr;
    if (!objects || !objects->is_array() || objects->empty()) {
        errors.push_back(file + ": /objects: a level needs objects, and this one has none");
        return;
    }
    for (const auto& object : *objects) {
        if (object.is_object() && object.contains("components") && object["components"].is_array()) {
            for (const auto& component : object["components"]) {
                if (component.is_object() && component.value("$type", "") == "LevelSceneInstaller") {
                    return;
                }
            }
        }
    }
    errors.push_back(file + ": /objects: no object carries the LevelSceneInstaller a level needs");
}

// Goes through chunks, template references and levels, configurations and parameter files in that
// order and adds up the problems of all stages. Everything is printed to standard output, and
// nothing is written to the content folder.
int Check(const Options& given) {
    Options options = given;
    // `check content`: a single folder names the content to check rather than a parameter file.
    if (options.positional.size() == 1 && fs::is_directory(options.positional[0])) {
        // Has to come before the library and the paths below are built from options.content.
        // Clearing the list makes the check use that folder's own parameter files.
        options.content = options.positional[0];
        options.positional.clear();
    }
    int problems = 0;
    ChunkLibrary library(options.content);
    std::error_code ec;
    const fs::path chunksDir = options.content / "chunks";
    std::vector<fs::path> templates;
    // The error code form makes a missing chunks folder end the loop at once, with no templates,
    // instead of throwing.
    for (auto it = fs::recursive_directory_iterator(chunksDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            templates.push_back(it->path());
        }
    }
    std::sort(templates.begin(), templates.end());
    for (const auto& path : templates) {
        // The library loads chunks by their path inside the content folder, so
        // content/chunks/a.json is passed as chunks/a.json.
        const std::string contentPath = path.lexically_relative(options.content).generic_string();
        std::string error;
        const auto json = Engine::LoadJsonFile(path, error);
        std::vector<std::string> errors;
        if (!json) {
            errors.push_back(error);
        } else {
            // The file's components decide which loader reads it. Without a start or finish
            // component it is read as an ordinary chunk.
            std::string kind = "Chunk";
            if (json->is_object() && json->contains("components") && (*json)["components"].is_array()) {
                for (const auto& c : (*json)["components"]) {
                    const std::string type = c.is_object() ? c.value("$type", "") : "";
                    if (type == "StartChunk" || type == "FinishChunk") {
                        kind = type;
                    }
                }
            }
            std::shared_ptr<const Chunk> chunk =
                kind == "StartChunk"    ? library.LoadStartChunk(contentPath, errors)
                : kind == "FinishChunk" ? library.LoadFinishChunk(contentPath, errors)
                                        : library.LoadChunk(contentPath, errors);
            // A chunk without elements has nothing to add up and is not compared with its stated
            // totals.
            if (chunk && !chunk->Elements.empty()) {
                int danger = 0, goodness = 0;
                for (const auto& element : chunk->Elements) {
                    danger += element.Danger;
                    goodness += element.Goodness;
                }
                // Only a note, which does not count as a problem: if the elements have danger 2
                // and 3 and the chunk says 6, the line shows 5 against 6 and the exit code stays
                // as it was.
                if (danger != chunk->TotalDanger || goodness != chunk->TotalGoodness) {
                    std::cout << Format(
                        "{0}: note: its elements add up to danger {1}, goodness {2}; the chunk says "
                        "{3}, {4}\n",
                        contentPath, danger, goodness, chunk->TotalDanger, chunk->TotalGoodness);
                }
            }
        }
        for (const auto& e : errors) {
            std::cout << e << "\n";
        }
        problems += int(errors.size());
    }
    // Every template the chunks and the levels name, and every level file.
    TemplateWalk walk(options.content);
    size_t levelCount = 0;
    {
        std::vector<std::string> errors;
        for (const auto& path : templates) {
            std::string error;
            // A template that cannot be read is skipped silently, since the loop above has already
            // reported it.
            if (const auto json = Engine::LoadJsonFile(path, error)) {
                walk.Document(*json, path.lexically_relative(options.content).generic_string(), errors);
            }
        }
        for (const auto& path : JsonFilesIn(options.content / "levels")) {
            ++levelCount;
            const std::string name = path.lexically_relative(options.content).generic_string();
            std::string error;
            const auto json = Engine::LoadJsonFile(path, error);
            if (!json) {
                // Replaces the full path at the start of the message with the name inside the
                // content folder. This depends on LoadJsonFile's message starting with the path
                // and a separator of two characters; substr throws if the message is shorter than
                // that.
                errors.push_back(name + ": " + error.substr(path.string().size() + 2));
                continue;
            }
            CheckLevelShape(*json, name, errors);
            // Uses the same walk as the chunks, so a template they already led to is not reported
            // again for a level.
            walk.Document(*json, name, errors);
        }
        for (const auto& e : errors) {
            std::cout << e << "\n";
        }
        problems += int(errors.size());
    }
    // Every configuration version, read as the game reads it at start-up.
    size_t configCount = 0;
    // The configs folder is optional here; without it the summary counts 0 versions.
    if (fs::is_directory(options.content / "configs")) {
        Game::Configs::ConfigLoader configs(options.content / "configs");
        configCount = configs.LoadVersions().Configs.size();
        for (const auto& e : configs.Errors()) {
            std::cout << e << "\n";
        }
        problems += int(configs.Errors().size());
    }
    std::vector<fs::path> files;
    for (const auto& p : options.positional) {
        files.emplace_back(p);
    }
    // Files named on the command line replace the default list and are not added to it.
    if (files.empty()) {
        files = ParameterFilesIn(options.content / "levelgen");
    }
    for (const auto& file : files) {
        // Sends the messages to standard output with the rest of the report. A file that fails to
        // load counts as one problem, however many lines it printed.
        auto session = Load(file, options.content, std::cout);
        if (!session) {
            ++problems;
            continue;
        }
        LevelGenerator generator(session->levelConfig, session->generationConfig);
        try {
            // Generates with the stored seed only to see whether the level can be built; the
            // result is dropped.
            generator.Generate();
        } catch (const Engine::Error& e) {
            std::cout << session->levelConfig.SourceFile << " (seed " << session->levelConfig.Seed
                      << "): " << e.what() << "\n";
            ++problems;
        }
    }
    std::cout << Format("checked {0} chunk templates, {1} level files, {2} configuration versions and {3} "
                        "parameter files: {4}\n",
                        templates.size(), levelCount, configCount, files.size(),
                        problems == 0 ? std::string("no problems")
                                      : Format("{0} problem{1}", problems, problems == 1 ? "" : "s"));
    return problems == 0 ? 0 : 1;
}

// Runs every seed of the range on one loaded session. The usage checks come first, so a wrong
// range is refused before any file is read.
int Catalog(const Options& options) {
    const fs::path file = RequireOne(options, "parameter file");
    if (!options.seeds) {
        throw UsageError("catalog needs --seeds A..B");
    }
    const std::string& text = *options.seeds;
    // Splits at the first "..": "-5..10" gives -5 and 10. A missing side, as in "5..", reaches
    // ParseInt as empty text and is refused below.
    const size_t dots = text.find("..");
    const auto first =
        dots == std::string::npos ? std::nullopt : ParseInt(std::string_view(text).substr(0, dots));
    const auto last =
        dots == std::string::npos ? std::nullopt : ParseInt(std::string_view(text).substr(dots + 2));
    // The difference is taken in 64 bits, because a range from a large negative to a large
    // positive number would overflow an int.
    if (!first || !last || *last < *first || int64_t(*last) - int64_t(*first) > 1000000) {
        throw UsageError(
            Format("--seeds: '{0}' is not a range A..B with A <= B (at most a million seeds)", text));
    }
    auto session = Load(file, options.content);
    if (!session) {
        return 1;
    }
    int failures = 0;
    // The counter is wider than int so that a range ending at the largest int can still step past
    // its last seed and stop.
    for (int64_t seed = *first; seed <= *last; ++seed) {
        session->levelConfig.Seed = int(seed);
        // A new generator for each seed keeps a line from depending on the seeds before it, so the
        // same seed gives the same line in any range.
        LevelGenerator generator(session->levelConfig, session->generationConfig);
        try {
            generator.Generate();
        } catch (const Engine::Error& e) {
            // A seed that cannot be generated still gets its line on standard output and so stays
            // part of the record. The remaining seeds go on, and the exit code becomes 1.
            std::cout << "seed " << seed << ": refused: " << e.what() << "\n";
            ++failures;
            continue;
        }
        std::string names;
        for (const Chunk* chunk : generator.Results().SelectedChunksSet) {
            if (!names.empty()) {
                names += ' ';
            }
            names += fs::path(chunk->TemplatePath).stem().string();
        }
        std::cout << Format("seed {0}: danger {1} goodness {2} | {3}\n", seed, generator.GeneratedDanger(),
                            generator.GeneratedGoodness(), names);
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

// Entry point of the tool. Only a UsageError is caught here; the commands turn the generator's
// errors into exit code 1 themselves.
int Run(int argc, char** argv) {
    Options options;
    try {
        options = Parse(argc, argv);
        // Help for an unknown command falls back to the main help. The same text answers a call
        // without a command, but only a requested help returns 0; the other case returns 2.
        if (options.help || options.command.empty()) {
            const std::string& c = options.command;
            std::cout << (c == "generate"    ? GenerateHelp
                          : c == "rearrange" ? RearrangeHelp
                          : c == "stats"     ? StatsHelp
                          : c == "batch"     ? BatchHelp
                          : c == "check"     ? CheckHelp
                          : c == "catalog"   ? CatalogHelp
                                             : MainHelp);
            return options.help ? 0 : 2;
        }
        if (options.command == "generate") {
            return Generate(options);
        }
        if (options.command == "stats") {
            // Makes Generate skip the scene. The command name stays "stats", and Generate uses it
            // to print the table and to leave the seed unsaved.
            options.dryRun = true;
            return Generate(options);
        }
        if (options.command == "rearrange") {
            return Rearrange(options);
        }
        if (options.command == "batch") {
            return Batch(options);
        }
        if (options.command == "check") {
            return Check(options);
        }
        if (options.command == "catalog") {
            return Catalog(options);
        }
        throw UsageError(Format("unknown command '{0}'", options.command));
    } catch (const UsageError& e) {
        std::cerr << "hatchling-levelgen: " << e.what()
                  << "\nRun hatchling-levelgen --help for the commands.\n";
        return 2;
    }
}

} // namespace Hatchling::LevelGen
