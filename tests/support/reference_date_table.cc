/*
 * Keeps dates newest first in 8-byte entries: the date, its column at byte 4 and, at byte 6, the
 * gap in days to the next older entry. An insertion looks the date up, then shifts the older
 * entries back and adjusts the gaps on both sides. Dates are compared by day number alone, against
 * keyDayNumber_, which has to be set before compareWithKey is called.
 */
#include "support/reference_date_table.h"

#include <cstring>

#include "formats/coding.h"

namespace wtr::testing {
namespace {

std::int16_t w(std::int32_t value) { return wrap16(value); }

}  // namespace

std::int32_t referenceDayNumber(const DateKey& date) {
  const std::int16_t y = date.year;
  const std::int16_t m = static_cast<std::int8_t>(date.month);
  const std::int16_t d = static_cast<std::int8_t>(date.day);
  std::int16_t s = w(365 * y);
  s = w(s + w(31 * w(m - 1)));
  s = w(s + d);
  s = w(s + w(w(y - 1) / 4));
  // The divisor is odd, so it cannot be 0; year 1990 gives 3 / (4 * 19 + 1) = 0.
  s = w(s - w(3 / w(w(4 * w(w(y - 1) / 100)) + 1)));
  const bool janOrFeb = m == 1 || m == 2;
  if (!janOrFeb) {
    const double term = 0.4 * static_cast<double>(m) + 2.3;
    s = w(s - static_cast<std::int16_t>(term));
  }
  // The leap day is added outside the 16-bit wrap, so 32767 becomes 32768.
  std::int32_t number = s;
  if (!janOrFeb && y % 4 == 0) number += 1;
  return number;
}

void ReferenceDateTable::setKeyDate(const DateKey& date) {
  keyDayNumber_ = referenceDayNumber(date);
}

std::int32_t ReferenceDateTable::compareWithKey(const DateKey& date) const {
  return referenceDayNumber(date) - keyDayNumber_;
}

DateKey ReferenceDateTable::dateAt(int position) const {
  return DateKey::decode(entries_, position * 8);
}

int ReferenceDateTable::columnAt(int position) const {
  return getInt16(entries_, position * 8 + 4);
}

// Returns 1 with the position of a match, 0 with the place to insert, or -1 when the date is older
// than every entry; position is then the last entry.
int ReferenceDateTable::findDate(const DateKey& date, int& position) {
  if (count_ == 0) {
    position = 0;
    return 0;
  }
  setKeyDate(date);
  std::int32_t diff = compareWithKey(dateAt(0));
  if (diff < 0) {
    position = 0;
    return 0;
  }
  if (diff == 0) {
    position = 0;
    return 1;
  }
  int low = 0;
  int high = count_ - 1;
  int probe = high / 2;
  for (;;) {
    diff = compareWithKey(dateAt(probe));
    if (diff == 0) {
      position = probe;
      return 1;
    }
    if (diff < 0) {
      high = probe;
    } else {
      low = probe;
    }
    if (high - 1 > low) {
      probe = low + (high - low + 1) / 2;
    } else {
      break;
    }
  }
  if (high < count_ - 1) {
    position = high;
    return 0;
  }
  // With high still at the end, the last entry may not have been probed yet.
  diff = compareWithKey(dateAt(count_ - 1));
  position = count_ - 1;
  if (diff > 0) return -1;
  if (diff == 0) return 1;
  return 0;
}

int ReferenceDateTable::insertDate(const DateKey& date) {
  int position;
  if (findDate(date, position) == 1) return position;
  setKeyDate(date);
  int p = 0;
  std::int32_t diff = 0;
  while (p < count_) {
    diff = compareWithKey(dateAt(p));
    if (diff > 0) {
      ++p;
    } else if (diff == 0) {
      return p;
    } else {
      break;
    }
  }
  if (count_ == capacity_) return -1;
  for (int k = count_ - 1; k >= p; --k) {
    std::memcpy(&entries_[(k + 1) * 8], &entries_[k * 8], 8);
  }
  date.encode(entries_, p * 8);
  // The column is the insertion number, so it stays with the date when later insertions move the
  // entry.
  putInt16(entries_, p * 8 + 4, static_cast<std::int16_t>(count_));
  const std::int16_t diff16 = w(diff);
  if (p == 0) {
    putInt16(entries_, 6, count_ > 0 ? w(-diff16) : 0);
  } else if (p < count_) {
    // With days 110 and 100, inserting 104 gives diff -4: the new gap is 4 and the one before it
    // shrinks from 10 to 6.
    putInt16(entries_, p * 8 + 6, w(-diff16));
    putInt16(entries_, (p - 1) * 8 + 6,
             w(getInt16(entries_, (p - 1) * 8 + 6) + diff16));
  } else {
    putInt16(entries_, (p - 1) * 8 + 6, diff16);
    putInt16(entries_, p * 8 + 6, 0);
  }
  ++count_;
  return p;
}

}  // namespace wtr::testing
