# Installing and packaging the two programs:
#
#   cmake --install build --prefix /usr/local   Linux: bin/wtr3to35, bin/wtrdump
#                                               and the README
#   cpack --config build/CPackConfig.cmake      Linux: wtr3to35-VERSION-linux-x86_64.tar.gz
#   cpack --config build-windows/CPackConfig.cmake
#                                               Windows: wtr3to35-VERSION-win64.zip
#
# Given the page (-DWTR_PAGE=build-page/wtr3to35.html, made by
# scripts/build-page; it is built in a WebAssembly tree of its own, not in
# these), both packages hold wtr3to35.html too: beside the programs in the
# zip, as share/wtr3to35/wtr3to35.html in the Linux archive.
#
# The Windows zip holds both .exe files and LIESMICH.txt, a short German
# guide in UTF-8 with a byte order mark (so that every Notepad reads its
# umlauts) and Windows line ends. The programs go in without their debugging
# information.

# LIESMICH.txt names the version; it is filled in by every build, so that
# the tests of each check it.
configure_file(${CMAKE_SOURCE_DIR}/packaging/LIESMICH.txt
  ${CMAKE_BINARY_DIR}/LIESMICH.txt @ONLY NEWLINE_STYLE CRLF)

if(WIN32)
  install(TARGETS wtr3to35 wtrdump RUNTIME DESTINATION .)
  install(FILES ${CMAKE_BINARY_DIR}/LIESMICH.txt DESTINATION .)
  if(WTR_PAGE)
    install(FILES ${WTR_PAGE} DESTINATION .)
  endif()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  include(GNUInstallDirs)
  install(TARGETS wtr3to35 wtrdump RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/README.md
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
  if(WTR_PAGE)
    install(FILES ${WTR_PAGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/wtr3to35)
  endif()
  set(CPACK_GENERATOR TGZ)
  string(TOLOWER "linux-${CMAKE_SYSTEM_PROCESSOR}" CPACK_SYSTEM_NAME)
endif()

set(CPACK_PACKAGE_NAME wtr3to35)
set(CPACK_PACKAGE_VERSION ${WTR_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Converts a Wertora stock file from version 3.xx to ${WTR_VERSION}")
set(CPACK_PACKAGE_FILE_NAME
  ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_STRIP_FILES ON)
include(CPack)

# The version in the texts that ship: LIESMICH.txt as the zip gets it, and
# README.md, which stays a plain file and so is checked against the version.
if(WTR_BUILD_TESTS AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME LiesmichNamesTheVersion
    COMMAND ${CMAKE_COMMAND} -DFILE=${CMAKE_BINARY_DIR}/LIESMICH.txt
      -DVERSION=${WTR_VERSION}
      "-DPATTERNS=wtr3to35 (VERSION) für Windows|Dateiversion (VERSION)"
      -P ${CMAKE_SOURCE_DIR}/cmake/check_version.cmake)
  add_test(NAME ReadmeNamesTheVersion
    COMMAND ${CMAKE_COMMAND} -DFILE=${CMAKE_SOURCE_DIR}/README.md
      -DVERSION=${WTR_VERSION}
      "-DPATTERNS=to file version (VERSION)|wtr3to35-(VERSION)-win64"
      -P ${CMAKE_SOURCE_DIR}/cmake/check_version.cmake)
endif()
