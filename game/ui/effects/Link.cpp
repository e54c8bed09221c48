// Opening the authored address on a press of the element's button.
#include "game/ui/effects/Link.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiButton.h"

namespace Game::Ui {

// Wires the button's click to OpenLink and keeps the subscription in _click; without a button the
// element stays inert and says so in the log.
void Link::Start() {
    if (auto* button = Object().GetComponent<Engine::UiButton>()) {
        _click = button->OnClick.Subscribe([this] { OpenLink(); });
    } else {
        Engine::Log::Warning("Link on '{0}': no UiButton on the object, so it cannot be pressed",
                             Object().Name());
    }
}

bool Link::OpenLink() {
    // Checking before the opener is called lets a refusal name the object and the address in the
    // log.
    if (!Engine::UrlOpener::IsAllowed(_url)) {
        Engine::Log::Warning("Link on '{0}': '{1}' is not an http(s) address; not opened", Object().Name(),
                             _url);
        return false;
    }
    return _opener.Open(_url);
}

} // namespace Game::Ui
