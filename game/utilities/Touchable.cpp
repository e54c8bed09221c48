// Touchable differs from its base only in taking pointers by default.
#include "game/utilities/Touchable.h"

Touchable::Touchable() {
    SetRaycastTarget(true);
}
