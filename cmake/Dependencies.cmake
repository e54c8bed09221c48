# Third-party libraries, all from Debian packages installed by scripts/install-deps. This is the
# only file that looks for packages; targets link the imported targets made here.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(Bullet REQUIRED)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
find_package(Threads REQUIRED)
# Debian builds cpp-httplib as a shared library with TLS; its flags must match that build
# (engine/net's HTTP file and the tests' local servers use PkgConfig::HTTPLIB).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
if(HATCHLING_TESTS)
  find_package(GTest REQUIRED)
endif()
if(HATCHLING_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Debian ships stb as loose headers.
set(STB_INCLUDE_DIR /usr/include/stb)

# Dear ImGui (developer overlay only). Debian's libimgui carries its GL backend built for
# desktop OpenGL; the game's context is GL ES 3, so the backend sources the package installs
# among its examples are compiled for GL ES 3 (target hatchling_imgui_backends, engine/).
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
set(IMGUI_BACKEND_DIR /usr/share/doc/libimgui-dev/examples/backends)
foreach(source imgui_impl_opengl3.cpp imgui_impl_sdl.cpp)
  if(NOT EXISTS ${IMGUI_BACKEND_DIR}/${source})
    message(FATAL_ERROR "${IMGUI_BACKEND_DIR}/${source} is missing: it comes with libimgui-dev "
      "(scripts/install-deps). If dpkg excludes /usr/share/doc on this machine, allow "
      "/usr/share/doc/libimgui-dev/* and reinstall libimgui-dev.")
  endif()
endforeach()
