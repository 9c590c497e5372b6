# The tests of a Windows build run under Wine (the toolchain file's
# CROSSCOMPILING_EMULATOR, cmake/wine-run). One wineserver serves them all:
# a test started first makes the Wine prefix and starts the server, and a
# last one stops it, so that no server is left running after CTest.

if(WTR_BUILD_TESTS AND WIN32 AND CMAKE_CROSSCOMPILING
    AND CMAKE_CROSSCOMPILING_EMULATOR)
  add_test(NAME WineServerStart
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --start ${CMAKE_BINARY_DIR})
  add_test(NAME WineServerStop
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --stop ${CMAKE_BINARY_DIR})
  set_tests_properties(WineServerStart PROPERTIES FIXTURES_SETUP wineserver)
  set_tests_properties(WineServerStop PROPERTIES FIXTURES_CLEANUP wineserver)
  set_tests_properties(SampleMatchesItsGenerator PROPERTIES
    FIXTURES_REQUIRED wineserver)
  # The console test needs a console, which Wine gives a program that runs
  # on a terminal; `script` runs it on one.
  find_program(WTR_SCRIPT script)
  if(WTR_SCRIPT)
    add_test(NAME WindowsConsoleOnATerminal
      COMMAND ${WTR_SCRIPT} --quiet --return --command
        "'${CMAKE_CROSSCOMPILING_EMULATOR}' '$<TARGET_FILE:wtr_tests>' --gtest_filter=WindowsConsole.*OnAConsole"
        /dev/null)
    # There the test fails, instead of being skipped, without a console.
    set_tests_properties(WindowsConsoleOnATerminal PROPERTIES
      FIXTURES_REQUIRED wineserver ENVIRONMENT WTR_EXPECT_CONSOLE=1)
  endif()
  # The GoogleTest cases are known only when CTest lists them; this script
  # runs after that.
  set(WTR_WINE_TESTS_SCRIPT ${CMAKE_BINARY_DIR}/wine_tests.cmake)
  file(WRITE ${WTR_WINE_TESTS_SCRIPT}
    "set_tests_properties(\${wtr_tests_TESTS} PROPERTIES\n"
    "  FIXTURES_REQUIRED wineserver)\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
    ${WTR_WINE_TESTS_SCRIPT})
endif()
