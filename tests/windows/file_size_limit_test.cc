// Windows has no limit on the size of the files a process may write that a
// test could set for the converter, nor a signal for a write past it: the
// tests of the built converter under such a limit run on POSIX systems only
// (tests/posix/file_size_limit_test.cc). The io fault sweeps make the same
// writes fail through the file system interface on every system.

#include <gtest/gtest.h>

TEST(FileSizeLimit, BelowTheLargestOutputTheRunFailsAndChangesNothing) {
  GTEST_SKIP() << "needs RLIMIT_FSIZE, a limit that only POSIX systems have";
}

TEST(FileSizeLimit, AProcessKilledAtAnyWriteLeavesEveryFileOldOrNew) {
  GTEST_SKIP() << "needs RLIMIT_FSIZE and SIGXFSZ, which only POSIX systems "
                  "have";
}
