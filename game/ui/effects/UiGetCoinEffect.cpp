// Coin flights: burst, flight to the counter with its pulse, and the counter's count.
#include "game/ui/effects/UiGetCoinEffect.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "game/configs/PrefabsConfig.h"
#include "game/ui/IUiHudView.h"
#include "game/ui/UiHelpers.h"

#include <cmath>

namespace Game::Ui {

// Plays coin flights one at a time. The Play and PlayWithText overloads build a Request; Enqueue
// stores it and StartNext turns the oldest one into a tween sequence of burst, flight and, if
// asked, the counter's count. Finish ends the flight, runs the request's callback and moves on to
// the next. _coinAnimationState guards this loop, and because flights do not overlap, each can
// reuse the coin pool from its first entry. Collaborators must be set before the pool is first
// created, as that attempt is made once.
void UiGetCoinEffect::Inject(Engine::Scope& scope) {
    SetCollaborators(scope.TryResolve<Configs::PrefabsConfig>(), scope.TryResolve<IUiHudView>());
}

void UiGetCoinEffect::SetCollaborators(const Configs::PrefabsConfig* prefabsConfig, IUiHudView* hud) {
    _prefabsConfig = prefabsConfig, _hud = hud;
}

void UiGetCoinEffect::Start() {
    CreatePool();
}

void UiGetCoinEffect::CreatePool() {
    if (_poolCreated) {
        return;
    }
    _poolCreated = true;
    _tweens = GetServices().Find<Engine::Tweens>();
    auto* loader = GetServices().Find<Engine::SceneLoader>();
    if (!_prefabsConfig || !loader || _prefabsConfig->UiMoneyPrefab.empty()) {
        Engine::Log::Warning(
            "UiGetCoinEffect: no coin template (PrefabsConfig.UiMoneyPrefab); flights show no coins");
        return;
    }
    for (int i = 0; i < _maxCoin; ++i) {
        std::vector<std::string> errors;
        Engine::GameObject* coin =
            loader->Instantiate(GetScene(), _prefabsConfig->UiMoneyPrefab, &GetTransform(), errors);
        auto* rect = coin ? coin->GetComponent<Engine::UiRect>() : nullptr;
        if (!rect) {
            for (const std::string& error : errors) {
                Engine::Log::Error("{0}", error);
            }
            Engine::Log::Error("{0}: the coin template needs a UiRect", _prefabsConfig->UiMoneyPrefab);
            return;
        }
        // Both anchors at zero make the position an offset from the container's corner, the space
        // ToLocal produces.
        rect->SetAnchors(Engine::Vec2(0.f), Engine::Vec2(0.f));
        rect->SetAnchoredPosition(ToLocal(CentreOf(_defaultStartTransform)));
        coin->SetActive(false);
        _coins.push_back(rect);
    }
}

Engine::Vec2 UiGetCoinEffect::CentreOf(const Engine::ObjectRef& ref) const {
    auto* rect = RefComponent<Engine::UiRect>(ref);
    auto* own = Object().GetComponent<Engine::UiRect>();
    if (!rect || !own) {
        return Engine::Vec2(0.f);
    }
    // Through screen pixels, so a target on another canvas (the HUD's) is found too.
    const Engine::Vec4 r = rect->ScreenRect();
    // A rect at 100, 200 of size 40 by 60 has its pixel centre at 120, 230, which the inverse
    // mapping turns into this canvas's units.
    return own->Mapping().Inverse(Engine::Vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f));
}

Engine::Vec2 UiGetCoinEffect::ToLocal(Engine::Vec2 canvasPoint) const {
    auto* own = Object().GetComponent<Engine::UiRect>();
    return own ? canvasPoint - Engine::Vec2(own->Rect().x, own->Rect().y) : canvasPoint;
}

void UiGetCoinEffect::Play(std::function<void()> callback) {
    Enqueue({_maxCoin, {}, false, 0, 0, std::move(callback)});
}
void UiGetCoinEffect::Play(int amount) {
    Enqueue({amount, {}, false, 0, 0, nullptr});
}
void UiGetCoinEffect::Play(int amount, std::function<void()> callback) {
    Enqueue({amount, {}, false, 0, 0, std::move(callback)});
}
void UiGetCoinEffect::Play(int amount, Engine::Vec3 from) {
    Enqueue({amount, Engine::Vec2(from.x, from.y), false, 0, 0, nullptr});
}
void UiGetCoinEffect::Play(int amount, Engine::Vec3 from, std::function<void()> callback) {
    Enqueue({amount, Engine::Vec2(from.x, from.y), false, 0, 0, std::move(callback)});
}
void UiGetCoinEffect::PlayWithText(int64_t oldValue, int64_t newValue, std::function<void()> callback) {
    Enqueue({_maxCoin, {}, true, oldValue, newValue, std::move(callback)});
}
void UiGetCoinEffect::PlayWithText(int64_t oldValue, int64_t newValue, Engine::Vec3 from,
                                   std::function<void()> callback) {
    Enqueue({_maxCoin, Engine::Vec2(from.x, from.y), true, oldValue, newValue, std::move(callback)});
}

void UiGetCoinEffect::Enqueue(Request request) {
    _queue.push_back(std::move(request));
    if (!_coinAnimationState) {
        StartNext();
    }
}

void UiGetCoinEffect::StartNext() {
    if (_queue.empty()) {
        return;
    }
    // Play may come before Start, and both _tweens and the coins are set up here.
    CreatePool();
    Request request = std::move(_queue.front());
    _queue.pop_front();
    _coinAnimationState = true;
    if (request.withText) {
        _fromValue = request.fromValue, _toValue = request.toValue;
    }
    // Negative amounts count as zero and large ones are capped by the pool: 100 with 40 coins
    // shows 40, and -3 shows none.
    const int count = std::min<int>(std::max(request.amount, 0), int(_coins.size()));
    _flyingCoins = count;
    // With nothing to animate the request still completes at once, so its callback is not lost;
    // without tweens a text request jumps straight to its final value.
    if (!_tweens || (count == 0 && !request.withText)) {
        if (request.withText && _hud) {
            _hud->SetMoneyValue(_toValue);
        }
        Finish(std::move(request.callback));
        return;
    }
    const Engine::Vec2 start = ToLocal(request.from ? *request.from : CentreOf(_defaultStartTransform));
    const Engine::Vec2 target = ToLocal(CentreOf(_defaultTargetTransform));
    _sequence = _tweens->CreateSequence();
    for (int i = 0; i < count; ++i) {
        Engine::UiRect* coin = _coins[size_t(i)];
        coin->SetAnchoredPosition(start);
        coin->Object().SetActive(false);
        // The burst point lies on a disc centred 100 units above the start. With angle 0, a draw
        // of 0.6 gives planar sqrt(1 - 0.36) = 0.8, so the default radius of 180 puts the coin 144
        // units to the right of that centre.
        const float angle = _random.Range(0.f, 6.2831853f);
        // A point on the unit sphere with z dropped: the scatter is denser near the centre.
        const float planar = std::sqrt(std::max(0.f, 1.f - std::pow(_random.Range(-1.f, 1.f), 2.f)));
        // Canvas y grows downwards: "up" is negative.
        const Engine::Vec2 burst =
            start + Engine::Vec2(0.f, -100.f) +
            Engine::Vec2(std::cos(angle), std::sin(angle)) * planar * _tween1_MaxRadius;
        auto move = [coin](Engine::Vec3 p) { coin->SetAnchoredPosition(Engine::Vec2(p.x, p.y)); };
        _sequence.Insert(
            0.f, _tweens->Value(Engine::Vec3(start, 0.f), Engine::Vec3(burst, 0.f), _tween1_duration, move)
                     .SetDelay(_tween1_MaxDelay * _random.Value())
                     .SetEase(ToEase(_tween1_ease))
                     .OnStart([coin] { coin->Object().SetActive(true); }));
        // With the defaults this goes in at 0.35 + 0.05 = 0.4 s; a coin with the full 0.3 s delay
        // and the 0.5 s flight lands at 1.2 s.
        _sequence.Insert(
            _tween1_duration + _tween2_Delay,
            _tweens->Value(Engine::Vec3(burst, 0.f), Engine::Vec3(target, 0.f), _tween2_duration, move)
                .SetDelay(_tween2_MaxDelay * _random.Value())
                .SetEase(ToEase(_tween2_ease))
                .OnComplete([this, coin] {
                    coin->Object().SetActive(false);
                    PulseTarget();
                    if (auto* haptics = GetServices().Find<Engine::Haptics>()) {
                        haptics->Pulse(0.1f, 10);
                    }
                }));
    }
    if (request.withText) {
        // The default start is 0.35 + 0.05 + 0.2 = 0.6 s and the count takes 0.6 s, so it ends at
        // 1.2 s, together with the latest possible coin.
        _sequence.Insert(_tween1_duration + _tween2_Delay + _tween3_Delay,
                         _tweens->Value(_fromValue, _toValue, _tween3_duration, [this](int64_t value) {
                             if (_hud) {
                                 _hud->SetMoneyValue(value);
                             }
                         }));
    }
    _sequence.SetUpdate(true).SetLink(Object()).OnComplete(
        [this, callback = std::move(request.callback)]() mutable { Finish(std::move(callback)); });
}

void UiGetCoinEffect::Finish(std::function<void()> callback) {
    // State is cleared before the callback runs, because the callback may call Play and start a
    // new flight at once; clearing afterwards would wipe that flight's flag and sequence.
    _coinAnimationState = false;
    _flyingCoins = 0;
    _sequence = {};
    if (callback) {
        callback();
    }
    // If the callback left a flight running, the flag is set again and the queue waits for that
    // one's Finish.
    if (!_coinAnimationState) {
        StartNext();
    }
}

void UiGetCoinEffect::PulseTarget() {
    // Coins landing during a pulse do not start another, so the scalings cannot stack.
    if (_getAnimationState || !_defaultTargetTransform || !_tweens) {
        return;
    }
    _getAnimationState = true;
    // Two yoyo loops of half the duration each: by default 0.1 s up to 1.25 and 0.1 s back.
    _tweens
        ->Scale(_defaultTargetTransform.Get()->GetTransform(), _maxTargetScaleAmount,
                _targetAnimationDuration * 0.5f)
        .SetLoops(2, Engine::ELoopType::Yoyo)
        .SetUpdate(true)
        .OnKill([this] { _getAnimationState = false; });
}

} // namespace Game::Ui
