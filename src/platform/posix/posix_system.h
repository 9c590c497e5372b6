// What the POSIX file system needs beyond the calls that WASI's libc serves
// as well: file modes, absolute paths and a number for the names of
// temporary files. Written once for POSIX (posix_system.cc) and once for
// WASI (wasi/wasi_system.cc).

#ifndef WTR_PLATFORM_POSIX_POSIX_SYSTEM_H_
#define WTR_PLATFORM_POSIX_POSIX_SYSTEM_H_

#include <sys/stat.h>

#include <string>

#include "base/status.h"

namespace wtr {

// True when the mode of `target` lets no one write the file.
bool noOneMayWrite(const struct stat& target);

// Gives the open file `fd` the permissions of `target`.
Status copyPermissions(int fd, const struct stat& target);

// The absolute path of `folder`, or `folder` itself when it has none.
std::string absoluteFolder(const std::string& folder);

// A number that sets the temporary files of this run apart from those of
// other runs in the same folder.
unsigned long runNumber();

}  // namespace wtr

#endif  // WTR_PLATFORM_POSIX_POSIX_SYSTEM_H_
