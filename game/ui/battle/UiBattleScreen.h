// The screen of the boss fight: the boss's and the hero's health bars, the hero's battle power,
// the tap area that strikes, and a pulsing hint to tap it.
#pragma once

#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/ui/battle/IUiBattleScreen.h"
#include "game/ui/navigation/UiScreen.h"

#include <vector>

namespace Game::Ui {

class UiBattleScreen final : public UiScreen, public IUiBattleScreen {
public:
    // The hint's loops: the hand and the caption grow to this scale and back, the circle fades in
    // and out, each way over HintSeconds.
    static constexpr float HintScale = 1.1f;
    static constexpr float HintSeconds = 0.25f;

    EScreen Screen() const override { return EScreen::Battle; }

    void SetBossHealth(float rate) override;
    void SetHeroHealth(float rate) override;
    void SetHeroPower(float rate) override;
    void SetTapButtonActive(bool state) override;
    void SetLevelNumber(int levelNumber) override;

    float BossHealth() const;
    float HeroHealth() const;
    float HeroPower() const;
    bool TapAreaActive() const;
    bool HintPlaying() const { return _isPlaying; }

    template <class V> void Visit(V& v) {
        v("_tapButtonImage", _tapButtonImage);
        v("_tapField", _tapField);
        v("_bossHealth", _bossHealth);
        v("_heroHealth", _heroHealth);
        v("_heroPower", _heroPower);
        v("_levelText", _levelText);
        v("_tapHand", _tapHand);
        v("_tapText", _tapText);
        v("_tapCircle", _tapCircle);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StartHintLoops();

    Engine::ObjectRef _tapButtonImage;
    Engine::ObjectRef _tapField;
    Engine::ObjectRef _bossHealth;
    Engine::ObjectRef _heroHealth;
    Engine::ObjectRef _heroPower;
    Engine::ObjectRef _levelText;
    Engine::ObjectRef _tapHand;
    Engine::ObjectRef _tapText;
    Engine::ObjectRef _tapCircle;
    bool _isPlaying = false;
    std::vector<Engine::Tween> _loops;
};

} // namespace Game::Ui
