// libFuzzer target over the whole conversion: the input is one framed case
// (old index, WTR.CFG, old price file, a failing call and a file size limit;
// see checked_conversion.h), run in memory; any broken invariant, like any
// sanitizer finding, ends the run.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "support/checked_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const wtr::testing::CheckedRun run =
      wtr::testing::checkConversion(wtr::testing::caseFromBytes(data, size));
  if (run.violations.empty()) return 0;
  std::fprintf(stderr, "status %d\n", run.status);
  for (const std::string& violation : run.violations) {
    std::fprintf(stderr, "violated: %s\n", violation.c_str());
  }
  std::fprintf(stderr, "console:\n%s\n", run.console.c_str());
  std::abort();
}
