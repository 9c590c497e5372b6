#include "prices/date_table.h"

#include <algorithm>
#include <cstring>

namespace wtr {

DateTable::DateTable() { columnByDay_.fill(-1); }

void DateTable::setCapacity(int capacity) {
  capacity_ = std::clamp(capacity, count(), kMaxDates);
}

int DateTable::firstOlder(std::int32_t day) const {
  // Day numbers fall from entry to entry.
  return static_cast<int>(
      std::partition_point(dayAt_.begin(), dayAt_.begin() + count(),
                           [day](std::int32_t d) { return d >= day; }) -
      dayAt_.begin());
}

int DateTable::insertNew(DateKey date) {
  const int n = count();
  const std::int32_t day = dayNumber(date);
  if (n >= capacity()) {
    if (!refused_[day + kDayOffset]) {
      refused_[day + kDayOffset] = true;
      ++refusedDates_;
    }
    return -1;
  }
  const int p = firstOlder(day);

  std::uint8_t* entry = entries_.data() + p * DateEntry::kSize;
  std::memmove(entry + DateEntry::kSize, entry, (n - p) * DateEntry::kSize);
  // By pointer: when the last free entry takes a date older than all, the
  // move is empty but p + 1 is the array's size, past its last index.
  std::memmove(dayAt_.data() + p + 1, dayAt_.data() + p,
               (n - p) * sizeof dayAt_[0]);
  date.encode(entries_, p * DateEntry::kSize);
  putInt16(entries_, p * DateEntry::kSize + DateEntry::kColumn,
           static_cast<std::int16_t>(n));
  dayAt_[p] = day;
  columnByDay_[day + kDayOffset] = static_cast<std::int16_t>(n);

  // Gaps in 16 bits, as the file stores them: the new entry measures to the
  // older one that follows it (the last entry's gap is 0), and the newer one
  // before it now measures to the new date.
  setGap(p, p < n ? day - dayAt_[p + 1] : 0);
  if (p > 0) setGap(p - 1, dayAt_[p - 1] - day);
  count_ = n + 1;
  return n;
}

}  // namespace wtr
