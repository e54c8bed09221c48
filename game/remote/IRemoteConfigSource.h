// Where remote tuning values come from: a document of key/value pairs that may arrive (and be
// replaced) at any time, always announced on the main thread.
#pragma once

#include "engine/core/Json.h"
#include "engine/core/Signal.h"

#include <string_view>

namespace Game::Remote {

class IRemoteConfigSource {
public:
    virtual ~IRemoteConfigSource() = default;
    // A document is at hand (fetched, read, or the cached one of an earlier run).
    virtual bool IsReady() const = 0;
    // Fired on the main thread each time a new document is at hand.
    virtual const Engine::Signal<>& OnUpdated() const = 0;
    // The value of the key in the current document, or nullptr when absent.
    virtual const Engine::Json* GetValue(std::string_view key) const = 0;
    // Main thread, once per frame: hands over what a background fetch has finished.
    virtual void Poll() = 0;
};

} // namespace Game::Remote
