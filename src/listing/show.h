// wtrdump show: readable listings of the files of a stock file, old or new,
// and of WTR.CFG, each kind of file known by its name.

#ifndef WTR_LISTING_SHOW_H_
#define WTR_LISTING_SHOW_H_

#include <optional>
#include <string>
#include <string_view>

#include "formats/file_names.h"
#include "listing/show_kinds.h"
#include "platform/file_system.h"

namespace wtr {

// A file that a listing knows: its kind by its extension (file_names.h),
// and for a backup that the converter kept (NAME.EXT.BAK, NAME.EXT.n.BAK)
// the extension before the backup's own end, which `backupEnd` holds as
// typed (".BAK", ".2.bak").
struct ShownFile {
  FileKind kind;
  std::string backupEnd;
};

// What `path` names; nothing for a file that no listing knows.
std::optional<ShownFile> shownFile(const std::string& path);

// The file of the same stock file beside `path` with `extension` (".IDX"),
// which a listing of `path` reads along: for a backup the backup of that
// file with the same end when there is one, otherwise the file itself.
std::string fileBeside(FileSystem& files, const std::string& path,
                       const std::string& backupEnd,
                       std::string_view extension);

// The listing of the file at `path`, of the kind `shown` (show_kinds.h).
Status listFile(FileSystem& files, const std::string& path,
                const ShownFile& shown, Listing& listing);

}  // namespace wtr

#endif  // WTR_LISTING_SHOW_H_
