// Standard output and standard error of Windows: into a file or a pipe the
// UTF-8 text with "\r\n" line ends, on a console the wide characters and a
// line that is cleared as the progress line asks.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/console.h"
#include "support/files.h"

namespace wtr {
namespace {

using testing::TempDir;

// Makes `handle` the standard output or error (`which`) while a console for
// it is made, then puts the old one back; the console keeps `handle`.
std::unique_ptr<Console> consoleOn(DWORD which, HANDLE handle) {
  const HANDLE old = ::GetStdHandle(which);
  ::SetStdHandle(which, handle);
  auto console =
      which == STD_OUTPUT_HANDLE ? newStandardOutput() : newStandardError();
  ::SetStdHandle(which, old);
  return console;
}

struct Case {
  const char* what;
  std::vector<std::string> prints;
  std::string written;
};

const std::vector<Case> kRedirected = {
    {"every line end",
     {"\nWTR3TO35\n\nfertig.\n"},
     "\r\nWTR3TO35\r\n\r\nfertig.\r\n"},
    {"a return alone stays",
     {"\rNordbank\rS\xC3\xBC"
      "dchemie fertig\n"},
     "\rNordbank\rS\xC3\xBC"
     "dchemie fertig\r\n"},
    {"a line end that has its return",
     {"Datum;Nordbank\r\n", "1995-01-02;122,14\r\n"},
     "Datum;Nordbank\r\n1995-01-02;122,14\r\n"},
    {"a return at the end of one text and a line end at the start of the next",
     {"a\r", "\nb\n"},
     "a\r\nb\r\n"},
    {"UTF-8 and the symbols of code page 437 byte for byte",
     {"M\xC3\xBCnchen \xE2\x98\xBA\xE2\x99\xA5\n"},
     "M\xC3\xBCnchen \xE2\x98\xBA\xE2\x99\xA5\r\n"},
    {"nothing", {"", ""}, ""},
};

TEST(WindowsConsole, WritesUtf8WithCrLfIntoAFile) {
  for (const DWORD which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    for (const Case& c : kRedirected) {
      SCOPED_TRACE(c.what);
      TempDir dir;
      const std::filesystem::path path =
          std::filesystem::path(
              std::u8string(dir.path().begin(), dir.path().end())) /
          "out.txt";
      const HANDLE file =
          ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(file, INVALID_HANDLE_VALUE);
      {
        const auto console = consoleOn(which, file);
        EXPECT_FALSE(console->isTerminal());
        for (const std::string& text : c.prints) console->print(text);
      }
      ::CloseHandle(file);
      const testing::ByteVector bytes = testing::readFile(dir / "out.txt");
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.written);
    }
  }
}

TEST(WindowsConsole, WritesUtf8WithCrLfIntoAPipe) {
  for (const Case& c : kRedirected) {
    SCOPED_TRACE(c.what);
    HANDLE readEnd;
    HANDLE writeEnd;
    ASSERT_TRUE(::CreatePipe(&readEnd, &writeEnd, nullptr, 1 << 16));
    {
      const auto console = consoleOn(STD_OUTPUT_HANDLE, writeEnd);
      EXPECT_FALSE(console->isTerminal());
      for (const std::string& text : c.prints) console->print(text);
    }
    ::CloseHandle(writeEnd);
    std::string written;
    char buffer[4096];
    DWORD n = 0;
    while (::ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n > 0) {
      written.append(buffer, n);
    }
    ::CloseHandle(readEnd);
    EXPECT_EQ(written, c.written);
  }
}

// What the console shows on the line of the cursor, from its first column.
std::wstring shownLine(HANDLE console) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(console, &info)) return L"?";
  std::wstring line(static_cast<std::size_t>(info.dwSize.X), L'\0');
  DWORD got = 0;
  ::ReadConsoleOutputCharacterW(console, line.data(),
                                static_cast<DWORD>(line.size()),
                                COORD{0, info.dwCursorPosition.Y}, &got);
  line.resize(got);
  return line;
}

SHORT cursorColumn(HANDLE console) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(console, &info)) return -1;
  return info.dwCursorPosition.X;
}

// Needs a console: on Windows any command prompt, under Wine a terminal
// (CTest runs it again under `script`, which gives it one, and sets
// WTR_EXPECT_CONSOLE there).
TEST(WindowsConsole, ShowsWideCharactersAndClearsTheRestOfTheLineOnAConsole) {
  const HANDLE handle = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (!::GetConsoleMode(handle, &mode)) {
    if (std::getenv("WTR_EXPECT_CONSOLE") != nullptr) {
      FAIL() << "standard output is no console";
    }
    GTEST_SKIP() << "standard output is no console";
  }
  const auto console = newStandardOutput();
  EXPECT_TRUE(console->isTerminal());

  console->print(
      "\n\rM\xC3\xBCnchen \xE2\x98\xBA\xE2\x99\xA5\xE2\x8C\x82 Stra\xC3\x9F"
      "e");
  const std::wstring shown = shownLine(handle);
  EXPECT_EQ(shown.substr(0, 18),
            L"M\u00fcnchen \u263a\u2665\u2302 Stra\u00dfe");

  // As the progress line does it: back to the start, a shorter name, and
  // the rest of the longer one cleared, twice (the first may find out how
  // the console clears).
  for (const char* name : {"Bank", "AG"}) {
    SCOPED_TRACE(name);
    console->print(std::string("\r") + name + "\x1b[K");
    const std::size_t length = std::strlen(name);
    const std::wstring line = shownLine(handle);
    EXPECT_EQ(line.substr(0, length), std::wstring(name, name + length));
    EXPECT_EQ(line.find_first_not_of(L' ', length), std::wstring::npos)
        << "the rest of the line is not cleared";
    EXPECT_EQ(cursorColumn(handle), static_cast<SHORT>(length));
  }
  console->print(" fertig\n");
}

}  // namespace
}  // namespace wtr
