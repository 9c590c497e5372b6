#include "platform/console.h"

#include <unistd.h>

#include <cstdio>

namespace wtr {

StdoutConsole::StdoutConsole() : terminal_(isatty(STDOUT_FILENO) == 1) {}

void StdoutConsole::print(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  // On a terminal the progress line must show while the run works; into a
  // file or a pipe the text goes in large blocks, all of it by the end.
  if (terminal_) std::fflush(stdout);
}

StderrConsole::StderrConsole() : terminal_(isatty(STDERR_FILENO) == 1) {}

void StderrConsole::print(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace wtr
