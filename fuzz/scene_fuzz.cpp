// Fuzzes scene and template files: the input is a scene, optionally followed by templates
// ("\n---\n" between them, written as t0.json, t1.json, ... that the scene and each other may
// reference). Every input must build a scene or give messages naming a file, never a crash, a
// hang or unbounded memory (templates that contain themselves, deep nesting, huge overrides).
#include "engine/core/Log.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Engine;

namespace {

struct Probe : Component {
    std::string label;
    int value = 0;
    float speed = 1.f;
    Vec3 offset{0.f};
    std::vector<int> list;
    template <class V> void Visit(V& v) {
        v("label", label);
        v("value", value, {.min = 0});
        v("speed", speed, {.min = 0});
        v("offset", offset);
        v("list", list);
    }
};

struct Linker : Component {
    ObjectRef target;
    template <class V> void Visit(V& v) { v("target", target); }
};

std::filesystem::path ContentFolder() {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hatchling-scene-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    static const std::filesystem::path content = ContentFolder();
    static ComponentRegistry registry = [] {
        ComponentRegistry r;
        r.Register<Probe>("Probe");
        r.Register<Linker>("Linker");
        return r;
    }();
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    size_t start = 0;
    for (int i = 0; i < 5; ++i) {
        const size_t end = input.find("\n---\n", start);
        parts.push_back(input.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 5;
    }
    for (size_t i = 1; i < 5; ++i) {
        const auto file = content / ("t" + std::to_string(i - 1) + ".json");
        if (i < parts.size()) {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << parts[i];
        } else {
            std::filesystem::remove(file);
        }
    }
    std::string error;
    std::optional<Json> scene = ParseJson(parts[0], "scene.json", error);
    if (!scene) {
        return 0;
    }
    Services services;
    SceneLoader loader(registry, content);
    Scene target(services, "fuzz");
    std::vector<std::string> errors;
    const bool built = loader.LoadSceneJson(target, *scene, "scene.json", errors);
    if (built != errors.empty()) {
        std::abort(); // success exactly when nothing was wrong
    }
    for (const auto& e : errors) {
        if (e.find(".json: ") == std::string::npos) {
            std::abort(); // every message names a file
        }
    }
    return 0;
}
