/*
 * Checks the decision over a table of made-up facts, so no real console is needed.
 */
#include "platform/console_window.h"

#include <gtest/gtest.h>

namespace wtr {
namespace {

TEST(ConsoleWindowTest, WaitsOnlyAloneOnItsOwnConsoleWithNothingRedirected) {
  struct Case {
    const char* how;
    ConsoleWindowFacts facts;
    bool waits;
  };
  // The last two rows keep the count at 1 and clear one flag each, showing that either redirection
  // alone prevents the wait.
  const Case cases[] = {
      {"double-click in Explorer", {1, true, true}, true},
      {"typed in cmd.exe", {2, true, true}, false},
      {"cmd.exe and a batch file's pipe", {3, true, true}, false},
      {"no console at all", {0, false, false}, false},
      {"own window, output into a file", {1, true, false}, false},
      {"own window, input from a file", {1, false, true}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ownsConsoleWindow(c.facts), c.waits) << c.how;
  }
}

}  // namespace
}  // namespace wtr
