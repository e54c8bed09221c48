// A read-only JSON document in a compact form, for documents kept for the whole run (the
// loader's templates): every value is one 12-byte node in a flat array, numbers are stored in
// the node, strings once each in one block of text. A parsed Json tree spends about a hundred
// bytes on a list of three numbers (a heap block per list, 16 bytes per value, 48 per object
// member); here it is 48.
//
// JsonNode is a view of one value with the subset of Json's interface that readers use
// (is_object, find, size, operator[], get, iteration with key() and value()), so JsonReader
// reads records from either form. It stays valid while its document lives (moving the
// document keeps it valid).
#pragma once

#include "engine/core/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class JsonDocument;

namespace Detail {
struct JsonDocumentData;
}

class JsonNode {
public:
    class Iterator;

    JsonNode() = default;

    Json::value_t type() const;
    bool is_null() const { return type() == Json::value_t::null; }
    bool is_boolean() const { return type() == Json::value_t::boolean; }
    bool is_string() const { return type() == Json::value_t::string; }
    bool is_array() const { return type() == Json::value_t::array; }
    bool is_object() const { return type() == Json::value_t::object; }
    bool is_number_float() const { return type() == Json::value_t::number_float; }
    bool is_number_unsigned() const { return type() == Json::value_t::number_unsigned; }
    bool is_number_integer() const {
        return type() == Json::value_t::number_integer || type() == Json::value_t::number_unsigned;
    }
    bool is_number() const { return is_number_integer() || is_number_float(); }

    // Elements of a list or members of an object; 0 for anything else.
    size_t size() const;
    bool empty() const { return size() == 0; }
    // The element at index (a list) or the value of the member at index (an object).
    JsonNode operator[](size_t index) const;

    // The member named key of an object (end() when absent or not an object).
    Iterator find(std::string_view key) const;
    bool contains(std::string_view key) const;
    Iterator begin() const;
    Iterator end() const;

    // The value converted like Json::get: numbers between kinds, strings and booleans as they are.
    template <class T> T get() const;
    // The text of a string value (empty for anything else); valid while the document lives.
    std::string_view StringView() const;

    // The value as a Json tree (for readers that take one, and for error messages).
    Json ToJson() const;
    std::string dump() const { return ToJson().dump(); }

    // Tells members apart while their document lives (JsonReader notes which fields it read).
    uintptr_t Identity() const { return uintptr_t(_index) + 1; }

private:
    friend class JsonDocument;
    JsonNode(const Detail::JsonDocumentData* data, uint32_t index) : _data(data), _index(index) {}

    bool GetBool() const;
    double GetDouble() const;
    int64_t GetInt64() const;
    uint64_t GetUint64() const;

    const Detail::JsonDocumentData* _data = nullptr;
    uint32_t _index = 0;
};

// Walks the elements of a list or the members of an object in their order in the file.
class JsonNode::Iterator {
public:
    Iterator() = default;
    Iterator(const Detail::JsonDocumentData* data, uint32_t index) : _data(data), _index(index) {}

    JsonNode value() const { return JsonNode(_data, _index); }
    JsonNode operator*() const { return value(); }
    // The member's name (empty for list elements).
    std::string_view key() const;
    Iterator& operator++() {
        ++_index;
        return *this;
    }
    bool operator==(const Iterator& other) const { return _index == other._index; }

private:
    const Detail::JsonDocumentData* _data = nullptr;
    uint32_t _index = 0;
};

class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    // The same document as a Json tree: same values, kinds of numbers and member order.
    static JsonDocument FromJson(const Json& json);

    JsonNode Root() const;
    // Bytes the document holds (nodes and text), for memory checks.
    size_t MemoryBytes() const;

private:
    friend class JsonDocumentBuilder;
    std::unique_ptr<Detail::JsonDocumentData> _data;
};

template <class T> T JsonNode::get() const {
    if constexpr (std::is_same_v<T, bool>) {
        return GetBool();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return std::string(StringView());
    } else if constexpr (std::is_floating_point_v<T>) {
        return T(GetDouble());
    } else if constexpr (std::is_unsigned_v<T>) {
        return T(GetUint64());
    } else {
        static_assert(std::is_integral_v<T>, "JsonNode::get: no such conversion");
        return T(GetInt64());
    }
}

// Parses JSON text straight into the compact form, with ParseJson's rules and error texts
// (syntax, nesting deeper than maxDepth, numbers out of range).
std::optional<JsonDocument> ParseJsonDocument(std::string_view text, const std::string& label,
                                              std::string& error, int maxDepth = MaxJsonDepth);

// Reads (ReadRegularFile) and parses a file into the compact form; errors as LoadJsonFile's.
std::optional<JsonDocument> LoadJsonDocument(const std::filesystem::path& file, std::string& error,
                                             size_t maxBytes = DefaultMaxFileBytes);

} // namespace Engine
