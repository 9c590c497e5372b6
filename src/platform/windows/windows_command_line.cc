// The command line of Windows: read again as UTF-16 from the system, since
// the `argv` of `main` holds it in the ANSI code page, which has no room for
// names outside it, and turned into UTF-8.

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/command_line.h"
#include "platform/windows/utf16.h"

namespace wtr {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) {
    // Without the system's arguments, those of `main` are the best left.
    if (argc < 1) return {};
    return std::vector<std::string>(argv + 1, argv + argc);
  }
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(toUtf8(wide[i]));
  ::LocalFree(wide);
  return args;
}

}  // namespace wtr
