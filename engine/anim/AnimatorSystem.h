// Steps every enabled animator once per frame (the application calls Advance in the Animate
// phase). Tests call Advance themselves.
#pragma once

#include <algorithm>
#include <vector>

namespace Engine {

class Animator;

class AnimatorSystem {
public:
    void Add(Animator& animator) { _animators.push_back(&animator); }
    void Remove(Animator& animator) { std::erase(_animators, &animator); }
    const std::vector<Animator*>& Animators() const { return _animators; }

    void Advance(float deltaTime);

private:
    std::vector<Animator*> _animators;
    std::vector<Animator*> _advancing; // Advance's copy, kept for its storage
};

} // namespace Engine
