// The social service: started once at launch, then told that the app was activated.
#pragma once

#include <functional>

namespace Game::Analytics {

class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // Completes asynchronously; onInitialized runs on the main thread.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void ActivateApp() = 0;
};

} // namespace Game::Analytics
