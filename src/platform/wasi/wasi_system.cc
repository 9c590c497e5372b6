// File modes, absolute paths and run numbers of a WebAssembly program under
// WASI, which has none of them: no permission bits (the host decides what
// may be written and refuses the rest itself), no process numbers, and no
// path of the folder the program was started in beyond what the host says
// in PWD.

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/posix/posix_system.h"

namespace wtr {

bool noOneMayWrite(const struct stat&) { return false; }

Status copyPermissions(int, const struct stat&) { return Status(); }

std::string absoluteFolder(const std::string& folder) {
  const char* start = std::getenv("PWD");
  if (!folder.empty() && folder[0] == '/') return folder;
  if (start == nullptr || start[0] != '/') return folder;
  std::string absolute = start;
  std::string_view rest = folder;
  while (rest.starts_with("./")) rest.remove_prefix(2);
  if (rest == ".") rest = {};
  while (rest.ends_with('/')) rest.remove_suffix(1);
  if (!rest.empty()) {
    if (!absolute.ends_with('/')) absolute += '/';
    absolute += rest;
  }
  return absolute;
}

unsigned long runNumber() {
  unsigned int number = 0;
  if (::getentropy(&number, sizeof number) != 0) return 0;
  return number;
}

}  // namespace wtr
