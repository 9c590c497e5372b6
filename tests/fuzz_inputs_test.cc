// Every input the fuzzers keep, their seeds and the inputs that once broke
// something, replayed through the same checks as the fuzzers run.

#include <gtest/gtest.h>

#include <string>

#include "support/checked_conversion.h"
#include "support/checked_dump.h"
#include "support/files.h"

namespace wtr {
namespace {

// Turns each stored file's raw bytes into a test case, runs the checks on it and expects an empty
// list of violations. Two tests share this loop for conversion inputs, while dump inputs have a
// loop of their own because they need another decoder and checker.
void replayFolder(const std::string& folder) {
  const std::vector<std::string> names = testing::listFolder(folder);
  for (const std::string& name : names) {
    SCOPED_TRACE(folder + "/" + name);
    const testing::ByteVector input = testing::readFile(folder + "/" + name);
    const testing::CheckedRun run = testing::checkConversion(
        testing::caseFromBytes(input.data(), input.size()));
    // The message is built only when the expectation fails, so front() is never called on an empty
    // list. EXPECT rather than ASSERT lets the remaining files run after a failure.
    EXPECT_TRUE(run.violations.empty())
        << "status " << run.status
        << ", first violation: " << run.violations.front() << "\nconsole:\n"
        << run.console;
  }
}

TEST(FuzzInputs, TheSeedCorpusHoldsEveryInvariant) {
  replayFolder(std::string(WTR_SOURCE_DIR) + "/fuzz/corpus");
}

TEST(FuzzInputs, EveryInputThatOnceFailedHoldsEveryInvariant) {
  replayFolder(std::string(WTR_SOURCE_DIR) + "/fuzz/regressions");
}

// checkDump returns the bare violations, without a status or console to report, so replayFolder
// does not fit here.
TEST(FuzzInputs, TheDumpSeedsHoldEveryRule) {
  const std::string folder = std::string(WTR_SOURCE_DIR) + "/fuzz/dump_corpus";
  for (const std::string& name : testing::listFolder(folder)) {
    SCOPED_TRACE(name);
    const testing::ByteVector input = testing::readFile(folder + "/" + name);
    const std::vector<std::string> violations = testing::checkDump(
        testing::dumpCaseFromBytes(input.data(), input.size()));
    EXPECT_TRUE(violations.empty()) << violations.front();
  }
}

}  // namespace
}  // namespace wtr
