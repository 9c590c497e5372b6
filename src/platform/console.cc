#include "platform/console.h"

#include <unistd.h>

#include <cstdio>

namespace wtr {

StdoutConsole::StdoutConsole() : terminal_(isatty(STDOUT_FILENO) == 1) {}

void StdoutConsole::print(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Progress lines must show while the run works, not when it ends.
  std::fflush(stdout);
}

}  // namespace wtr
