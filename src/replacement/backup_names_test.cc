// The names of the backups, as they are chosen and as they are read back.

#include "replacement/backup_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wtr {
namespace {

// Each case gives a path, the names in its folder and the backup name expected. A number counts
// only once the plain NAME.BAK is taken: with DEPOT1.NDX.5.BAK alone, the plain name is still free
// and is chosen. The long numbers would not fit a 64-bit integer after adding one, which holds the
// arithmetic to digit strings.
TEST(BackupName, IsNameBakFirstThenOneAboveTheHighestNumber) {
  const struct {
    const char* what;
    std::string path;
    // Bare names without a folder, even where `path` has one.
    std::vector<std::string> folder;
    std::string backup;
  } cases[] = {
      {"no backup yet",
       "DEPOT1.NDX",
       {"DEPOT1.NDX", "DEPOT1.AKT.BAK"},
       "DEPOT1.NDX.BAK"},
      {"the plain name in another case",
       "DEPOT1.NDX",
       {"depot1.ndx.bak"},
       "DEPOT1.NDX.2.BAK"},
      {"numbers without the plain name",
       "DEPOT1.NDX",
       {"DEPOT1.NDX.5.BAK"},
       "DEPOT1.NDX.BAK"},
      {"the highest number counts, in any case",
       "DEPOT1.NDX",
       {"DEPOT1.NDX.BAK", "DEPOT1.NDX.2.BAK", "depot1.ndx.10.bak",
        "Depot1.Ndx.9.Bak"},
       "DEPOT1.NDX.11.BAK"},
      {"at least 2",
       "DEPOT1.NDX",
       {"DEPOT1.NDX.BAK", "DEPOT1.NDX.0.BAK", "DEPOT1.NDX.1.BAK"},
       "DEPOT1.NDX.2.BAK"},
      {"leading zeros",
       "DEPOT1.NDX",
       {"DEPOT1.NDX.BAK", "DEPOT1.NDX.007.BAK"},
       "DEPOT1.NDX.8.BAK"},
      {"past 64 bits",
       "DEPOT1.NDX",
       {"DEPOT1.NDX.BAK", "DEPOT1.NDX.18446744073709551615.BAK"},
       "DEPOT1.NDX.18446744073709551616.BAK"},
      {"a carry through every digit",
       "DEPOT1.NDX",
       {"DEPOT1.NDX.BAK", "DEPOT1.NDX.99999999999999999999999999.BAK"},
       "DEPOT1.NDX.100000000000000000000000000.BAK"},
      {"names that only look numbered",
       "DEPOT1.NDX",
       {"DEPOT1.NDX.BAK", "DEPOT1.NDX.3a.BAK", "DEPOT1.NDX..BAK",
        "DEPOT1.NDX.-4.BAK", "DEPOT1.NDX.5.BAK.BAK", "XDEPOT1.NDX.6.BAK",
        "DEPOT1.NDX.7.BAKX", "DEPOT1.NDX 8.BAK", "DEPOT1.AKT.9.BAK"},
       "DEPOT1.NDX.2.BAK"},
      {"the name as the folder spells it, with its folder",
       "daten/depot1.ndx",
       {"depot1.ndx", "DEPOT1.NDX.BAK"},
       "daten/depot1.ndx.2.BAK"},
      {"WTR.CFG",
       "WTR.CFG",
       {"WTR.CFG", "WTR.CFG.BAK", "WTR.CFG.2.BAK"},
       "WTR.CFG.3.BAK"},
  };
  for (const auto& c : cases) {
    // Names the failing case, since all of them share one expectation.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(backupName(c.path, c.folder), c.backup);
  }
}

// Covers both what counts as an end and what does not. "DEPOT1.NDX.3a.BAK" ends in a plain ".BAK"
// because "3a" is no number, and ".5.BAK" does too because nothing stands before its dot.
TEST(BackupEnd, IsTheBakOrTheNumberedBakAtTheEndInAnyCase) {
  const struct {
    std::string_view name;
    // The end as text, in the letter case of `name`; empty for a name that is no backup's.
    std::string_view end;
    std::string_view number;
  } cases[] = {
      {"DEPOT1.NDX.BAK", ".BAK", ""},
      {"depot1.ndx.bak", ".bak", ""},
      {"DEPOT1.NDX.12.BAK", ".12.BAK", "12"},
      {"Depot1.Ndx.007.Bak", ".007.Bak", "007"},
      {"WTR.CFG.3.BAK", ".3.BAK", "3"},
      {"DEPOT1.NDX.3a.BAK", ".BAK", ""},
      {"DEPOT1.NDX..BAK", ".BAK", ""},
      {"7.BAK", ".BAK", ""},
      {".5.BAK", ".BAK", ""},
      {".BAK", "", ""},
      {"BAK", "", ""},
      {"DEPOT1.NDX", "", ""},
      {"DEPOT1.NDX.BAKX", "", ""},
      {"DEPOT1.BAK.NDX", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BackupEnd end = backupEndOf(c.name);
    // backupEndOf gives only a length, so the end is cut from the name to compare it. A length of
    // 0 cuts at the very end, which yields an empty text.
    EXPECT_EQ(c.name.substr(c.name.size() - end.length), c.end);
    // The digits are expected as they stand, so "007" keeps its zeros; dropping them is left to
    // backupName.
    EXPECT_EQ(end.number, c.number);
  }
}

}  // namespace
}  // namespace wtr
