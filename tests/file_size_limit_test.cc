// The built converter on a copy of the sample with a real limit on the size
// of the files it may write, as a full disk or a quota sets one: below the
// size of its largest output the run must report the failure and end with
// status 1, never claim success; WTR.CFG is either its old bytes or the
// whole new image.

#include <gtest/gtest.h>

#ifdef _WIN32

// Windows has no limit on the size of the files a process may write that a
// test could set for the converter (the io fault sweeps make the same
// writes fail through the file system interface).
TEST(FileSizeLimit, BelowTheLargestOutputTheRunFailsAndSaysSo) {
  GTEST_SKIP() << "needs RLIMIT_FSIZE, a limit that only POSIX systems have";
}

#else

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/files.h"

namespace wtr {
namespace {

using testing::ByteVector;
using testing::TempDir;

struct ChildRun {
  int status = -1;  // the exit status, or -1 when it did not exit normally
  std::string output;
};

// Runs the converter with "beispiel" in `folder`, with standard output into
// a pipe (which no file size limit touches), every file it writes limited
// to `limit` bytes and SIGXFSZ ignored, so that a write past the limit fails
// with an error instead of ending the process.
ChildRun runWithFileSizeLimit(const std::string& folder, rlim_t limit) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    const struct rlimit size = {limit, limit};
    if (::chdir(folder.c_str()) != 0 || ::signal(SIGXFSZ, SIG_IGN) == SIG_ERR ||
        ::setrlimit(RLIMIT_FSIZE, &size) != 0) {
      ::_exit(127);
    }
    ::execl(WTR3TO35_PATH, "wtr3to35", "beispiel", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  ChildRun run;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
    run.output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  }
  return run;
}

const std::vector<std::string> kSample = {"BEISPIEL.IDX", "BEISPIEL.WTR",
                                          "WTR.CFG"};
const std::vector<std::string> kOutputs = {"BEISPIEL.AKT", "BEISPIEL.DPT",
                                           "BEISPIEL.NDX", "WTR.CFG"};

void copySample(const TempDir& dir) {
  for (const std::string& name : kSample) {
    testing::writeFile(
        dir / name,
        testing::readFile(std::string(WTR_SOURCE_DIR) + "/sample/" + name));
  }
}

TEST(FileSizeLimit, BelowTheLargestOutputTheRunFailsAndSaysSo) {
  // A run without limit gives the files, and the size of the largest.
  TempDir cleanDir;
  copySample(cleanDir);
  const ChildRun clean = runWithFileSizeLimit(cleanDir.path(), RLIM_INFINITY);
  ASSERT_EQ(clean.status, 0) << clean.output;
  std::map<std::string, ByteVector> outputs;
  std::set<rlim_t> limits = {0, 1, 512, 1013, 1023};
  rlim_t largest = 0;
  for (const std::string& name : kOutputs) {
    outputs[name] = testing::readFile(cleanDir / name);
    const rlim_t size = outputs[name].size();
    largest = std::max(largest, size);
    // Just short of each file, and half of it.
    limits.insert({size - 1, size, size / 2});
  }
  limits.insert(largest - 1);
  ASSERT_GT(largest, 4096u);

  for (const rlim_t limit : limits) {
    if (limit >= largest) continue;
    SCOPED_TRACE("limit " + std::to_string(limit));
    TempDir dir;
    copySample(dir);
    const ByteVector oldConfig = testing::readFile(dir / "WTR.CFG");

    const ChildRun run = runWithFileSizeLimit(dir.path(), limit);

    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(run.output.ends_with("Programm abgebrochen.\n")) << run.output;
    EXPECT_EQ(run.output.find("erfolgreich"), std::string::npos);
    const ByteVector config = testing::readFile(dir / "WTR.CFG");
    EXPECT_TRUE(config == oldConfig || config == outputs["WTR.CFG"]);
    EXPECT_EQ(config == oldConfig, limit < 1024);
    for (const char* name : {"BEISPIEL.IDX", "BEISPIEL.WTR"}) {
      EXPECT_EQ(testing::readFile(dir / name),
                testing::readFile(cleanDir / name));
    }
    for (const std::string& name : testing::listFolder(dir.path())) {
      EXPECT_EQ(name.find(".tmp"), std::string::npos)
          << "left behind: " << name;
    }
  }

  // With room for the largest file the run succeeds and writes what it
  // writes without a limit.
  for (const rlim_t limit : {largest, largest + 1000}) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    TempDir dir;
    copySample(dir);
    const ChildRun run = runWithFileSizeLimit(dir.path(), limit);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, clean.output);
    for (const std::string& name : kOutputs) {
      EXPECT_EQ(testing::readFile(dir / name), outputs[name]) << name;
    }
  }
}

}  // namespace
}  // namespace wtr

#endif  // _WIN32
