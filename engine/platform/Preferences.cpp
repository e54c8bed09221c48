// Preferences file reading (tolerant) and writing (atomic, on every change).
#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>
#include <system_error>

namespace Engine {

// Keeps the preferences as one JSON object in memory, filled from the file once, at construction.
// The getters read only that object and return the caller's fallback when a key is absent or its
// value does not fit the type asked for. The setters and DeleteKey change the object first, then
// have Write put the whole of it into the file. When that write fails they return false, but the
// change stays in memory and goes out with the next write that succeeds.
Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) {
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) {
        return;
    }
    std::string error;
    std::optional<Json> json = LoadJsonFile(_file, error);
    if (!json) {
        Log::Warning("{0} (preferences start empty)", error);
        return;
    }
    if (!json->is_object()) {
        Log::Warning("{0}: /: expected an object of preferences (preferences start empty)", _file.string());
        return;
    }
    // Keep only values of the kinds we store; anything else is dropped with a warning rather
    // than handed to a caller that asks for a number.
    for (auto it = json->begin(); it != json->end(); ++it) {
        const Json& value = it.value();
        // Booleans, nulls, arrays and nested objects are left out of the object in memory, so the
        // next successful write removes them from the file too.
        if (value.is_number() || value.is_string()) {
            _values[it.key()] = value;
        } else {
            Log::Warning("{0}: /{1}: ignored preference of unsupported kind", _file.string(),
                         EscapeJsonPointerSegment(it.key()));
        }
    }
}

bool Preferences::HasKey(std::string_view key) const {
    return _values.contains(std::string(key));
}

int32_t Preferences::GetInt(std::string_view key, int32_t fallback) const {
    auto it = _values.find(std::string(key));
    // A number stored with a fraction part, even 3.0, is not an integer here and gives the
    // fallback.
    if (it == _values.end() || !it->is_number_integer()) {
        return fallback;
    }
    // The parser stores non-negative integers as unsigned, so they are compared as uint64_t before
    // any narrowing: 3000000000 exceeds 2147483647 and gives the fallback. Negative values take
    // the signed path below.
    if (it->is_number_unsigned()) {
        const uint64_t v = it->get<uint64_t>();
        return v > uint64_t(std::numeric_limits<int32_t>::max()) ? fallback : int32_t(v);
    }
    const int64_t v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        return fallback;
    }
    return int32_t(v);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto it = _values.find(std::string(key));
    if (it == _values.end() || !it->is_number()) {
        return fallback;
    }
    const double v = it->get<double>();
    // The range is checked as a double, before narrowing: 1e39 is a finite double but lies beyond
    // the largest float, about 3.4e38.
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max())) {
        return fallback;
    }
    return float(v);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = _values.find(std::string(key));
    if (it == _values.end() || !it->is_string()) {
        return std::string(fallback);
    }
    return it->get<std::string>();
}

bool Preferences::SetInt(std::string_view key, int32_t value) {
    _values[std::string(key)] = value;
    return Write();
}

bool Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; the library would write null, which the constructor drops on
    // the next load.
    if (!std::isfinite(value)) {
        Log::Warning("{0}: /{1}: a preference cannot hold {2}", _file.string(), EscapeJsonPointerSegment(key),
                     value);
        return false;
    }
    _values[std::string(key)] = double(value);
    return Write();
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    try {
        (void)Json(std::string(value)).dump();
    } catch (const nlohmann::json::exception&) {
        // Refused here: kept in memory it would make every later write fail.
        Log::Warning("{0}: /{1}: a preference string must be UTF-8", _file.string(),
                     EscapeJsonPointerSegment(key));
        return false;
    }
    _values[std::string(key)] = std::string(value);
    return Write();
}

// Erasing an absent key changes nothing, yet the file is still written, and the result reports
// that write.
bool Preferences::DeleteKey(std::string_view key) {
    _values.erase(std::string(key));
    return Write();
}

bool Preferences::Write() {
    std::string text;
    try {
        text = _values.dump(2) + "\n";
    } catch (const nlohmann::json::exception& e) {
        // Strings that are not UTF-8 cannot be written as JSON.
        Log::Warning("{0}: preferences not written: {1}", _file.string(), e.what());
        return false;
    }
    std::string error;
    if (!WriteFileAtomically(_file, text, error)) {
        // Only the first of a run of failures is logged; a success clears the flag, so a later
        // failure is reported afresh.
        if (!_writeFailed) {
            Log::Warning("preferences not written: {0}; settings changes are not kept until this is mended",
                         error);
        }
        _writeFailed = true;
        return false;
    }
    if (_writeFailed) {
        Log::Info("{0}: preferences are written again", _file.string());
    }
    _writeFailed = false;
    return true;
}

} // namespace Engine
