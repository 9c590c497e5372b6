// Standard output and standard error of Windows.
//
// A console gets its text through the wide-character console API, so that
// ü, ß and the symbols of code page 437 show whatever code page the console
// is set to. Output into a file or a pipe is the program's UTF-8 as it
// stands, with "\r\n" for each "\n", as text files on Windows have it.

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/console.h"
#include "platform/system_texts.h"
#include "platform/windows/utf16.h"
#include "platform/windows/windows_errors.h"

namespace wtr {
namespace {

// The sequence that clears the rest of the line, as the progress line uses
// it.
constexpr std::string_view kEraseLine = "\x1b[K";

// WriteConsoleW takes a limited amount at once on older systems.
constexpr std::size_t kConsolePiece = 8192;

class WindowsConsole final : public Console {
 public:
  explicit WindowsConsole(DWORD which) : handle_(::GetStdHandle(which)) {
    if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) {
      handle_ = nullptr;
      return;
    }
    DWORD mode = 0;
    console_ = ::GetConsoleMode(handle_, &mode) != 0;
    if (!console_) return;
    originalMode_ = mode;
    if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) {
      virtualTerminal_ = true;
    } else if (::SetConsoleMode(handle_,
                                mode | ENABLE_PROCESSED_OUTPUT |
                                    ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
      virtualTerminal_ = true;
      modeChanged_ = true;
    }
  }

  ~WindowsConsole() override {
    if (modeChanged_) ::SetConsoleMode(handle_, originalMode_);
  }

  void print(std::string_view text) override {
    if (handle_ == nullptr) return;
    if (!console_) {
      writeRedirected(text);
      return;
    }
    for (;;) {
      const std::size_t erase = text.find(kEraseLine);
      writeConsole(toUtf16ForDisplay(text.substr(0, erase)));
      if (erase == std::string_view::npos) break;
      eraseRestOfLine();
      text.remove_prefix(erase + kEraseLine.size());
    }
  }

  // Nothing waits in a buffer: every print goes to the system at once.
  Status flush() override { return failure_; }

  bool isTerminal() const override { return console_; }

 private:
  // Keeps the first failure: later ones follow from it.
  void remember(Status failure) {
    if (failure_.ok()) failure_ = std::move(failure);
  }

  // The text with "\r\n" for each "\n" that does not already follow a "\r"
  // (the lines of a CSV export end in "\r\n" on every system).
  void writeRedirected(std::string_view text) {
    std::string converted;
    converted.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
      if (c == '\n' && !afterCarriageReturn_) converted += '\r';
      converted += c;
      afterCarriageReturn_ = c == '\r';
    }
    std::string_view rest = converted;
    while (!rest.empty()) {
      const auto piece =
          static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1 << 30));
      DWORD written = 0;
      // A closed pipe or a full disk ends this text; flush() tells.
      if (!::WriteFile(handle_, rest.data(), piece, &written, nullptr)) {
        remember(lastFailure(system_texts::kOutput));
        return;
      }
      if (written == 0) {
        remember(failure(system_texts::kOutput, ERROR_DISK_FULL));
        return;
      }
      rest.remove_prefix(written);
    }
  }

  void writeConsole(std::wstring_view text) {
    while (!text.empty()) {
      std::size_t n = std::min(text.size(), kConsolePiece);
      // Never split a surrogate pair between two writes.
      if (n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] < 0xDC00) {
        --n;
      }
      DWORD written = 0;
      if (!::WriteConsoleW(handle_, text.data(), static_cast<DWORD>(n),
                           &written, nullptr)) {
        remember(lastFailure(system_texts::kOutput));
        return;
      }
      if (written == 0) return;
      text.remove_prefix(std::min<std::size_t>(written, n));
    }
  }

  // Clears the line from the cursor to its end, the cursor staying where it
  // is. A console in virtual terminal mode does that for the escape
  // sequence. Some consoles take the mode but show the sequence instead of
  // following it: the first sequence is checked by the cursor, which it
  // must not move, and after a failed check the console is cleared through
  // the console API, by filling the line with spaces.
  void eraseRestOfLine() {
    CONSOLE_SCREEN_BUFFER_INFO before;
    const bool known = ::GetConsoleScreenBufferInfo(handle_, &before) != 0;
    if (virtualTerminal_) {
      writeConsole(L"\x1b[K");
      if (sequenceFollowed_ || !known) return;
      CONSOLE_SCREEN_BUFFER_INFO after;
      if (::GetConsoleScreenBufferInfo(handle_, &after) &&
          after.dwCursorPosition.X == before.dwCursorPosition.X &&
          after.dwCursorPosition.Y == before.dwCursorPosition.Y) {
        sequenceFollowed_ = true;
        return;
      }
      virtualTerminal_ = false;
      ::SetConsoleCursorPosition(handle_, before.dwCursorPosition);
    }
    if (!known) return;
    const COORD from = before.dwCursorPosition;
    const DWORD count = before.dwSize.X > from.X
                            ? static_cast<DWORD>(before.dwSize.X - from.X)
                            : 0;
    DWORD done = 0;
    ::FillConsoleOutputCharacterW(handle_, L' ', count, from, &done);
    ::FillConsoleOutputAttribute(handle_, before.wAttributes, count, from,
                                 &done);
  }

  HANDLE handle_;
  bool console_ = false;
  bool virtualTerminal_ = false;
  bool sequenceFollowed_ = false;
  bool modeChanged_ = false;
  bool afterCarriageReturn_ = false;
  DWORD originalMode_ = 0;
  Status failure_;
};

}  // namespace

std::unique_ptr<Console> newStandardOutput() {
  return std::make_unique<WindowsConsole>(STD_OUTPUT_HANDLE);
}

std::unique_ptr<Console> newStandardError() {
  return std::make_unique<WindowsConsole>(STD_ERROR_HANDLE);
}

}  // namespace wtr
