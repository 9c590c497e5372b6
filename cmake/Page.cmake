# The page wtr3to35.html, in a WebAssembly build (scripts/build-page):
#
#   cmake --build build-page --target wtr3to35_page
#
# page/assemble.mjs puts the module of wtr3to35_web, the page's script and
# the template together into one file, build-page/wtr3to35.html, with the
# programs' version (WTR_VERSION) in its texts.

if(WASI)
  find_program(WTR_NODE_PROGRAM node)
  if(WTR_NODE_PROGRAM)
    set(WTR_PAGE_SOURCES ${CMAKE_SOURCE_DIR}/page/wtr3to35.html
      ${CMAKE_SOURCE_DIR}/page/page.js)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/wtr3to35.html
      COMMAND ${WTR_NODE_PROGRAM} ${CMAKE_SOURCE_DIR}/page/assemble.mjs
        ${WTR_PAGE_SOURCES} $<TARGET_FILE:wtr3to35_web> ${WTR_VERSION}
        ${CMAKE_BINARY_DIR}/wtr3to35.html
      DEPENDS wtr3to35_web ${WTR_PAGE_SOURCES}
        ${CMAKE_SOURCE_DIR}/page/assemble.mjs
      VERBATIM)
    add_custom_target(wtr3to35_page
      DEPENDS ${CMAKE_BINARY_DIR}/wtr3to35.html)
  endif()
endif()
