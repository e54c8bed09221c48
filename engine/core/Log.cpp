// The process-wide log sink. Logging is the one piece of shared state the engine keeps: every
// layer reports through it.
#include "engine/core/Log.h"

#include <cstdio>
#include <vector>

namespace Engine {

namespace {
// Filters messages by a minimum level and hands the rest to one replaceable sink, standard error
// by default. The sink and the level live in function-local statics that Log's functions reach by
// reference. ScopedLogCapture swaps its own sink in on construction and puts the previous one back
// on destruction, so nested captures must end in reverse order.
void StandardErrorSink(LogLevel level, std::string_view message) {
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(message.size()), message.data());
}

Log::Sink& CurrentSink() {
    // Built on first use, so logging from another static's constructor already finds a sink.
    static Log::Sink sink = StandardErrorSink;
    return sink;
}

LogLevel& CurrentMinimum() {
    static LogLevel level = LogLevel::Info;
    return level;
}
} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    // Levels compare in declaration order: with Warning as the minimum, Debug and Info are
    // dropped.
    if (level < CurrentMinimum()) {
        return;
    }
    // An empty sink is allowed and silences all output.
    if (auto& sink = CurrentSink()) {
        sink(level, message);
    }
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    CurrentMinimum() = level;
}
LogLevel Log::MinimumLevel() {
    return CurrentMinimum();
}

ScopedLogCapture::ScopedLogCapture(bool forward) : _forward(forward) {
    // The sink holds this object's address, so the capture must stay in place while installed.
    _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
        if (_forward && _previous) {
            _previous(level, text);
        }
    });
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::SetSink(std::move(_previous));
}

bool ScopedLogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : _lines) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool ScopedLogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& line : _lines) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace Engine
