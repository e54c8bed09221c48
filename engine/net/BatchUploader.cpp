// The upload thread and the queue file. Lock order: only _mutex; the HTTP request runs without
// it so the main thread never waits on the network.
#include "engine/net/BatchUploader.h"

#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <chrono>

namespace Engine {

namespace {
using Clock = std::chrono::steady_clock;

std::chrono::microseconds ToDuration(double seconds) {
    return std::chrono::microseconds(int64_t(seconds * 1e6));
}
} // namespace

BatchUploader::BatchUploader(BatchUploaderSettings settings) : _settings(std::move(settings)) {
    _settings.maxQueued = std::max<size_t>(1, _settings.maxQueued);
    _settings.maxBatch = std::max<size_t>(1, _settings.maxBatch);
    std::error_code ec;
    std::filesystem::create_directories(_settings.queueFile.parent_path(), ec);
    LoadQueueFile();
    _thread = std::thread([this] { Run(); });
}

BatchUploader::~BatchUploader() {
    Stop();
}

void BatchUploader::Stop() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _abandon = true;
    _wake.notify_all();
    if (_thread.joinable()) {
        _thread.join();
    }
}

void BatchUploader::LoadQueueFile() {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(_settings.queueFile, ec))) {
        return; // nothing left from an earlier run
    }
    // Read as any other file we did not just write: a folder or a FIFO in its place must not
    // hang the start, and one that cannot be read is left as it is.
    std::string text;
    std::string error;
    if (!ReadRegularFile(_settings.queueFile, text, error)) {
        _queueFileUsable = false;
        _results.Post({UploadResult::Kind::QueueError, 0, 0, 0.0,
                       error + "; events of this run are kept in memory only"});
        return;
    }
    size_t lineNumber = 0;
    size_t broken = 0;
    std::string firstBroken;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        // A quit in the middle of an append leaves half a line at the end; skip it, keep the rest.
        std::string lineError;
        std::optional<Json> read =
            ParseJson(line, Format("{0}: line {1}", _settings.queueFile.string(), lineNumber), lineError);
        Json parsed = read ? std::move(*read) : Json();
        if (read && (!parsed.is_object() || !parsed.contains("sequence") ||
                     !parsed["sequence"].is_number_unsigned() || !parsed.contains("item"))) {
            lineError =
                Format("{0}: line {1}: /: not a queued item", _settings.queueFile.string(), lineNumber);
        }
        if (!lineError.empty()) {
            if (++broken == 1) {
                firstBroken = std::move(lineError);
            }
            continue;
        }
        const uint64_t sequence = parsed["sequence"].get<uint64_t>();
        _nextSequence = std::max(_nextSequence, sequence + 1);
        _entries.push_back({sequence, std::string(line), std::move(parsed["item"])});
    }
    _fileLines = lineNumber;
    if (broken > 0) {
        _results.Post({UploadResult::Kind::QueueError, broken, 0, 0.0,
                       Format("{0}: skipped {1} unreadable line(s), the first: {2}",
                              _settings.queueFile.string(), broken, firstBroken)});
    }
    std::lock_guard lock(_mutex);
    TrimLocked();
}

void BatchUploader::TrimLocked() {
    size_t dropped = 0;
    while (_entries.size() > _settings.maxQueued) {
        _entries.pop_front();
        ++dropped;
    }
    if (dropped == 0) {
        return;
    }
    _droppedTotal += dropped;
    _droppedUnreported += dropped;
    _results.Post(
        {UploadResult::Kind::Dropped, dropped, 0, 0.0,
         Format("upload queue full ({0} items): dropped the {1} oldest", _settings.maxQueued, dropped)});
    // The file may hold the dropped lines for a while; compact it once it is well past the limit
    // rather than rewriting the whole queue on every new item.
    if (_fileLines > _settings.maxQueued + _settings.maxQueued / 2 + 1) {
        std::string error;
        if (!RewriteLocked(error)) {
            _results.Post({UploadResult::Kind::QueueError, 0, 0, 0.0, error});
        }
    }
}

bool BatchUploader::RewriteLocked(std::string& error) {
    std::string bytes;
    for (const Entry& entry : _entries) {
        bytes += entry.line;
        bytes += '\n';
    }
    if (!_queueFileUsable) {
        error = _settings.queueFile.string() + ": not a regular file; the queue is kept in memory only";
        return false;
    }
    // The rename puts a new file in place: an open stream would go on writing to the old one.
    _queueOut.close();
    if (!WriteFileAtomically(_settings.queueFile, bytes, error)) {
        return false;
    }
    _fileLines = _entries.size();
    return true;
}

void BatchUploader::Enqueue(const Json& item) {
    {
        std::lock_guard lock(_mutex);
        Entry entry{_nextSequence++, {}, item};
        Json line = Json::object();
        line["sequence"] = entry.sequence;
        line["item"] = item;
        entry.line = line.dump();
        // Kept in memory only when the queue file is unusable (said once, when found so).
        if (_queueFileUsable) {
            if (!_queueOut.is_open()) {
                _queueOut.clear();
                _queueOut.open(_settings.queueFile, std::ios::app | std::ios::binary);
            }
            _queueOut << entry.line << '\n';
            _queueOut.flush();
            if (!_queueOut) {
                _queueOut.close();
                // Kept in memory: it is still sent this run, only a quit before that loses it.
                _results.Post(
                    {UploadResult::Kind::QueueError, 1, 0, 0.0,
                     Format("{0}: could not append to the upload queue", _settings.queueFile.string())});
            } else {
                ++_fileLines;
            }
        }
        _entries.push_back(std::move(entry));
        TrimLocked();
    }
    _wake.notify_one();
}

size_t BatchUploader::DrainResults(const std::function<void(UploadResult&)>& handler) {
    {
        // Drops are counted, not queued one by one: a full queue must not fill this one too.
        std::lock_guard lock(_mutex);
        if (_droppedNotDrained > 0) {
            _results.Post({UploadResult::Kind::Dropped, size_t(_droppedNotDrained), 0, 0.0,
                           Format("upload queue full ({0} items): dropped the {1} oldest",
                                  _settings.maxQueued, _droppedNotDrained)});
            _droppedNotDrained = 0;
        }
    }
    return _results.Drain(handler);
}

size_t BatchUploader::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _entries.size();
}

uint64_t BatchUploader::DroppedCount() const {
    std::lock_guard lock(_mutex);
    return _droppedTotal;
}

bool BatchUploader::Send(const Json& body, int& status, std::string& message) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.endpoint = _settings.endpoint;
    request.body = body.dump();
    request.contentType = "application/json";
    request.connectTimeoutSeconds = _settings.connectTimeoutSeconds;
    request.readTimeoutSeconds = _settings.readTimeoutSeconds;
    request.totalTimeoutSeconds = _settings.totalTimeoutSeconds;
    const HttpResponse response = SendHttpRequest(request, &_abandon);
    if (!response.Answered()) {
        status = 0;
        message = Format("no answer from {0}: {1}", _settings.endpoint.ToString(), response.error);
        return false;
    }
    status = response.status;
    if (!response.IsSuccess()) {
        message = Format("{0} answered HTTP {1}", _settings.endpoint.ToString(), status);
        return false;
    }
    return true;
}

void BatchUploader::Run() {
    double retrySeconds = 0.0;
    Clock::time_point nextAttempt = Clock::now();
    std::unique_lock lock(_mutex);
    while (true) {
        if (_entries.empty()) {
            _wake.wait(lock, [&] { return _stop || !_entries.empty(); });
        } else {
            _wake.wait_until(lock, nextAttempt, [&] { return _stop; });
        }
        if (_stop) {
            return;
        }
        if (_entries.empty() || Clock::now() < nextAttempt) {
            continue;
        }
        const size_t count = std::min(_settings.maxBatch, _entries.size());
        Json body = Json::object();
        body["first_sequence"] = _entries.front().sequence;
        body["dropped"] = _droppedUnreported;
        Json events = Json::array();
        for (size_t i = 0; i < count; ++i) {
            events.push_back(_entries[i].item);
        }
        body["events"] = std::move(events);
        const uint64_t lastSequence = _entries[count - 1].sequence;
        const uint64_t reportedDropped = _droppedUnreported;

        lock.unlock();
        int status = 0;
        std::string message;
        const bool delivered = Send(body, status, message);
        lock.lock();

        if (delivered) {
            // The queue may have lost its front to overflow while the request ran.
            size_t removed = 0;
            while (!_entries.empty() && _entries.front().sequence <= lastSequence) {
                _entries.pop_front();
                ++removed;
            }
            _droppedUnreported -= std::min(_droppedUnreported, reportedDropped);
            std::string error;
            if (!RewriteLocked(error)) {
                // The sent items stay in the file and go again next run; the server sees their
                // sequence numbers again.
                _results.Post({UploadResult::Kind::QueueError, 0, 0, 0.0, error});
            }
            retrySeconds = 0.0;
            nextAttempt = Clock::now();
            _results.Post({UploadResult::Kind::Delivered, removed, status, 0.0, {}});
        } else {
            retrySeconds = retrySeconds <= 0.0 ? _settings.firstRetrySeconds
                                               : std::min(_settings.maxRetrySeconds, retrySeconds * 2.0);
            nextAttempt = Clock::now() + ToDuration(retrySeconds);
            _results.Post({UploadResult::Kind::Failed, count, status, retrySeconds, message});
        }
    }
}

} // namespace Engine
