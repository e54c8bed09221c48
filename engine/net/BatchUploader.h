// Sends JSON items to an HTTP endpoint in batches from a queue kept on disk, on a background
// thread with retry and back-off; nothing is lost to a server that is down or a quit.
#pragma once

#include "engine/core/Json.h"
#include "engine/net/HttpEndpoint.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/MainThreadQueue.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Engine {

struct BatchUploaderSettings {
    HttpEndpoint endpoint;
    std::filesystem::path queueFile;
    size_t maxQueued = 10000;
    size_t maxBatch = 50;
    double firstRetrySeconds = 1.0;
    double maxRetrySeconds = 60.0;
    double connectTimeoutSeconds = HttpRequest::MaxConnectSeconds; // capped there: a quit waits for it
    double readTimeoutSeconds = 5.0;
    double totalTimeoutSeconds = 10.0; // one batch, however slowly the server answers
};

struct UploadResult {
    enum class Kind { Delivered, Failed, Dropped, QueueError };
    Kind kind = Kind::Delivered;
    size_t count = 0;            // items delivered, in the failed batch, or dropped
    int status = 0;              // HTTP status, 0 when no answer came
    double retryInSeconds = 0.0; // Failed: when the next attempt is made
    std::string message;
};

// Items are written to the queue file before Enqueue returns and leave it only after the
// server answered 2xx. A full queue drops its oldest items and counts them. Each batch is POSTed
// as {"first_sequence": N, "dropped": D, "events": [...]}: sequence numbers are consecutive
// across runs, so a server can drop a batch it already stored when its answer was lost
// (delivery is at least once).
class BatchUploader {
public:
    // Loads what an earlier run left in the queue file and starts the upload thread.
    explicit BatchUploader(BatchUploaderSettings settings);
    // Stops the thread, abandoning a request in flight (within about a second); what it carried
    // stays in the queue file for the next run.
    ~BatchUploader();
    BatchUploader(const BatchUploader&) = delete;
    BatchUploader& operator=(const BatchUploader&) = delete;

    // Main thread. Appends the item to the queue file and wakes the upload thread.
    void Enqueue(const Json& item);
    // Main thread, once a frame: hands the upload thread's results to the handler.
    size_t DrainResults(const std::function<void(UploadResult&)>& handler);
    void Stop();

    size_t PendingCount() const;
    uint64_t DroppedCount() const;

private:
    struct Entry {
        uint64_t sequence;
        std::string line; // the queue-file line, {"sequence": N, "item": ...}
        Json item;
    };

    void LoadQueueFile();
    // Under _mutex: drops the oldest entries beyond the limit.
    void TrimLocked();
    // Under _mutex: rewrites the queue file from the entries in memory.
    bool RewriteLocked(std::string& error);
    void Run();
    bool Send(const Json& body, int& status, std::string& message);

    BatchUploaderSettings _settings;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Entry> _entries;
    size_t _fileLines = 0;
    uint64_t _nextSequence = 1;
    uint64_t _droppedTotal = 0;
    uint64_t _droppedUnreported = 0; // not yet told to the server
    uint64_t _droppedNotDrained = 0; // not yet handed to DrainResults, as one result
    std::ofstream _queueOut;         // kept open; reopened after every rewrite
    bool _queueFileUsable = true;    // false: something other than a regular file is in its place
    bool _stop = false;
    std::atomic<bool> _abandon{false}; // raised by Stop: cuts the request in flight
    MainThreadQueue<UploadResult> _results;
    std::thread _thread;
};

} // namespace Engine
