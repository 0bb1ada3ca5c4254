# The browser build (scripts/web): the same targets the desktop build finds through pkg-config and
# CMake packages, made from the libraries scripts/web built with emscripten into QUILTORA_WEB_DEPS,
# and the header-only ones from the Debian headers it links into QUILTORA_WEB_DEPS/host-include.
set(QUILTORA_WEB_DEPS "" CACHE PATH "Libraries built for the browser (scripts/web)")
if(NOT EXISTS "${QUILTORA_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "QUILTORA_WEB_DEPS='${QUILTORA_WEB_DEPS}' holds no libraries: build with scripts/web")
endif()
set(deps ${QUILTORA_WEB_DEPS})

function(web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${ARG_INCLUDES}" INTERFACE_LINK_LIBRARIES "${ARG_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

web_library(PkgConfig::SDL2 INCLUDES ${deps}/include ${deps}/include/SDL2
  LIBS ${deps}/lib/libSDL2_image.a ${deps}/lib/libSDL2_ttf.a ${deps}/lib/libfreetype.a ${deps}/lib/libSDL2_mixer.a
       ${deps}/lib/libSDL2.a)
web_library(PkgConfig::BULLET INCLUDES ${deps}/include/bullet
  LIBS ${deps}/lib/libBulletDynamics.a ${deps}/lib/libBulletCollision.a ${deps}/lib/libLinearMath.a)
set(IMGUI_INCLUDE_DIRS ${deps}/include/imgui)
web_library(PkgConfig::IMGUI INCLUDES ${deps}/include/imgui LIBS ${deps}/lib/libimgui.a)
set(IMGUI_SDLRENDERER_SOURCE ${deps}/share/imgui/imgui_impl_sdlrenderer.cpp)
web_library(nlohmann_json::nlohmann_json INCLUDES ${deps}/host-include)
# spdlog and fmt header-only: the desktop's compiled copies are host code.
web_library(spdlog::spdlog INCLUDES ${deps}/host-include DEFINES SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
web_library(Threads::Threads)
web_library(GTest::gtest INCLUDES ${deps}/include LIBS ${deps}/lib/libgtest.a)
web_library(GTest::gtest_main LIBS ${deps}/lib/libgtest_main.a GTest::gtest)

# C++ exceptions are part of the game's error handling (bad saves, bad scenes), so they are on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
