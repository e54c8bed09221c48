// Receives every SDL event the application's event pump reads (input, window, device
// events), before the frame runs. Input, audio and platform services implement it.
#pragma once

union SDL_Event;

namespace Engine {

class ISdlEventSink {
public:
    virtual ~ISdlEventSink() = default;
    virtual void HandleSdlEvent(const SDL_Event& event) = 0;
};

} // namespace Engine
