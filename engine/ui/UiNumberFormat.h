// Numbers as the interface writes them: grouped thousands ("12,345"), fixed decimals ("1.50")
// and short forms for big amounts ("12.3K", "4M").
#pragma once

#include <string>

namespace Engine::UiNumberFormat {

// Rounded to `decimals` places (halves away from zero), thousands grouped with ',' when asked.
std::string Fixed(double value, int decimals = 0, bool grouping = true);
// Below 10,000 as a grouped whole number; above with K, M or B and at most one decimal,
// trailing ".0" dropped.
std::string Compact(double value);

} // namespace Engine::UiNumberFormat
