// The built converter on a copy of the sample with a real limit on the size
// of the files it may write, as a full disk or a quota sets one: below the
// size of its largest output the run must report the failure and end with
// status 1, never claim success, and change no file but WTR.CFG, which is
// either its old bytes or the whole new image (the old one then kept as its
// backup). And the same limit with its signal left to kill the process at
// the first write past it, as a crash stops a run: every file is then its
// old or its new self. Each in a fresh folder, over an earlier conversion,
// and over one that left backups too, which no run may touch.

#include <gtest/gtest.h>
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
  int signal = 0;   // the signal that ended it, or 0
  std::string output;
};

// Runs the converter with "beispiel" in `folder`, with standard output into
// a pipe (which no file size limit touches) and every file it writes limited
// to `limit` bytes. With `killed`, SIGXFSZ ends the process at the first
// write past the limit; otherwise it is ignored, and such a write fails with
// an error.
ChildRun runWithFileSizeLimit(const std::string& folder, rlim_t limit,
                              bool killed = false) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    const struct rlimit size = {limit, limit};
    if (::chdir(folder.c_str()) != 0 ||
        ::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN) == SIG_ERR ||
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
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  }
  return run;
}

const std::vector<std::string> kSample = {"BEISPIEL.IDX", "BEISPIEL.WTR",
                                          "WTR.CFG"};
const std::vector<std::string> kOutputs = {"BEISPIEL.AKT", "BEISPIEL.DPT",
                                           "BEISPIEL.NDX", "WTR.CFG"};

// The files of an earlier conversion in the folder: what a run must keep,
// or keep as backups when it succeeds; and backups of still earlier ones,
// which no run may touch.
const std::map<std::string, ByteVector> kOutputsBefore = {
    {"BEISPIEL.AKT", ByteVector(5000, 0xA1)},
    {"BEISPIEL.DPT", ByteVector(500, 0xD1)},
    {"BEISPIEL.NDX", ByteVector(846, 0x41)}};
const std::map<std::string, ByteVector> kBackupsBefore = {
    {"BEISPIEL.AKT.BAK", ByteVector(4000, 0xA2)},
    {"BEISPIEL.DPT.BAK", ByteVector(400, 0xD2)},
    {"BEISPIEL.NDX.BAK", ByteVector(596, 0x42)},
    {"WTR.CFG.BAK", ByteVector(1013, 0xC2)}};

// What the folder holds besides the sample.
enum class Earlier { kNothing, kOutputs, kOutputsAndBackups };

const char* earlierName(Earlier earlier) {
  switch (earlier) {
    case Earlier::kNothing:
      return "";
    case Earlier::kOutputs:
      return " over an earlier conversion";
    case Earlier::kOutputsAndBackups:
      return " over an earlier conversion and backups";
  }
  return "";
}

// The sample, and what `earlier` says.
void copySample(const TempDir& dir, Earlier earlier = Earlier::kNothing) {
  for (const std::string& name : kSample) {
    testing::writeFile(
        dir / name,
        testing::readFile(std::string(WTR_SOURCE_DIR) + "/sample/" + name));
  }
  if (earlier != Earlier::kNothing) {
    for (const auto& [name, bytes] : kOutputsBefore) {
      testing::writeFile(dir / name, bytes);
    }
  }
  if (earlier == Earlier::kOutputsAndBackups) {
    for (const auto& [name, bytes] : kBackupsBefore) {
      testing::writeFile(dir / name, bytes);
    }
  }
}

// The name a successful run keeps the earlier `name` under.
std::string backupOf(const std::string& name, Earlier earlier) {
  return name + (earlier == Earlier::kOutputsAndBackups ? ".2.BAK" : ".BAK");
}

// The new files of the stock file are as they were: absent, or the files of
// the earlier conversion; every backup that was there is as it was, and the
// only new one is that of WTR.CFG (when it was converted, which the caller
// checks); no temporary file is left.
void expectStockFilesUnchanged(const TempDir& dir, Earlier earlier,
                               bool temporaryAllowed = false) {
  std::set<std::string> expected(kSample.begin(), kSample.end());
  expected.insert(backupOf("WTR.CFG", earlier));
  for (const auto& [name, bytes] : kOutputsBefore) {
    if (earlier != Earlier::kNothing) {
      EXPECT_EQ(testing::readFile(dir / name), bytes) << name;
      expected.insert(name);
    } else {
      EXPECT_FALSE(testing::fileExists(dir / name)) << name;
    }
  }
  if (earlier == Earlier::kOutputsAndBackups) {
    for (const auto& [name, bytes] : kBackupsBefore) {
      EXPECT_EQ(testing::readFile(dir / name), bytes) << name;
      expected.insert(name);
    }
  }
  for (const std::string& name : testing::listFolder(dir.path())) {
    if (temporaryAllowed && name.ends_with(".tmp")) continue;
    EXPECT_EQ(expected.count(name), 1u) << "left behind: " << name;
  }
}

const Earlier kEveryFolder[] = {Earlier::kNothing, Earlier::kOutputs,
                                Earlier::kOutputsAndBackups};

TEST(FileSizeLimit, BelowTheLargestOutputTheRunFailsAndChangesNothing) {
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

  for (const Earlier earlier : kEveryFolder) {
    for (const rlim_t limit : limits) {
      if (limit >= largest) continue;
      SCOPED_TRACE("limit " + std::to_string(limit) + earlierName(earlier));
      TempDir dir;
      copySample(dir, earlier);
      const ByteVector oldConfig = testing::readFile(dir / "WTR.CFG");

      const ChildRun run = runWithFileSizeLimit(dir.path(), limit);

      EXPECT_EQ(run.status, 1) << run.output;
      EXPECT_TRUE(run.output.ends_with("Programm abgebrochen.\n"))
          << run.output;
      EXPECT_EQ(run.output.find("erfolgreich"), std::string::npos);
      const ByteVector config = testing::readFile(dir / "WTR.CFG");
      EXPECT_TRUE(config == oldConfig || config == outputs["WTR.CFG"]);
      EXPECT_EQ(config == oldConfig, limit < 1024);
      // Once converted, the old WTR.CFG is in its backup.
      const std::string configBackup = dir / backupOf("WTR.CFG", earlier);
      EXPECT_EQ(testing::fileExists(configBackup), limit >= 1024);
      if (limit >= 1024) {
        EXPECT_EQ(testing::readFile(configBackup), oldConfig);
      }
      for (const char* name : {"BEISPIEL.IDX", "BEISPIEL.WTR"}) {
        EXPECT_EQ(testing::readFile(dir / name),
                  testing::readFile(cleanDir / name));
      }
      expectStockFilesUnchanged(dir, earlier);
    }
  }

  // With room for the largest file the run succeeds and writes what it
  // writes without a limit; over an earlier conversion it keeps its files
  // as backups, beside the earlier backups.
  for (const Earlier earlier : kEveryFolder) {
    for (const rlim_t limit : {largest, largest + 1000}) {
      SCOPED_TRACE("limit " + std::to_string(limit) + earlierName(earlier));
      TempDir dir;
      copySample(dir, earlier);
      const ChildRun run = runWithFileSizeLimit(dir.path(), limit);
      EXPECT_EQ(run.status, 0) << run.output;
      EXPECT_EQ(run.output, clean.output);
      for (const std::string& name : kOutputs) {
        EXPECT_EQ(testing::readFile(dir / name), outputs[name]) << name;
      }
      if (earlier == Earlier::kNothing) continue;
      for (const auto& [name, bytes] : kOutputsBefore) {
        EXPECT_EQ(testing::readFile(dir / backupOf(name, earlier)), bytes)
            << name;
      }
      if (earlier != Earlier::kOutputsAndBackups) continue;
      for (const auto& [name, bytes] : kBackupsBefore) {
        EXPECT_EQ(testing::readFile(dir / name), bytes) << name;
      }
    }
  }
}

TEST(FileSizeLimit, AProcessKilledAtAnyWriteLeavesEveryFileOldOrNew) {
  TempDir cleanDir;
  copySample(cleanDir, Earlier::kOutputs);
  const ChildRun clean = runWithFileSizeLimit(cleanDir.path(), RLIM_INFINITY);
  ASSERT_EQ(clean.status, 0) << clean.output;
  std::map<std::string, ByteVector> outputs;
  rlim_t largest = 0;
  for (const std::string& name : kOutputs) {
    outputs[name] = testing::readFile(cleanDir / name);
    largest = std::max<rlim_t>(largest, outputs[name].size());
  }

  // Limits inside every write: every row of the AKT file, its date table,
  // the depot file, the new index and WTR.CFG are cut somewhere.
  std::set<rlim_t> limits;
  for (rlim_t limit = 0; limit < largest; limit += 250) limits.insert(limit);
  for (const std::string& name : kOutputs) {
    limits.insert(outputs[name].size() - 1);
  }
  int killed = 0;
  for (const Earlier earlier :
       {Earlier::kOutputs, Earlier::kOutputsAndBackups}) {
    for (const rlim_t limit : limits) {
      SCOPED_TRACE("limit " + std::to_string(limit) + earlierName(earlier));
      TempDir dir;
      copySample(dir, earlier);
      const ByteVector oldConfig = testing::readFile(dir / "WTR.CFG");

      const ChildRun run = runWithFileSizeLimit(dir.path(), limit, true);

      ASSERT_EQ(run.signal, SIGXFSZ) << run.output;
      ++killed;
      const ByteVector config = testing::readFile(dir / "WTR.CFG");
      EXPECT_TRUE(config == oldConfig || config == outputs["WTR.CFG"]);
      const std::string configBackup = dir / backupOf("WTR.CFG", earlier);
      if (config != oldConfig) {
        EXPECT_EQ(testing::readFile(configBackup), oldConfig);
      }
      // The stock file's files are replaced only at the end, after every
      // one of them is written: a kill before leaves them all old.
      expectStockFilesUnchanged(dir, earlier, /*temporaryAllowed=*/true);
    }
  }
  EXPECT_GT(killed, 200);
}

}  // namespace
}  // namespace wtr
