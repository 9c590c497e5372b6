// wtrdump: shows, exports and verifies the files of a stock file of Wertora,
// old (3.xx) and new (3.50a).

#include "dump/dump_command.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/file_system.h"

int main(int argc, char** argv) {
  const auto files = wtr::newSystemFileSystem();
  const auto out = wtr::newStandardOutput();
  const auto err = wtr::newStandardError();
  return wtr::runDump(wtr::commandLineArguments(argc, argv), *files, *out,
                      *err);
}
