// What a run that was cut short (a crash, a power cut, a page closed in the
// middle of the renames) leaves in a folder: its temporary files, and a
// stock file whose new files do not belong to one conversion.
//
// The new files are put in place one after the other, the AKT file first
// and the new index last; a run stopped between two of these renames leaves
// a new AKT file beside the index of before, and the new index in a
// temporary file. The backups hold everything that was replaced, and
// converting again mends the stock file.

#ifndef WTR_CONVERSION_CUT_SHORT_H_
#define WTR_CONVERSION_CUT_SHORT_H_

#include <optional>
#include <string>
#include <vector>

#include "formats/file_names.h"
#include "platform/file_system.h"

namespace wtr {

// A temporary file of the converter.
struct LeftTemporary {
  // As the folder spells it, folder included.
  std::string name;
  // The kind of new file it holds whole (kNewIndex, kAkt, kDepot or kConfig,
  // told by its contents); nothing when it is none of them, as a file that
  // was cut short while it was written.
  std::optional<FileKind> holds;
};

// The temporary files of the converter among `names`, the names in the
// folder `folder` (empty, or ending in a separator), in the order given.
std::vector<LeftTemporary> findLeftTemporaries(
    FileSystem& files, const std::string& folder,
    const std::vector<std::string>& names);

// Whether the new files of a stock file belong to one conversion: false when
// its AKT file at `akt` is not the one that its new index at `newIndex`
// (empty when there is none) describes, or when one of `temporaries` holds a
// new index that the AKT file fits and that differs from the one in place.
// A new index or AKT file that cannot be read counts as whole here.
bool convertedWhole(FileSystem& files, const std::string& newIndex,
                    const std::string& akt,
                    const std::vector<LeftTemporary>& temporaries);

}  // namespace wtr

#endif  // WTR_CONVERSION_CUT_SHORT_H_
