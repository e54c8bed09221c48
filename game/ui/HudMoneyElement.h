// The heads-up display's coin counter. Declared here so the configuration can limit the
// mediation-debugger flag to it; its view and behaviour come with the HUD.
#pragma once

#include "engine/scene/Component.h"

namespace Game::UI {

class HudMoneyElement : public Engine::Component {};

} // namespace Game::UI
