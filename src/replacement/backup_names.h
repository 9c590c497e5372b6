// The names under which the converter keeps the files it replaces: the
// name of the file, then ".BAK", or "." + a number + ".BAK" when that name
// was taken; read back in any letter case, as the files of DOS disks come.

#ifndef WTR_REPLACEMENT_BACKUP_NAMES_H_
#define WTR_REPLACEMENT_BACKUP_NAMES_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wtr {

// The name under which the file `path` (named as its folder names it) is
// kept when it is replaced, given the names in its folder: NAME.BAK when no
// name there equals that up to ASCII letter case, else NAME.n.BAK, n one
// above the highest n of the NAME.n.BAK there (any letter case; n any run of
// decimal digits, so no number overflows), and at least 2. NAME is `path`.
std::string backupName(std::string_view path,
                       const std::vector<std::string>& folderNames);

struct BackupEnd {
  // The length of the end, 0 for a name that is no backup's.
  std::size_t length = 0;
  // The decimal digits of a numbered backup as they stand; empty for
  // NAME.BAK.
  std::string_view number;
};

// The backup end of the file name `name` (".BAK" or ".n.BAK"), if it has
// one; `number` points into `name`.
BackupEnd backupEndOf(std::string_view name);

}  // namespace wtr

#endif  // WTR_REPLACEMENT_BACKUP_NAMES_H_
