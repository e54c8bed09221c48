// Records list their fields once, in a Visit member, and every reader, writer and editor walks
// that one list:
//
//   struct HeroConfig {
//       float Speed = 5.f;
//       template <class V> void Visit(V& v) { v("Speed", Speed, {.min = 0}); }
//   };
//
// A type that is not a record and needs its own JSON form specialises JsonTraits<T> with
//   static void Read(const Json&, T&, JsonReader&);   static Json Write(const T&);
#pragma once

#include <optional>
#include <string_view>

namespace Engine {

struct FieldRules {
    bool required = false;     // missing in the file is an error
    std::optional<double> min; // numbers (and each number of a vector) at least this
    std::optional<double> max; // numbers at most this
    bool nonEmpty = false;     // strings, lists and maps must have an element
};

template <class T> struct JsonTraits; // specialised per custom type

namespace Detail {
struct ProbeVisitor {
    template <class T> void operator()(std::string_view, T&, const FieldRules& = {}) {}
};
} // namespace Detail

template <class T>
concept Visitable = requires(T& t, Detail::ProbeVisitor& v) {
    t.Visit(v);
};

template <class T>
concept HasJsonTraits = requires {
    sizeof(JsonTraits<T>);
};

} // namespace Engine
