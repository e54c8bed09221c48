// What advertising needs of the consent window of the main scene: open it (it pauses the game)
// and close it. The window itself restores the time scale it was given when the player answers.
#pragma once

namespace Game::Ads {

class IConsentWindow {
public:
    virtual ~IConsentWindow() = default;
    // timeScaleToRestore: the scale that was in effect before the window paused the game.
    virtual void Open(float timeScaleToRestore) = 0;
    virtual void Close() = 0;
};

} // namespace Game::Ads
