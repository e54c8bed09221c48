/*
 * Turns the boss's entry into two signals, score first and highlight second; earlier entries are
 * not remembered, so each new one fires both again.
 */
#include "game/score/ScoreMultiplierElement.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/score/MultiplierLabel.h"
#include "game/utilities/Tags.h"

namespace Game::Score {

void ScoreMultiplierElement::SetValue(float value) {
    SetMultiplierLabel(_valueText, value);
}

void ScoreMultiplierElement::OnTriggerEnter(Engine::Collider& other) {
    if (!other.Object().CompareTag(Tags::Boss)) {
        return;
    }
    _onBossTrigger.Fire(_order);
    _bossPositionChanged.Fire();
}

} // namespace Game::Score
