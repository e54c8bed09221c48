// A coin picture with a caption: the label the bonus-level diamond effect raises.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

#include <string>

namespace Engine {
class UiImage;
class UiText;
class Transform;
} // namespace Engine

namespace Game::Ui {

class UiCoinWithText final : public Engine::Component {
public:
    Engine::Transform& Transform() const { return GetTransform(); }
    Engine::UiText* TMP() const;
    Engine::UiImage* Image() const;
    void Text(const std::string& text);
    void Color(const Engine::Color& color);

    template <class V> void Visit(V& v) {
        v("_text", _text, {.required = true});
        v("_image", _image, {.required = true});
    }

private:
    Engine::ObjectRef _text;
    Engine::ObjectRef _image;
};

} // namespace Game::Ui
