// The overclocking screen as the walls finish drives it: read the multiplier under the arrow,
// stop the arrow, remember its sector and make that sector flash.
#pragma once

namespace Game::Ui {

class IUiOverclockingScreen {
public:
    virtual ~IUiOverclockingScreen() = default;
    // The multiplier of the sector under the arrow.
    virtual int GetMultiplier() const = 0;
    virtual void StopScaler() = 0;
    // Remembers the sector under the arrow, the one SwitchSectorFlash flashes.
    virtual void SetNeededSector() = 0;
    // Shows the remembered sector's highlight when it is hidden and hides it when it shows.
    virtual void SwitchSectorFlash() = 0;
    // "level {0}".
    virtual void SetLevelNumber(int levelNumber) = 0;
};

} // namespace Game::Ui
