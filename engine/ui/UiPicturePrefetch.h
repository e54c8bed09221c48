// Decodes, on worker threads, the interface pictures a scene file names, so that the first
// frames find them decoded instead of decoding them one after the other on the main thread.
// The start makes one before the window and the GL driver come up (which keep the main thread
// busy for longer than the decoding takes); UiSystem::LoadSprite takes each picture from it
// when the interface first draws it, in the order it draws them, so the pictures land in the
// atlas exactly where they would have without it.
//
//   UiPicturePrefetch prefetch(contentRoot, contentRoot / "scenes/main.json");
//   if (auto picture = prefetch.Take("ui/icons/coin.png")) { ... }   // waits for that one
//
// The destructor stops the workers (a picture being decoded is finished first) and joins them.
#pragma once

#include "engine/ui/UiPictureFile.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Engine {

class UiPicturePrefetch {
public:
    struct Result {
        bool ok = false;
        UiPicture picture;
        std::string error; // as ReadUiPicture gives it
    };

    // Reads the scene file on a worker and decodes every picture its interface images name
    // ("sprite" values), in the order the file lists them, on `workers` threads (at least one).
    // A scene file that cannot be read only means nothing is decoded ahead: the scene loader
    // reports it when the scene loads.
    UiPicturePrefetch(std::filesystem::path contentRoot, std::filesystem::path sceneFile, int workers = 2);
    ~UiPicturePrefetch();
    UiPicturePrefetch(const UiPicturePrefetch&) = delete;
    UiPicturePrefetch& operator=(const UiPicturePrefetch&) = delete;

    // That picture's result (waiting until it is decoded), handed over once; nothing when the
    // scene does not name it or it was taken already.
    std::optional<Result> Take(const std::string& contentPath);
    // The pictures the scene names, in its order (waits for the scene file to be read).
    std::vector<std::string> Names();

private:
    void ReadScene();
    void Work();

    const std::filesystem::path _contentRoot;
    const std::filesystem::path _sceneFile;
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _listed = false;
    bool _stopping = false;
    std::vector<std::string> _names;
    size_t _next = 0; // the next name a worker decodes
    std::unordered_map<std::string, size_t> _index;
    std::vector<std::optional<Result>> _results;
    std::vector<bool> _taken;
    std::vector<std::thread> _threads;
};

} // namespace Engine
