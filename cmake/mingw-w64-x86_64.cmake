# Cross-builds the Windows executables (x86-64) with Debian's mingw-w64
# compiler, the one with POSIX threads (g++-mingw-w64-x86-64-posix):
#
#   cmake -S . -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#   cmake --build build-windows
#
# The executables link the compiler's run-time libraries (libgcc, libstdc++,
# winpthread) statically, so they need no DLL beside them. When Wine is
# installed, CTest runs the tests under it, in a Wine prefix of their own
# inside the build folder (see cmake/wine-run).

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(WTR_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${WTR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WTR_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${WTR_MINGW_PREFIX}-windres)

# Libraries and headers come from the cross-compiler's own tree only; the
# build's tools (cmake, wine) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${WTR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every executable, the tests included, runs without the compiler's DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Windows programs run under Wine; the wrapper picks wine64 or wine and the
# build folder's own Wine prefix.
find_program(WTR_WINE NAMES wine64 wine
  PATHS /usr/lib/wine /usr/lib64/wine /opt/wine-stable/bin)
if(WTR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run)
endif()
