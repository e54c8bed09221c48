// The row of boxes, the first-claim switch to advertisement offers, and the way on.
#include "game/ui/box/UiBoxScreen.h"

#include "engine/di/Scope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/time/Timers.h"
#include "engine/ui/UiButton.h"
#include "game/core/LaunchOptions.h"
#include "game/ui/IUiVeilEffect.h"
#include "game/ui/UiHelpers.h"
#include "game/ui/box/UiBox.h"
#include "game/ui/box/UiBoxRewardItem.h"

namespace Game::Ui {

namespace {
// Keeps the prize draws apart from every other sequence made from the same seed.
constexpr uint64_t kBoxSeedSalt = 0xb0c5b0c5ull;
} // namespace

// Runs the row of boxes as one group and passes their signals on to the outside. Initialize
// subscribes to each box; the first claim after GenerateBoxes turns the row into advertisement
// offers and starts the wait for the continue button. The flag _firstClaimed decides which calls
// count: until it is set, offers and loading are ignored. The prize generator is seeded in
// SetCollaborators, which therefore has to run before GenerateBoxes.
void UiBoxScreen::Inject(Engine::Scope& scope) {
    const auto* options = GetServices().Find<Core::LaunchOptions>();
    SetCollaborators(scope.TryResolve<IUiVeilEffect>(), GetServices().Find<Engine::Timers>(),
                     options ? options->seed : 1);
}

// Seeding restarts the prize sequence, so a second call with the same seed repeats the draws from
// the start.
void UiBoxScreen::SetCollaborators(IUiVeilEffect* veil, Engine::Timers* timers, uint64_t seed) {
    _veil = veil, _timers = timers;
    _random.SetSeed(seed ^ kBoxSeedSalt);
}

// References without a UiBox component are left out, so callers can use the pointers without a
// null check.
std::vector<UiBox*> UiBoxScreen::Boxes() const {
    std::vector<UiBox*> boxes;
    for (const Engine::ObjectRef& ref : _boxes) {
        if (auto* box = RefComponent<UiBox>(ref)) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

void UiBoxScreen::Initialize() {
    // Dropped first, so a second Initialize does not leave two subscriptions per signal and handle
    // one press twice.
    _lifetimeDisposables.Clear();
    if (auto* button = RefComponent<Engine::UiButton>(_continueButton)) {
        _lifetimeDisposables += button->OnClick.Subscribe([this] {
            // One press leads on; the button goes with it so a second tap cannot.
            SetContinueButtonActive(false, 0.f);
            _onContinueButtonPress.Fire();
        });
    }
    for (UiBox* box : Boxes()) {
        box->Init();
        _lifetimeDisposables += box->Claimed().SubscribeToChanges([this](const bool& claimed) {
            if (claimed) {
                OnBoxClaimed();
            }
        });
        _lifetimeDisposables += box->OnAdsButtonPressed().Subscribe([this](std::function<void()> open) {
            // Loading has to come before the request is fired: a listener may refuse at once and
            // call ActivateAdsButtons, and loading set afterwards would cover the offers again.
            SetLoadingAds();
            _onAdsButtonClick.Fire(std::move(open));
        });
        if (UiBoxRewardItem* item = box->RewardItem()) {
            _lifetimeDisposables += item->OnClaimed.Subscribe(
                [this](const Configs::BoxRewardItemData& reward) { _onRewardClaimed.Fire(reward); });
        }
    }
}

void UiBoxScreen::Dispose() {
    // Releases the pending delay too, since its callback uses this screen.
    _showContinueDelay.Release();
    _lifetimeDisposables.Clear();
}

void UiBoxScreen::OnEnable() {
    if (auto* button = RefComponent<Engine::UiButton>(_continueButton)) {
        button->SetInteractable(true);
    }
}

void UiBoxScreen::GenerateBoxes() {
    // Makes the next claim count as the free one again, before the boxes are reset and drawn in
    // row order from the shared generator.
    _firstClaimed = false;
    for (UiBox* box : Boxes()) {
        box->Reset();
        box->Generate(_random);
    }
}

// Later claims return early, so boxes opened by advertisement neither restart the wait nor scale
// the buttons again.
void UiBoxScreen::OnBoxClaimed() {
    if (_firstClaimed) {
        return;
    }
    for (UiBox* box : Boxes()) {
        // Called on the boxes directly, because ActivateAdsButtons would still return here: the
        // flag is set after the loop.
        box->SetAdsButton();
        box->DoButtonsScale(nullptr);
    }
    _firstClaimed = true;
    SetContinueButtonActive(true, kContinueDelay);
}

void UiBoxScreen::SetContinueButtonActive(bool state, float delay) {
    // The latest call wins: hiding the button at once also cancels a delayed show, which would
    // otherwise bring it back.
    _showContinueDelay.Release();
    if (delay <= 0.f || !_timers) {
        SetRefActive(_continueButton, state);
        return;
    }
    // Real time: the button is there when an advertisement watched meanwhile (which stops the
    // game's clock) closes.
    _showContinueDelay = _timers->After(
        delay, [this, state] { SetRefActive(_continueButton, state); }, Engine::TimeKind::Unscaled);
}

void UiBoxScreen::PlayContinueLevelEffects(std::function<void()> callback) {
    auto done = [this, callback = std::move(callback)] {
        // Cleared before the callback, so advertisement or network changes during the move to the
        // next level no longer touch the boxes.
        _firstClaimed = false;
        if (callback) {
            callback();
        }
    };
    if (_veil) {
        _veil->Show(std::move(done));
    } else {
        done();
    }
}

void UiBoxScreen::ActivateAdsButtons() {
    // Before the first box is opened the free choice stands: an offer then would leave only
    // paid boxes.
    if (!_firstClaimed) {
        return;
    }
    for (UiBox* box : Boxes()) {
        box->SetAdsButton();
    }
}

// Has the same guard as ActivateAdsButtons, so losing the network does not take away the free
// choice.
void UiBoxScreen::SetLoadingAds() {
    if (!_firstClaimed) {
        return;
    }
    for (UiBox* box : Boxes()) {
        box->SetLoadingAds();
    }
}

void UiBoxScreen::SetAppearAnim() {
    for (UiBox* box : Boxes()) {
        box->SetAppear();
    }
}

bool UiBoxScreen::ContinueShown() const {
    return _continueButton && _continueButton.Get()->ActiveSelf();
}

} // namespace Game::Ui
