// The JSON document type of the project (keeps key order, so written files follow the order in
// which a record lists its fields) and file helpers that report errors naming the file.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

using Json = nlohmann::ordered_json;

// Reads and parses a JSON file. On failure returns nothing and sets error to
// "<file>: <what went wrong>".
std::optional<Json> LoadJsonFile(const std::filesystem::path& file, std::string& error);

// Writes a JSON file atomically (temporary file in the same folder, flushed, then renamed over
// the target), so a reader never sees half a file. Returns false and sets error on failure.
bool SaveJsonFile(const std::filesystem::path& file, const Json& json, std::string& error, int indent = 2);

// Writes bytes atomically, as above.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes, std::string& error);

// Escapes one JSON pointer segment ("~" and "/").
std::string EscapeJsonPointerSegment(std::string_view segment);

} // namespace Engine
