// The built programs with their standard output on a full disk (/dev/full,
// which Linux offers and other POSIX systems may not): wtrdump fails, the
// converter converts and says what it could not show.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/dump_runner.h"
#include "support/files.h"

namespace wtr {
namespace {

using testing::TempDir;

struct FullRun {
  int status = -1;
  std::string err;
};

// Runs `command` in `folder` through the shell with standard output on
// /dev/full.
FullRun runOnFullDisk(const TempDir& folder, const std::string& command) {
  const std::string errors = folder / "stderr.txt";
  const std::string line = "cd '" + folder.path() + "' && " + command +
                           " >/dev/full 2>'" + errors + "'";
  const int result = std::system(line.c_str());
  FullRun run;
  if (result != -1 && WIFEXITED(result)) run.status = WEXITSTATUS(result);
  const testing::ByteVector err = testing::readFile(errors);
  run.err.assign(err.begin(), err.end());
  return run;
}

class FullOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    struct stat info;
    if (::stat("/dev/full", &info) != 0) {
      GTEST_SKIP() << "needs /dev/full, a device that is always full";
    }
  }
};

TEST_F(FullOutput, WtrdumpFailsWithTheReason) {
  TempDir dir;
  testing::convertSample(dir.path());
  for (const char* command : {"csv beispiel", "report beispiel",
                              "show BEISPIEL.NDX", "verify beispiel"}) {
    SCOPED_TRACE(command);
    const FullRun run =
        runOnFullDisk(dir, std::string("'" WTRDUMP_PATH "' ") + command);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "wtrdump: Ausgabe: kein Platz mehr auf dem Datenträger\n");
  }
}

TEST_F(FullOutput, TheConverterConvertsAndNamesTheLostText) {
  TempDir dir;
  testing::copySample(dir.path());
  const FullRun run = runOnFullDisk(dir, "'" WTR3TO35_PATH "' beispiel");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.err.ends_with(
      "wtr3to35: Ausgabe: kein Platz mehr auf dem Datenträger\n"))
      << run.err;
  EXPECT_TRUE(testing::fileExists(dir / "BEISPIEL.NDX"));
}

}  // namespace
}  // namespace wtr
