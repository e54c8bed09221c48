// LevelEvents is header-only; this unit keeps it in the game library.
#include "game/core/LevelEvents.h"
