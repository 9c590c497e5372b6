# Checks that a text names the programs' version wherever it names one, and
# that no placeholder @NAME@ is left in it:
#
#   cmake -DFILE=README.md -DVERSION=3.50a
#     "-DPATTERNS=file version (VERSION)|wtr3to35-(VERSION)-win64"
#     -P cmake/check_version.cmake
#
# The patterns are regular expressions, separated by "|"; in each, (VERSION)
# stands for a version such as 3.50a. Each pattern has to be found at least
# once, and to name VERSION each time.

file(READ ${FILE} text)
set(version "([0-9]+\\.[0-9]+[a-z]*)")
string(REPLACE "|" ";" patterns "${PATTERNS}")
foreach(pattern IN LISTS patterns)
  string(REPLACE "(VERSION)" "${version}" regex "${pattern}")
  string(REGEX MATCHALL "${regex}" mentions "${text}")
  if(NOT mentions)
    message(SEND_ERROR "${FILE}: no \"${pattern}\"")
  endif()
  foreach(mention IN LISTS mentions)
    string(REGEX REPLACE "${regex}" "\\1" named "${mention}")
    if(NOT named STREQUAL VERSION)
      message(SEND_ERROR
        "${FILE}: \"${mention}\" names ${named}, the programs are ${VERSION}")
    endif()
  endforeach()
endforeach()
string(REGEX MATCH "@[A-Z_0-9]+@" placeholder "${text}")
if(placeholder)
  message(SEND_ERROR "${FILE}: nothing filled in ${placeholder}")
endif()
