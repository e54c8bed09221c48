// Readable type names for error messages ("nothing bound for Game::IHeroFacade").
#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine {

std::string Demangle(const char* mangled);

template <class T> std::string TypeName() {
    return Demangle(typeid(T).name());
}
inline std::string TypeName(const std::type_index& type) {
    return Demangle(type.name());
}

} // namespace Engine
