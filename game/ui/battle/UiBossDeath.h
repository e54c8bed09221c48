// The screen kind shown once the boss is beaten: opening it clears the battle screen away while
// the rag doll flies.
#pragma once

#include "game/ui/navigation/UiScreen.h"

namespace Game::Ui {

class UiBossDeath final : public UiScreen {
public:
    EScreen Screen() const override { return EScreen::BossDeath; }
    template <class V> void Visit(V&) {}
};

} // namespace Game::Ui
