// Reading an AKT file back, through the date count and capacity that its
// new index gives.

#ifndef WTR_PRICES_AKT_READER_H_
#define WTR_PRICES_AKT_READER_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/status.h"
#include "formats/date_key.h"
#include "platform/file_system.h"

namespace wtr {

class AktReader {
 public:
  // What the checks of the date table found.
  enum class Problem {
    kNone,
    // The capacity is not 500, 1000 or 2000, or the count is outside 0 to
    // the capacity.
    kBadCounts,
    // The file is shorter than its date table.
    kShortDateTable,
    // A date of the table has a column outside 0 to count - 1
    // (`badPosition()` is its position).
    kBadColumn,
  };

  // Opens the AKT file at `path`, reads its date table of `capacity`
  // entries, and checks it. Fails as the file system does when the file
  // cannot be opened or read, and as kDamaged, with problem() saying which
  // check failed, when the table is not sound.
  Status open(FileSystem& files, const std::string& path, int capacity,
              int count);

  Problem problem() const { return problem_; }
  int capacity() const { return capacity_; }
  int count() const { return count_; }
  std::int64_t size() const { return size_; }
  int badPosition() const { return badPosition_; }

  DateKey dateAt(int position) const;
  int columnAt(int position) const;
  std::int16_t gapAt(int position) const;

  // Reads value row `row` into `values` (capacity float bits). `whole` is
  // false, with `values` all zero, when the row does not lie wholly in the
  // file. Fails only when the file cannot be read.
  Status readRow(int row, std::vector<std::uint32_t>& values, bool& whole);

 private:
  std::unique_ptr<File> file_;
  Problem problem_ = Problem::kNone;
  int capacity_ = 0;
  int count_ = 0;
  std::int64_t size_ = 0;
  int badPosition_ = -1;
  std::vector<std::uint8_t> dates_;
  std::vector<std::uint8_t> rowBytes_;
};

}  // namespace wtr

#endif  // WTR_PRICES_AKT_READER_H_
