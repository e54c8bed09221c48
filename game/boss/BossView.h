// Marks a boss model in a finish chunk and says which boss it is; the level generator reads the
// type to choose the fight. The boss fight's behaviour comes with its own work.
#pragma once

#include "engine/scene/Component.h"
#include "game/vocabulary/EBossType.h"

namespace Game::Boss {

class BossView : public Engine::Component {
public:
    EBossType BossType() const { return _bossType; }

    template <class V> void Visit(V& v) { v("_bossType", _bossType); }

private:
    EBossType _bossType = EBossType::None;
};

} // namespace Game::Boss
