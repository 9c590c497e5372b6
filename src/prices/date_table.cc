#include "prices/date_table.h"

#include <algorithm>
#include <cstring>

#include "prices/day_number.h"

namespace wtr {

void DateTable::setCapacity(int capacity) {
  header_.setDateCapacity(
      static_cast<std::int16_t>(std::clamp(capacity, count(), kMaxDates)));
}

int DateTable::findDate(const DateKey& date, int& position) const {
  const int n = count();
  if (n == 0) {
    position = 0;
    return 0;
  }
  const std::int32_t key = dayNumber(date);
  // Positive when the entry is newer than the date.
  auto compare = [&](int p) { return dayNumber(dateAt(p)) - key; };

  std::int32_t diff = compare(0);
  if (diff <= 0) {
    position = 0;
    return diff == 0 ? 1 : 0;
  }
  int low = 0;
  int high = n - 1;
  int probe = high / 2;
  for (;;) {
    diff = compare(probe);
    if (diff == 0) {
      position = probe;
      return 1;
    }
    if (diff < 0) {
      high = probe;
    } else {
      low = probe;
    }
    if (high - 1 <= low) break;
    probe = low + (high - low + 1) / 2;
  }
  if (high < n - 1) {
    position = high;
    return 0;
  }
  diff = compare(n - 1);
  position = n - 1;
  if (diff > 0) return -1;
  return diff == 0 ? 1 : 0;
}

int DateTable::insertDate(const DateKey& date) {
  int found;
  if (findDate(date, found) == 1) return found;

  const int n = count();
  const std::int32_t key = dayNumber(date);
  int p = 0;
  std::int32_t diff = 0;
  while (p < n) {
    diff = dayNumber(dateAt(p)) - key;
    if (diff == 0) return p;
    if (diff < 0) break;
    ++p;
  }
  if (n >= capacity()) return -1;

  std::uint8_t* entry = entries_.data() + p * DateEntry::kSize;
  std::memmove(entry + DateEntry::kSize, entry, (n - p) * DateEntry::kSize);
  date.encode(entries_, p * DateEntry::kSize);
  putInt16(entries_, p * DateEntry::kSize + DateEntry::kColumn,
           static_cast<std::int16_t>(n));

  if (p < n) {
    // The scan stopped at an older entry, now at p + 1.
    setGap(p, -diff);
    if (p > 0) setGap(p - 1, gapAt(p - 1) + diff);
  } else {
    // Every entry is newer: the date goes to the end.
    setGap(p, 0);
    if (p > 0) setGap(p - 1, diff);
  }
  header_.setDateCount(static_cast<std::int16_t>(n + 1));
  return p;
}

}  // namespace wtr
