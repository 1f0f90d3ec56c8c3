# Cross-building the core and its Qt-free tests for 64-bit Windows with Debian's mingw-w64
# (g++-mingw-w64-x86-64-posix: the POSIX thread model, which std::thread and std::mutex
# need). Use with -DRIVERUZ_CORE_ONLY=ON; scripts/run-windows-tests.sh builds with it and runs
# the tests under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RIVERUZ_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RIVERUZ_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RIVERUZ_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${RIVERUZ_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RIVERUZ_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The executables carry the compiler's runtime (libstdc++, libgcc, winpthread) so that Wine
# runs them without a search for DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest runs the cross-built tests through Wine.
find_program(RIVERUZ_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(RIVERUZ_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${RIVERUZ_WINE})
endif()
