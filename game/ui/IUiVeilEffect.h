// The full-screen black veil that hides a level change: it fades in before the change and out
// once the next level is ready.
#pragma once

#include <functional>

namespace Game::Ui {

class IUiVeilEffect {
public:
    virtual ~IUiVeilEffect() = default;
    // onComplete runs once the screen is fully black.
    virtual void Show(std::function<void()> onComplete) = 0;
    virtual void Hide() = 0;
};

} // namespace Game::Ui
