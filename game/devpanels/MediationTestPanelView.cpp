// Following the debugger request into the overlay, and the panel's widgets.
#include "game/devpanels/MediationTestPanelView.h"

#include "engine/devui/DevPanelRegistry.h"

#include <imgui.h>

namespace Game::DevPanels {

// Tick keeps two states in step: the debugger's open flag in the model and the visibility of this
// panel in the overlay. _wasShown remembers that the panel has been on screen, which tells a new
// request from a window just closed. Draw shows the model's rows and sends button presses back to
// it.
void MediationTestPanelView::Tick(float) {
    const bool shown = _registry.IsShown(PanelName) && _registry.IsOpen();
    if (_panel.IsOpen() && !_wasShown) {
        // Asked for by the game (ShowMediationDebugger): open the overlay on this panel.
        _registry.SetShown(PanelName, true);
        _registry.SetOpen(true);
        _wasShown = true;
        // The value in shown was read before the overlay opened and is now stale; going on would
        // reach the close branch and shut the debugger at once.
        return;
    }
    if (_wasShown && !shown) {
        // The developer closed the panel or the overlay: the debugger is closed.
        _panel.Close();
        _wasShown = false;
    } else if (shown) {
        // A panel opened by hand counts too, so closing it also calls Close on the model.
        _wasShown = true;
    }
}

// The flag is kept here for the checkbox and forwarded to the model; both must change together.
void MediationTestPanelView::SetForceFailLoad(bool fail) {
    _forceFailLoad = fail;
    _panel.SetForceFailLoad(fail);
}

void MediationTestPanelView::SetForceFailDisplay(bool fail) {
    _forceFailDisplay = fail;
    _panel.SetForceFailDisplay(fail);
}

void MediationTestPanelView::Draw() {
    if (ImGui::BeginTable("mediation", 2, ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg)) {
        for (const Ads::MediationTestPanel::Row& row : _panel.Rows()) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(row.label.c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(row.value.c_str());
        }
        ImGui::EndTable();
    }
    for (const Ads::EAdFormat format : {Ads::EAdFormat::Interstitial, Ads::EAdFormat::Rewarded}) {
        const std::string name = Engine::ToString(format);
        ImGui::PushID(name.c_str());
        if (ImGui::Button(("Load " + name).c_str())) {
            _panel.LoadNow(format);
        }
        ImGui::SameLine();
        if (ImGui::Button(("Show " + name).c_str())) {
            _panel.ShowNow(format);
        }
        ImGui::PopID();
    }
    bool failLoad = _forceFailLoad;
    if (ImGui::Checkbox("Fail every load", &failLoad)) {
        SetForceFailLoad(failLoad);
    }
    bool failDisplay = _forceFailDisplay;
    if (ImGui::Checkbox("Fail every display", &failDisplay)) {
        SetForceFailDisplay(failDisplay);
    }
}

} // namespace Game::DevPanels
