// The shared change counter.
#include "engine/scene/ChangeStamp.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace Engine::ChangeStamp {

namespace {
// Keeps the counter that sleeping passes compare, and the listeners told when a watched object
// moves.
std::atomic<uint64_t> g_stamp{0};
// Built on first use, so a listener registering during static initialisation finds the list ready.
std::vector<IPlacementListener*>& Listeners() {
    static std::vector<IPlacementListener*> listeners;
    return listeners;
}
} // namespace

uint64_t Current() {
    return g_stamp.load(std::memory_order_relaxed);
}

uint64_t Advance() {
    // fetch_add returns the old value: from 7 this returns 8.
    return g_stamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

void AddPlacementListener(IPlacementListener& listener) {
    Listeners().push_back(&listener);
}

void RemovePlacementListener(IPlacementListener& listener) {
    std::erase(Listeners(), &listener);
}

void NotePlaced(GameObject& object) {
    // OnPlaced must not add or remove listeners, as that would invalidate this loop.
    for (IPlacementListener* listener : Listeners()) {
        listener->OnPlaced(object);
    }
}

} // namespace Engine::ChangeStamp
