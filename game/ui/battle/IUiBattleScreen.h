// What the battle controller sets on the battle screen: the three bars, the tap area and the
// level caption.
#pragma once

namespace Game::Ui {

class IUiBattleScreen {
public:
    virtual ~IUiBattleScreen() = default;
    virtual void SetBossHealth(float rate) = 0;
    virtual void SetHeroHealth(float rate) = 0;
    virtual void SetHeroPower(float rate) = 0;
    virtual void SetTapButtonActive(bool state) = 0;
    virtual void SetLevelNumber(int levelNumber) = 0;
};

} // namespace Game::Ui
