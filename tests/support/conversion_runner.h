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
// WTR.CFG) from `folder`. After a successful run, wtrdump verify checks the
// new files against the old ones, and any difference fails the test.
RunOutcome convertIn(const std::string& folder,
                     const std::vector<std::string>& args,
                     bool terminal = false);

// The same through a given file system.
RunOutcome convertWith(FileSystem& files, const std::vector<std::string>& args,
                       bool terminal = false);

// Fails the test, showing the report, unless wtrdump verify finds that the
// new files of `base` hold the data of its old files.
void expectVerified(FileSystem& files, const std::string& base);

// The banner that every run begins with.
extern const char* const kBanner;

// What a run of base name `base` prints before its price step, without
// configuration file: the banner, the announcements and the index step, up
// to and including "Datenstruktur ändern".
std::string textBeforePrices(const std::string& base);

// The progress output of one price pass over the stocks named `names` (as
// UTF-8): "\r" and the name for each, followed by the sequence that clears
// the rest of the line when the console is a terminal.
std::string progressLines(const std::vector<std::string>& names,
                          bool terminal = false);

// The console text of a successful run of base name `base` whose old index
// has the stocks named `names`, without configuration file.
std::string successText(const std::string& base,
                        const std::vector<std::string>& names,
                        bool terminal = false);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_CONVERSION_RUNNER_H_
