// The conversions of the tests that verify what they wrote. They need
// GoogleTest, unlike the rest of conversion_runner.h, which the fuzzer uses
// too.

#include <gtest/gtest.h>

#include "dump/dump_command.h"
#include "platform/console.h"
#include "support/conversion_runner.h"

namespace wtr::testing {

RunOutcome convertIn(const std::string& folder,
                     const std::vector<std::string>& args, bool terminal) {
  const auto system = newSystemFileSystem(folder);
  FileSystem& files = *system;
  RunOutcome outcome = convertWith(files, args, terminal);
  if (outcome.status == 0) expectVerified(files, args[0]);
  return outcome;
}

void expectVerified(FileSystem& files, const std::string& base) {
  StringConsole out;
  StringConsole err;
  if (runDump({"verify", base}, files, out, err) != 0) {
    ADD_FAILURE() << "wtrdump verify " << base << " fails:\n"
                  << out.text() << err.text();
  }
}

}  // namespace wtr::testing
