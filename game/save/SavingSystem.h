// File and serialization helpers of the save: paths in the data directory, whole-file reads,
// atomic whole-file writes, and records to and from JSON bytes with a format number.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Json.h"
#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Save {

class SavingSystem {
public:
    // "$format" of the files this build writes.
    static constexpr int FormatVersion = 1;

    // <dataDirectory>/<path>.dat
    static std::filesystem::path MakePersistentFilePath(const std::filesystem::path& dataDirectory,
                                                        std::string_view path);

    // The whole content; throws Engine::Error "File <path> not exist" when there is no file,
    // and an error naming the file when it cannot be read.
    static std::string LoadFile(const std::filesystem::path& filePath);

    // Replaces the file as a whole: the bytes go to a temporary file in the same folder, are
    // flushed, and the temporary is renamed over the old file, so a crash at any moment leaves
    // either the old or the new content. Creates the folder if needed. Throws Engine::Error
    // ("Can't get directory from <path>" for a path without a folder); the old file is then
    // untouched.
    static void SaveFile(const std::filesystem::path& filePath, const std::string& data);

    // The record as JSON text with "$format" first; nothing (and a warning) when it cannot be
    // serialized.
    template <class T> static std::optional<std::string> SerializeToBytes(const T& record) {
        try {
            Engine::Json json = Engine::Json::object();
            json["$format"] = FormatVersion;
            const Engine::Json members = Engine::ToJson(record);
            for (auto it = members.begin(); it != members.end(); ++it) {
                json[it.key()] = it.value();
            }
            return json.dump(2) + "\n";
        } catch (const std::exception& e) {
            Engine::Log::Warning("{0}", e.what());
            return std::nullopt;
        }
    }

    // The record read from bytes, or nothing with a warning naming label: not JSON, not an
    // object, no format number, a member of the wrong type or out of range. Members the record
    // does not know are ignored (a newer game may have written them); members the file lacks
    // keep the record's defaults.
    template <class T> static std::optional<T> Deserialize(std::string_view bytes, const std::string& label) {
        std::string parseError;
        std::optional<Engine::Json> parsed = Engine::ParseJson(bytes, label, parseError);
        if (!parsed) {
            Engine::Log::Warning("{0} (not readable)", parseError);
            return std::nullopt;
        }
        Engine::Json json = std::move(*parsed);
        if (!json.is_object()) {
            Engine::Log::Warning("{0}: /: not readable: expected an object", label);
            return std::nullopt;
        }
        auto format = json.find("$format");
        if (format == json.end() || !format->is_number_integer() || format->get<int64_t>() < 1) {
            Engine::Log::Warning("{0}: /$format: not readable: missing or invalid format number", label);
            return std::nullopt;
        }
        if (format->get<int64_t>() > FormatVersion) {
            Engine::Log::Info(
                "{0}: written by a newer version (format {1}); reading the members this one knows", label,
                format->get<int64_t>());
        }
        T record{};
        Engine::Json known = Engine::Json::object();
        NameCollector names;
        record.Visit(names);
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (std::find(names.names.begin(), names.names.end(), it.key()) != names.names.end()) {
                known[it.key()] = it.value();
            }
        }
        Engine::JsonReader reader(label);
        if (!reader.Read(known, record)) {
            for (const std::string& error : reader.Errors()) {
                Engine::Log::Warning("{0} (file not used)", error);
            }
            return std::nullopt;
        }
        return record;
    }

private:
    struct NameCollector {
        std::vector<std::string> names;
        template <class F> void operator()(std::string_view name, F&, const Engine::FieldRules& = {}) {
            names.emplace_back(name);
        }
    };
};

} // namespace Game::Save
