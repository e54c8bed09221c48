// What keeping the loader's templates costs: reading the six surroundings templates (the
// largest content, kept for the whole run) into a Json tree trimmed for keeping (/0, how they
// were kept before) or into the compact document (/1, how the loader keeps them), with the
// heap they hold afterwards as a counter (keptKiB, all six).
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/JsonDocument.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Engine;

namespace {

const char* const kSurroundings[] = {"Jungle", "Bonus", "Winter", "Apocalypse", "Prairie", "Asteroid"};

std::vector<std::string> SurroundingsTexts() {
    std::vector<std::string> texts;
    for (const char* name : kSurroundings) {
        std::string text;
        std::string error;
        ReadRegularFile(std::filesystem::path(HATCHLING_DEFAULT_CONTENT_DIR) / "prefabs/environment" /
                            (std::string(name) + ".json"),
                        text, error);
        texts.push_back(std::move(text));
    }
    return texts;
}

// The trim the loader gave kept trees: lists and objects release the room they grew by doubling.
void ReleaseSpareRoom(Json& json) {
    if (json.is_object()) {
        auto& members = json.get_ref<Json::object_t&>();
        members.shrink_to_fit();
        for (auto& [key, value] : members) {
            ReleaseSpareRoom(value);
        }
    } else if (json.is_array()) {
        auto& items = json.get_ref<Json::array_t&>();
        items.shrink_to_fit();
        for (auto& item : items) {
            ReleaseSpareRoom(item);
        }
    }
}

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

template <class Kept, class Parse>
void KeepAll(benchmark::State& state, const std::vector<std::string>& texts, Parse parse) {
    size_t kept = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        std::vector<Kept> documents;
        documents.reserve(texts.size());
        for (const auto& text : texts) {
            std::string error;
            auto document = parse(text, error);
            if (!document) {
                state.SkipWithError(error.c_str());
                return;
            }
            documents.push_back(std::move(*document));
        }
        kept = HeapInUse() - before;
        benchmark::DoNotOptimize(documents.data());
    }
    size_t bytes = 0;
    for (const auto& text : texts) {
        bytes += text.size();
    }
    state.counters["keptKiB"] = double(kept) / 1024.0;
    state.counters["textKiB"] = double(bytes) / 1024.0;
}

} // namespace

static void BM_KeepSurroundingsTemplates(benchmark::State& state) {
    const auto texts = SurroundingsTexts();
    if (state.range(0) == 0) {
        KeepAll<Json>(state, texts, [](const std::string& text, std::string& error) {
            auto json = ParseJson(text, "template", error);
            if (json) {
                ReleaseSpareRoom(*json);
            }
            return json;
        });
    } else {
        KeepAll<JsonDocument>(state, texts, [](const std::string& text, std::string& error) {
            return ParseJsonDocument(text, "template", error);
        });
    }
}
BENCHMARK(BM_KeepSurroundingsTemplates)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
