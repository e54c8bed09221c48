// Logging with levels and replaceable sinks. The default sink writes to standard error; tests
// and tools install their own sink to capture what was said.
#pragma once

#include "engine/core/Format.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);

    template <class... Args> static void Debug(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Debug, Format(pattern, args...));
    }
    template <class... Args> static void Info(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Info, Format(pattern, args...));
    }
    template <class... Args> static void Warning(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Warning, Format(pattern, args...));
    }
    template <class... Args> static void Error(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Error, Format(pattern, args...));
    }

    // Replaces the sink; returns the previous one so a scope can restore it.
    static Sink SetSink(Sink sink);
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
};

// Captures log lines for the lifetime of the object (tests), restoring the previous sink after.
class ScopedLogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    explicit ScopedLogCapture(bool forward = false);
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;

private:
    std::vector<Line> _lines;
    Log::Sink _previous;
    bool _forward;
};

} // namespace Engine
