// Small widget operations both new-creature screens share.
#pragma once

#include "engine/scene/ObjectRef.h"

#include <functional>
#include <string>

namespace Engine {
class Services;
}

namespace Game::Ui {

class IUiVeilEffect;

namespace NewSkinWidgets {
void SetPicture(const Engine::Services& services, const Engine::ObjectRef& ref, const std::string& picture);
std::string PictureOf(const Engine::ObjectRef& ref);
void ShowVeilThen(IUiVeilEffect* veil, std::function<void()> callback);
void SetButtonInteractable(const Engine::ObjectRef& ref, bool state);
} // namespace NewSkinWidgets

} // namespace Game::Ui
