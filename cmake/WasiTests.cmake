# The tests of a WebAssembly build run under Node's WASI (the toolchain
# file's CROSSCOMPILING_EMULATOR, cmake/wasi-run.mjs). They work in
# temporary folders and read the sources by absolute paths, so the runner
# preopens the whole file system for them (the programs get the current
# folder only).

if(WTR_BUILD_TESTS AND WASI AND CMAKE_CROSSCOMPILING_EMULATOR)
  # Node 20 itself crashes (a segmentation fault in V8, after every check
  # passed) when the memory of the tests grows in some steps, as in the
  # largest stock file's tests; memory that starts at 64 MiB need not grow
  # there.
  target_link_options(wtr_tests PRIVATE -Wl,--initial-memory=67108864)
  set_tests_properties(SampleMatchesItsGenerator PROPERTIES
    ENVIRONMENT WTR_WASI_ROOT=1)
  # The GoogleTest cases are known only when CTest lists them; this script
  # runs after that.
  set(WTR_WASI_TESTS_SCRIPT ${CMAKE_BINARY_DIR}/wasi_tests.cmake)
  file(WRITE ${WTR_WASI_TESTS_SCRIPT}
    "set_tests_properties(\${wtr_tests_TESTS} PROPERTIES\n"
    "  ENVIRONMENT WTR_WASI_ROOT=1)\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
    ${WTR_WASI_TESTS_SCRIPT})
endif()
