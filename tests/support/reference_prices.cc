/*
 * Works out the AKT file in two passes over the old prices: the first puts the dates of the stocks
 * into a shared date table, whose count sets the capacity, and the second fills a row of values
 * per stock through the columns of that table. Lists with a name and a positive value then get a
 * row with that value at the newest date. The capacity is the row length, so it has to be fixed
 * before a row is built.
 */
#include "support/reference_prices.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "support/reference_date_table.h"

namespace wtr::testing {
namespace {

// Byte `offset` of `bytes`, 0 past its end: a cut-short index reads as zeros.
int byteAt(const ByteVector& bytes, std::size_t offset) {
  return offset < bytes.size() ? bytes[offset] : 0;
}

int i16At(const ByteVector& bytes, std::size_t offset) {
  return static_cast<std::int16_t>(byteAt(bytes, offset) |
                                   byteAt(bytes, offset + 1) << 8);
}

std::uint32_t u32At(const ByteVector& bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(byteAt(bytes, offset)) |
         static_cast<std::uint32_t>(byteAt(bytes, offset + 1)) << 8 |
         static_cast<std::uint32_t>(byteAt(bytes, offset + 2)) << 16 |
         static_cast<std::uint32_t>(byteAt(bytes, offset + 3)) << 24;
}

struct Entry {
  DateKey date;
  std::uint32_t price;
};

// The entries of stock i in use: its priceCount, but no more than its block
// holds in the file.
std::vector<Entry> entriesOf(const ByteVector& idx, const ByteVector& wtr,
                             int i) {
  const std::size_t record = 660 + 193 * static_cast<std::size_t>(i);
  const long entriesPerBlock = i16At(idx, 2);
  const long start = i16At(idx, record) * entriesPerBlock * 8;
  // Block 2 of 100 entries starts at byte 1600; in a file of 2000 bytes 50 whole entries remain,
  // so a count of 80 is cut to 50. A start past the end gives 0.
  const long inFile = std::clamp<long>(
      (static_cast<long>(wtr.size()) - start) / 8, 0, entriesPerBlock);
  const long count = std::clamp<long>(i16At(idx, record + 2), 0, inFile);
  std::vector<Entry> entries;
  for (long j = 0; j < count; ++j) {
    const std::size_t at = static_cast<std::size_t>(start + 8 * j);
    // The file has the month before the day, but DateKey takes the day first.
    entries.push_back(
        {{static_cast<std::int16_t>(i16At(wtr, at)), wtr[at + 3], wtr[at + 2]},
         u32At(wtr, at + 4)});
  }
  return entries;
}

class RowBuilder {
 public:
  RowBuilder(ReferenceDateTable& dates, int capacity)
      : dates_(dates), values_(capacity, 0) {}

  void store(const DateKey& date, std::uint32_t value) {
    int position;
    if (dates_.findDate(date, position) != 1) {
      position = dates_.insertDate(date);
      // A full table refuses a new date, and its price is dropped.
      if (position < 0) return;
    }
    const int column = dates_.columnAt(position);
    // The sign bit is masked off so that -0.0 counts as empty too. A second price on a date
    // already filled replaces the first without being counted again.
    if ((values_[column] & 0x7FFFFFFF) == 0) ++count_;
    values_[column] = value;
  }

  const std::vector<std::uint32_t>& values() const { return values_; }
  int count() const { return count_; }

 private:
  ReferenceDateTable& dates_;
  std::vector<std::uint32_t> values_;
  int count_ = 0;
};

}  // namespace

ReferencePrices referencePrices(const ByteVector& idx, const ByteVector& wtr) {
  const int stockCount = i16At(idx, 0);
  auto dates = std::make_unique<ReferenceDateTable>();

  std::vector<std::vector<Entry>> entries;
  for (int i = 0; i < stockCount; ++i) {
    entries.push_back(entriesOf(idx, wtr, i));
    for (const Entry& e : entries.back()) dates->insertDate(e.date);
  }
  // 399 dates give 500, 400 give 1000 and 800 give 2000.
  const int capacity =
      dates->count() < 400 ? 500 : (dates->count() < 800 ? 1000 : 2000);
  dates->setCapacity(capacity);

  ReferencePrices result;
  result.valueCounts.assign(stockCount + 11, 0);
  // Rows in the order they are written: a later one replaces an earlier one.
  std::map<int, std::vector<std::uint32_t>> rows;
  std::vector<int> takenRows;
  for (int i = 0; i < stockCount; ++i) {
    RowBuilder row(*dates, capacity);
    for (const Entry& e : entries[i]) row.store(e.date, e.price);
    // The row follows the stock's block number, while valueCounts goes by the stock's index, so
    // the two can differ.
    const int r = i16At(idx, 660 + 193 * static_cast<std::size_t>(i)) + 2;
    rows[r] = row.values();
    takenRows.push_back(r);
    result.valueCounts[i + 2] = row.count();
  }

  rows[0] = std::vector<std::uint32_t>(capacity, 0);
  // The all-zero date when the history is empty.
  const DateKey newest = dates->dateAt(0);
  int recordCount = stockCount + 2;
  for (int n = 1; n <= 9; ++n) {
    const std::uint32_t value = u32At(idx, 400 + 4 * n);
    float asFloat;
    std::memcpy(&asFloat, &value, 4);
    // The negated comparison also turns away NaN.
    if (byteAt(idx, 250 + 15 * n) == 0 || !(asFloat > 0.0f)) continue;
    const int slot = recordCount++;
    // With three stocks in rows 2, 3 and 7, lists in slots 5, 6 and 7 get rows 5, 6 and 8.
    int r = slot;
    while (std::find(takenRows.begin(), takenRows.end(), r) !=
           takenRows.end()) {
      ++r;
    }
    takenRows.push_back(r);
    RowBuilder row(*dates, capacity);
    row.store(newest, value);
    rows[r] = row.values();
    result.valueCounts[slot] = row.count();
  }
  result.valueCounts.resize(recordCount);
  result.recordCount = recordCount;
  // Read after the lists, because with an empty history the first list row inserts the all-zero
  // date and makes the count 1.
  result.dateCount = dates->count();
  result.dateCapacity = capacity;

  const int highestRow = rows.rbegin()->first;
  // Rows that nothing writes stay zero. Capacity 500 with highest row 8 gives 4000 + 9 * 2000 =
  // 22000 bytes.
  result.akt.assign(static_cast<std::size_t>(capacity) * 8 +
                        static_cast<std::size_t>(highestRow + 1) * capacity * 4,
                    0);
  std::copy_n(dates->bytes().begin(), capacity * 8, result.akt.begin());
  for (const auto& [r, values] : rows) {
    for (int k = 0; k < capacity; ++k) {
      const std::size_t at = static_cast<std::size_t>(capacity) * 8 +
                             static_cast<std::size_t>(r) * capacity * 4 + 4 * k;
      for (int b = 0; b < 4; ++b) {
        result.akt[at + b] = static_cast<std::uint8_t>(values[k] >> (8 * b));
      }
    }
  }
  return result;
}

}  // namespace wtr::testing
