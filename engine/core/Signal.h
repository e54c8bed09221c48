// An event channel: Fire calls every current subscriber in subscription order. Subscribing
// during a firing takes effect from the next firing; unsubscribing during a firing (even the
// running subscriber itself) takes effect at once.
#pragma once

#include "engine/core/Subscription.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

template <class... Args> class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() : _core(std::make_shared<Core>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Subscription Subscribe(Handler handler) const {
        const uint64_t id = _core->nextId++;
        _core->slots.push_back({id, std::move(handler), true});
        return Subscription(std::weak_ptr<Detail::SubscriptionSource>(_core), id);
    }

    void Fire(Args... args) const {
        // Hold the core: a subscriber may destroy the owner of this signal.
        std::shared_ptr<Core> core = _core;
        const size_t count = core->slots.size();
        ++core->firing;
        for (size_t i = 0; i < count; ++i) {
            if (!core->slots[i].alive) {
                continue;
            }
            // Copy: the slot vector may grow while the handler runs.
            Handler handler = core->slots[i].handler;
            handler(args...);
        }
        --core->firing;
        if (core->firing == 0) {
            core->Compact();
        }
    }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (const auto& slot : _core->slots) {
            n += slot.alive ? 1u : 0u;
        }
        return n;
    }

private:
    struct Slot {
        uint64_t id;
        Handler handler;
        bool alive;
    };
    struct Core final : Detail::SubscriptionSource {
        std::vector<Slot> slots;
        uint64_t nextId = 1;
        int firing = 0;

        void Unsubscribe(uint64_t id) override {
            for (auto& slot : slots) {
                if (slot.id == id && slot.alive) {
                    slot.alive = false;
                    // Releasing the handler here would destroy a lambda that may be running.
                    if (firing == 0) {
                        Compact();
                    }
                    return;
                }
            }
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return !s.alive; });
        }
    };
    std::shared_ptr<Core> _core;
};

} // namespace Engine
