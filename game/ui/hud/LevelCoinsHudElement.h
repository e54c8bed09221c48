// The coins picked up in this level so far ("+12" under the coin counter): they are paid with
// the level's reward, so the balance itself does not move until the win; this badge does, and
// gives a little punch each time it rises. Hidden at 0.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"

#include <string>

namespace Game::Ui {

class LevelCoinsHudElement final : public Engine::Component {
public:
    void SetCoins(int coins);
    int Coins() const { return _coins; }
    std::string Text() const;

    template <class V> void Visit(V& v) { v("_valueText", _valueText, {.required = true}); }

private:
    Engine::ObjectRef _valueText;
    Engine::Tween _punch;
    int _coins = 0;
};

} // namespace Game::Ui
