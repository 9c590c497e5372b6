# GoogleTest for the tests: the installed package, or, when cross-compiling
# (for Windows or WebAssembly), built with the project's own compiler from
# the sources that Debian's googletest package puts in /usr/src/googletest.

if(CMAKE_CROSSCOMPILING)
  set(WTR_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest sources, built for the tests of a cross build")
  if(NOT EXISTS ${WTR_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${WTR_GOOGLETEST_SOURCE}"
      " (Debian: apt-get install googletest)")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # WebAssembly programs have no threads.
  if(WASI)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  endif()
  add_subdirectory(${WTR_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)
  # WebAssembly programs cannot redirect their own standard streams, and
  # have no exceptions (GoogleTest's build asks for them).
  if(WASI)
    target_compile_definitions(gtest PUBLIC GTEST_HAS_STREAM_REDIRECTION=0)
    target_compile_options(gtest PRIVATE -fno-exceptions)
    target_compile_options(gtest_main PRIVATE -fno-exceptions)
  endif()
  # Newer GoogleTest sources name their targets as the package does.
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
  # The tests are listed when CTest starts, under Wine or Node, so that
  # building needs neither.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
else()
  find_package(GTest REQUIRED)
endif()
