// One developer panel of the debug overlay (F9): a name for the overlay's menu, a tick that
// keeps its model current every frame whether it is shown or not, and the drawing, which
// only runs while the overlay shows it.
#pragma once

#include <string>

namespace Engine {

class IDevPanel {
public:
    virtual ~IDevPanel() = default;
    virtual std::string Name() const = 0;
    // Every frame, with the real frame time: the model. Runs headless too.
    virtual void Tick(float /*unscaledDeltaTime*/) {}
    // Dear ImGui calls inside the panel's window; only with the overlay open.
    virtual void Draw() = 0;
};

} // namespace Engine
