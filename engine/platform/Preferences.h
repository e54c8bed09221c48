// Key-value preferences of the player (small numbers and strings such as counters), kept in
// one JSON file in the data directory. Every change is written at once, atomically, so a
// crash never leaves a half-written file and never loses a value that was set.
#pragma once

#include "engine/core/Json.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class Preferences {
public:
    static constexpr const char* FileName = "preferences.json";

    // Reads the file if there is one. A damaged file is reported as a warning and the
    // preferences start empty (the next change replaces the file).
    explicit Preferences(std::filesystem::path file);

    const std::filesystem::path& File() const { return _file; }

    bool HasKey(std::string_view key) const;
    // The stored value, or fallback when the key is missing or holds another kind of value.
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;

    // Each returns whether the value reached the disk; a failed write is logged and the value
    // stays in memory for the next write.
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);

private:
    bool Write();

    std::filesystem::path _file;
    bool _writeFailed = false; // a disk that refuses one write refuses them all: said once
    Json _values = Json::object();
};

} // namespace Engine
