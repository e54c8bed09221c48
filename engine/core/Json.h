// The JSON document type of the project (keeps key order, so written files follow the order in
// which a record lists its fields), the one parse function every reader goes through, and file
// helpers that report errors naming the file.
#pragma once

#include "engine/core/Files.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

using Json = nlohmann::ordered_json;

// The deepest nesting of objects and lists a document may have. Our content nests about twenty
// deep; the limit keeps a hostile document from costing more than its size in time, memory and
// (when written back with indentation) output.
inline constexpr int MaxJsonDepth = 100;

// Parses JSON text. On failure returns nothing and sets error to "<label>: <pointer>: <message>":
// "/: invalid JSON: ..." for bad syntax, or the pointer of the first value nested deeper than
// maxDepth. Nesting is refused as soon as a value goes past the limit, in the same pass that builds
// the document, so refusing costs no more than the text read up to there.
std::optional<Json> ParseJson(std::string_view text, const std::string& label, std::string& error,
                              int maxDepth = MaxJsonDepth);

// Reads (ReadRegularFile, up to maxBytes) and parses (ParseJson) a JSON file. On failure returns
// nothing and sets error naming the file.
std::optional<Json> LoadJsonFile(const std::filesystem::path& file, std::string& error,
                                 size_t maxBytes = DefaultMaxFileBytes);

// Writes a JSON file atomically (see WriteFileAtomically). Returns false and sets error on failure.
bool SaveJsonFile(const std::filesystem::path& file, const Json& json, std::string& error, int indent = 2);

// Escapes one JSON pointer segment ("~" and "/").
std::string EscapeJsonPointerSegment(std::string_view segment);

} // namespace Engine
