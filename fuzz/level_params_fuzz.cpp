// Fuzzes the level parameter files the designers write: any bytes must give a configuration
// inside its checks or messages naming the file and a pointer, never a crash.
#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"
#include "engine/core/Log.h"
#include "game/generation/LevelGenConfig.h"

#include <cstdint>
#include <cstdlib>

using namespace Game::Generation;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<Engine::Json> json =
        Engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), "level.json", error);
    if (!json) {
        return 0;
    }
    LevelGenConfig config;
    const auto errors = Engine::FromJson(*json, config, "level.json");
    for (const auto& e : errors) {
        if (e.rfind("level.json: /", 0) != 0) {
            std::abort();
        }
    }
    if (errors.empty()) {
        // What was read writes back and reads again the same.
        const Engine::Json written = Engine::ToJson(config);
        LevelGenConfig again;
        if (!Engine::FromJson(written, again, "level.json").empty() || Engine::ToJson(again) != written) {
            std::abort();
        }
    }
    return 0;
}
