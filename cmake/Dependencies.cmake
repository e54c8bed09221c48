# Third-party libraries, all from Debian packages installed by scripts/install-deps.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(Bullet REQUIRED)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
find_package(Threads REQUIRED)
# Debian builds cpp-httplib as a shared library with TLS; its flags must match that build.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
if(HATCHLING_TESTS)
  find_package(GTest REQUIRED)
endif()
if(HATCHLING_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Debian ships stb as loose headers.
set(STB_INCLUDE_DIR /usr/include/stb)
