// GLSL ES 3.00 sources of the renderer's programs.
#pragma once

namespace Engine::ShaderSources {

// Declares shader texts in vertex and fragment pairs; extern gives each const pointer external
// linkage, so files that include this share one definition instead of each holding a copy.
extern const char* const LitVertex;
extern const char* const LitFragment;
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment;
extern const char* const WaterVertex;
extern const char* const WaterFragment;
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;
extern const char* const TextVertex;
extern const char* const TextFragment;

} // namespace Engine::ShaderSources
