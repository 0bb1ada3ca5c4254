# Sourced by the build scripts. `cmake_generator DIR` sets the array `generator` to the CMake
# generator arguments for the build folder DIR: none when DIR is already configured (CMake keeps
# the generator a folder was made with and refuses another one, so a build/ first made by hand
# with `cmake -S . -B build` stays Makefiles), else Ninja when it is installed.
cmake_generator() {
  generator=()
  if [ -f "$1/CMakeCache.txt" ]; then
    return 0
  fi
  if command -v ninja >/dev/null; then
    generator=(-G Ninja)
  fi
}
