// Running whole conversions in a test folder.

#ifndef WTR_TESTS_SUPPORT_CONVERSION_RUNNER_H_
#define WTR_TESTS_SUPPORT_CONVERSION_RUNNER_H_

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace wtr::testing {

struct RunOutcome {
  int status;
  std::string console;
};

// Runs the converter in-process with `args`, taking relative paths (and
// WTR.CFG) from `folder`.
RunOutcome convertIn(const std::string& folder,
                     const std::vector<std::string>& args,
                     bool terminal = false);

// The same through a given file system.
RunOutcome convertWith(FileSystem& files, const std::vector<std::string>& args,
                       bool terminal = false);

// The banner that every run begins with.
extern const char* const kBanner;

// The console text of a successful run of base name `base` whose old index
// has the stocks named `names`, without configuration file and not on a
// terminal.
std::string successText(const std::string& base,
                        const std::vector<std::string>& names);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_CONVERSION_RUNNER_H_
