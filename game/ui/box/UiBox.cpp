// States, opening and animations of one reward box. The animations are tweens on the authored
// pieces: the appear pop, an idle wobble that invites a tap, the shake before the break, and
// the burst of pieces with the prize popping out.
#include "game/ui/box/UiBox.h"

#include "engine/di/Scope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/configs/UIConfig.h"
#include "game/ui/UiHelpers.h"
#include "game/ui/box/UiBoxRewardItem.h"

#include <cmath>

namespace Game::Ui {

namespace {
// Takes one reward box from hidden, through free, offered or loading, to opened. Init connects the
// buttons, Reset clears the last round, Generate draws the reward, and SetAppear pops the box up,
// after which it wobbles until it is opened. Open starts two things side by side: the visual break
// (shake, pop and burst) and a delay that ends in the prize item's Claim. All of them share
// _claimed: once it is true, state changes, appearing and wobbling do nothing until Reset clears
// it. Without timers or tweens, appearing and claiming happen at once.
constexpr float kWobblePeriod = 2.4f;   // seconds between two wobbles of a closed box
constexpr float kWobbleDuration = 0.5f; // one wobble
constexpr float kBurstDuration = 0.7f;
constexpr float kBurstDistance = 260.f; // canvas units the pieces fly before they fade
constexpr float kBurstFall = 240.f;     // and how far they drop on the way (y grows downwards)
} // namespace

void UiBox::Inject(Engine::Scope& scope) {
    SetCollaborators(scope.TryResolve<Configs::UIConfig>(), GetServices().Find<Engine::Timers>());
}

// Either pointer may be null. Without the configuration the panel grows over 0.4 seconds and the
// claim waits 0.2; without timers the delays are skipped and the box does not wobble.
void UiBox::SetCollaborators(const Configs::UIConfig* uiConfig, Engine::Timers* timers) {
    _uiConfig = uiConfig, _timers = timers;
}

Engine::Tweens* UiBox::TweensService() const {
    return GetServices().Find<Engine::Tweens>();
}

UiBoxRewardItem* UiBox::RewardItem() const {
    return RefComponent<UiBoxRewardItem>(_rewardItem);
}

void UiBox::Init() {
    // Dropping the old subscriptions first lets Init run again without one press being handled
    // twice.
    _buttonSubscriptions.Clear();
    if (auto* button = RefComponent<Engine::UiButton>(_openButton)) {
        _buttonSubscriptions += button->OnClick.Subscribe([this] { Open(); });
    }
    if (auto* button = RefComponent<Engine::UiButton>(_adsButton)) {
        _buttonSubscriptions += button->OnClick.Subscribe([this] {
            // The action opens this box and no other, however late the reward arrives.
            _onAdsButtonPressed.Fire([this] { Open(); });
        });
    }
    for (const Engine::ObjectRef& piece : _burstPieces) {
        SetRefActive(piece, false);
    }
}

void UiBox::Reset() {
    // Tweens must stop before the scales below are written, or a running one would overwrite them.
    StopAnimations();
    // This is the one place that cancels a claim still waiting; StopAnimations leaves it alone.
    _breakTimer.Release();
    if (_scaledPanel) {
        _scaledPanel.Get()->GetTransform().SetLocalScale(Engine::Vec3(0.f, 0.f, 1.f));
    }
    // Has to come before the next Generate, because ApplyState refuses every change while the box
    // is claimed.
    _claimed = false;
    _state = EState::NotGenerated;
    // The box's "None" state: nothing shows until its appear animation.
    if (_boxImage) {
        _boxImage.Get()->GetTransform().SetLocalScale(Engine::Vec3(0.f, 0.f, 1.f));
        if (auto* group = _boxImage.Get()->GetComponent<Engine::UiGroup>()) {
            // The pop in PlayBreak leaves the group faded to 0, so the next round needs it opaque
            // again.
            group->SetAlpha(1.f);
        }
    }
}

void UiBox::Generate(Engine::Random& random) {
    if (UiBoxRewardItem* item = RewardItem()) {
        item->GenerateBox(random);
    }
    ApplyState(EState::Free);
}

void UiBox::SetAdsButton() {
    ApplyState(EState::Offer);
}

void UiBox::SetLoadingAds() {
    ApplyState(EState::Loading);
}

void UiBox::ApplyState(EState state) {
    if (_claimed.Value()) {
        return; // an opened box keeps its opened state
    }
    _state = state;
    // Active does not yet mean visible: after Reset the image has zero scale until PlayAppear
    // grows it. Of the three controls below, the one matching the state is shown and the others
    // are hidden.
    SetRefActive(_boxImage, true);
    SetRefActive(_rewardItem, false);
    SetRefActive(_openButton, state == EState::Free);
    SetRefActive(_adsPanel, state == EState::Offer);
    SetRefActive(_adsLoad, state == EState::Loading);
    SetRefActive(_claimImage, false);
}

void UiBox::DoButtonsScale(std::function<void()> callback) {
    if (auto* button = RefComponent<Engine::UiButton>(_adsButton)) {
        // The button takes no presses while its panel grows; done gives it back before running the
        // callback.
        button->SetInteractable(false);
    }
    auto done = [this, callback = std::move(callback)] {
        if (auto* button = RefComponent<Engine::UiButton>(_adsButton)) {
            button->SetInteractable(true);
        }
        if (callback) {
            callback();
        }
    };
    Engine::Tweens* tweens = TweensService();
    const float duration = _uiConfig ? _uiConfig->BoxButtonsScaleDuration : 0.4f;
    _panelTween.Kill();
    // With nothing to animate, the panel jumps to full size and the callback runs before this
    // method returns.
    if (!tweens || !_scaledPanel || duration <= 0.f) {
        if (_scaledPanel) {
            _scaledPanel.Get()->GetTransform().SetLocalScale(Engine::Vec3(1.f));
        }
        done();
        return;
    }
    _panelTween = tweens->Scale(_scaledPanel.Get()->GetTransform(), Engine::Vec3(1.f), duration)
                      .SetEase(Engine::EEase::OutBack)
                      .SetLink(Object())
                      .OnComplete(std::move(done));
}

// Shows the box after its own _appearDelay, or at once when the delay is zero or there are no
// timers. A new call replaces an appearance still waiting. The claimed check sits inside the
// action, so it is made at the moment the box would appear.
void UiBox::SetAppear() {
    _appearTimer.Release();
    auto appear = [this] {
        if (_claimed.Value()) {
            return;
        }
        SetRefActive(_boxImage, true);
        PlayAppear();
    };
    if (!_timers || _appearDelay <= 0.f) {
        appear();
        return;
    }
    _appearTimer = _timers->After(_appearDelay, appear);
}

void UiBox::PlayAppear() {
    Engine::Tweens* tweens = TweensService();
    if (!_boxImage) {
        return;
    }
    Engine::Transform& t = _boxImage.Get()->GetTransform();
    if (!tweens) {
        // Without tweens the box stands at full size at once, and no wobble is scheduled.
        t.SetLocalScale(Engine::Vec3(1.f));
        return;
    }
    _boxTween.Kill();
    t.SetLocalScale(Engine::Vec3(0.f, 0.f, 1.f));
    _boxTween = tweens->Scale(t, Engine::Vec3(1.f), 0.45f)
                    .SetEase(Engine::EEase::OutBack)
                    .SetLink(Object())
                    .OnComplete([this] {
                        if (_timers) {
                            // The first wobble comes after half a period, 1.2 seconds; later ones
                            // follow 2.4 seconds apart.
                            _wobbleTimer = _timers->After(kWobblePeriod * 0.5f, [this] { Wobble(); });
                        }
                    });
}

// Plays one wobble and schedules the next, so the chain keeps itself going. It ends when the box
// is claimed, when a needed service or the image is absent, or when _wobbleTimer is released.
void UiBox::Wobble() {
    Engine::Tweens* tweens = TweensService();
    if (_claimed.Value() || !tweens || !_boxImage || !_timers) {
        return;
    }
    // A squash and stretch that dies away: the box jiggles as if something inside moved.
    Engine::Transform& t = _boxImage.Get()->GetTransform();
    _shakeTween.Kill();
    _shakeTween = tweens
                      ->Value(0.f, 1.f, kWobbleDuration,
                              [&t](float k) {
                                  // Two full swings whose strength falls to zero. At k = 0.125 the
                                  // sine is 1, so s is 0.09 * 0.875, about 0.079, and the box is
                                  // 1.079 wide and 0.921 high. At k = 1 it is back at exactly 1.
                                  const float s = std::sin(k * 6.2831853f * 2.f) * 0.09f * (1.f - k);
                                  t.SetLocalScale(Engine::Vec3(1.f + s, 1.f - s, 1.f));
                              })
                      .SetEase(Engine::EEase::Linear)
                      .SetLink(Object());
    // The period counts from the start of a wobble, so the box rests about 1.9 seconds between
    // two.
    _wobbleTimer = _timers->After(kWobblePeriod, [this] { Wobble(); });
}

// Both the free button and a late advertisement reward end here. The flag is set before anything
// else happens, so a second call returns early and the prize is claimed once.
void UiBox::Open() {
    if (_claimed.Value()) {
        return;
    }
    _claimed = true; // the screen's first-claim handling runs here
    SetClaimed();
    const float delay = _uiConfig ? _uiConfig->BreakAnimationDelay : 0.2f;
    auto claim = [this] {
        if (UiBoxRewardItem* item = RewardItem()) {
            item->Claim();
        }
    };
    // The delay lets the box shake before the prize is claimed; with no delay or no timers the
    // claim runs inside this call.
    if (!_timers || delay <= 0.f) {
        claim();
        return;
    }
    _breakTimer = _timers->After(delay, claim);
}

void UiBox::SetClaimed() {
    // Written directly because ApplyState returns early once _claimed is true.
    _state = EState::Opened;
    // A late appearance or wobble would otherwise disturb the break that starts below.
    _appearTimer.Release();
    _wobbleTimer.Release();
    PlayBreak();
    SetRefActive(_rewardItem, true);
    SetRefActive(_openButton, false);
    SetRefActive(_adsPanel, false);
    SetRefActive(_adsLoad, false);
    SetRefActive(_claimImage, true);
}

// Runs the break as a chain: the shake's completion starts the burst and the pop, and the pop's
// completion hides the box. Without tweens the box is simply hidden.
void UiBox::PlayBreak() {
    Engine::Tweens* tweens = TweensService();
    if (!_boxImage) {
        return;
    }
    Engine::GameObject& box = *_boxImage.Get();
    auto* group = box.GetComponent<Engine::UiGroup>();
    if (!tweens) {
        box.SetActive(false);
        return;
    }
    // The wobble and the appear pop write the same scale as the shake, so both must end first.
    _shakeTween.Kill();
    _boxTween.Kill();
    Engine::Transform& t = box.GetTransform();
    // Lasts as long as the claim delay, so shake and claim end about together, but never under
    // 0.05 seconds: a configured 0 claims at once and still shows a brief shake.
    const float shake = _uiConfig ? std::max(_uiConfig->BreakAnimationDelay, 0.05f) : 0.2f;
    // A hard shake while the box gathers itself, then it bursts: it swells, fades, and its
    // pieces fly.
    _shakeTween =
        tweens
            ->Value(0.f, 1.f, shake,
                    [&t](float k) {
                        // Four full swings without fading. At the peak s is 0.12, giving a width
                        // of 1.12 and a height of 0.928. The sine is back at zero at k = 1, so the
                        // pop starts from normal size.
                        const float s = std::sin(k * 6.2831853f * 4.f) * 0.12f;
                        t.SetLocalScale(Engine::Vec3(1.f + s, 1.f - s * 0.6f, 1.f));
                    })
            .SetEase(Engine::EEase::Linear)
            .SetLink(Object())
            .OnComplete([this, &box, &t, group] {
                PlayBurst();
                Engine::Tweens* popTweens = TweensService();
                if (!popTweens) {
                    box.SetActive(false);
                    return;
                }
                _boxTween =
                    popTweens
                        ->Value(0.f, 1.f, 0.28f,
                                [&t, group](float k) {
                                    // Halfway, at k = 0.5, the box is 1.225 times its size and
                                    // half transparent; it ends at 1.45 and invisible. Without a
                                    // group it swells but does not fade.
                                    t.SetLocalScale(Engine::Vec3(1.f + 0.45f * k, 1.f + 0.45f * k, 1.f));
                                    if (group) {
                                        group->SetAlpha(1.f - k);
                                    }
                                })
                        .SetEase(Engine::EEase::OutQuad)
                        .SetLink(Object())
                        .OnComplete([&box] { box.SetActive(false); });
            });
}

// Throws the pieces outwards from the centre, each with its own tween kept in _burstTweens so that
// StopAnimations can end them.
void UiBox::PlayBurst() {
    Engine::Tweens* tweens = TweensService();
    if (!tweens) {
        return;
    }
    for (Engine::Tween& tween : _burstTweens) {
        tween.Kill();
    }
    _burstTweens.clear();
    const size_t n = _burstPieces.size();
    for (size_t i = 0; i < n; ++i) {
        // An unset piece is skipped but still counted in n, so it leaves a gap in the ring and the
        // other angles stay as they are.
        Engine::GameObject* piece = _burstPieces[i] ? _burstPieces[i].Get() : nullptr;
        auto* rect = piece ? piece->GetComponent<Engine::UiRect>() : nullptr;
        if (!rect) {
            continue;
        }
        auto* image = piece->GetComponent<Engine::UiImage>();
        piece->SetActive(true);
        // Evenly round the box, a little uneven in reach so the burst does not look stamped.
        const float angle = 6.2831853f * (float(i) + 0.35f) / float(n);
        // The factor (i * 7) % 4 runs 0, 3, 2, 1 and repeats, so the first four pieces reach 195,
        // 260, about 238 and about 217 units.
        const float reach = kBurstDistance * (0.75f + 0.25f * float((i * 7) % 4) / 3.f);
        const Engine::Vec2 direction(std::cos(angle), std::sin(angle));
        // Neighbouring pieces turn in opposite directions.
        const float spin = (i % 2 ? 1.f : -1.f) * 220.f;
        const Engine::Color base = image ? image->GetColor() : Engine::Color(1.f);
        _burstTweens.push_back(tweens
                                   ->Value(0.f, 1.f, kBurstDuration,
                                           [rect, image, direction, reach, spin, base](float k) {
                                               // Outward travel grows with k and the drop with its
                                               // square, which bends the path into an arc: at k =
                                               // 0.5 a piece has covered half its reach and fallen
                                               // 60 units.
                                               rect->SetAnchoredPosition(
                                                   direction * reach * k +
                                                   Engine::Vec2(0.f, kBurstFall * k * k));
                                               if (image) {
                                                   image->SetRotation(spin * k);
                                                   image->SetColor({base[0], base[1], base[2], 1.f - k * k});
                                               }
                                           })
                                   .SetEase(Engine::EEase::OutCubic)
                                   .SetLink(Object())
                                   .OnComplete([piece, rect, image, base] {
                                       // Hides the piece, then restores its centre position and
                                       // its colour, because the next burst takes its base colour
                                       // from the image.
                                       piece->SetActive(false);
                                       rect->SetAnchoredPosition(Engine::Vec2(0.f));
                                       if (image) {
                                           image->SetColor(base);
                                       }
                                   }));
    }
}

// The pending payment of an opened box is not an animation: it goes on while the screen hides.
void UiBox::StopAnimations() {
    _appearTimer.Release();
    _wobbleTimer.Release();
    _panelTween.Kill();
    _boxTween.Kill();
    _shakeTween.Kill();
    for (Engine::Tween& tween : _burstTweens) {
        // Passing true finishes the tween rather than just dropping it, so its completion hides
        // the piece and restores it; a plain kill would leave pieces hanging in mid-flight.
        tween.Kill(true);
    }
    _burstTweens.clear();
}

void UiBox::OnDisable() {
    StopAnimations();
}

// Reports the image's own active flag, not its scale, so it stays true through the shake and pop
// until the box is hidden.
bool UiBox::ClosedBoxShown() const {
    return _boxImage && _boxImage.Get()->ActiveSelf();
}

bool UiBox::AdsButtonInteractable() const {
    auto* button = RefComponent<Engine::UiButton>(_adsButton);
    // The panel must be active together with all its parents, so a button on a hidden screen does
    // not count.
    return button && button->Interactable() && _adsPanel && _adsPanel.Get()->ActiveInHierarchy();
}

float UiBox::PanelScale() const {
    return _scaledPanel ? _scaledPanel.Get()->GetTransform().LocalScale().x : 0.f;
}

} // namespace Game::Ui
