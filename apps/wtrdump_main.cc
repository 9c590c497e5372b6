// wtrdump: shows, exports and verifies the files of a stock file of Wertora,
// old (3.xx) and new (3.50a).

#include "dump/dump_command.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/console_window.h"
#include "platform/file_system.h"

int main(int argc, char** argv) {
  const auto files = wtr::newSystemFileSystem();
  const auto out = wtr::newStandardOutput();
  const auto err = wtr::newStandardError();
  const int status =
      wtr::runDump(wtr::commandLineArguments(argc, argv), *files, *out, *err);
  // Started by a double-click on Windows, the window would close with
  // the program before its messages could be read.
  wtr::holdOwnConsoleWindow(*err);
  return status;
}
