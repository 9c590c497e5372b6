// File modes, absolute paths and the process number of a POSIX system.

#include "platform/posix/posix_system.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/posix/posix_errors.h"
#include "platform/system_texts.h"

namespace wtr {

bool noOneMayWrite(const struct stat& target) {
  // 0222 joins the write bits of owner, group and others: mode 0444 leaves 0 and gives true, mode
  // 0464 leaves 0020 and gives false.
  return (target.st_mode & 0222) == 0;
}

Status copyPermissions(int fd, const struct stat& target) {
  if (::fchmod(fd, target.st_mode & 0777) != 0) {
    return lastFailure(system_texts::kSetPermissions);
  }
  return Status();
}

std::string absoluteFolder(const std::string& folder) {
  char* resolved = ::realpath(folder.c_str(), nullptr);
  if (resolved == nullptr) return folder;
  std::string absolute = resolved;
  // With a null buffer realpath allocates the result itself, so it is copied and then freed here.
  std::free(resolved);
  return absolute;
}

unsigned long runNumber() { return static_cast<unsigned long>(::getpid()); }

}  // namespace wtr
