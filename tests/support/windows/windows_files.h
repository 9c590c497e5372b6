// What the Windows tests need of files beyond the portable support: names in
// UTF-16 as the Win32 calls take them, and the read-only attribute.

#ifndef WTR_TESTS_SUPPORT_WINDOWS_WINDOWS_FILES_H_
#define WTR_TESTS_SUPPORT_WINDOWS_WINDOWS_FILES_H_

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

namespace wtr::testing {

// `utf8` in UTF-16.
inline std::wstring wide(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()))
      .wstring();
}

// Gives the file at `path` the read-only attribute.
inline void setReadOnly(const std::string& path) {
  ASSERT_TRUE(
      ::SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
}

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_WINDOWS_WINDOWS_FILES_H_
