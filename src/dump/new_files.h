// The new files of a stock file read back for wtrdump: the new index, and
// the AKT file through the date count and capacity of its index.

#ifndef WTR_DUMP_NEW_FILES_H_
#define WTR_DUMP_NEW_FILES_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/date_key.h"
#include "index/new_index.h"
#include "platform/file_system.h"

namespace wtr {

struct ListedNewIndex {
  NewIndex index;
  std::int64_t size = 0;
};

// Reads the new index at `path`. Fails (DumpFailure) when it cannot be read,
// is not a new index, or is damaged.
std::unique_ptr<ListedNewIndex> readListedNewIndex(FileSystem& files,
                                                   const std::string& path);

// An open AKT file with its date table. The capacity and the date count come
// from the new index; both are checked, and every column of the date table
// must lie in 0 to count - 1.
class AktReader {
 public:
  // Fails (DumpFailure) when the file cannot be read or is damaged.
  // `indexPath` names the new index in messages.
  AktReader(FileSystem& files, const std::string& path, const NdxHeader& header,
            const std::string& indexPath);

  int capacity() const { return capacity_; }
  int count() const { return count_; }
  std::int64_t size() const { return size_; }

  DateKey dateAt(int position) const;
  int columnAt(int position) const;
  std::int16_t gapAt(int position) const;

  // Reads value row `row` into `values` (capacity float bits). False, with
  // `values` all zero, when the row does not lie wholly in the file.
  bool readRow(int row, std::vector<std::uint32_t>& values);

 private:
  std::string path_;
  std::unique_ptr<File> file_;
  int capacity_ = 0;
  int count_ = 0;
  std::int64_t size_ = 0;
  std::vector<std::uint8_t> dates_;
  std::vector<std::uint8_t> rowBytes_;
};

}  // namespace wtr

#endif  // WTR_DUMP_NEW_FILES_H_
