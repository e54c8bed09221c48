// The multiplier a finish has reached so far ("x3"), over the play while the hero breaks walls
// or crosses plates; hidden while the level pays its plain reward.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

#include <string>

namespace Game::Ui {

class ScoreMultiplierHudElement final : public Engine::Component {
public:
    // Shown only above 1, the value in its shortest decimal form.
    void SetMultiplier(float multiplier);
    std::string Text() const;

    template <class V> void Visit(V& v) { v("_valueText", _valueText, {.required = true}); }

private:
    Engine::ObjectRef _valueText;
};

} // namespace Game::Ui
