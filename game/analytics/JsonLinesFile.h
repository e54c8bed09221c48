// Appends one JSON document per line to a file, flushed line by line so a crash loses at most
// the line being written. Used by the local analytics, social and event-metrics stand-ins.
#pragma once

#include "engine/core/Json.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace Game::Analytics {

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file) : _file(std::move(file)) {}

    // Returns false (and logs once per failure streak, naming the file) when it cannot write.
    bool Append(const Engine::Json& line);
    const std::filesystem::path& Path() const { return _file; }

private:
    std::filesystem::path _file;
    std::ofstream _out;
    bool _failing = false;
};

// "2026-01-31T12:34:56.789Z", the wall-clock time of the event in UTC.
std::string UtcTimestampNow();

} // namespace Game::Analytics
