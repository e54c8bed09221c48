// A burst of coins that fly into the money counter while the counter counts up. Flights asked
// for while one runs wait their turn: each carries a callback (a payment, a level change) that
// must run exactly once.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/configs/EaseName.h"
#include "game/ui/effects/IUiEffects.h"

#include <deque>
#include <optional>
#include <vector>

namespace Engine {
// Keeps the state of a queue of coin flights: authored timings, a pool of coin rects and the
// requests still waiting. The tween1 values shape the burst, tween2 the flight to the target and
// tween3 the counter's count. The public Play calls feed the queue, while the private methods
// start and finish one flight at a time.
class Tweens;
class UiRect;
} // namespace Engine
namespace Game::Configs {
struct PrefabsConfig;
}

namespace Game::Ui {

class IUiHudView;

class UiGetCoinEffect final : public Engine::Component,
                              public Engine::IInjectable,
                              public IUiGetCoinEffectView {
public:
    void Inject(Engine::Scope& scope) override;
    void SetCollaborators(const Configs::PrefabsConfig* prefabsConfig, IUiHudView* hud);

    void Play(std::function<void()> callback) override;
    void Play(int amount) override;
    void Play(int amount, std::function<void()> callback) override;
    void Play(int amount, Engine::Vec3 from) override;
    void Play(int amount, Engine::Vec3 from, std::function<void()> callback) override;
    void PlayWithText(int64_t oldValue, int64_t newValue, std::function<void()> callback) override;
    void PlayWithText(int64_t oldValue, int64_t newValue, Engine::Vec3 from,
                      std::function<void()> callback) override;

    // Reads false inside the callback of the last queued request, since Finish clears the flag
    // before calling it.
    bool IsPlaying() const override { return _coinAnimationState || !_queue.empty(); }
    // Leaves out the running flight, which was taken off the queue when it started.
    size_t PendingCount() const { return _queue.size(); }
    size_t PoolSize() const { return _coins.size(); }
    // Coins shown in the running flight (for tests and the bot's waits).
    int FlyingCoins() const { return _flyingCoins; }

    template <class V> void Visit(V& v) {
        v("_maxCoin", _maxCoin, {.min = 0});
        v("_defaultStartTransform", _defaultStartTransform, {.required = true});
        v("_defaultTargetTransform", _defaultTargetTransform, {.required = true});
        v("_maxTargetScaleAmount", _maxTargetScaleAmount, {.min = 0});
        v("_targetAnimationDuration", _targetAnimationDuration, {.min = 0});
        v("_tween1_MaxDelay", _tween1_MaxDelay, {.min = 0});
        v("_tween1_duration", _tween1_duration, {.min = 0});
        v("_tween1_MaxRadius", _tween1_MaxRadius, {.min = 0});
        v("_tween1_ease", _tween1_ease);
        v("_tween2_Delay", _tween2_Delay, {.min = 0});
        v("_tween2_MaxDelay", _tween2_MaxDelay, {.min = 0});
        v("_tween2_duration", _tween2_duration, {.min = 0});
        v("_tween2_ease", _tween2_ease);
        v("_tween3_Delay", _tween3_Delay, {.min = 0});
        v("_tween3_duration", _tween3_duration, {.min = 0});
    }

protected:
    void Start() override;

private:
    // One queued flight. The amount is clamped to the pool when it starts; an empty from means the
    // centre of _defaultStartTransform; the two values matter only with withText.
    struct Request {
        int amount = 0;
        std::optional<Engine::Vec2> from;
        bool withText = false;
        int64_t fromValue = 0, toValue = 0;
        std::function<void()> callback;
    };
    void Enqueue(Request request);
    void StartNext();
    void Finish(std::function<void()> callback);
    void CreatePool();
    void PulseTarget();
    // A point of another element in this effect's canvas units (its parent's space).
    Engine::Vec2 CentreOf(const Engine::ObjectRef& ref) const;
    // Turns canvas units into an offset from this element's corner: with the element at 40, 20 the
    // point 500, 300 becomes 460, 280.
    Engine::Vec2 ToLocal(Engine::Vec2 canvasPoint) const;

    // The intended pool size, and also the amount used by the calls that name none.
    int _maxCoin = 40;
    Engine::ObjectRef _defaultStartTransform;
    Engine::ObjectRef _defaultTargetTransform;
    float _maxTargetScaleAmount = 1.25f;
    float _targetAnimationDuration = 0.2f;
    float _tween1_MaxDelay = 0.15f, _tween1_duration = 0.35f, _tween1_MaxRadius = 180.f;
    Configs::EaseName _tween1_ease = "OutCubic";
    float _tween2_Delay = 0.05f, _tween2_MaxDelay = 0.3f, _tween2_duration = 0.5f;
    Configs::EaseName _tween2_ease = "InCubic";
    float _tween3_Delay = 0.2f, _tween3_duration = 0.6f;

    const Configs::PrefabsConfig* _prefabsConfig = nullptr;
    IUiHudView* _hud = nullptr;
    Engine::Tweens* _tweens = nullptr;
    std::vector<Engine::UiRect*> _coins;
    // Set on the first attempt even if it fails, so _coins may hold fewer than _maxCoin.
    bool _poolCreated = false;
    Engine::Sequence _sequence;
    // True from the moment a request leaves the queue until Finish; Enqueue starts nothing while
    // it holds.
    bool _coinAnimationState = false;
    // Set while the target's pulse runs; separate from the flight's flag because the last coin's
    // pulse can outlast the flight.
    bool _getAnimationState = false;
    int64_t _fromValue = 0, _toValue = 0;
    int _flyingCoins = 0;
    std::deque<Request> _queue;
    // StartNext draws four numbers per coin: angle, radius and the two delays.
    Engine::Random _random{7};
};

} // namespace Game::Ui
