// The shared change counter.
#include "engine/scene/ChangeStamp.h"

#include <atomic>

namespace Engine::ChangeStamp {

namespace {
std::atomic<uint64_t> g_stamp{0};
}

uint64_t Current() {
    return g_stamp.load(std::memory_order_relaxed);
}

uint64_t Advance() {
    return g_stamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace Engine::ChangeStamp
