// Diamond labels from a pool of fifteen, on real time.
#include "game/ui/effects/UiBonusLevelDiamondEffect.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/configs/PrefabsConfig.h"
#include "game/ui/IUiHudView.h"
#include "game/ui/UiHelpers.h"
#include "game/ui/effects/UiCoinWithText.h"

namespace Game::Ui {

// Shows a pickup as a label that rises and fades out, taken from a pool of reusable objects. Play
// first credits the counter, then takes the first inactive label, resets its look, places it over
// the start point and hands it to a tween sequence. The label's own active flag is the pool's
// bookkeeping: Play sets it and the end of the fade clears it. Start fills the pool, or Play does
// if it comes first; the collaborators must be set before either.
void UiBonusLevelDiamondEffect::Inject(Engine::Scope& scope) {
    SetCollaborators(scope.TryResolve<Configs::PrefabsConfig>(), scope.TryResolve<IUiHudView>());
}

void UiBonusLevelDiamondEffect::SetCollaborators(const Configs::PrefabsConfig* prefabsConfig,
                                                 IUiHudView* hudView) {
    _prefabsConfig = prefabsConfig, _hudView = hudView;
}

void UiBonusLevelDiamondEffect::Start() {
    CreatePool();
}

void UiBonusLevelDiamondEffect::CreatePool() {
    if (_poolCreated) {
        return;
    }
    // Set before the checks, so a failed attempt is not repeated: the warning appears once and
    // later Play calls find the pool as it was left.
    _poolCreated = true;
    auto* loader = GetServices().Find<Engine::SceneLoader>();
    if (!_prefabsConfig || !loader || _prefabsConfig->UiMoneyWithTextPrefab.empty()) {
        Engine::Log::Warning(
            "UiBonusLevelDiamondEffect: no label template (PrefabsConfig.UiMoneyWithTextPrefab)");
        return;
    }
    for (int i = 0; i < MaxCoins; ++i) {
        std::vector<std::string> errors;
        Engine::GameObject* object =
            loader->Instantiate(GetScene(), _prefabsConfig->UiMoneyWithTextPrefab, &GetTransform(), errors);
        auto* label = object ? object->GetComponent<UiCoinWithText>() : nullptr;
        // The first bad label ends the filling; those already made stay usable, so the pool can
        // hold fewer than MaxCoins.
        if (!label) {
            for (const std::string& error : errors) {
                Engine::Log::Error("{0}", error);
            }
            Engine::Log::Error("{0}: the label template needs a UiCoinWithText",
                               _prefabsConfig->UiMoneyWithTextPrefab);
            return;
        }
        object->SetActive(false);
        _coins.push_back(label);
    }
}

int UiBonusLevelDiamondEffect::ActiveLabels() const {
    int n = 0;
    for (const UiCoinWithText* c : _coins) {
        n += c->Object().ActiveSelf() ? 1 : 0;
    }
    return n;
}

void UiBonusLevelDiamondEffect::Play(int value) {
    if (_hudView) {
        _hudView->AddMoneyValue(value);
    }
    CreatePool();
    auto* tweens = GetServices().Find<Engine::Tweens>();
    UiCoinWithText* label = nullptr;
    for (UiCoinWithText* c : _coins) {
        if (!c->Object().ActiveSelf()) {
            label = c;
            break;
        }
    }
    auto* rect = label ? label->Object().GetComponent<Engine::UiRect>() : nullptr;
    auto* fromRect = RefComponent<Engine::UiRect>(_from);
    if (!label || !tweens || !rect) {
        return;
    }
    label->Text(Engine::Format("+{0}", value));
    // An earlier fade left picture and caption at zero alpha, so both get full opacity back before
    // reuse.
    label->Color({1.f, 1.f, 1.f, 1.f});
    if (auto* text = label->TMP()) {
        text->SetColor({1.f, 1.f, 1.f, 1.f});
    }
    // The label rises from the start point, centred on it: the start point is laid out in its
    // own anchors (across the middle of the screen), the label from its parent's top left.
    Engine::Vec2 start = fromRect ? fromRect->AnchoredPosition() : Engine::Vec2(0.f);
    auto* parentRect = Object().GetComponent<Engine::UiRect>();
    // For example, a start area at x 0 and 1080 wide, a parent at x 0 and a label 100 wide give 0
    // + 540 - 0 - 50 = 490, which puts the label's middle at 540. An area without width keeps the
    // plain anchored position.
    if (fromRect && parentRect && fromRect->Rect()[2] > 0.f) {
        const Engine::Vec4 from = fromRect->Rect();
        const Engine::Vec4 parent = parentRect->Rect();
        start = {from[0] + 0.5f * from[2] - parent[0] - 0.5f * rect->SizeDelta().x, from[1] - parent[1]};
    }
    rect->SetAnchoredPosition(start);
    // Placed, not yet shown: the rise activates it, and a later Play must not take it meanwhile.
    label->Object().SetActive(true);
    // When the rise begins later than zero, the picture stays hidden until the tween's OnStart.
    if (auto* image = label->Image()) {
        image->SetEnabled(_tween1_position <= 0.f);
    }
    Engine::Sequence sequence = tweens->CreateSequence();
    // Canvas y grows downwards, so subtracting _toHeight moves the label up: from 300 to 140 with
    // the default 160.
    sequence.Insert(_tween1_position,
                    tweens
                        ->Value(start.y, start.y - _toHeight, _tween1_duration,
                                [rect](float y) {
                                    rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
                                })
                        .SetEase(ToEase(_tween1_ease))
                        .OnStart([label] {
                            if (auto* image = label->Image()) {
                                image->SetEnabled(true);
                            }
                        }));
    // Picture and caption each get a fade with the same start and length, so they finish together,
    // and either completion returns the label to the pool. With the defaults the fade runs from
    // 0.5 to 0.9 s, outlasting the rise that ends at 0.8 s.
    auto fade = [tweens, label, this](Engine::UiGraphic* graphic) {
        return tweens
            ->Fade([graphic] { return graphic->GetColor()[3]; },
                   [graphic](float a) {
                       Engine::Color c = graphic->GetColor();
                       c[3] = a;
                       graphic->SetColor(c);
                   },
                   0.f, _tween2_duration)
            .SetEase(ToEase(_tween2_ease))
            .OnComplete([label] { label->Object().SetActive(false); });
    };
    if (auto* image = label->Image()) {
        sequence.Insert(_tween2_position, fade(image));
    }
    if (auto* text = label->TMP()) {
        sequence.Insert(_tween2_position, fade(text));
    }
    sequence.SetUpdate(true).SetLink(Object());
}

} // namespace Game::Ui
