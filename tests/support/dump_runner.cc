/*
 * Runs wtrdump with its output captured, and prepares folders holding the sample, either as it is
 * or converted through convertIn.
 */
#include "support/dump_runner.h"

#include <gtest/gtest.h>

#include "dump/dump_command.h"
#include "platform/console.h"
#include "support/conversion_runner.h"
#include "support/files.h"

namespace wtr::testing {

DumpOutcome dumpWith(FileSystem& files, const std::vector<std::string>& args) {
  StringConsole out;
  StringConsole err;
  const int status = runDump(args, files, out, err);
  return {status, out.text(), err.text()};
}

DumpOutcome dumpIn(const std::string& folder,
                   const std::vector<std::string>& args) {
  // Owns the file system, so it must live until dumpWith returns.
  const auto system = newSystemFileSystem(folder);
  FileSystem& files = *system;
  return dumpWith(files, args);
}

void copySample(const std::string& folder) {
  for (const char* name : {"BEISPIEL.IDX", "BEISPIEL.WTR", "WTR.CFG"}) {
    writeFile(folder + "/" + name, readFile(sourcePath("sample/") + name));
  }
}

void convertSample(const std::string& folder) {
  copySample(folder);
  const RunOutcome outcome = convertIn(folder, {"beispiel"});
  // ASSERT_EQ leaves only this function, which must therefore return void; the caller continues
  // after a failure.
  ASSERT_EQ(outcome.status, 0) << outcome.console;
}

}  // namespace wtr::testing
