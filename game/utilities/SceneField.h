// A reference to a scene by name, as configuration records store it.
#pragma once

#include <string>

struct SceneField {
    std::string m_SceneName;
    std::string m_ScenePath;

    const std::string& SceneName() const { return m_SceneName; }
    const std::string& ScenePath() const { return m_ScenePath; }
    operator const std::string&() const { return m_SceneName; }

    template <class V> void Visit(V& v) {
        v("m_SceneName", m_SceneName, {.required = true, .nonEmpty = true});
        v("m_ScenePath", m_ScenePath);
    }
};
