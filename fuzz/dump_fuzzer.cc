// libFuzzer target over wtrdump's readers: the input is one framed set of the
// files of a stock file, old and new (see checked_dump.h), shown, exported
// and verified in memory; any broken rule, like any sanitizer finding, ends
// the run.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "support/checked_dump.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::vector<std::string> violations =
      wtr::testing::checkDump(wtr::testing::dumpCaseFromBytes(data, size));
  if (violations.empty()) return 0;
  for (const std::string& violation : violations) {
    std::fprintf(stderr, "violated: %s\n", violation.c_str());
  }
  std::abort();
}
