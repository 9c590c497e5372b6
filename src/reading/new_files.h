// The new files of a stock file read back for wtrdump: the new index, and
// the AKT file through the date count and capacity of its index.

#ifndef WTR_READING_NEW_FILES_H_
#define WTR_READING_NEW_FILES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"
#include "index/new_index.h"
#include "platform/file_system.h"
#include "prices/akt_reader.h"
#include "reading/file_reading.h"

namespace wtr {

struct ListedNewIndex {
  NewIndex index;
  std::int64_t size = 0;
};

// Reads the new index at `path`. Fails, with the reason in wtrdump's words,
// when it cannot be read, is not a new index, or is damaged.
Status readListedNewIndex(FileSystem& files, const std::string& path,
                          ListedNewIndex& listed);

// Opens the AKT file at `path` with the capacity and date count of `header`,
// the header of the new index at `indexPath`. Fails when the file cannot be
// read or is damaged, or the counts of the header are.
Status openAktFile(FileSystem& files, const std::string& path,
                   const NdxHeader& header, const std::string& indexPath,
                   AktReader& akt);

// The depot file at `path` as far as it goes: its bytes, up to the last
// holding its count gives, in `image`, and that count in `entryCount`.
// Fails when the file cannot be read, and as kDamaged with wtrdump's reason
// when it is shorter than its header, its count is outside 0 to 501
// (`entryCount` is then 0), or it ends before its last holding (`image`
// then holds what there is).
Status readDepotImage(FileSystem& files, const std::string& path,
                      FileImage& image, int& entryCount);

// Reads value row `row` of `akt` (named `path`). Fails only when the file
// cannot be read; `whole` tells whether the row lies wholly in the file.
Status readAktRow(AktReader& akt, const std::string& path, int row,
                  std::vector<std::uint32_t>& values, bool& whole);

}  // namespace wtr

#endif  // WTR_READING_NEW_FILES_H_
