/*
 * Computes the new index, AKT and depot files that an old index and price file must give, so that
 * tests can compare the converter with them. referenceIndexVerdict decides whether an index can be
 * converted; referenceConversion hands the bytes to a Conversion, which runs its steps once in a
 * fixed order. First the dates enter one ReferenceDateTable, newest first, whose size fixes the
 * row width; then rows and records are filled, and the files are written last. Stock i becomes
 * record i + 2, while its value row is its block number + 2.
 */
#include "support/reference_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "formats/coding.h"

namespace wtr::testing {
namespace {

// Keeps an intermediate result of the day number to 16 bits: 365 * 1990 = 726350 does not fit and
// goes on as 5454.
std::int16_t w(std::int32_t value) { return wrap16(value); }

}  // namespace

// Takes every month as 31 days, then from March on subtracts the surplus, the whole part of 0.4 *
// m + 2.3. For March that is 3, so in 1990 28 February gives 6010 and 1 March 6011. The wraps drop
// multiples of 65536, so the number serves for order and distance, not as an absolute count.
std::int32_t referenceDayNumber(const DateKey& date) {
  const std::int16_t y = date.year;
  const std::int16_t m = static_cast<std::int8_t>(date.month);
  const std::int16_t d = static_cast<std::int8_t>(date.day);
  std::int16_t s = w(365 * y);
  s = w(s + w(31 * w(m - 1)));
  s = w(s + d);
  s = w(s + w(w(y - 1) / 4));
  // With x = (y - 1) / 100 the divisor 4x + 1 is odd and so never 0. The quotient is 3 for the
  // years 1 to 100 and 0 for later ones.
  s = w(s - w(3 / w(w(4 * w(w(y - 1) / 100)) + 1)));
  const bool janOrFeb = m == 1 || m == 2;
  if (!janOrFeb) {
    const double term = 0.4 * static_cast<double>(m) + 2.3;
    s = w(s - static_cast<std::int16_t>(term));
  }
  std::int32_t number = s;
  if (!janOrFeb && y % 4 == 0) number += 1;
  return number;
}

void ReferenceDateTable::setKeyDate(const DateKey& date) {
  keyDayNumber_ = referenceDayNumber(date);
}

std::int32_t ReferenceDateTable::compareWithKey(const DateKey& date) const {
  // Above 0 when `date` is newer than the key date, below 0 when it is older; the size is the
  // distance in days.
  return referenceDayNumber(date) - keyDayNumber_;
}

DateKey ReferenceDateTable::dateAt(int position) const {
  return DateKey::decode(entries_, position * 8);
}

int ReferenceDateTable::columnAt(int position) const {
  return getInt16(entries_, position * 8 + 4);
}

// Returns 1 when the date is in the table, at `position`. Returns 0 when it is not but an older
// one is; `position` is then the first older entry, where the new one belongs, or 0 in an empty
// table. Returns -1 when every entry is newer, with `position` at the last one.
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
  // Entry `low` is newer than the key, and `high` is older or is the last entry, which may still
  // be uncompared. For day numbers 50, 40, 30, 20, 10 and the key 25, probe 2 raises low to 2,
  // probe 3 lowers high to 3, and the loop ends with position 3.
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
  // The column is the number of dates entered before, and it moves with its entry, so an insertion
  // never shifts the values in the rows. The 3rd, 5th and 4th of a month, entered in that order,
  // stand as 5, 4, 3 with the columns 1, 2, 0.
  putInt16(entries_, p * 8 + 4, static_cast<std::int16_t>(count_));
  // Bytes 6 and 7 of an entry hold the days to the next older entry, 0 for the last. Putting 47
  // between 50 and 40 gives diff = -7: the new gap is 7 and the one before it shrinks from 10 to
  // 3. At the end of the table diff is the distance from the former last entry.
  const std::int16_t diff16 = w(diff);
  if (p == 0) {
    putInt16(entries_, 6, count_ > 0 ? w(-diff16) : 0);
  } else if (p < count_) {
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

namespace {

// The old index with what the file lacks as zeros: the header and room for
// 312 records.
ByteVector paddedIndex(const ByteVector& idx) {
  ByteVector padded = idx;
  padded.resize(std::max<std::size_t>(idx.size(), 660 + 312 * 193), 0);
  return padded;
}

std::size_t stockOffset(int i) {
  return 660 + 193 * static_cast<std::size_t>(i);
}

float asFloat(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

// Copies the text of the field [from, from + fromWidth) of `source` into
// [to, to + toWidth) of `target`: up to its first zero byte, at most the
// whole field, and never more than toWidth - 1 bytes, then a terminator.
void copyText(const ByteVector& source, std::size_t from, std::size_t fromWidth,
              ByteVector& target, std::size_t to, std::size_t toWidth) {
  std::size_t n = 0;
  while (n < fromWidth && n + 1 < toWidth && source[from + n] != 0) {
    target[to + n] = source[from + n];
    ++n;
  }
  target[to + n] = 0;
}

void copyBytes(const ByteVector& source, std::size_t from, ByteVector& target,
               std::size_t to, std::size_t width) {
  std::copy_n(source.begin() + from, width, target.begin() + to);
}

void put16(ByteVector& bytes, std::size_t offset, int value) {
  bytes[offset] = static_cast<std::uint8_t>(value);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(ByteVector& bytes, std::size_t offset, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) bytes[offset + k] = (value >> (8 * k)) & 0xFF;
}

// The text of a field, up to its first zero byte or its end.
std::string textOf(const ByteVector& bytes, std::size_t offset,
                   std::size_t width) {
  std::string text;
  for (std::size_t k = 0; k < width && bytes[offset + k] != 0; ++k) {
    text += static_cast<char>(bytes[offset + k]);
  }
  return text;
}

struct Entry {
  DateKey date;
  std::uint32_t price;
};

// The entries of stock i in use: its priceCount, but no more than its block
// holds in the file.
std::vector<Entry> entriesOf(const ByteVector& idx, const ByteVector& wtr,
                             int i) {
  const long entriesPerBlock = readI16(idx, 2);
  const long start = readI16(idx, stockOffset(i)) * entriesPerBlock * 8;
  // A block that the file cuts short gives only its whole entries: with 10 entries a block, block
  // 1 starts at byte 80, and a file of 100 bytes holds 2 of them. A start beyond the end gives 0.
  const long inFile = std::clamp<long>(
      (static_cast<long>(wtr.size()) - start) / 8, 0, entriesPerBlock);
  const long count =
      std::clamp<long>(readI16(idx, stockOffset(i) + 2), 0, inFile);
  std::vector<Entry> entries;
  for (long j = 0; j < count; ++j) {
    const std::size_t at = static_cast<std::size_t>(start + 8 * j);
    // The old entry has the month in byte 2 and the day in byte 3, while DateKey takes the day
    // first.
    entries.push_back({{static_cast<std::int16_t>(readI16(wtr, at)),
                        wtr[at + 3], wtr[at + 2]},
                       readU32(wtr, at + 4)});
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
      if (position < 0) return;
    }
    const int column = dates_.columnAt(position);
    // Looks at what the column held before, not at the new value, and ignores the sign so that
    // -0.0 is zero too. A price of 0.0 therefore counts when stored, and 7.0 stored after it for
    // the same date counts again, whereas 7.0 after 6.0 only replaces.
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

// The new header's word 8: the float truncated toward zero, kept to its low
// 16 bits as a two's-complement number; 0 for NaN and the infinities.
int truncatedLow16(std::uint32_t bits) {
  const double value = asFloat(bits);
  if (!std::isfinite(value)) return 0;
  // Converting a double outside the integer range is undefined in C++, so the value is reduced
  // first: 70000.9 becomes 4464, and -1.5 becomes -1, then 65535, then -1 again.
  double low = std::fmod(std::trunc(value), 65536.0);
  if (low < 0) low += 65536.0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low));
}

// Stock records, list records and their rows, in slots of 250 bytes.
class Conversion {
 public:
  Conversion(const ByteVector& idx, const ByteVector& wtr)
      : idx_(paddedIndex(idx)), wtr_(wtr), stocks_(readI16(idx_, 0)) {}

  // The order matters: countMissing sets whole_, which convertPrices relies on; convertStock needs
  // the value counts and the categories; addListRecords may add a date, which writeAkt must count;
  // writeIndex needs to know whether writeDepot made a file. The result is moved out, so an object
  // serves for one run.
  ReferenceConversion run(const ByteVector& idx, const std::string& baseName) {
    countMissing(idx);
    convertPrices();
    collectCategories();
    for (int i = 0; i < stocks_; ++i) convertStock(i);
    addListRecords();
    writeAkt();
    writeDepot();
    writeIndex(baseName);
    return std::move(result_);
  }

 private:
  void countMissing(const ByteVector& idx) {
    // Uses the index as given, since idx_ is already padded: 1096 bytes hold the header, 2 whole
    // records and 50 bytes of a third, which counts as missing.
    whole_ = idx.size() < 660 ? 0 : (idx.size() - 660) / 193;
    result_.missingRecords = std::max<long>(0, stocks_ - whole_);
    const long entriesPerBlock = readI16(idx_, 2);
    for (int i = 0; i < stocks_; ++i) {
      if (withoutPrices(i)) continue;
      const long start = readI16(idx_, stockOffset(i)) * entriesPerBlock * 8;
      const long inFile = std::clamp<long>(
          (static_cast<long>(wtr_.size()) - start) / 8, 0, entriesPerBlock);
      const long wanted =
          std::min<long>(std::max<long>(readI16(idx_, stockOffset(i) + 2), 0),
                         entriesPerBlock);
      if (wanted > inFile) {
        result_.missingPrices += static_cast<int>(wanted - inFile);
        ++result_.stocksLackingPrices;
      }
    }
  }

  // A stock whose record the index lacks in part and whose block a whole
  // record has too gets no prices and writes no row.
  bool withoutPrices(int i) const {
    // A record wholly beyond the end of the index reads as zeros and so names block 0. Without
    // this rule its empty row would replace that of the stock that really has block 0.
    if (i < whole_) return false;
    for (int j = 0; j < whole_ && j < stocks_; ++j) {
      if (readI16(idx_, stockOffset(j)) == readI16(idx_, stockOffset(i))) {
        return true;
      }
    }
    return false;
  }

  // Both passes; the rows of the stocks in the order they are written.
  void convertPrices() {
    dates_ = std::make_unique<ReferenceDateTable>();
    for (int i = 0; i < stocks_; ++i) {
      entries_.push_back(withoutPrices(i) ? std::vector<Entry>()
                                          : entriesOf(idx_, wtr_, i));
      for (const Entry& e : entries_.back()) dates_->insertDate(e.date);
    }
    // The row width is known only after the first pass: 399 dates give 500 columns, 400 give 1000,
    // and 800 or more give 2000. The second pass sizes its rows by it, and the date table gets the
    // same limit so that no column lies outside a row.
    const int count = dates_->count();
    capacity_ = count < 400 ? 500 : (count < 800 ? 1000 : 2000);
    dates_->setCapacity(capacity_);
    result_.valueCounts.assign(stocks_ + 11, 0);
    for (int i = 0; i < stocks_; ++i) {
      if (withoutPrices(i)) continue;
      RowBuilder row(*dates_, capacity_);
      for (const Entry& e : entries_[i]) row.store(e.date, e.price);
      // Stocks that share a block share a row, and the last of them decides what it holds; each
      // still keeps its own value count.
      rows_[readI16(idx_, stockOffset(i)) + 2] = row.values();
      result_.valueCounts[i + 2] = row.count();
    }
  }

  void collectCategories() {
    for (int i = 0; i < stocks_ && categories_.size() < 18; ++i) {
      const std::string name = textOf(idx_, stockOffset(i) + 28, 15);
      if (!name.empty() && std::find(categories_.begin(), categories_.end(),
                                     name) == categories_.end()) {
        categories_.push_back(name);
      }
    }
  }

  // Entries 1 to 19: the first equal one; an empty name finds the first
  // empty entry, which is entry 19 at the latest.
  int categoryOf(int i) const {
    // In holdingsAndLists "Chemie" is 1 and "Banken" 2, and Gamma, with no category, gets 3, the
    // first empty entry. A name that came after the 18 collected ones gets -1.
    const std::string name = textOf(idx_, stockOffset(i) + 28, 15);
    for (std::size_t k = 0; k < categories_.size(); ++k) {
      if (categories_[k] == name) return static_cast<int>(k) + 1;
    }
    if (name.empty()) return static_cast<int>(categories_.size()) + 1;
    return -1;
  }

  ByteVector& slot(int s) { return slots_.at(s); }

  void convertStock(int i) {
    const std::size_t old = stockOffset(i);
    ByteVector& r = slot(i + 2);
    copyText(idx_, old + 4, 15, r, 0, 16);
    copyText(idx_, old + 19, 9, r, 16, 10);
    put16(r, 26, categoryOf(i));
    // Widens the signed 16-bit quantity to 32 bits with its sign, so -3 stays -3.
    put32(r, 32, static_cast<std::uint32_t>(readI16(idx_, old + 47)));
    put16(r, 36, 1);
    put16(r, 38, result_.valueCounts[i + 2]);
    put16(r, 40, readI16(idx_, old) + 2);
    put16(r, 44, -1);
    copyBytes(idx_, old + 171, r, 46, 2);
    put16(r, 50, -1);
    struct Carried {
      std::size_t from, to;
    };
    for (const Carried c : {Carried{85, 60},
                            {89, 64},
                            {57, 76},
                            {61, 80},
                            {65, 84},
                            {69, 88},
                            {73, 124},
                            {175, 128},
                            {77, 132},
                            {101, 140},
                            {105, 144},
                            {109, 148},
                            {121, 156},
                            {125, 160},
                            {153, 168},
                            {157, 172},
                            {161, 176},
                            {165, 180}}) {
      copyBytes(idx_, old + c.from, r, c.to, 4);
    }
    copyText(idx_, old + 179, 14, r, 192, 16);
    r[208] = idx_[old + 169];
    r[209] = 2;
    r[210] = idx_[old + 174];
    r[212] = 1;
  }

  // Lists 1 to 9 with a name and a value above zero, in order, after the
  // stocks; the row of each is its slot unless a stock or an earlier list
  // record has that row, then the first free row above.
  void addListRecords() {
    std::vector<int> takenRows;
    for (int i = 0; i < stocks_; ++i) {
      takenRows.push_back(readI16(idx_, stockOffset(i)) + 2);
    }
    int listSlot[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // The newest date; the all-zero date when there is none, which enters
    // the table with the first list record.
    const DateKey newest = dates_->dateAt(0);
    int next = stocks_ + 2;
    // Stock rows start at 2, so row 0 is free. Entering it also keeps rows_ from being empty,
    // which writeAkt needs to find the highest row.
    rows_[0] = std::vector<std::uint32_t>(capacity_, 0);
    for (int n = 1; n <= 9; ++n) {
      const std::uint32_t value = readU32(idx_, 400 + 4 * n);
      // Written as a negated comparison so that NaN is skipped along with zero and negative
      // values.
      if (idx_[250 + 15 * n] == 0 || !(asFloat(value) > 0.0f)) continue;
      const int s = next++;
      listSlot[n] = s;
      // With three stocks the first list record is 5. If one of the stocks has block 3, row 5 is
      // taken and the list gets row 6; the next list, record 6, then moves on to row 7.
      int row = s;
      while (std::find(takenRows.begin(), takenRows.end(), row) !=
             takenRows.end()) {
        ++row;
      }
      takenRows.push_back(row);
      RowBuilder values(*dates_, capacity_);
      values.store(newest, value);
      rows_[row] = values.values();
      result_.valueCounts[s] = values.count();

      ByteVector& r = slot(s);
      copyText(idx_, 250 + 15 * n, 15, r, 0, 16);
      put16(r, 26, -1);
      put16(r, 36, 16);
      put16(r, 38, values.count());
      put16(r, 40, row);
      put16(r, 42, -1);
      put16(r, 44, -1);
      put32(r, 60, value);
    }
    result_.recordCount = next;
    result_.valueCounts.resize(next);
    // Has to wait until the lists have their records. In holdingsAndLists Alpha's list 2 becomes
    // record 5 and Beta's list 5 record 6; Gamma's 11 is out of range and gives -1, as does a list
    // that got no record.
    for (int i = 0; i < stocks_; ++i) {
      const int list = readI16(idx_, stockOffset(i) + 45);
      put16(slot(i + 2), 42, list >= 0 && list <= 9 ? listSlot[list] : -1);
    }
  }

  void writeAkt() {
    result_.dateCount = dates_->count();
    result_.dateCapacity = capacity_;
    // The map is sorted, so its last key is the highest row; rows below it that nobody wrote stay
    // zero. A capacity of 500 and highest row 6 give 4000 + 7 * 2000 = 18000 bytes.
    const int highestRow = rows_.rbegin()->first;
    ByteVector& akt = result_.akt;
    akt.assign(static_cast<std::size_t>(capacity_) * 8 +
                   static_cast<std::size_t>(highestRow + 1) * capacity_ * 4,
               0);
    std::copy_n(dates_->bytes().begin(), capacity_ * 8, akt.begin());
    for (const auto& [r, values] : rows_) {
      for (int k = 0; k < capacity_; ++k) {
        put32(akt,
              static_cast<std::size_t>(capacity_) * 8 +
                  static_cast<std::size_t>(r) * capacity_ * 4 + 4 * k,
              values[k]);
      }
    }
  }

  void writeDepot() {
    ByteVector entries;
    int held = 0;
    for (int i = 0; i < stocks_; ++i) {
      const std::size_t old = stockOffset(i);
      const int quantity = readI16(idx_, old + 47);
      // Only 0 means not held; a stock with a negative quantity gets an entry too.
      if (quantity == 0) continue;
      ++held;
      ByteVector e(100, 0);
      copyText(idx_, old + 4, 15, e, 0, 16);
      copyText(idx_, old + 19, 9, e, 16, 12);
      put32(e, 32, static_cast<std::uint32_t>(quantity));
      copyBytes(idx_, old + 43, e, 36, 2);
      put16(e, 38, 1);
      copyBytes(idx_, old + 81, e, 40, 4);
      // The product of a float and a 16-bit number is exact in double; one
      // rounding to single precision gives the single-precision product.
      const float value = static_cast<float>(
          static_cast<double>(asFloat(readU32(idx_, old + 53))) * quantity);
      std::uint32_t bits;
      std::memcpy(&bits, &value, 4);
      put32(e, 44, bits);
      copyBytes(idx_, old + 49, e, 48, 4);
      entries.insert(entries.end(), e.begin(), e.end());
    }
    // Leaves dpt unset, which writeIndex takes as the sign that there is no depot file.
    if (held == 0) return;
    ByteVector header(400, 0);
    put16(header, 0, held);
    for (int k = 0; k < 10; ++k) {
      copyText(idx_, 20 + 15 * k, 15, header, 2 + 16 * k, 16);
      copyBytes(idx_, 170 + 4 * k, header, 162 + 4 * k, 4);
      copyBytes(idx_, 210 + 4 * k, header, 202 + 4 * k, 4);
    }
    copyBytes(idx_, 16, header, 282, 4);
    put16(header, 286, 15);
    copyText(idx_, 442, 210, header, 288, 112);
    header.insert(header.end(), entries.begin(), entries.end());
    result_.dpt = std::move(header);
  }

  void writeIndex(const std::string& baseName) {
    ByteVector& ndx = result_.ndx;
    ndx.assign(596, 0);
    put16(ndx, 0, 0x350A);
    put16(ndx, 2, result_.recordCount);
    put16(ndx, 4, result_.dateCount);
    put16(ndx, 6, result_.dateCapacity);
    const int word12 = readI16(idx_, 12);
    const int word14 = readI16(idx_, 14);
    const int words[19] = {word12, word14, 10,
                           3,      10,     31,
                           word12, word14, truncatedLow16(readU32(idx_, 8)),
                           word14, 10,     word12,
                           word14, 10,     3,
                           5,      10,     5,
                           5};
    for (int k = 0; k < 19; ++k) put16(ndx, 8 + 2 * k, words[k]);
    copyBytes(idx_, 4, ndx, 78, 4);
    copyBytes(idx_, 8, ndx, 82, 4);
    ndx[86] = 'A';
    ndx[87] = 'l';
    ndx[88] = 'l';
    ndx[89] = 'e';
    for (std::size_t k = 0; k < categories_.size(); ++k) {
      // Entry 0 is the fixed "Alle", so category 1 starts at byte 102. Names have at most 15
      // bytes, which leaves a zero at the end of each 16-byte entry.
      std::copy(categories_[k].begin(), categories_[k].end(),
                ndx.begin() + 86 + 16 * (k + 1));
    }
    // At most 127 bytes, so that byte 533 stays zero and ends the name before the next field.
    const std::size_t name = std::min<std::size_t>(baseName.size(), 127);
    std::copy_n(baseName.begin(), name, ndx.begin() + 406);
    // Clears only the first byte: of "KURS" the bytes "URS" stay in the header.
    if (!result_.dpt) ndx[406] = 0;
    copyText(idx_, 442, 210, ndx, 534, 10);
    ndx[544] = idx_[652];
    ndx[545] = idx_[652];
    ndx[546] = static_cast<std::uint8_t>(idx_[654] + 10);
    ndx[547] = idx_[656];
    for (int s = 0; s < result_.recordCount; ++s) {
      ndx.insert(ndx.end(), slot(s).begin(), slot(s).end());
    }
  }

  // Must be declared before stocks_, which is read from it; members are initialized in the order
  // of their declaration.
  const ByteVector idx_;
  const ByteVector& wtr_;
  const int stocks_;
  // The stock records the index holds whole.
  long whole_ = 0;
  std::unique_ptr<ReferenceDateTable> dates_;
  int capacity_ = 0;
  std::vector<std::vector<Entry>> entries_;
  // Rows in the order they are written: a later one replaces an earlier one.
  std::map<int, std::vector<std::uint32_t>> rows_;
  std::vector<std::string> categories_;
  // Two leading slots, up to 312 stocks and 9 lists make 323. Nothing writes to slots 0 and 1, so
  // they go into the index as zeros.
  std::vector<ByteVector> slots_ =
      std::vector<ByteVector>(323, ByteVector(250));
  ReferenceConversion result_;
};

}  // namespace

// The checks go from length to version to ranges, and the first that fails decides. The limit of
// 312 stocks is what the slots of Conversion have room for.
IndexVerdict referenceIndexVerdict(const ByteVector& idx) {
  if (idx.size() < 660) return IndexVerdict::kShort;
  const ByteVector padded = paddedIndex(idx);
  if (readI16(padded, 440) != 24) return IndexVerdict::kWrongVersion;
  const int stocks = readI16(padded, 0);
  const int entriesPerBlock = readI16(padded, 2);
  if (stocks < 0 || stocks > 312 || entriesPerBlock < 0 ||
      entriesPerBlock > 2001) {
    return IndexVerdict::kDamaged;
  }
  for (int i = 0; i < stocks; ++i) {
    const int block = readI16(padded, stockOffset(i));
    // The row is the block + 2, so 32765 gives 32767, the highest value a signed 16-bit field can
    // hold. A record the file lacks reads as block 0 and passes.
    if (block < 0 || block > 32765) return IndexVerdict::kDamaged;
  }
  return IndexVerdict::kAccepted;
}

ReferenceConversion referenceConversion(const ByteVector& idx,
                                        const ByteVector& wtr,
                                        const std::string& baseName) {
  return Conversion(idx, wtr).run(idx, baseName);
}

}  // namespace wtr::testing
