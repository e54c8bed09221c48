// Object tags by which contact handlers recognise the hero, the boss and the fight trigger.
#pragma once

namespace Game {

struct Tags {
    static constexpr const char* Player = "Player";
    static constexpr const char* FightTrigger = "FightTrigger";
    static constexpr const char* Boss = "Boss";
};

} // namespace Game
