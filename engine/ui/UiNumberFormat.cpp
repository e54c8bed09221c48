// Number formatting without locale dependence (the C locale's printf, then our grouping).
#include "engine/ui/UiNumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine::UiNumberFormat {

std::string Fixed(double value, int decimals, bool grouping) {
    decimals = std::clamp(decimals, 0, 9);
    if (!std::isfinite(value)) {
        return "0";
    }
    // Rounding happens before printf because printf may send exact halves to the even digit: 2.5
    // with no decimals must give 3, not 2. It works on the magnitude; the sign is put back at the
    // end.
    const double factor = std::pow(10.0, decimals);
    const double rounded = std::round(std::abs(value) * factor) / factor;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    std::string digits(buffer);
    const size_t dot = digits.find('.');
    // With no decimals there is no dot, and npos makes this take the whole string.
    std::string whole = digits.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : digits.substr(dot);
    if (grouping && whole.size() > 3) {
        std::string grouped;
        for (size_t i = 0; i < whole.size(); ++i) {
            // A comma goes wherever the digits left are a multiple of three: in "12345" that is at
            // i = 2, giving "12,345".
            if (i > 0 && (whole.size() - i) % 3 == 0) {
                grouped += ',';
            }
            grouped += whole[i];
        }
        whole = std::move(grouped);
    }
    // Tested after rounding, so -0.4 with no decimals reads "0" and not "-0".
    const bool negative = value < 0.0 && rounded != 0.0;
    return (negative ? "-" : "") + whole + fraction;
}

std::string Compact(double value) {
    const double magnitude = std::abs(value);
    if (magnitude < 10000.0) {
        return Fixed(value, 0, true);
    }
    const char* suffix = "K";
    double scaled = value / 1e3;
    if (magnitude >= 1e9) {
        suffix = "B", scaled = value / 1e9;
    } else if (magnitude >= 1e6) {
        suffix = "M", scaled = value / 1e6;
    }
    // Truncated, not rounded: 9,999,999 must not read "10M" before it is.
    scaled = std::trunc(scaled * 10.0) / 10.0;
    // 12,345 arrives here as 12.3 and reads "12.3K"; 4,000,000 gives "4.0", cut to "4M" below.
    // Grouping still matters past the last suffix: 1.5e12 reads "1,500B".
    std::string text = Fixed(scaled, 1, true);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) {
        text.resize(text.size() - 2);
    }
    return text + suffix;
}

} // namespace Engine::UiNumberFormat
