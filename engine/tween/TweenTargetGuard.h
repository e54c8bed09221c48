// A hidden component that tells tweens when the scene object they animate or are linked to is
// gone. Tweens hold raw Transform pointers; this token is what keeps them from dangling.
#pragma once

#include "engine/scene/Component.h"

#include <limits>
#include <memory>

namespace Engine {

class GameObject;

// Shared between the guard and every tween that depends on the object. `alive` turns false
// when the guard dies, which happens when its object is freed (end of frame, scene unload).
struct TweenTargetToken {
    bool alive = true;
};

class TweenTargetGuard final : public Component {
public:
    TweenTargetGuard() : _token(std::make_shared<TweenTargetToken>()) {}
    ~TweenTargetGuard() override;

    // Last in every update pass: being added from inside another component's Update must not
    // shift the components the scene is still iterating over.
    int ExecutionOrder() const override { return std::numeric_limits<int>::max(); }

    const std::shared_ptr<TweenTargetToken>& Token() const { return _token; }

    // The object's token, adding the guard on first use.
    static std::shared_ptr<TweenTargetToken> TokenOf(GameObject& object);

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<TweenTargetToken> _token;
};

} // namespace Engine
