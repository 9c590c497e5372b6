// The names of the backups that the converter keeps: the name of the file
// it keeps, then ".BAK", or "." + a number + ".BAK" when that name was
// taken; in any letter case, as the files of DOS disks come.

#ifndef WTR_BASE_BACKUP_NAMES_H_
#define WTR_BASE_BACKUP_NAMES_H_

#include <algorithm>
#include <string_view>

#include "base/ascii.h"

namespace wtr {

struct BackupEnd {
  // The length of the end, 0 for a name that is no backup's.
  std::size_t length = 0;
  // The decimal digits of a numbered backup as they stand; empty for
  // NAME.BAK.
  std::string_view number;
};

// The backup end of the file name `name`, if it has one.
constexpr BackupEnd backupEndOf(std::string_view name) {
  constexpr std::string_view kBak = ".BAK";
  if (name.size() <= kBak.size() ||
      !equalIgnoringAsciiCase(name.substr(name.size() - kBak.size()), kBak)) {
    return {};
  }
  const std::string_view stem = name.substr(0, name.size() - kBak.size());
  const std::size_t digits = stem.find_last_not_of("0123456789");
  if (digits != std::string_view::npos && digits + 1 < stem.size() &&
      stem[digits] == '.' && digits > 0) {
    return {name.size() - digits, stem.substr(digits + 1)};
  }
  return {kBak.size(), {}};
}

}  // namespace wtr

#endif  // WTR_BASE_BACKUP_NAMES_H_
