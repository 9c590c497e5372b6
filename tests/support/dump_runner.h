// Running wtrdump in-process, and the bundled sample stock file.

#ifndef WTR_TESTS_SUPPORT_DUMP_RUNNER_H_
#define WTR_TESTS_SUPPORT_DUMP_RUNNER_H_

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace wtr::testing {

struct DumpOutcome {
  int status;
  std::string out;
  std::string err;
};

// Runs wtrdump with `args`, taking relative paths from `folder`.
DumpOutcome dumpIn(const std::string& folder,
                   const std::vector<std::string>& args);

// The same through a given file system.
DumpOutcome dumpWith(FileSystem& files, const std::vector<std::string>& args);

// Copies the bundled sample (BEISPIEL.IDX, BEISPIEL.WTR and WTR.CFG in the
// old layout) into `folder`.
void copySample(const std::string& folder);

// Copies the sample into `folder` and converts it there; a run that does not
// succeed, or whose files do not verify, fails the test.
void convertSample(const std::string& folder);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_DUMP_RUNNER_H_
