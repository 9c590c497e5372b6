// A WebAssembly program under WASI has files, within the folders its host
// preopens, but no permission bits and no way to start another program.

#include "support/system.h"

namespace wtr::testing {

bool isPosixSystem() { return false; }

const char* systemName() { return "WASI"; }

bool canStartPrograms() { return false; }

bool canWriteProtect() { return false; }

int runProcess(const std::string&, const std::vector<std::string>&,
               const std::string&, const std::string&, const std::string&) {
  return -1;
}

std::optional<XmllintRun> runXmllint(const std::string&, bool) {
  return std::nullopt;
}

}  // namespace wtr::testing
