// Names matched up to the letter case of a to z.

#include "base/ascii.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace wtr {
namespace {

// Upper case sorts before lower case in byte order, so "KURS.idx" beats "Kurs.idx" at the second
// letter and "kURS.IDX" at the first. In the umlaut case only the third name qualifies, as the
// bytes of Ü and ü differ. An empty `match` stands for no result.
TEST(MatchIgnoringAsciiCase, IsTheFirstInByteOrderOfTheNamesEqualUpToCase) {
  const struct {
    const char* what;
    std::string name;
    std::vector<std::string> names;
    std::optional<std::string> match;
  } cases[] = {
      {"none", "KURS.IDX", {"KURS.NDX", "KURS.ID", "KURS.IDX.BAK"}, {}},
      {"the same name", "KURS.IDX", {"A", "KURS.IDX"}, "KURS.IDX"},
      {"another case", "KURS.IDX", {"kurs.idx"}, "kurs.idx"},
      {"of several the first in byte order",
       "kurs.idx",
       {"kurs.IDX", "Kurs.idx", "KURS.idx", "kURS.IDX"},
       "KURS.idx"},
      {"bytes beyond a to z match only themselves",
       "MÜLLER.IDX",
       {"müller.idx", "MüLLER.idx", "MÜLLER.idx"},
       "MÜLLER.idx"},
      {"an empty name matches no name", "", {"A"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(matchIgnoringAsciiCase(c.name, c.names), c.match);
  }
}

}  // namespace
}  // namespace wtr
