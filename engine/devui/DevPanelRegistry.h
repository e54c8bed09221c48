// The developer panels and which are shown: game and engine code register panels here (it
// is in Services), the overlay draws the shown ones while it is open. No GL or Dear ImGui
// here, so panels and their models can be tested headless.
#pragma once

#include "engine/devui/IDevPanel.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class DevPanelRegistry {
public:
    // Adds a panel the registry owns; a panel with a name already registered replaces it
    // (a level registering its panel again on a restart). Returns the panel.
    IDevPanel& Add(std::unique_ptr<IDevPanel> panel, bool shown = false);
    // Removes the panel of that name (its owner goes away); false if there is none.
    bool Remove(const std::string& name);

    IDevPanel* Find(const std::string& name) const;
    // In registration order.
    std::vector<IDevPanel*> Panels() const;

    bool IsShown(const std::string& name) const;
    void SetShown(const std::string& name, bool shown);

    // The overlay as a whole (F9).
    bool IsOpen() const { return _open; }
    void SetOpen(bool open) { _open = open; }
    void ToggleOpen() { _open = !_open; }

    void Tick(float unscaledDeltaTime);

private:
    struct Entry {
        std::unique_ptr<IDevPanel> panel;
        std::string name;
        bool shown = false;
    };
    Entry* FindEntry(const std::string& name);
    const Entry* FindEntry(const std::string& name) const;

    std::vector<Entry> _entries;
    bool _open = false;
};

} // namespace Engine
