// Enumerations with names. HATCHLING_ENUM declares an enum class over int32 and its table of
// names in one list, so content files can write names and the code can print them.
//
//   #define HATCHLING_ECOLOR(X) X(Red, 0) X(Green, 1) X(Blue, 2)
//   HATCHLING_ENUM(EColor, HATCHLING_ECOLOR)
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

template <class E> struct EnumEntry {
    std::string_view name;
    E value;
};

// Found by argument-dependent lookup on the enumeration's own namespace.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    {EnumEntries(e)};
    { EnumTypeName(e) } -> std::convertible_to<std::string_view>;
};

template <NamedEnum E> std::span<const EnumEntry<E>> EnumValues() {
    return EnumEntries(E{});
}

template <NamedEnum E> std::string_view EnumTypeNameOf() {
    return EnumTypeName(E{});
}

// The name of a value, or nothing for a number outside the enumeration.
template <NamedEnum E> std::optional<std::string_view> EnumName(E value) {
    for (const auto& entry : EnumEntries(E{})) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return std::nullopt;
}

// The name, or the number for a value outside the enumeration; for messages and logs.
template <NamedEnum E> std::string ToString(E value) {
    if (auto name = EnumName(value)) {
        return std::string(*name);
    }
    return std::to_string(static_cast<int32_t>(value));
}

template <NamedEnum E> std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumEntries(E{})) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

template <NamedEnum E> std::optional<E> EnumFromValue(int32_t value) {
    for (const auto& entry : EnumEntries(E{})) {
        if (static_cast<int32_t>(entry.value) == value) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// A comma-separated list of the names, for error messages.
template <NamedEnum E> std::string EnumNameList() {
    std::string out;
    for (const auto& entry : EnumEntries(E{})) {
        if (!out.empty()) {
            out += ", ";
        }
        out += entry.name;
    }
    return out;
}

} // namespace Engine

#define HATCHLING_ENUM_DECLARE_ENTRY_(name, value) name = value,
#define HATCHLING_ENUM_TABLE_ENTRY_(name, value) ::Engine::EnumEntry<EnumType_>{#name, EnumType_::name},

#define HATCHLING_ENUM(Type, LIST)                                                                           \
    enum class Type : int32_t { LIST(HATCHLING_ENUM_DECLARE_ENTRY_) };                                       \
    inline constexpr std::string_view EnumTypeName(Type) {                                                   \
        return #Type;                                                                                        \
    }                                                                                                        \
    inline std::span<const ::Engine::EnumEntry<Type>> EnumEntries(Type) {                                    \
        using EnumType_ = Type;                                                                              \
        static constexpr ::Engine::EnumEntry<Type> entries[] = {LIST(HATCHLING_ENUM_TABLE_ENTRY_)};          \
        return entries;                                                                                      \
    }
