// Running whole conversions in a test folder.

#ifndef WTR_TESTS_SUPPORT_CONVERSION_RUNNER_H_
#define WTR_TESTS_SUPPORT_CONVERSION_RUNNER_H_

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "support/console_texts.h"

namespace wtr::testing {

struct RunOutcome {
  int status;
  // Standard output and standard error.
  std::string console;
  std::string errors;
};

// Runs the converter in-process with `args`, taking relative paths (and
// WTR.CFG) from `folder`. After a successful run (with warnings or without),
// wtrdump verify checks the new files against the old ones, and so does the
// reference, byte for byte; any difference fails the test.
RunOutcome convertIn(const std::string& folder,
                     const std::vector<std::string>& args,
                     bool terminal = false);

// The same through a given file system.
RunOutcome convertWith(FileSystem& files, const std::vector<std::string>& args,
                       bool terminal = false);

// Fails the test, showing the report, unless wtrdump verify finds that the
// new files of `base` hold the data of its old files.
void expectVerified(FileSystem& files, const std::string& base);

// Fails the test, naming the first difference, unless the new files of the
// stock file that `argument` names are byte for byte what the reference
// computes from its old files.
void expectReference(FileSystem& files, const std::string& argument);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_CONVERSION_RUNNER_H_
