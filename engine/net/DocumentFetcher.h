// Fetches one document, from an http(s) address or a file on this machine, on a background
// thread, and hands the outcome to the main thread in Poll: the main thread never waits on the
// network or the disk, and whoever polls hears of the outcome inside a frame.
#pragma once

#include "engine/net/MainThreadQueue.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace Engine {

struct DocumentRequest {
    // "http://...", "https://..." or a path to a file; anything else with "://" is refused.
    std::string location;
    double timeoutSeconds = 5.0;       // each read and write of the exchange (connecting: at most 1 s)
    size_t maxBytes = 0;               // 0: no cap (a file: the content limit); a larger document is refused
    double totalTimeoutSeconds = 10.0; // the whole download, however slowly the server answers
};

struct DocumentResult {
    std::optional<std::string> body; // set when the document was fetched whole
    std::string error;               // else why not, e.g. "HTTP status 404", "cannot be read"
};

class DocumentFetcher {
public:
    DocumentFetcher() = default;
    // Cancels a fetch still running and waits for its thread: at most about a second.
    ~DocumentFetcher();
    DocumentFetcher(const DocumentFetcher&) = delete;
    DocumentFetcher& operator=(const DocumentFetcher&) = delete;

    // Main thread. Starts the fetch, replacing one whose outcome was not handed over yet. A
    // malformed address does not start a thread: its error arrives at the next Poll like any
    // other outcome.
    void Start(DocumentRequest request);
    // Main thread, once a frame: hands a finished fetch's outcome to the handler (once).
    // Returns whether it did.
    bool Poll(const std::function<void(DocumentResult&)>& handler);
    // Whether the outcome has been handed over (or no fetch was started).
    bool IsFinished() const { return _finished; }

private:
    MainThreadQueue<DocumentResult> _results;
    std::atomic<bool> _cancel{false};
    std::thread _thread;
    bool _finished = true;
};

} // namespace Engine
