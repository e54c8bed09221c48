// Registration, lookup and the shown flags.
#include "engine/devui/DevPanelRegistry.h"

#include "engine/core/Error.h"

#include <algorithm>

namespace Engine {

// Keeps the panels in a vector in registration order, each under the name it had when added.
// Lookups, the shown flags and removal go through that stored name by linear search, which suits a
// short list. Tick also works by name, so the list may change while panels run.
IDevPanel& DevPanelRegistry::Add(std::unique_ptr<IDevPanel> panel, bool shown) {
    HATCHLING_ASSERT(panel != nullptr, "DevPanelRegistry::Add: no panel");
    std::string name = panel->Name();
    // Taken before the move, because the pointer is null afterwards while the panel itself stays
    // where it is.
    IDevPanel& added = *panel;
    if (Entry* existing = FindEntry(name)) {
        // The old panel is destroyed here, and the new one takes over its place in the order.
        existing->panel = std::move(panel);
        existing->shown = shown;
        return added;
    }
    _entries.push_back({std::move(panel), std::move(name), shown});
    return added;
}

bool DevPanelRegistry::Remove(const std::string& name) {
    return std::erase_if(_entries, [&name](const Entry& e) { return e.name == name; }) > 0;
}

DevPanelRegistry::Entry* DevPanelRegistry::FindEntry(const std::string& name) {
    auto it =
        std::find_if(_entries.begin(), _entries.end(), [&name](const Entry& e) { return e.name == name; });
    // The pointer holds only until _entries grows or loses an entry, so use it at once and don't
    // store it.
    return it == _entries.end() ? nullptr : &*it;
}

const DevPanelRegistry::Entry* DevPanelRegistry::FindEntry(const std::string& name) const {
    return const_cast<DevPanelRegistry*>(this)->FindEntry(name);
}

IDevPanel* DevPanelRegistry::Find(const std::string& name) const {
    const Entry* e = FindEntry(name);
    return e ? e->panel.get() : nullptr;
}

std::vector<IDevPanel*> DevPanelRegistry::Panels() const {
    std::vector<IDevPanel*> panels;
    for (const Entry& e : _entries) {
        panels.push_back(e.panel.get());
    }
    return panels;
}

bool DevPanelRegistry::IsShown(const std::string& name) const {
    const Entry* e = FindEntry(name);
    // An unknown name counts as hidden.
    return e && e->shown;
}

void DevPanelRegistry::SetShown(const std::string& name, bool shown) {
    if (Entry* e = FindEntry(name)) {
        e->shown = shown;
    }
}

void DevPanelRegistry::Tick(float unscaledDeltaTime) {
    // A panel's tick may register or remove panels: walk the names, look each one up again.
    std::vector<std::string> names;
    for (const Entry& e : _entries) {
        names.push_back(e.name);
    }
    for (const std::string& name : names) {
        // If A's tick removes B, B is skipped; a panel newly added under another name waits for
        // the next Tick.
        if (IDevPanel* panel = Find(name)) {
            panel->Tick(unscaledDeltaTime);
        }
    }
}

} // namespace Engine
