#include "support/conversion_runner.h"

#include "driver/conversion.h"
#include "platform/console.h"

namespace wtr::testing {

RunOutcome convertWith(FileSystem& files, const std::vector<std::string>& args,
                       bool terminal) {
  StringConsole console(terminal);
  const int status = runConversion(args, files, console);
  return {status, console.text()};
}

}  // namespace wtr::testing
