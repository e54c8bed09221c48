// Reading the level and the hero into the panel's model, and its widgets.
#include "game/devpanels/DevGamePanel.h"

#include "engine/core/Enum.h"
#include "engine/devui/DevPanelRegistry.h"
#include "game/dev/DevCheats.h"
#include "game/dev/DevLevelCheats.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/hero/IHeroFacade.h"
#include "game/profiles/IGameProfileController.h"

#include <imgui.h>

namespace Game::DevPanels {

// Each Tick copies profile, level and hero values from the cheats object into a new Snapshot, and
// Draw takes the figures it prints from that stored copy. Control runs the other way through the
// buttons: Draw asks the cheats object at draw time whether an action is allowed, then calls it,
// so the printed figures follow on a later Tick. The registration class at the end adds the panel
// to the overlay's registry and removes it again by name.
void DevGamePanel::Tick(float) {
    Snapshot s;
    const Profiles::GameProfile& profile = _cheats.ProfileController().GetGameProfile();
    s.levelNumber = profile.LevelNumber;
    s.coins = profile.Coins.Value();
    // Without a level the hero fields keep the defaults of a new Snapshot and levelLoaded stays
    // false.
    if (const Dev::DevLevelCheats* level = _cheats.Level()) {
        s.levelLoaded = true;
        s.levelType = Engine::ToString(level->LevelType());
        s.setting = level->SettingName();
        const Hero::IHeroFacade& hero = level->Facade();
        s.inRage = hero.InRage();
        s.heroDead = hero.IsDead();
        // Tested apart from the level: with no hero data, levelLoaded is still true and health,
        // evolution and rage read as zero.
        if (Hero::IHeroDataStorage* data = level->HeroData()) {
            s.health = data->HealthPoints().Value();
            s.evolution = data->EvolutionNumber().Value();
            s.evolveRate = data->EvolveRate().Value();
            s.ragePoints = data->RagePoints().Value();
            s.rageRate = data->RageRate().Value();
        }
    }
    // The whole snapshot is replaced, so no value of an unloaded level lingers.
    _snapshot = s;
}

// The range limits sit on Draw's button; here the number is passed on as it stands.
bool DevGamePanel::Jump() {
    return _cheats.JumpToLevel(_jumpTarget);
}

void DevGamePanel::Draw() {
    const Snapshot& s = _snapshot;
    ImGui::Text("Level %d", s.levelNumber);
    ImGui::SameLine(160.f);
    ImGui::Text("Coins %lld", static_cast<long long>(s.coins));
    if (s.levelLoaded) {
        ImGui::Text("Type %s, setting %s", s.levelType.c_str(), s.setting.empty() ? "-" : s.setting.c_str());
        ImGui::Separator();
        ImGui::TextUnformatted("Hero");
        ImGui::Text("Health %.0f%s", s.health, s.heroDead ? " (dead)" : "");
        // The rate is a fraction, so 0.25 prints as 25%.
        ImGui::Text("Evolution %d, next %.0f%%", s.evolution, s.evolveRate * 100.f);
        ImGui::Text("Rage %d points", s.ragePoints);
        ImGui::SameLine();
        // A width of -1 stretches the bar to the right edge; a null overlay lets ImGui print its
        // own percentage.
        ImGui::ProgressBar(s.rageRate, ImVec2(-1.f, 0.f), s.inRage ? "IN RAGE" : nullptr);
    } else {
        ImGui::TextDisabled("No level with a hero is loaded");
    }

    ImGui::Separator();
    ImGui::TextUnformatted("Cheats");
    // Read once for Win and Lose, which share one disabled block.
    const bool canEnd = _cheats.CanEndLevel();
    ImGui::BeginDisabled(!canEnd);
    if (ImGui::Button("Win (F1)")) {
        _cheats.Win();
    }
    ImGui::SameLine();
    if (ImGui::Button("Lose (F2)")) {
        _cheats.Lose();
    }
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::BeginDisabled(!_cheats.CanChangeLevel());
    if (ImGui::Button("Next level (F3)")) {
        _cheats.NextLevel();
    }
    ImGui::EndDisabled();
    ImGui::SameLine();
    if (ImGui::Button("+5000 coins (F7)")) {
        _cheats.AddMoney();
    }
    Dev::DevLevelCheats* level = _cheats.Level();
    ImGui::BeginDisabled(!level || !level->CanActOnHero());
    if (ImGui::Button("Regain 50 (F4)") && level) {
        level->Regenerate();
    }
    ImGui::SameLine();
    if (ImGui::Button("Evolve (F5)") && level) {
        level->Evolve();
    }
    ImGui::SameLine();
    // ImGui derives a button's identity from its label, so this one changes identity when rage
    // switches.
    if (ImGui::Button(s.inRage ? "Rage off (F6)" : "Rage on (F6)") && level) {
        level->SwitchRage();
    }
    ImGui::EndDisabled();

    ImGui::Separator();
    ImGui::TextUnformatted("Jump to level");
    ImGui::SetNextItemWidth(120.f);
    ImGui::InputInt("##level", &_jumpTarget);
    ImGui::SameLine();
    // InputInt does not clamp, so a typed 0 stays in the box and greys out Go.
    ImGui::BeginDisabled(!_cheats.CanChangeLevel() || _jumpTarget < 1 ||
                         _jumpTarget > Dev::DevCheats::MaxJumpLevel);
    if (ImGui::Button("Go")) {
        Jump();
    }
    ImGui::EndDisabled();
}

void DevGamePanelRegistration::Initialize() {
    _registry.Add(std::make_unique<DevGamePanel>(_cheats), true);
}

void DevGamePanelRegistration::Dispose() {
    // The runtime may have closed the overlay's panels already at shutdown.
    _registry.Remove(DevGamePanel::PanelName);
}

DevGamePanel* DevGamePanelRegistration::Panel() const {
    return dynamic_cast<DevGamePanel*>(_registry.Find(DevGamePanel::PanelName));
}

} // namespace Game::DevPanels
