// The bonus-level screen as its controller knows it: only that it is there and opens.
#pragma once

namespace Game::Ui {

class IUiBonusLevel {
public:
    virtual ~IUiBonusLevel() = default;
};

} // namespace Game::Ui
