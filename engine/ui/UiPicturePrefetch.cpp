// The scene's picture list and the decoding workers.
#include "engine/ui/UiPicturePrefetch.h"

#include "engine/core/Json.h"

#include <algorithm>
#include <system_error>

namespace Engine {

namespace {
// Every "sprite" string in the document, first appearance first.
void CollectSprites(const Json& value, std::vector<std::string>& names) {
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            // Matches the key at any depth, whatever object holds it; a "sprite" that is not a
            // string is searched like other values.
            if (key == "sprite" && child.is_string()) {
                const std::string& name = child.get_ref<const std::string&>();
                // Each name is kept once, so it has a single slot in the results and is decoded
                // once.
                if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
                    names.push_back(name);
                }
            } else {
                CollectSprites(child, names);
            }
        }
    } else if (value.is_array()) {
        for (const Json& child : value) {
            CollectSprites(child, names);
        }
    }
}
} // namespace

UiPicturePrefetch::UiPicturePrefetch(std::filesystem::path contentRoot, std::filesystem::path sceneFile,
                                     int workers)
    : _contentRoot(std::move(contentRoot)), _sceneFile(std::move(sceneFile)) {
    const int count = std::max(1, workers);
    for (int i = 0; i < count; ++i) {
        try {
            // The first thread lists the scene's pictures and then decodes too; the others wait in
            // Work until the list is there.
            _threads.emplace_back([this, first = i == 0] {
                if (first) {
                    ReadScene();
                }
                Work();
            });
        } catch (const std::system_error&) {
            // No thread to be had: the main thread decodes each picture as it is taken.
            if (i == 0) {
                // The list must still be published, even empty, or Take and Names would wait
                // forever. When a later thread fails to start, the first one does this already.
                ReadScene();
            }
            break;
        }
    }
}

UiPicturePrefetch::~UiPicturePrefetch() {
    {
        // Changed under the lock so that a worker about to wait cannot miss the wake-up.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    for (std::thread& thread : _threads) {
        thread.join();
    }
}

void UiPicturePrefetch::ReadScene() {
    std::string error;
    std::vector<std::string> names;
    // Read and parsed without the lock. On failure the names stay empty, yet the list is still
    // published below, so waiters go on and Take returns nothing.
    if (const std::optional<Json> scene = LoadJsonFile(_sceneFile, error)) {
        CollectSprites(*scene, names);
    }
    std::lock_guard lock(_mutex);
    _names = std::move(names);
    for (size_t i = 0; i < _names.size(); ++i) {
        _index.emplace(_names[i], i);
    }
    // Results and taken flags run parallel to the names and are sized once, before any worker may
    // claim an index.
    _results.resize(_names.size());
    _taken.assign(_names.size(), false);
    _listed = true;
    _changed.notify_all();
}

// Holds the lock except while decoding, so pictures decode side by side but claims and results
// never race.
void UiPicturePrefetch::Work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _stopping || _listed; });
        if (_stopping || _next >= _names.size()) {
            return;
        }
        // Claiming under the lock gives each index to one worker only.
        const size_t i = _next++;
        // Take got here first and decodes this one on its own thread.
        if (_taken[i]) {
            continue;
        }
        const std::string name = _names[i];
        lock.unlock();
        Result result;
        result.ok = ReadUiPicture(_contentRoot, name, true, result.picture, result.error);
        lock.lock();
        _results[i] = std::move(result);
        // Workers and takers share this condition, so all are woken and each checks its own.
        _changed.notify_all();
    }
}

std::optional<UiPicturePrefetch::Result> UiPicturePrefetch::Take(const std::string& contentPath) {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _listed; });
    const auto it = _index.find(contentPath);
    if (it == _index.end() || _taken[it->second]) {
        return std::nullopt;
    }
    const size_t i = it->second;
    // Marked before the lock is released, so a worker reaching this index skips it and a second
    // Take gets nothing.
    _taken[i] = true;
    // Indexes from _next on are unclaimed: with _next at 2, taking index 4 decodes it here.
    if (i >= _next) {
        // No worker has started on it: reading it here is quicker than waiting for one.
        lock.unlock();
        Result result;
        result.ok = ReadUiPicture(_contentRoot, contentPath, true, result.picture, result.error);
        return result;
    }
    // A worker claimed this index before it was taken, so it will store a result, failed or not,
    // and the wait ends.
    _changed.wait(lock, [this, i] { return _results[i].has_value(); });
    std::optional<Result> result = std::move(_results[i]);
    // A moved-from optional still holds a value; the reset empties the slot.
    _results[i].reset();
    return result;
}

std::vector<std::string> UiPicturePrefetch::Names() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _listed; });
    return _names;
}

} // namespace Engine
