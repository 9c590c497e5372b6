# Builds the library and both programs as WebAssembly command-line programs
# (wasm32-wasi) with Debian's clang and lld, its wasi-libc and its libc++
# (packages clang-14, lld-14, wasi-libc, libc++-14-dev-wasm32,
# libc++abi-14-dev-wasm32, libclang-rt-14-dev-wasm32):
#
#   cmake -S . -B build-wasm -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake
#   cmake --build build-wasm
#
# The programs are build-wasm/wtr3to35.wasm and build-wasm/wtrdump.wasm.
# When Node is installed, CTest runs the tests under its WASI
# (cmake/wasi-run.mjs), as it runs those of a Windows build under Wine.

set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
# The platform file (cmake/wasi/Platform/WASI.cmake): WASI is unknown to
# CMake.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/wasi)

set(WTR_WASI_TARGET wasm32-wasi)
find_program(WTR_WASI_CC NAMES clang-14 clang REQUIRED)
find_program(WTR_WASI_CXX NAMES clang++-14 clang++ REQUIRED)
set(CMAKE_C_COMPILER ${WTR_WASI_CC})
set(CMAKE_CXX_COMPILER ${WTR_WASI_CXX})
set(CMAKE_C_COMPILER_TARGET ${WTR_WASI_TARGET})
set(CMAKE_CXX_COMPILER_TARGET ${WTR_WASI_TARGET})
# Debian's clang finds wasi-libc and libc++ in /usr by itself; lld links.
# WebAssembly has no exceptions here (Debian's libc++abi for it is built
# without them): the standard library then ends the program where it would
# throw.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")
# The stack of a WebAssembly program is fixed when it is linked, 64 KiB
# unless told, and nothing guards its end: 8 MiB, as a Linux program has.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -Wl,-z,stack-size=8388608")
# No shared libraries in WASI; CMake's checks link static programs only.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Libraries and headers come from the target's own tree only; the build's
# tools (cmake, node) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi /usr/include/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# WebAssembly programs run under Node's WASI, with the current folder
# preopened.
find_program(WTR_NODE node)
if(WTR_NODE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wasi-run.mjs)
endif()
