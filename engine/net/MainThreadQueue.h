// Hands values from background threads to the main thread: Post from any thread, Drain on the
// main thread (once a frame). The handler runs outside the lock, so it may Post again.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace Engine {

template <class T> class MainThreadQueue {
public:
    void Post(T value) {
        std::lock_guard lock(_mutex);
        _items.push_back(std::move(value));
    }
    // Returns how many values were handled.
    size_t Drain(const std::function<void(T&)>& handler) {
        std::deque<T> items;
        {
            std::lock_guard lock(_mutex);
            items.swap(_items);
        }
        for (T& item : items) {
            handler(item);
        }
        return items.size();
    }

private:
    std::mutex _mutex;
    std::deque<T> _items;
};

} // namespace Engine
