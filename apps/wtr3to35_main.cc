// wtr3to35: converts one stock file of Wertora 3.xx, and the configuration
// file WTR.CFG, to file version 3.50a.

#include "driver/conversion.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/console_window.h"
#include "platform/file_system.h"

int main(int argc, char** argv) {
  const auto files = wtr::newSystemFileSystem();
  const auto out = wtr::newStandardOutput();
  const auto errors = wtr::newStandardError();
  const int status = wtr::runConversion(wtr::commandLineArguments(argc, argv),
                                        *files, *out, *errors);
  // Started by a double-click on Windows, the window would close with
  // the program before its messages could be read.
  wtr::holdOwnConsoleWindow(*errors);
  return status;
}
