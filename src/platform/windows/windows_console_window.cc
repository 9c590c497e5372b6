// Holding the console window that Explorer opened for the program.

#include <windows.h>

#include <array>

#include "platform/console_window.h"
#include "platform/system_texts.h"

namespace wtr {
namespace {

bool isConsole(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetConsoleMode(handle, &mode) != 0;
}

ConsoleWindowFacts consoleWindowFacts() {
  ConsoleWindowFacts facts;
  // A console opened by cmd.exe or PowerShell holds their process too; one
  // that Explorer opened for the program holds the program alone.
  std::array<DWORD, 2> processes{};
  facts.processesOnConsole = static_cast<int>(::GetConsoleProcessList(
      processes.data(), static_cast<DWORD>(processes.size())));
  facts.inputIsConsole = isConsole(STD_INPUT_HANDLE);
  facts.outputIsConsole = isConsole(STD_OUTPUT_HANDLE);
  return facts;
}

}  // namespace

void holdOwnConsoleWindow(Console& errors) {
  if (!ownsConsoleWindow(consoleWindowFacts())) return;
  errors.print(system_texts::kPressEnterToClose);
  // A prompt that could not be shown changes nothing: the wait is for a
  // window the user sees anyway.
  static_cast<void>(errors.flush());
  const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  ::FlushConsoleInputBuffer(input);
  // Reads until the line ends, that is until Enter; an empty read means the
  // console went away.
  std::array<wchar_t, 64> line{};
  for (;;) {
    DWORD read = 0;
    if (!::ReadConsoleW(input, line.data(), static_cast<DWORD>(line.size()),
                        &read, nullptr) ||
        read == 0) {
      return;
    }
    for (DWORD k = 0; k < read; ++k) {
      if (line[k] == L'\r' || line[k] == L'\n') return;
    }
  }
}

}  // namespace wtr
