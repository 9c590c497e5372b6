// wtrdump: shows, exports and verifies the files of a stock file of Wertora,
// old (3.xx) and new (3.50a).

#include <string>
#include <vector>

#include "dump/dump_command.h"
#include "platform/console.h"
#include "platform/file_system.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  wtr::PosixFileSystem files;
  wtr::StdoutConsole out;
  wtr::StderrConsole err;
  return wtr::runDump(args, files, out, err);
}
