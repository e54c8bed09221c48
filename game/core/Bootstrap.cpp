// Start-up engine settings; each is applied where the engine capability is present (a
// headless test may run without some of them).
#include "game/core/Bootstrap.h"

#include "engine/core/Log.h"
#include "engine/frame/FramePacing.h"
#include "engine/tween/Tweens.h"

namespace Game::Core {

void Bootstrap::Initialize() {
    if (auto* tweens = _services.Find<Engine::Tweens>()) {
        tweens->SetCapacity(kTweenCapacity, kSequenceCapacity);
    }
    if (auto* pacing = _services.Find<Engine::FramePacing>()) {
        pacing->targetFrameRate = kTargetFrameRate;
    }
    Engine::Log::Info("Bootstrap: target frame rate {0}", kTargetFrameRate);
}

} // namespace Game::Core
