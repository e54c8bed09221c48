// What reporting an analytics event costs the main thread when uploads are configured: the
// queue-file append and the hand-over to the upload thread (here with the server down, the
// worst case: the queue only grows). Also the drop-oldest path of a full queue.
#include "engine/net/BatchUploader.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

Engine::BatchUploaderSettings Settings(const std::string& name, size_t maxQueued) {
    Engine::BatchUploaderSettings settings;
    // Port 9 (discard) on the loopback: nothing listens, every attempt fails at once.
    settings.endpoint = {"http", "127.0.0.1", 9, "/events"};
    settings.queueFile = std::filesystem::temp_directory_path() /
                         ("hatchling_bench_" + name + "_" + std::to_string(::getpid())) / "queue.jsonl";
    std::filesystem::remove_all(settings.queueFile.parent_path());
    settings.maxQueued = maxQueued;
    settings.firstRetrySeconds = 60.0; // keep the worker quiet after the first failure
    return settings;
}

const Engine::Json kEvent = {{"timestamp", "2026-01-31T12:34:56.789Z"},
                             {"name", "video_ads_started"},
                             {"parameters",
                              {{"ad_type", "rewarded"},
                               {"placement", "skip_level"},
                               {"result", "success"},
                               {"connection", true},
                               {"level_random", "False"}}}};

void BM_EnqueueEvent(benchmark::State& state) {
    auto settings = Settings("enqueue", 1000000);
    Engine::BatchUploader uploader(settings);
    for (auto _ : state) {
        uploader.Enqueue(kEvent);
    }
    state.SetItemsProcessed(state.iterations());
    uploader.Stop();
    std::filesystem::remove_all(settings.queueFile.parent_path());
}
BENCHMARK(BM_EnqueueEvent);

void BM_EnqueueIntoFullQueue(benchmark::State& state) {
    auto settings = Settings("full", size_t(state.range(0)));
    Engine::BatchUploader uploader(settings);
    for (int i = 0; i < state.range(0); ++i) {
        uploader.Enqueue(kEvent);
    }
    for (auto _ : state) {
        uploader.Enqueue(kEvent); // drops the oldest; compacts the file now and then
    }
    state.SetItemsProcessed(state.iterations());
    uploader.Stop();
    std::filesystem::remove_all(settings.queueFile.parent_path());
}
BENCHMARK(BM_EnqueueIntoFullQueue)->Arg(1000)->Arg(10000);

} // namespace
