// Fills records from JSON with validation. Every problem is collected as
// "<file>: <json pointer>: <message>" and reading goes on, so one run reports them all.
// Unknown fields are errors (a typo must not silently keep a default); keys starting with "$"
// are reserved for file-level directives and comments. Records are read from a Json tree or,
// in place, from a compact JsonDocument (the loader's templates), with the same rules and errors.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

class JsonReader {
public:
    explicit JsonReader(std::string file, std::string basePath = "")
        : _file(std::move(file)), _path(std::move(basePath)) {}

    // Starts over for another record of another place, keeping the room its strings and lists
    // grew (a loader reads thousands of components with one reader). Contexts stay.
    void Restart(std::string_view file, std::string_view basePath) {
        _file.assign(file);
        _path.assign(basePath);
        _errors.clear();
        _frames.clear();
    }

    // Reads a whole record (or any supported value) from a document.
    template <class J, class T> bool Read(const J& json, T& out) {
        const size_t before = _errors.size();
        ReadValue(json, out, FieldRules{});
        return _errors.size() == before;
    }

    // Called by a record's Visit for each of its fields.
    template <class T> void operator()(std::string_view name, T& field, const FieldRules& rules = {}) {
        if (_frames.empty()) {
            return;
        }
        Frame& frame = _frames.back();
        if (frame.object) {
            auto it = frame.object->find(name);
            if (it == frame.object->end()) {
                return Missing(name, rules);
            }
            frame.Found(uintptr_t(&*it));
            PathSegment segment(*this, name);
            ReadValue(*it, field, rules);
        } else {
            auto it = frame.node.find(name);
            if (it == frame.node.end()) {
                return Missing(name, rules);
            }
            const JsonNode member = it.value();
            frame.Found(member.Identity());
            PathSegment segment(*this, name);
            ReadValue(member, field, rules);
        }
    }

    void AddError(std::string_view message) {
        _errors.push_back(_file + ": " + (_path.empty() ? std::string("/") : _path) + ": " +
                          std::string(message));
    }
    const std::vector<std::string>& Errors() const { return _errors; }
    bool HasErrors() const { return !_errors.empty(); }
    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }

    // Lets custom readers reach the object that drives the read (for example the builder that
    // resolves object references). Not owned.
    template <class T> void SetContext(T* context) {
        const std::type_index type(typeid(T));
        for (auto& [known, value] : _contexts) {
            if (known == type) {
                value = context;
                return;
            }
        }
        _contexts.emplace_back(type, context);
    }
    template <class T> T* Context() const {
        const std::type_index type(typeid(T));
        for (const auto& [known, value] : _contexts) {
            if (known == type) {
                return static_cast<T*>(value);
            }
        }
        return nullptr;
    }

    // Extends the path for the lifetime of the object (for custom readers).
    class PathSegment {
    public:
        PathSegment(JsonReader& reader, std::string_view segment)
            : _reader(reader), _size(reader._path.size()) {
            _reader._path += '/';
            // Field names and list indexes need no escaping: no string is built for them. (One
            // pass over the name: find_first_of searches the set once per character.)
            if (std::none_of(segment.begin(), segment.end(), [](char c) { return c == '~' || c == '/'; })) {
                _reader._path += segment;
            } else {
                _reader._path += EscapeJsonPointerSegment(segment);
            }
        }
        ~PathSegment() { _reader._path.resize(_size); }
        PathSegment(const PathSegment&) = delete;
        PathSegment& operator=(const PathSegment&) = delete;

    private:
        JsonReader& _reader;
        size_t _size;
    };

    // J: Json or JsonNode.
    template <class J, class T> void ReadValue(const J& json, T& out, const FieldRules& rules) {
        constexpr bool compact = std::is_same_v<J, JsonNode>;
        if constexpr (HasJsonTraits<T>) {
            if constexpr (compact) {
                JsonTraits<T>::Read(json.ToJson(), out, *this); // custom forms are small values
            } else {
                JsonTraits<T>::Read(json, out, *this);
            }
        } else if constexpr (std::is_same_v<T, Json>) {
            if constexpr (compact) {
                out = json.ToJson();
            } else {
                out = json; // kept as written, for structures read by hand
            }
        } else if constexpr (std::is_same_v<T, const Json*> || std::is_same_v<T, JsonNode>) {
            // The value in the document itself, read by hand while it lives: const Json* for a
            // tree, JsonNode for a compact document (a record is read from the form it expects).
            if constexpr (std::is_same_v<T, JsonNode> == compact) {
                if constexpr (compact) {
                    out = json;
                } else {
                    out = &json;
                }
            } else {
                AddError("this field is read from the other form of document");
            }
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) {
                return WrongType("true or false", json);
            }
            out = json.template get<bool>();
        } else if constexpr (NamedEnum<T>) {
            ReadEnum(json, out);
        } else if constexpr (std::is_integral_v<T>) {
            ReadInteger(json, out, rules);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!json.is_number()) {
                return WrongType("a number", json);
            }
            const double value = json.template get<double>();
            if (!std::isfinite(value)) {
                return AddError("number is not finite");
            }
            if (!FitsFloat<T>(value)) {
                return AddError(Format("value {0} does not fit this field", json.dump()));
            }
            if (!CheckRange(value, rules)) {
                return;
            }
            out = T(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) {
                return WrongType("a string", json);
            }
            out = json.template get<std::string>();
            if (rules.nonEmpty && out.empty()) {
                AddError("must not be empty");
            }
        } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> ||
                             std::is_same_v<T, Vec2i>) {
            ReadVector(json, out, rules);
        } else if constexpr (std::is_same_v<T, Quat>) {
            Vec3 euler{};
            ReadVector(json, euler, rules);
            out = QuatFromEulerDegrees(euler);
        } else if constexpr (IsOptional<T>::value) {
            if (json.is_null()) {
                out.reset();
                return;
            }
            typename T::value_type value{};
            ReadValue(json, value, rules);
            out = std::move(value);
        } else if constexpr (IsVector<T>::value) {
            if (!json.is_array()) {
                return WrongType("a list", json);
            }
            T items;
            items.resize(json.size());
            FieldRules elementRules = rules;
            elementRules.nonEmpty = false;
            for (size_t i = 0; i < json.size(); ++i) {
                PathSegment segment(*this, std::to_string(i));
                ReadValue(json[i], items[i], elementRules);
            }
            if (rules.nonEmpty && items.empty()) {
                AddError("must not be empty");
            }
            out = std::move(items);
        } else if constexpr (IsMap<T>::value) {
            ReadMap(json, out, rules);
        } else if constexpr (Visitable<T>) {
            ReadRecord(json, out);
        } else {
            static_assert(sizeof(T) == 0, "JsonReader: no JSON form for this type");
        }
    }

private:
    // The record being read and which of its members the fields found, by address (or node):
    // a record is read for every object and component of every level, so no field name is
    // copied.
    struct Frame {
        explicit Frame(const Json* object) : object(object) {}
        explicit Frame(JsonNode node) : node(node) {}

        void Found(uintptr_t member) {
            if (Knows(member)) {
                return;
            }
            if (count < inlineFound.size()) {
                inlineFound[count] = member;
            } else {
                moreFound.push_back(member);
            }
            ++count;
        }
        bool Knows(uintptr_t member) const {
            const auto inlineEnd = inlineFound.begin() + std::min(count, inlineFound.size());
            return std::find(inlineFound.begin(), inlineEnd, member) != inlineEnd ||
                   std::find(moreFound.begin(), moreFound.end(), member) != moreFound.end();
        }

        const Json* object = nullptr; // the record in a Json tree, else in a compact document:
        JsonNode node;
        size_t count = 0; // distinct members found
        std::array<uintptr_t, 16> inlineFound{};
        std::vector<uintptr_t> moreFound;
    };

    void Missing(std::string_view name, const FieldRules& rules) {
        if (rules.required) {
            PathSegment segment(*this, name);
            AddError("missing required field");
        }
    }

    template <class J> static const char* KindOf(const J& json) {
        switch (json.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
            return "a fractional number";
        default:
            return "a number";
        }
    }

    template <class J> void WrongType(std::string_view expected, const J& json) {
        AddError(Format("expected {0}, found {1}", expected, KindOf(json)));
    }

    // A double beyond the largest float would become infinity in the field.
    template <class F> static bool FitsFloat(double value) {
        return std::fabs(value) <= double(std::numeric_limits<F>::max());
    }

    // Whole numbers in full (a limit of 1000000000 must not read "1e+09").
    static std::string NumberText(double value) {
        if (std::floor(value) == value && std::fabs(value) < 9.0e18) {
            return std::to_string((long long)value);
        }
        return Format("{0}", value);
    }

    // written: the number as the file has it, when known.
    // written: the number as the file has it (integers), else the value is printed.
    template <class J = Json>
    bool CheckRange(double value, const FieldRules& rules, const J* written = nullptr) {
        // The number is put into words only for an error: formatting it for every value read
        // was a third of loading a level.
        const auto text = [&] { return written ? written->dump() : NumberText(value); };
        if (rules.min && value < *rules.min) {
            AddError(Format("value {0} is below the minimum {1}", text(), NumberText(*rules.min)));
            return false;
        }
        if (rules.max && value > *rules.max) {
            AddError(Format("value {0} is above the maximum {1}", text(), NumberText(*rules.max)));
            return false;
        }
        return true;
    }

    template <class J, class T> void ReadInteger(const J& json, T& out, const FieldRules& rules) {
        if (json.is_number_float()) {
            const double d = json.template get<double>();
            if (std::floor(d) != d) {
                return AddError(Format("expected a whole number, found {0}", d));
            }
        } else if (!json.is_number()) {
            return WrongType("a whole number", json);
        }
        long double value = json.is_number_unsigned()  ? (long double)json.template get<uint64_t>()
                            : json.is_number_integer() ? (long double)json.template get<int64_t>()
                                                       : (long double)json.template get<double>();
        if (value < (long double)std::numeric_limits<T>::lowest() ||
            value > (long double)std::numeric_limits<T>::max()) {
            return AddError(Format("value {0} does not fit this field", json.dump()));
        }
        if (!CheckRange(double(value), rules, json.is_number_float() ? nullptr : &json)) {
            return;
        }
        out = json.is_number_unsigned() ? T(json.template get<uint64_t>()) : T(json.template get<int64_t>());
        if (json.is_number_float()) {
            out = T(json.template get<double>());
        }
    }

    template <class J, class E> void ReadEnum(const J& json, E& out) {
        if (json.is_number()) {
            return AddError(Format("write the {0} by name, not as a number (one of: {1})",
                                   EnumTypeNameOf<E>(), EnumNameList<E>()));
        }
        if (!json.is_string()) {
            return WrongType(Format("a {0} name", EnumTypeNameOf<E>()), json);
        }
        const auto name = json.template get<std::string>();
        if (auto value = EnumFromName<E>(name)) {
            out = *value;
        } else {
            AddError(
                Format("unknown {0} name '{1}' (one of: {2})", EnumTypeNameOf<E>(), name, EnumNameList<E>()));
        }
    }

    template <class J, class V> void ReadVector(const J& json, V& out, const FieldRules& rules) {
        constexpr int n = V::length();
        if (!json.is_array() || int(json.size()) != n) {
            return AddError(Format("expected a list of {0} numbers", n));
        }
        V value{};
        for (int i = 0; i < n; ++i) {
            PathSegment segment(*this, std::to_string(i));
            if (!json[size_t(i)].is_number()) {
                WrongType("a number", json[size_t(i)]);
                return;
            }
            const double d = json[size_t(i)].template get<double>();
            if (!std::isfinite(d)) {
                AddError("number is not finite");
                return;
            }
            if constexpr (std::is_floating_point_v<typename V::value_type>) {
                if (!FitsFloat<typename V::value_type>(d)) {
                    AddError(Format("value {0} does not fit this field", json[size_t(i)].dump()));
                    return;
                }
            } else if (d < double(std::numeric_limits<typename V::value_type>::lowest()) ||
                       d > double(std::numeric_limits<typename V::value_type>::max())) {
                AddError(Format("value {0} does not fit this field", json[size_t(i)].dump()));
                return;
            }
            if (!CheckRange(d, rules)) {
                return;
            }
            value[i] = typename V::value_type(d);
        }
        out = value;
    }

    template <class J, class M> void ReadMap(const J& json, M& out, const FieldRules& rules) {
        using K = typename M::key_type;
        using V = typename M::mapped_type;
        if (!json.is_object()) {
            return WrongType("an object", json);
        }
        M result;
        FieldRules valueRules = rules;
        valueRules.nonEmpty = false;
        for (auto it = json.begin(); it != json.end(); ++it) {
            PathSegment segment(*this, it.key());
            K key{};
            const std::string keyText(it.key());
            if constexpr (std::is_same_v<K, std::string>) {
                key = keyText;
            } else if constexpr (NamedEnum<K>) {
                auto parsed = EnumFromName<K>(keyText);
                if (!parsed) {
                    AddError(Format("unknown {0} name '{1}' as key (one of: {2})", EnumTypeNameOf<K>(),
                                    keyText, EnumNameList<K>()));
                    continue;
                }
                key = *parsed;
            } else if constexpr (std::is_integral_v<K>) {
                try {
                    size_t used = 0;
                    const long long parsed = std::stoll(keyText, &used);
                    if (used != keyText.size()) {
                        throw std::invalid_argument("trailing");
                    }
                    key = K(parsed);
                } catch (const std::exception&) {
                    AddError(Format("key '{0}' is not a whole number", keyText));
                    continue;
                }
            } else {
                static_assert(sizeof(K) == 0, "JsonReader: unsupported map key");
            }
            V value{};
            ReadValue(it.value(), value, valueRules);
            result[key] = std::move(value);
        }
        if (rules.nonEmpty && result.empty()) {
            AddError("must not be empty");
        }
        out = std::move(result);
    }

    template <class J, class T> void ReadRecord(const J& json, T& out) {
        if (!json.is_object()) {
            return WrongType("an object", json);
        }
        if constexpr (std::is_same_v<J, JsonNode>) {
            _frames.emplace_back(json);
        } else {
            _frames.emplace_back(&json);
        }
        out.Visit(*this);
        Frame frame = std::move(_frames.back());
        _frames.pop_back();
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string_view key = it.key();
            if (!key.empty() && key[0] == '$') {
                continue;
            }
            uintptr_t member = 0;
            if constexpr (std::is_same_v<J, JsonNode>) {
                member = it.value().Identity();
            } else {
                member = uintptr_t(&it.value());
            }
            if (!frame.Knows(member)) {
                PathSegment segment(*this, key);
                AddError("unknown field");
            }
        }
    }

    std::string _file;
    std::string _path;
    std::vector<std::string> _errors;
    std::vector<Frame> _frames;
    // A reader is made for every component read, with one context at most: a list, not a map.
    std::vector<std::pair<std::type_index, void*>> _contexts;
};

// Reads a value from a document; returns the errors (empty on success).
template <class T> std::vector<std::string> FromJson(const Json& json, T& out, std::string file) {
    JsonReader reader(std::move(file));
    reader.Read(json, out);
    return reader.Errors();
}

} // namespace Engine
