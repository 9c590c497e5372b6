/*
 * Runs one conversion with both output streams captured; only standard output can pose as a
 * terminal, and the status is returned unjudged.
 */
#include "support/conversion_runner.h"

#include "driver/conversion.h"
#include "platform/console.h"

namespace wtr::testing {

RunOutcome convertWith(FileSystem& files, const std::vector<std::string>& args,
                       bool terminal) {
  StringConsole console(terminal);
  StringConsole errors;
  const int status = runConversion(args, files, console, errors);
  return {status, console.text(), errors.text()};
}

}  // namespace wtr::testing
