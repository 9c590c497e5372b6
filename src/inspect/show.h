// wtrdump show: readable listings of the files of a stock file, old or new.

#ifndef WTR_DUMP_SHOW_H_
#define WTR_DUMP_SHOW_H_

#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"

namespace wtr {

enum class FileKind { kOldIndex, kOldPrices, kNewIndex, kAkt, kDepot, kConfig };

// The kind of file that `path` names by its extension, in any letter case:
// .IDX, .WTR, .NDX, .AKT, .DPT or .CFG; nothing for any other.
std::optional<FileKind> fileKindOf(const std::string& path);

// Shows each of `paths`, whose kinds are known, on `out`, one listing after
// the other with an empty line between them. A file that cannot be shown
// gets its message on `err`, and the others are still shown. Returns the
// exit status: 0 when every file was shown, 1 otherwise.
int showFiles(FileSystem& files, const std::vector<std::string>& paths,
              Console& out, Console& err);

}  // namespace wtr

#endif  // WTR_DUMP_SHOW_H_
