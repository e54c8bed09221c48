// The prefetching worker and the hand-over of what it read.
#include "engine/scene/ScenePrefetcher.h"

#include "engine/scene/TemplateFile.h"

#include <algorithm>

namespace Engine {

// Reads scene files and their templates on one worker thread and keeps the results until a load
// takes them. Prefetch queues scenes, Run reads one file at a time and puts the templates it finds
// at the front of the queue, and TakeScene or TakeTemplate moves a result out. One mutex guards
// the shared state and is released only while a file is read or a thread waits. _claimedTemplates
// settles which side reads a template, and _generation voids a read that a Reset overtook.
ScenePrefetcher::ScenePrefetcher(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {}

ScenePrefetcher::~ScenePrefetcher() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock, so the worker cannot test its wait condition just before the change
        // and then sleep through the notification.
        _stopping = true;
        _queue.clear();
    }
    _wake.notify_all();
    if (_worker.joinable()) {
        _worker.join();
    }
}

// With A and B already read, a call for B and C drops A, keeps B and queues only C. Scenes still
// queued from an earlier call stay queued.
void ScenePrefetcher::Prefetch(const std::vector<std::filesystem::path>& sceneFiles) {
    {
        std::lock_guard lock(_mutex);
        std::vector<std::string> keys;
        for (const auto& file : sceneFiles) {
            keys.push_back(file.string());
        }
        // A scene read for a load that did not come (a retried level) is not kept for ever.
        std::erase_if(_scenes, [&](const auto& entry) {
            return std::find(keys.begin(), keys.end(), entry.first) == keys.end();
        });
        for (const auto& key : keys) {
            const bool known = _scenes.count(key) != 0 ||
                               (_reading && _reading->kind == Kind::Scene && _reading->key == key) ||
                               std::any_of(_queue.begin(), _queue.end(), [&](const Job& job) {
                                   return job.kind == Kind::Scene && job.key == key;
                               });
            if (!known) {
                _queue.push_back({Kind::Scene, key});
            }
        }
        if (!_worker.joinable()) {
            _worker = std::thread([this] { Run(); });
        }
    }
    _wake.notify_all();
}

void ScenePrefetcher::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _stopping || !_queue.empty(); });
        if (_stopping) {
            return;
        }
        Job job = std::move(_queue.front());
        _queue.pop_front();
        // Claiming happens here, not when the job is queued, so a template queued twice or claimed
        // by a load in the meantime is skipped. A failed read keeps its claim until Reset.
        if (job.kind == Kind::Template && !_claimedTemplates.insert(job.key).second) {
            _ready.notify_all(); // the queue may have just run dry
            continue;
        }
        _reading = job;
        // Copied before unlocking, since Reset may change both the generation and the root during
        // the read.
        const uint64_t generation = _generation;
        const std::filesystem::path root = _root;
        lock.unlock();
        std::vector<std::string> templates;
        Parsed parsed = Read(job, root, templates);
        lock.lock();
        _reading.reset();
        // If the read began at generation 3 and Reset moved it to 4, the result and the templates
        // it found are dropped.
        if (generation == _generation && !_stopping) {
            auto& done = job.kind == Kind::Scene ? _scenes : _templates;
            done[job.key] = std::move(parsed);
            // Depth first, in the order a load builds the objects: the templates of this file
            // are read before the next file queued.
            for (auto it = templates.rbegin(); it != templates.rend(); ++it) {
                if (_claimedTemplates.count(*it) == 0) {
                    _queue.push_front({Kind::Template, std::move(*it)});
                }
            }
        }
        _ready.notify_all();
    }
}

// Runs without the lock, so it works only on its arguments and touches no shared member.
ScenePrefetcher::Parsed ScenePrefetcher::Read(const Job& job, const std::filesystem::path& root,
                                              std::vector<std::string>& templates) const {
    Parsed parsed;
    if (job.kind == Kind::Scene) {
        parsed.json = LoadJsonDocument(job.key, parsed.error);
        if (parsed.json) {
            const JsonNode scene = parsed.json->Root();
            auto objects = scene.find("objects");
            if (objects != scene.end() && objects.value().is_array()) {
                for (const JsonNode object : objects.value()) {
                    TemplatesOf(object, templates);
                }
            }
        }
    } else {
        parsed.json = ReadTemplateFile(root, job.key, parsed.error);
        if (parsed.json) {
            TemplatesOf(parsed.json->Root(), templates);
        }
    }
    return parsed;
}

// Collects each path once, an object's own template before those of its children: template A with
// children using B and A gives A, B.
void ScenePrefetcher::TemplatesOf(JsonNode object, std::vector<std::string>& into) {
    if (!object.is_object()) {
        return;
    }
    if (auto path = object.find("template"); path != object.end() && path.value().is_string()) {
        const std::string text = path.value().get<std::string>();
        if (IsSafeContentPath(text) && std::find(into.begin(), into.end(), text) == into.end()) {
            into.push_back(text);
        }
    }
    if (auto children = object.find("children"); children != object.end() && children.value().is_array()) {
        for (const JsonNode child : children.value()) {
            TemplatesOf(child, into);
        }
    }
}

// The caller must hold the lock, which the wait releases meanwhile. A result is moved out and
// erased, so it is handed over only once.
std::optional<ScenePrefetcher::Parsed> ScenePrefetcher::Take(std::unordered_map<std::string, Parsed>& done,
                                                             Kind kind, const std::string& key,
                                                             std::unique_lock<std::mutex>& lock) {
    // The file being read now is waited for: reading it again here would only finish later.
    _ready.wait(lock, [&] { return !_reading || _reading->kind != kind || _reading->key != key; });
    if (auto it = done.find(key); it != done.end()) {
        Parsed parsed = std::move(it->second);
        done.erase(it);
        return parsed;
    }
    return std::nullopt;
}

std::optional<ScenePrefetcher::Parsed> ScenePrefetcher::TakeScene(const std::filesystem::path& file) {
    std::unique_lock lock(_mutex);
    const std::string key = file.string();
    auto parsed = Take(_scenes, Kind::Scene, key, lock);
    if (!parsed) {
        // Without this the worker would later read a file the caller is about to read itself.
        std::erase_if(_queue, [&](const Job& job) { return job.kind == Kind::Scene && job.key == key; });
    }
    return parsed;
}

std::optional<ScenePrefetcher::Parsed> ScenePrefetcher::TakeTemplate(const std::string& templatePath) {
    std::unique_lock lock(_mutex);
    auto parsed = Take(_templates, Kind::Template, templatePath, lock);
    if (!parsed) {
        // A job for this template may stay in the queue; the claim makes Run skip it.
        _claimedTemplates.insert(templatePath);
    }
    return parsed;
}

void ScenePrefetcher::Claim(const std::vector<std::string>& templatePaths) {
    std::lock_guard lock(_mutex);
    _claimedTemplates.insert(templatePaths.begin(), templatePaths.end());
}

void ScenePrefetcher::Reset(std::filesystem::path contentRoot) {
    std::unique_lock lock(_mutex);
    _queue.clear();
    _scenes.clear();
    _templates.clear();
    _claimedTemplates.clear();
    ++_generation;
    _root = std::move(contentRoot);
    // The wait frees the mutex so the worker can finish; with no read under way it returns at
    // once.
    _ready.wait(lock, [&] { return !_reading; });
}

void ScenePrefetcher::WaitUntilIdle() {
    std::unique_lock lock(_mutex);
    // Run pops a job and sets _reading under one lock, so no job is missed between the two
    // conditions.
    _ready.wait(lock, [&] { return _queue.empty() && !_reading; });
}

} // namespace Engine
