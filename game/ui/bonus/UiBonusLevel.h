// The screen of a bonus run, shown instead of the gameplay screen: its caption and hint are
// authored with it, and its controller turns every diamond picked up into a flying label.
#pragma once

#include "game/ui/bonus/IUiBonusLevel.h"
#include "game/ui/navigation/UiScreen.h"

namespace Game::Ui {

class UiBonusLevel final : public UiScreen, public IUiBonusLevel {
public:
    EScreen Screen() const override { return EScreen::BonusLevel; }
    template <class V> void Visit(V&) {}
};

} // namespace Game::Ui
