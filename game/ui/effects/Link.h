// A pressable element that opens a web address through the platform's opener, which accepts
// only absolute http(s) addresses.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Component.h"

#include <string>

namespace Game::Ui {

class Link final : public Engine::Component {
public:
    void SetOpener(Engine::UrlOpener opener) { _opener = std::move(opener); }
    // What a press does; returns whether the address was handed to the system.
    bool OpenLink();

    template <class V> void Visit(V& v) { v("_url", _url, {.required = true}); }

protected:
    void Start() override;

private:
    std::string _url;
    Engine::UrlOpener _opener;
    Engine::Subscription _click;
};

} // namespace Game::Ui
