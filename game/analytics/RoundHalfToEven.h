// Rounding to the nearest whole number with halves going to the even neighbour (0.5 -> 0,
// 1.5 -> 2, 2.5 -> 2), independent of the floating-point rounding mode in effect.
#pragma once

#include <cmath>

namespace Game::Analytics {

inline double RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) {
        return floor + 1.0;
    }
    if (fraction < 0.5) {
        return floor;
    }
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

} // namespace Game::Analytics
