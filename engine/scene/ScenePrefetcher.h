// Reads and parses scene files, and the templates their objects use, on a worker thread ahead
// of the load that needs them, so that the load itself only builds objects.
//
// Every file is read once: the loader takes what the worker finished, waits only for the file
// the worker is reading at that moment, and reads anything else itself (the worker then leaves
// it alone). A file that cannot be read or parsed keeps its error until the load asks for it,
// so the load reports exactly what it would have reported reading the file itself.
#pragma once

#include "engine/core/JsonDocument.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {

class ScenePrefetcher {
public:
    // What reading one file gave: the document, or the error naming the file and field.
    struct Parsed {
        std::optional<JsonDocument> json;
        std::string error;
    };

    explicit ScenePrefetcher(std::filesystem::path contentRoot);
    ~ScenePrefetcher(); // stops the worker after the file it is reading
    ScenePrefetcher(const ScenePrefetcher&) = delete;
    ScenePrefetcher& operator=(const ScenePrefetcher&) = delete;

    // Queues scene files (full paths) to be read in this order, each followed by the templates
    // it uses. Scene documents read earlier and not taken are dropped unless listed again.
    void Prefetch(const std::vector<std::filesystem::path>& sceneFiles);

    // The scene file's result if the worker read it (waiting while it is being read). Nothing
    // when the caller must read the file itself: it is then taken off the queue.
    std::optional<Parsed> TakeScene(const std::filesystem::path& file);
    // The same for a template's content path. Nothing means the caller reads it and keeps it:
    // the worker will not read it again.
    std::optional<Parsed> TakeTemplate(const std::string& templatePath);

    // Templates the caller holds already (read before there was a worker): never read again.
    void Claim(const std::vector<std::string>& templatePaths);

    // Drops everything queued and read, waits for the file being read, and reads from a new
    // content root from now on (the loader's cache was emptied: every template is read again).
    void Reset(std::filesystem::path contentRoot);

    // Blocks until nothing is queued or being read (tests and benchmarks).
    void WaitUntilIdle();
    bool HasWorker() const { return _worker.joinable(); }

private:
    enum class Kind { Scene, Template };
    struct Job {
        Kind kind;
        std::string key; // a scene's full path, or a template's content path
    };

    void Run();
    Parsed Read(const Job& job, const std::filesystem::path& root, std::vector<std::string>& templates) const;
    static void TemplatesOf(JsonNode object, std::vector<std::string>& into);
    std::optional<Parsed> Take(std::unordered_map<std::string, Parsed>& done, Kind kind,
                               const std::string& key, std::unique_lock<std::mutex>& lock);

    mutable std::mutex _mutex;
    std::condition_variable _wake;  // the worker: work queued or stopping
    std::condition_variable _ready; // takers: a file finished
    std::filesystem::path _root;
    std::deque<Job> _queue; // scenes asked for; templates found go to the front, in build order
    std::optional<Job> _reading;
    std::unordered_map<std::string, Parsed> _scenes;
    std::unordered_map<std::string, Parsed> _templates;
    // Templates read or being read by either side since the last reset: never read twice.
    std::unordered_set<std::string> _claimedTemplates;
    uint64_t _generation = 0; // moves on at every reset: a read begun before it is thrown away
    bool _stopping = false;
    std::thread _worker;
};

} // namespace Engine
