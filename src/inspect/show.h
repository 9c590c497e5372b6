// wtrdump show: readable listings of the files of a stock file, old or new.

#ifndef WTR_INSPECT_SHOW_H_
#define WTR_INSPECT_SHOW_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_names.h"
#include "platform/console.h"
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

// Shows each of `paths` on `out`, one listing after the other with an empty
// line between them. A file that cannot be shown, or is of no kind that a
// listing knows, gets its message on `err`, and the others are still shown.
// Returns the exit status: 0 when every file was shown, 1 otherwise.
int showFiles(FileSystem& files, const std::vector<std::string>& paths,
              Console& out, Console& err);

}  // namespace wtr

#endif  // WTR_INSPECT_SHOW_H_
