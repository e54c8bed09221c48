// Integer arithmetic that stops at the ends of a range instead of wrapping: counters and
// balances read from a save may sit anywhere in their range, and one more step must not turn a
// huge value into a negative one.
#pragma once

#include <algorithm>
#include <limits>
#include <type_traits>

namespace Engine {

// a + b, held within [lo, hi].
template <class T>
requires std::is_integral_v<T>
constexpr T SaturatingAdd(T a, T b, T lo = std::numeric_limits<T>::lowest(),
                          T hi = std::numeric_limits<T>::max()) {
    T sum{};
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? hi : lo;
    }
    return std::clamp(sum, lo, hi);
}

// a * b, held within [lo, hi].
template <class T>
requires std::is_integral_v<T>
constexpr T SaturatingMultiply(T a, T b, T lo = std::numeric_limits<T>::lowest(),
                               T hi = std::numeric_limits<T>::max()) {
    T product{};
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) != (b < 0) ? lo : hi;
    }
    return std::clamp(product, lo, hi);
}

} // namespace Engine
