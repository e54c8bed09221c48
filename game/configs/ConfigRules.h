// Field rules shared by the configuration records, so every record states the same intent the
// same way: authored values are required, durations and amounts cannot be negative.
#pragma once

#include "engine/core/Fields.h"

namespace Game::Configs::Rules {

// A value the designers must write (the record has no sensible default for it).
inline const Engine::FieldRules Required{.required = true};
// A duration in seconds or a distance, speed or amount that cannot be negative.
inline const Engine::FieldRules NonNegative{.required = true, .min = 0.0};
// The same, with the record's default standing in when the file leaves it out.
inline const Engine::FieldRules NonNegativeOptional{.min = 0.0};
// A multiplier or factor between 0 and 1.
inline const Engine::FieldRules Fraction{.required = true, .min = 0.0, .max = 1.0};
// A list or map that the game indexes: it must be written and hold an element.
inline const Engine::FieldRules RequiredList{.required = true, .nonEmpty = true};
// A content path (template, image, material, clip) that must be given.
inline const Engine::FieldRules RequiredPath{.required = true, .nonEmpty = true};

} // namespace Game::Configs::Rules
