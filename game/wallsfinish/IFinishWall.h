// One breakable wall of the walls finish, as its controller sees it.
#pragma once

#include "engine/core/Signal.h"

namespace Game::WallsFinish {

class IFinishWall {
public:
    virtual ~IFinishWall() = default;
    // Fired once, with the wall's order, when the hero breaks it.
    virtual Engine::Signal<int>& OnWallBroken() = 0;
    virtual int Order() const = 0;
    virtual void SetOrder(int order) = 0;
    // The label becomes "{value} X".
    virtual void SetValue(float value) = 0;
};

} // namespace Game::WallsFinish
