// Marks the root of a setting's surroundings (scenery, moving meteorites and decoration) and
// names the setting, so a level shown in another setting knows what to swap out.
#pragma once

#include "engine/scene/Component.h"
#include "game/vocabulary/GenerationKinds.h"

namespace Game::Environment {

class EnvironmentSetting : public Engine::Component {
public:
    ESettingType SettingType() const { return _settingType; }

    template <class V> void Visit(V& v) { v("SettingType", _settingType); }

private:
    ESettingType _settingType = ESettingType::Jungle;
};

} // namespace Game::Environment
