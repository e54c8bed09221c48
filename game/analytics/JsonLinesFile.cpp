// File appends and the timestamp format of every JSON-lines record the game writes.
#include "game/analytics/JsonLinesFile.h"

#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Game::Analytics {

// Opens the file on the first append and keeps it open for later ones. A failed write closes it,
// so the next call creates the folder and opens the file again, and a fault that passes needs no
// restart. The timestamp function keeps no state.
bool JsonLinesFile::Append(const Engine::Json& line) {
    if (!_out.is_open()) {
        std::error_code ec;
        std::filesystem::create_directories(_file.parent_path(), ec);
        _out.open(_file, std::ios::app | std::ios::binary);
    }
    if (_out.is_open()) {
        _out << line.dump() << '\n';
        _out.flush();
    }
    const bool ok = _out.is_open() && _out.good();
    if (!ok) {
        // The flag still holds the previous call's outcome here; it is updated below, so a success
        // in between lets the next failure be logged again.
        if (!_failing) {
            Engine::Log::Error("{0}: could not append a record", _file.string());
        }
        _out.close();
        _out.clear();
    }
    _failing = !ok;
    return ok;
}

std::string UtcTimestampNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Taken from the same clock reading as the seconds: 1234567 ms since the epoch leaves 567.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(millis));
    return text;
}

} // namespace Game::Analytics
