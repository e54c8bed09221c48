// A handle to one subscription; releasing it (or destroying it) unsubscribes. Handles outliving
// their signal are harmless.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

namespace Detail {
class SubscriptionSource {
public:
    virtual ~SubscriptionSource() = default;
    virtual void Unsubscribe(uint64_t id) = 0;
};
} // namespace Detail

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<Detail::SubscriptionSource> source, uint64_t id)
        : _source(std::move(source)), _id(id) {}
    ~Subscription() { Release(); }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : _source(std::move(other._source)), _id(other._id) {
        other._id = 0;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Release();
            _source = std::move(other._source);
            _id = other._id;
            other._id = 0;
        }
        return *this;
    }

    void Release() {
        if (_id != 0) {
            if (auto source = _source.lock()) {
                source->Unsubscribe(_id);
            }
            _id = 0;
            _source.reset();
        }
    }
    bool IsActive() const { return _id != 0 && !_source.expired(); }

private:
    std::weak_ptr<Detail::SubscriptionSource> _source;
    uint64_t _id = 0;
};

// Collects the subscriptions of one owner; Clear (or destruction) releases them all. Services
// clear their bag in Dispose so nothing of a finished scope is called again.
class SubscriptionBag {
public:
    SubscriptionBag() = default;
    ~SubscriptionBag() { Clear(); }
    SubscriptionBag(const SubscriptionBag&) = delete;
    SubscriptionBag& operator=(const SubscriptionBag&) = delete;

    void Add(Subscription subscription) { _items.push_back(std::move(subscription)); }
    SubscriptionBag& operator+=(Subscription subscription) {
        Add(std::move(subscription));
        return *this;
    }
    void Clear() {
        // Moved out first: releasing may run code that adds to this bag again.
        std::vector<Subscription> items = std::move(_items);
        _items.clear();
        items.clear();
    }
    size_t Size() const { return _items.size(); }

private:
    std::vector<Subscription> _items;
};

} // namespace Engine
