#include "prices/date_table.h"

#include <algorithm>

namespace wtr {

DateTable::DateTable() { columnByDay_.fill(-1); }

void DateTable::setCapacity(int capacity) {
  capacity_ = std::clamp(capacity, count(), kMaxDates);
}

int DateTable::insertNew(DateKey date) {
  const std::int32_t day = dayNumber(date);
  if (count_ >= capacity_) {
    if (!refused_[day + kDayOffset]) {
      refused_[day + kDayOffset] = true;
      ++refusedDates_;
    }
    return -1;
  }
  const int column = count_++;
  lowestDay_ = std::min(lowestDay_, day);
  highestDay_ = std::max(highestDay_, day);
  dateOfColumn_[column] = date;
  columnByDay_[day + kDayOffset] = static_cast<std::int16_t>(column);
  ordered_ = false;
  return column;
}

void DateTable::order() const {
  // Newest first: from the highest day number down. Each gap measures to
  // the next older date, in 16 bits as the file stores it; the last is 0.
  int position = 0;
  std::int32_t newer = 0;
  // Only the day numbers that dates came in between need a look.
  for (int index = highestDay_ + kDayOffset; index >= lowestDay_ + kDayOffset;
       --index) {
    const int column = columnByDay_[index];
    if (column < 0) continue;
    const std::int32_t day = index - kDayOffset;
    const std::size_t offset = position * DateEntry::kSize;
    if (position > 0) {
      putInt16(entries_, offset - DateEntry::kSize + DateEntry::kGap,
               wrap16(newer - day));
    }
    dateOfColumn_[column].encode(entries_, offset);
    putInt16(entries_, offset + DateEntry::kColumn,
             static_cast<std::int16_t>(column));
    putInt16(entries_, offset + DateEntry::kGap, 0);
    newer = day;
    ++position;
  }
  ordered_ = true;
}

}  // namespace wtr
