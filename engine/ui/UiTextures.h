// The pictures and font atlases the interface draws with, by id. The toolkit registers them;
// the renderer reads them when a draw command names one (uploading again when the version
// changes).
#pragma once

#include "engine/ui/UiDrawList.h"

#include <memory>
#include <unordered_map>

namespace Engine {

class UiTextures {
public:
    // Takes the data and returns its id (never 0, which is the built-in white texture).
    uint32_t Add(UiTextureData data) {
        data.id = _nextId++;
        const uint32_t id = data.id;
        _items[id] = std::make_unique<UiTextureData>(std::move(data));
        return id;
    }
    UiTextureData* Find(uint32_t id) const {
        auto it = _items.find(id);
        return it == _items.end() ? nullptr : it->second.get();
    }
    void Remove(uint32_t id) {
        if (_items.erase(id) != 0) {
            ++_removals;
        }
    }
    // Changes whenever a picture goes, so a renderer knows when to free what it uploaded.
    uint64_t Removals() const { return _removals; }

private:
    std::unordered_map<uint32_t, std::unique_ptr<UiTextureData>> _items;
    uint32_t _nextId = 1;
    uint64_t _removals = 0;
};

} // namespace Engine
