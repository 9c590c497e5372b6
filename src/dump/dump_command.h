// wtrdump: inspects, exports and verifies the files of a stock file, old and
// new.

#ifndef WTR_DUMP_DUMP_COMMAND_H_
#define WTR_DUMP_DUMP_COMMAND_H_

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"

namespace wtr {

// Runs wtrdump with `args`, the command-line arguments after the program
// name: show FILE..., csv [--sep C] [--decimal-comma] BASE, verify BASE,
// chart [--old] BASE [NAME...], report [--old] BASE, --help or --version.
// Listings, CSV and reports go to `out`, messages to `err`. Returns the exit
// status: 0 when all is well, 1 for a file that cannot be read or is damaged
// and for differences found by verify, 2 for a wrong command line.
int runDump(const std::vector<std::string>& args, FileSystem& files,
            Console& out, Console& err);

}  // namespace wtr

#endif  // WTR_DUMP_DUMP_COMMAND_H_
