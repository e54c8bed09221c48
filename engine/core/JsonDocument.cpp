// The compact document: its layout, its builder (fed by the depth-limited parse or by a Json
// tree) and the views that read it.
#include "engine/core/JsonDocument.h"

#include "engine/core/JsonParse.h"

#include <cstring>
#include <limits>
#include <unordered_map>

namespace Engine {

namespace Detail {

// One value. The direct children of a list or object lie next to each other in the node array
// (first, count), so an element is found by index and a member by a scan of its siblings.
struct JsonDocumentNode {
    // The kind in the low 4 bits; above them the member's name (a string index plus one, 0 for
    // values that are not object members).
    uint32_t head = 0;
    uint32_t a = 0; // bool; string index; first child; low half of a number
    uint32_t b = 0; // child count; high half of a number

    Json::value_t Kind() const { return Json::value_t(head & 0xFu); }
    uint32_t KeyPlusOne() const { return head >> 4; }
};
static_assert(sizeof(JsonDocumentNode) == 12);

struct JsonDocumentData {
    std::vector<JsonDocumentNode> nodes;
    std::string text;                  // every distinct string once, one after the other
    std::vector<uint32_t> stringStart; // string i is text[stringStart[i], stringStart[i + 1])
    uint32_t root = 0;

    std::string_view String(uint32_t index) const {
        return std::string_view(text).substr(stringStart[index], stringStart[index + 1] - stringStart[index]);
    }
    std::string_view KeyOf(uint32_t node) const {
        const uint32_t key = nodes[node].KeyPlusOne();
        return key == 0 ? std::string_view() : String(key - 1);
    }
};

} // namespace Detail

using Detail::JsonDocumentData;
using Detail::JsonDocumentNode;

namespace {

template <class T> uint64_t BitsOf(T value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    return bits;
}

template <class T> T FromBits(const JsonDocumentNode& node) {
    const uint64_t bits = uint64_t(node.a) | (uint64_t(node.b) << 32);
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

JsonDocumentNode NumberNode(Json::value_t kind, uint64_t bits) {
    return {uint32_t(kind), uint32_t(bits), uint32_t(bits >> 32)};
}

} // namespace

// Builds a document from the events of a parse (the interface of nlohmann's DOM builder) or
// from a walk over a tree. Each open list or object gathers its direct children; when it
// closes they are moved to the end of the node array together, so siblings stay adjacent.
class JsonDocumentBuilder {
public:
    JsonDocumentBuilder() : _data(std::make_unique<JsonDocumentData>()) {}

    bool null() { return Add({uint32_t(Json::value_t::null), 0, 0}); }
    bool boolean(bool value) { return Add({uint32_t(Json::value_t::boolean), value ? 1u : 0u, 0}); }
    bool number_integer(int64_t value) {
        return Add(NumberNode(Json::value_t::number_integer, BitsOf(value)));
    }
    bool number_unsigned(uint64_t value) {
        return Add(NumberNode(Json::value_t::number_unsigned, BitsOf(value)));
    }
    bool number_float(double value, const std::string& = {}) {
        return Add(NumberNode(Json::value_t::number_float, BitsOf(value)));
    }
    bool string(std::string_view value) { return Add({uint32_t(Json::value_t::string), Intern(value), 0}); }
    bool binary(Json::binary_t&) { return false; } // JSON text has no binary values
    bool start_object(std::size_t = 0) { return Open(Json::value_t::object); }
    bool start_array(std::size_t = 0) { return Open(Json::value_t::array); }
    bool key(std::string_view name) {
        _open[_depth - 1].key = Intern(name) + 1;
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    // Copies a tree, value by value, in its order.
    void AddTree(const Json& json) {
        switch (json.type()) {
        case Json::value_t::object:
            start_object();
            for (auto it = json.begin(); it != json.end(); ++it) {
                key(it.key());
                AddTree(it.value());
            }
            end_object();
            break;
        case Json::value_t::array:
            start_array();
            for (const auto& item : json) {
                AddTree(item);
            }
            end_array();
            break;
        case Json::value_t::boolean:
            boolean(json.get<bool>());
            break;
        case Json::value_t::number_integer:
            number_integer(json.get<int64_t>());
            break;
        case Json::value_t::number_unsigned:
            number_unsigned(json.get<uint64_t>());
            break;
        case Json::value_t::number_float:
            number_float(json.get<double>());
            break;
        case Json::value_t::string:
            string(json.get_ref<const std::string&>());
            break;
        default: // null, and binary and discarded values, which no document read from text has
            null();
            break;
        }
    }

    JsonDocument Finish() {
        JsonDocumentData& data = *_data;
        data.root = uint32_t(data.nodes.size());
        data.nodes.push_back(_root);
        data.stringStart.push_back(uint32_t(data.text.size()));
        data.nodes.shrink_to_fit();
        data.text.shrink_to_fit();
        data.stringStart.shrink_to_fit();
        JsonDocument document;
        document._data = std::move(_data);
        return document;
    }

private:
    struct Pending {
        Json::value_t kind = Json::value_t::null;
        uint32_t key = 0; // the name (plus one) the next member gets
        std::vector<JsonDocumentNode> children;
    };

    uint32_t Intern(std::string_view text) {
        auto [it, added] = _strings.try_emplace(std::string(text), uint32_t(_data->stringStart.size()));
        if (added) {
            _data->stringStart.push_back(uint32_t(_data->text.size()));
            _data->text += text;
        }
        return it->second;
    }

    bool Add(JsonDocumentNode node) {
        if (_depth == 0) {
            _root = node;
            return true;
        }
        Pending& parent = _open[_depth - 1];
        if (parent.kind == Json::value_t::array) {
            parent.children.push_back(node);
            return true;
        }
        node.head |= parent.key << 4;
        // A name given twice keeps its first place and takes the last value, as a parsed
        // Json object does.
        for (auto& existing : parent.children) {
            if (existing.KeyPlusOne() == parent.key) {
                existing = node;
                return true;
            }
        }
        parent.children.push_back(node);
        return true;
    }

    bool Open(Json::value_t kind) {
        if (_depth == _open.size()) {
            _open.emplace_back();
        }
        Pending& open = _open[_depth];
        open.kind = kind;
        open.key = 0;
        open.children.clear();
        ++_depth;
        return true;
    }

    bool Close() {
        Pending& open = _open[--_depth];
        auto& nodes = _data->nodes;
        JsonDocumentNode node{uint32_t(open.kind), uint32_t(nodes.size()), uint32_t(open.children.size())};
        nodes.insert(nodes.end(), open.children.begin(), open.children.end());
        if (open.children.capacity() > 4096) {
            open.children = {}; // one huge list does not keep its room for the rest of the parse
        }
        // The parent's current name is still this list's or object's own: no member was named
        // while it was open.
        return Add(node);
    }

    std::unique_ptr<JsonDocumentData> _data;
    std::unordered_map<std::string, uint32_t> _strings;
    std::vector<Pending> _open; // by depth, reused from one list or object to the next
    size_t _depth = 0;
    JsonDocumentNode _root;
};

// --- JsonNode ---

Json::value_t JsonNode::type() const {
    return _data ? _data->nodes[_index].Kind() : Json::value_t::null;
}

size_t JsonNode::size() const {
    if (!_data) {
        return 0;
    }
    const JsonDocumentNode& node = _data->nodes[_index];
    const auto kind = node.Kind();
    return kind == Json::value_t::array || kind == Json::value_t::object ? node.b : 0;
}

JsonNode JsonNode::operator[](size_t index) const {
    return JsonNode(_data, _data->nodes[_index].a + uint32_t(index));
}

JsonNode::Iterator JsonNode::begin() const {
    if (size() == 0) {
        return end();
    }
    return Iterator(_data, _data->nodes[_index].a);
}

JsonNode::Iterator JsonNode::end() const {
    if (size() == 0) {
        return Iterator(_data, std::numeric_limits<uint32_t>::max());
    }
    const JsonDocumentNode& node = _data->nodes[_index];
    return Iterator(_data, node.a + node.b);
}

JsonNode::Iterator JsonNode::find(std::string_view key) const {
    if (!is_object()) {
        return end();
    }
    const JsonDocumentNode& node = _data->nodes[_index];
    for (uint32_t i = node.a; i < node.a + node.b; ++i) {
        if (_data->KeyOf(i) == key) {
            return Iterator(_data, i);
        }
    }
    return end();
}

bool JsonNode::contains(std::string_view key) const {
    return find(key) != end();
}

std::string_view JsonNode::Iterator::key() const {
    return _data->KeyOf(_index);
}

std::string_view JsonNode::StringView() const {
    return is_string() ? _data->String(_data->nodes[_index].a) : std::string_view();
}

bool JsonNode::GetBool() const {
    return is_boolean() && _data->nodes[_index].a != 0;
}

double JsonNode::GetDouble() const {
    switch (type()) {
    case Json::value_t::number_float:
        return FromBits<double>(_data->nodes[_index]);
    case Json::value_t::number_integer:
        return double(FromBits<int64_t>(_data->nodes[_index]));
    case Json::value_t::number_unsigned:
        return double(FromBits<uint64_t>(_data->nodes[_index]));
    case Json::value_t::boolean:
        return GetBool() ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

int64_t JsonNode::GetInt64() const {
    switch (type()) {
    case Json::value_t::number_float:
        return int64_t(FromBits<double>(_data->nodes[_index]));
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return FromBits<int64_t>(_data->nodes[_index]);
    case Json::value_t::boolean:
        return GetBool() ? 1 : 0;
    default:
        return 0;
    }
}

uint64_t JsonNode::GetUint64() const {
    return type() == Json::value_t::number_float ? uint64_t(FromBits<double>(_data->nodes[_index]))
                                                 : uint64_t(GetInt64());
}

Json JsonNode::ToJson() const {
    switch (type()) {
    case Json::value_t::object: {
        Json json = Json::object();
        for (auto it = begin(); it != end(); ++it) {
            json[std::string(it.key())] = it.value().ToJson();
        }
        return json;
    }
    case Json::value_t::array: {
        Json json = Json::array();
        json.get_ref<Json::array_t&>().reserve(size());
        for (auto it = begin(); it != end(); ++it) {
            json.push_back(it.value().ToJson());
        }
        return json;
    }
    case Json::value_t::boolean:
        return Json(GetBool());
    case Json::value_t::number_integer:
        return Json(FromBits<int64_t>(_data->nodes[_index]));
    case Json::value_t::number_unsigned:
        return Json(FromBits<uint64_t>(_data->nodes[_index]));
    case Json::value_t::number_float:
        return Json(FromBits<double>(_data->nodes[_index]));
    case Json::value_t::string:
        return Json(std::string(StringView()));
    default:
        return Json(nullptr);
    }
}

// --- JsonDocument ---

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument JsonDocument::FromJson(const Json& json) {
    JsonDocumentBuilder builder;
    builder.AddTree(json);
    return builder.Finish();
}

JsonNode JsonDocument::Root() const {
    return _data ? JsonNode(_data.get(), _data->root) : JsonNode();
}

size_t JsonDocument::MemoryBytes() const {
    if (!_data) {
        return 0;
    }
    return sizeof(JsonDocumentData) + _data->nodes.capacity() * sizeof(JsonDocumentNode) +
           _data->text.capacity() + _data->stringStart.capacity() * sizeof(uint32_t);
}

std::optional<JsonDocument> ParseJsonDocument(std::string_view text, const std::string& label,
                                              std::string& error, int maxDepth) {
    JsonDocumentBuilder builder;
    if (!Detail::ParseDepthLimited(text, label, error, maxDepth, builder)) {
        return std::nullopt;
    }
    return builder.Finish();
}

std::optional<JsonDocument> LoadJsonDocument(const std::filesystem::path& file, std::string& error,
                                             size_t maxBytes) {
    std::string bytes;
    if (!ReadRegularFile(file, bytes, error, maxBytes)) {
        return std::nullopt;
    }
    return ParseJsonDocument(bytes, file.string(), error);
}

} // namespace Engine
