// wtr3to35: converts one stock file of Wertora 3.xx, and the configuration
// file WTR.CFG, to file version 3.50a.

#include <string>
#include <vector>

#include "driver/conversion.h"
#include "platform/console.h"
#include "platform/file_system.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  wtr::PosixFileSystem files;
  wtr::StdoutConsole console;
  return wtr::runConversion(args, files, console);
}
