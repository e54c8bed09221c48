// Fuzzes the configuration reader. The first byte picks the shape: a lone base file, an override
// of the shipped base, or several files separated by "\n---\n" that may extend each other.
// Every input must end in a loaded set or a list of messages, never a crash or a hang.
#include "game/configs/ConfigLoader.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

using namespace Game::Configs;

namespace {

std::string ShippedBase() {
    std::ifstream in(std::string(HATCHLING_DEFAULT_CONTENT_DIR) + "/configs/V00.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string base = ShippedBase();
    if (size == 0) {
        return 0;
    }
    const int mode = data[0] % 3;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::map<std::string, std::string> documents;
    if (mode == 0) {
        documents["V00"] = input;
    } else if (mode == 1) {
        documents["V00"] = base;
        documents["V01"] = input;
    } else {
        size_t start = 0;
        for (int i = 0; i < 8; ++i) {
            const size_t end = input.find("\n---\n", start);
            documents["V0" + std::to_string(i)] =
                input.substr(start, end == std::string::npos ? end : end - start);
            if (end == std::string::npos) {
                break;
            }
            start = end + 5;
        }
    }
    ConfigLoader loader(
        [&](const std::string& name, std::string&) -> std::optional<std::string> {
            auto it = documents.find(name);
            return it == documents.end() ? std::nullopt : std::optional<std::string>(it->second);
        },
        "fuzz/");
    VersionsConfig versions = loader.LoadVersions();
    // Every message names a file and a pointer.
    for (const std::string& error : loader.Errors()) {
        if (error.rfind("fuzz/V0", 0) != 0 || error.find(".json: /") == std::string::npos) {
            std::abort();
        }
    }
    return 0;
}
