/*
 * Rebuilds in memory, from the old index and price file, everything a converted stock file should
 * hold: records, header, date table, rows of values and depot. deriveExpected runs the steps of
 * one Derivation object in a fixed order, because each leaves state that later ones read: the
 * blocks give the dates, the dates give columns and capacity, and these give the values. List
 * records must precede the date table, since they can add a date to an empty one, and the header
 * comes last because it needs the final counts.
 */
#include "dump/expected_files.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "dump/old_files.h"
#include "formats/cp437.h"
#include "formats/text.h"
#include "index/new_index.h"
#include "index/stock_records.h"
#include "prices/day_number.h"

namespace wtr {
namespace {

// Equals the largest capacity that capacityFor returns, so a column number stays below the row
// length.
constexpr int kMaxDates = 2000;

// `column` is the order in which the date was first met and stays fixed when the table is sorted;
// `day` is the sort key.
struct CollectedDate {
  DateKey key;
  std::int32_t day;
  int column;
};

std::string stockLabel(const OldIndex& old, int i) {
  return "Aktie " + std::to_string(i) + " (" +
         cp437ToUtf8(textOf(old.stocks[i].name())) + ")";
}

// Each limit belongs to the larger size: 399 dates give 500, 400 give 1000, 800 give 2000.
int capacityFor(int dates) {
  if (dates < 400) return 500;
  if (dates < 800) return 1000;
  return 2000;
}

// The float with the bits `bits` truncated toward zero, of which the low 16
// bits count as a two's-complement number; 0 for NaN and the infinities.
std::int16_t truncatedLow16(std::uint32_t bits) {
  // Worked values: 70000.5 is cut to 70000 and leaves 4464; 40000 becomes -25536; -1.5 is cut to
  // -1, is raised to 65535 and ends as -1.
  const double value = std::bit_cast<float>(bits);
  if (!std::isfinite(value)) return 0;
  // fmod keeps the sign of its first argument, so a negative rest is lifted into 0 to 65535 before
  // the unsigned conversion, which is undefined for values out of range.
  double low = std::fmod(std::trunc(value), 65536.0);
  if (low < 0) low += 65536.0;
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(static_cast<std::uint32_t>(low)));
}

// Takes the word from the old header or, for kConstant, from the table entry itself.
std::int16_t parameterWord(const IdxHeader& old, const ParameterWord& word) {
  switch (word.source) {
    case ParameterSource::kWord12:
      return getInt16(old.bytes, IdxHeader::kWord12);
    case ParameterSource::kWord14:
      return getInt16(old.bytes, IdxHeader::kWord14);
    case ParameterSource::kTruncatedFloat8:
      return truncatedLow16(getUint32(old.bytes, IdxHeader::kFloat8));
    case ParameterSource::kConstant:
      break;
  }
  return word.constant;
}

// Carries out one derivation. The steps append to members and to the result, so an object serves
// for a single run. It keeps references, and views into the old index, so both arguments must
// outlive it and the index must not change meanwhile.
class Derivation {
 public:
  Derivation(const OldIndex& old, const std::string& baseName,
             ExpectedStockFile& expected)
      : old_(old), baseName_(baseName), e_(expected) {}

  // Reads one block per stock, so that blocks_[i] belongs to stock i. Stocks that share a block
  // each get their own copy, cut to their own count.
  void readBlocks(File& oldPrices, const std::string& pricesPath) {
    for (int i = 0; i < old_.stockCount(); ++i) {
      blocks_.push_back(
          readOldBlock(oldPrices, pricesPath, old_.header, old_.stocks[i]));
      const int priceCount = old_.stocks[i].priceCount();
      if (blocks_.back().used < priceCount) {
        e_.notes.push_back(
            stockLabel(old_, i) + ": " + std::to_string(priceCount) +
            " Kurse angegeben, " + pricesPath + " liefert " +
            std::to_string(blocks_.back().delivered) + " Einträge des Blocks " +
            std::to_string(old_.stocks[i].blockNumber()) + ".");
      }
    }
  }

  // The first pass: every date once, in the order the stocks bring them.
  void collectDates() {
    // A set, so a date that several stocks bring is counted as dropped once.
    std::unordered_set<std::int32_t> droppedDays;
    for (const OldBlock& block : blocks_) {
      for (int j = 0; j < block.used; ++j) {
        const DateKey key = block.dateAt(j);
        const std::int32_t day = dayNumber(key);
        // Asked before the limit: a date already in the table is still accepted when the table is
        // full.
        if (columnByDay_.count(day) > 0) continue;
        if (dates_.size() == kMaxDates) {
          droppedDays.insert(day);
          continue;
        }
        addDate(key, day);
      }
    }
    // Stays right even if makeListRecords adds the zero date later, since 0 and 1 dates both give
    // 500.
    e_.capacity = capacityFor(static_cast<int>(dates_.size()));
    droppedDates_ = static_cast<int>(droppedDays.size());
  }

  // The second pass: each stock's values at its dates' columns.
  void placePrices() {
    const int stockCount = old_.stockCount();
    // Stock i has slot i + 2. Slot 0 gets a row of zeros and slot 1 stays empty.
    e_.values.assign(stockCount + 2, {});
    e_.values[0].assign(e_.capacity, 0);
    valueCounts_.assign(stockCount, 0);
    storedPrices_.assign(stockCount, 0);
    int droppedPrices = 0;
    for (int i = 0; i < stockCount; ++i) {
      std::vector<std::uint32_t>& row = e_.values[i + 2];
      row.assign(e_.capacity, 0);
      const OldBlock& block = blocks_[i];
      for (int j = 0; j < block.used; ++j) {
        const auto found = columnByDay_.find(dayNumber(block.dateAt(j)));
        // A date without a column is one that the first pass dropped.
        if (found == columnByDay_.end()) {
          ++droppedPrices;
          continue;
        }
        const int column = found->second;
        // The mask removes the sign bit, so 0.0 and -0.0 both count as empty. For one date, 12.5
        // then 13.0 counts one value, but 0.0 then 13.0 counts two; storedPrices_ rises by two in
        // both cases.
        if ((row[column] & 0x7FFFFFFF) == 0) ++valueCounts_[i];
        row[column] = block.priceAt(j);
        ++storedPrices_[i];
      }
    }
    if (droppedDates_ > 0) {
      e_.notes.push_back(
          "Die Datumstabelle ist voll (2000 Daten): " +
          std::to_string(droppedDates_) +
          (droppedDates_ == 1 ? " weiteres Datum" : " weitere Daten") +
          " mit " + std::to_string(droppedPrices) +
          (droppedPrices == 1 ? " Kurs ist" : " Kursen sind") +
          " nicht übernommen.");
    }
  }

  // Keeps each non-empty name once, in the order the stocks bring them, and stops when the table
  // is full. A name's place plus 1 is its category number.
  void collectCategories() {
    for (int i = 0; i < old_.stockCount() &&
                    categories_.size() < NdxHeader::kLastCollectedCategory;
         ++i) {
      const std::string_view name = textOf(old_.stocks[i].categoryName());
      if (name.empty()) continue;
      if (std::find(categories_.begin(), categories_.end(), name) ==
          categories_.end()) {
        categories_.push_back(name);
      }
    }
  }

  // Numbers start at 1 because entry 0 is "Alle". With three names collected, an empty name gets
  // 4. A name without a place gets -1 and a note, so calling this twice for a stock would repeat
  // the note.
  std::int16_t categoryOf(int i) {
    const std::string_view name = textOf(old_.stocks[i].categoryName());
    // An empty name finds the first empty entry.
    if (name.empty()) return static_cast<std::int16_t>(categories_.size() + 1);
    const auto found = std::find(categories_.begin(), categories_.end(), name);
    if (found != categories_.end()) {
      return static_cast<std::int16_t>(found - categories_.begin() + 1);
    }
    e_.notes.push_back(stockLabel(old_, i) + ": die Kategorie \"" +
                       cp437ToUtf8(name) +
                       "\" hat keinen Platz in der Kategorientabelle (18 "
                       "Namen).");
    return -1;
  }

  // Slot 0 and the list records; the zero date enters an empty table with
  // the first list record.
  void makeListRecords() {
    // -1 means that a list has no record; a plain 0 would point to slot 0.
    listSlot_.fill(-1);
    int slot = old_.stockCount() + 2;
    std::set<int> rowsTaken;
    // All stock rows are reserved first, so that no list record is placed on one.
    for (int i = 0; i < old_.stockCount(); ++i) {
      rowsTaken.insert(stockRow(i));
    }
    for (std::size_t n = 1; n < IdxHeader::kListCount; ++n) {
      const std::uint32_t value = old_.header.listValueBits(n);
      // Written as a negated > so that NaN is skipped too; a test with <= would let it through.
      // List 0 is left out by the loop's start.
      if (old_.header.listName(n)[0] == 0 ||
          !(std::bit_cast<float>(value) > 0.0f)) {
        continue;
      }
      if (dates_.empty()) addDate(DateKey{}, dayNumber(DateKey{}));
      // The list's single value stands at the newest date, whose column need not be 0.
      const int newestColumn = sortedDates().front().column;
      listSlot_[n] = slot;
      // With two stocks on blocks 2 and 3, rows 4 and 5 are taken, so the first list record has
      // slot 4 but row 6, and the next has slot 5 and row 7.
      int row = slot;
      while (rowsTaken.count(row) > 0) ++row;
      rowsTaken.insert(row);

      NdxRecord record;
      copyText(old_.header.listName(n), record.name());
      putUint32(record.bytes, NdxRecord::kLatestValue, value);
      record.setKind(NdxRecord::kListKind);
      record.setValueCount(1);
      record.setRow(static_cast<std::int16_t>(row));
      record.setListRecord(-1);
      putInt16(record.bytes, NdxRecord::kWord44, -1);
      record.setCategory(-1);
      listRecords_.push_back(record);

      std::vector<std::uint32_t> values(e_.capacity, 0);
      values[newestColumn] = value;
      // placePrices has already made stockCount + 2 entries, so the appended row lands at index
      // `slot`.
      e_.values.push_back(std::move(values));
      ++slot;
    }
    e_.listRecords = static_cast<int>(listRecords_.size());
  }

  // Sorts the dates newest first while each keeps its column. Entries from the date count on stay
  // zero.
  void writeDateTable() {
    const std::vector<CollectedDate> sorted = sortedDates();
    e_.dateCount = static_cast<int>(sorted.size());
    e_.dateTable.assign(
        static_cast<std::size_t>(e_.capacity) * DateEntry::kSize, 0);
    e_.positionOfColumn.assign(e_.capacity, -1);
    for (int p = 0; p < e_.dateCount; ++p) {
      const std::size_t at = static_cast<std::size_t>(p) * DateEntry::kSize;
      sorted[p].key.encode(e_.dateTable, at);
      putInt16(e_.dateTable, at + DateEntry::kColumn,
               static_cast<std::int16_t>(sorted[p].column));
      // Days to the next older date, 0 for the last: days 105, 102 and 101 give gaps 3, 1 and 0.
      const std::int32_t gap =
          p + 1 < e_.dateCount ? sorted[p].day - sorted[p + 1].day : 0;
      putInt16(e_.dateTable, at + DateEntry::kGap, wrap16(gap));
      e_.positionOfColumn[sorted[p].column] = p;
    }
  }

  // Fills the stock records from slot 2 on, using the value counts, categories and list slots
  // found earlier; the list records follow, which gives them the slots already noted in listSlot_.
  void makeRecords() {
    const int stockCount = old_.stockCount();
    e_.stocks = stockCount;
    e_.records.assign(stockCount + 2, NdxRecord{});
    for (int i = 0; i < stockCount; ++i) {
      const IdxStock& stock = old_.stocks[i];
      NdxRecord& record = e_.records[i + 2];
      Bytes bytes(record.bytes);
      copyText(stock.name(), record.name());
      copyText(stock.idCode(),
               bytes.subspan(NdxRecord::kIdCode, NdxRecord::kIdCodeWidth));
      copyText(stock.text179(),
               bytes.subspan(NdxRecord::kText192, NdxRecord::kText192Width));
      record.setCategory(categoryOf(i));
      putInt32(bytes, NdxRecord::kQuantity, stock.quantity());
      record.setKind(NdxRecord::kStockKind);
      record.setValueCount(wrap16(valueCounts_[i]));
      record.setRow(wrap16(stockRow(i)));
      const int list = stock.listNumber();
      // A list number outside the table is treated like a list without a record.
      record.setListRecord(static_cast<std::int16_t>(
          list >= 0 && list < static_cast<int>(IdxHeader::kListCount)
              ? listSlot_[list]
              : -1));
      putInt16(bytes, NdxRecord::kWord44, -1);
      putInt16(bytes, NdxRecord::kWord50, -1);
      bytes[NdxRecord::kByte209] = 2;
      bytes[NdxRecord::kByte212] = 1;
      // These fields move byte for byte, at the places and widths the table gives.
      for (const CarriedField& field : kCarriedFields) {
        copyBytes(stock.bytes, field.from, bytes, field.to, field.width);
      }
    }
    e_.records.insert(e_.records.end(), listRecords_.begin(),
                      listRecords_.end());
  }

  // Stocks in their order, then row 0 and the list records: a later write
  // of a row replaces an earlier one.
  void assignRows() {
    // Ordered by row, so the notes on shared blocks come out in rising order.
    std::map<int, std::vector<int>> stocksOfRow;
    for (int i = 0; i < old_.stockCount(); ++i) {
      e_.rowOwner[stockRow(i)] = i + 2;
      stocksOfRow[stockRow(i)].push_back(i);
    }
    e_.rowOwner[0] = 0;
    for (std::size_t s = old_.stockCount() + 2; s < e_.records.size(); ++s) {
      e_.rowOwner[e_.records[s].row()] = static_cast<int>(s);
    }
    // The map is sorted by row and holds at least row 0, so its last key exists and is the
    // highest.
    e_.highestRow = e_.rowOwner.rbegin()->first;

    for (const auto& [row, stocks] : stocksOfRow) {
      if (stocks.size() < 2) continue;
      std::string names;
      for (const int i : stocks) {
        if (!names.empty()) names += i == stocks.back() ? " und " : ", ";
        names += stockLabel(old_, i);
      }
      e_.notes.push_back(names + " teilen Block " + std::to_string(row - 2) +
                         "; " + baseName_ + ".AKT hält in Zeile " +
                         std::to_string(row) + " die Kurse der letzten.");
    }
    for (int i = 0; i < old_.stockCount(); ++i) {
      // Only stocks that still own their row count; the prices of an overwritten stock cannot be
      // found in the file.
      if (e_.rowOwner[stockRow(i)] == i + 2) {
        e_.checkedPrices += storedPrices_[i];
      }
    }
  }

  // `holdings` says whether a depot file exists; makeDepot must therefore have run before.
  void makeHeader(bool holdings) {
    NdxHeader& header = e_.header;
    const IdxHeader& old = old_.header;
    putInt16(header.bytes, NdxHeader::kVersion, NdxHeader::kVersionValue);
    header.setRecordCount(static_cast<std::int16_t>(e_.records.size()));
    header.setDateCount(static_cast<std::int16_t>(e_.dateCount));
    header.setDateCapacity(static_cast<std::int16_t>(e_.capacity));
    for (std::size_t k = 0; k < NdxHeader::kParameterWordCount; ++k) {
      header.setParameterWord(k, parameterWord(old, kParameterWords[k]));
    }
    copyBytes(old.bytes, IdxHeader::kFloat4, header.bytes, NdxHeader::kFloat78,
              4);
    copyBytes(old.bytes, IdxHeader::kFloat8, header.bytes, NdxHeader::kFloat82,
              4);
    copyText("Alle", header.category(0));
    // Shifted by one to match the numbers that categoryOf gives out.
    for (std::size_t k = 0; k < categories_.size(); ++k) {
      copyText(categories_[k], header.category(k + 1));
    }
    copyText(baseName_, header.depotName());
    // Clears only the first byte. The rest of the name stays in the field: "ABC" leaves "BC"
    // behind the zero, which matters when bytes are compared.
    if (!holdings) header.depotName()[0] = 0;
    copyText(old.text442(),
             Bytes(header.bytes)
                 .subspan(NdxHeader::kText534, NdxHeader::kText534Width));
    if (textLength(old.text442()) >= NdxHeader::kText534Width) {
      e_.notes.push_back("Der Text bei 442 hat mehr als 9 Zeichen; " +
                         baseName_ + ".NDX hält nur die ersten 9.");
    }
    Bytes options =
        Bytes(header.bytes)
            .subspan(NdxHeader::kOptionBytes, NdxHeader::kOptionByteCount);
    options[0] = old.bytes[IdxHeader::kByte652];
    options[1] = old.bytes[IdxHeader::kByte652];
    // The sum is cut to one byte: 250 becomes 4.
    options[2] = static_cast<std::uint8_t>(old.bytes[IdxHeader::kByte654] + 10);
    options[3] = old.bytes[IdxHeader::kByte656];
  }

  // Makes one entry for each stock whose quantity is not 0, a negative one included, in stock
  // order.
  void makeDepot() {
    std::vector<DptEntry> entries;
    for (int i = 0; i < old_.stockCount(); ++i) {
      const IdxStock& stock = old_.stocks[i];
      if (stock.quantity() == 0) continue;
      // The reference and the view into it hold only until the next emplace_back, which may move
      // the entries.
      DptEntry& entry = entries.emplace_back();
      Bytes bytes(entry.bytes);
      copyText(stock.name(),
               bytes.subspan(DptEntry::kName, DptEntry::kNameWidth));
      copyText(stock.idCode(),
               bytes.subspan(DptEntry::kIdCode, DptEntry::kIdCodeWidth));
      putInt32(bytes, DptEntry::kQuantity, stock.quantity());
      copyBytes(stock.bytes, IdxStock::kWord43, bytes, DptEntry::kWord36, 2);
      putInt16(bytes, DptEntry::kWord38, 1);
      copyBytes(stock.bytes, IdxStock::kFloat81, bytes, DptEntry::kFloat40, 4);
      // The product of two floats is exact in double; one rounding to
      // single precision gives the single-precision product.
      const double price = getFloat(stock.bytes, IdxStock::kFloat53);
      putFloat(bytes, DptEntry::kValue,
               static_cast<float>(price * stock.quantity()));
      copyBytes(stock.bytes, IdxStock::kBytes49, bytes, DptEntry::kBytes48, 4);
    }
    e_.holdings = static_cast<int>(entries.size());
    // No header is built for an empty depot, so `depot` stays empty.
    if (entries.empty()) return;

    DptHeader header;
    Bytes bytes(header.bytes);
    const IdxHeader& old = old_.header;
    header.setEntryCount(static_cast<std::int16_t>(entries.size()));
    // Each round carries one text and the two floats with the same index.
    for (std::size_t k = 0; k < DptHeader::kTextCount; ++k) {
      copyText(old.text20(k),
               bytes.subspan(DptHeader::kTexts + DptHeader::kTextWidth * k,
                             DptHeader::kTextWidth));
      copyBytes(old.bytes, IdxHeader::kFloats170 + 4 * k, bytes,
                DptHeader::kFloats162 + 4 * k, 4);
      copyBytes(old.bytes, IdxHeader::kFloats210 + 4 * k, bytes,
                DptHeader::kFloats202 + 4 * k, 4);
    }
    copyBytes(old.bytes, IdxHeader::kFloat16, bytes, DptHeader::kFloat282, 4);
    putInt16(bytes, DptHeader::kWord286, 15);
    copyText(old.text442(),
             bytes.subspan(DptHeader::kText288, DptHeader::kText288Width));

    e_.depot.assign(header.bytes.begin(), header.bytes.end());
    for (const DptEntry& entry : entries) {
      e_.depot.insert(e_.depot.end(), entry.bytes.begin(), entry.bytes.end());
    }
  }

 private:
  // Block 0 is row 2, so stocks with block numbers from 0 up leave rows 0 and 1 alone.
  int stockRow(int i) const { return old_.stocks[i].blockNumber() + 2; }

  // Keeps both containers in step: dates_[c] has column c, and its day maps to c. The caller makes
  // sure that the day is new.
  void addDate(DateKey key, std::int32_t day) {
    const int column = static_cast<int>(dates_.size());
    columnByDay_[day] = column;
    dates_.push_back({key, day, column});
  }

  // Newest first.
  std::vector<CollectedDate> sortedDates() const {
    // Sorts a copy, since dates_ must stay in column order. Its days are distinct, so the order is
    // unambiguous.
    std::vector<CollectedDate> sorted = dates_;
    std::sort(sorted.begin(), sorted.end(),
              [](const CollectedDate& a, const CollectedDate& b) {
                return a.day > b.day;
              });
    return sorted;
  }

  const OldIndex& old_;
  const std::string& baseName_;
  ExpectedStockFile& e_;
  std::vector<OldBlock> blocks_;
  std::vector<CollectedDate> dates_;
  std::unordered_map<std::int32_t, int> columnByDay_;
  int droppedDates_ = 0;
  // Stores into empty places per stock, which become the record's value count.
  std::vector<int> valueCounts_;
  // All stores per stock, including those that replace an earlier value.
  std::vector<int> storedPrices_;
  // Views into the old index's category names.
  std::vector<std::string_view> categories_;
  std::array<int, IdxHeader::kListCount> listSlot_{};
  std::vector<NdxRecord> listRecords_;
};

}  // namespace

std::int64_t ExpectedStockFile::ndxSize() const {
  return NdxHeader::kSize +
         static_cast<std::int64_t>(records.size()) * NdxRecord::kSize;
}

// Rows that no record owns still take space up to the highest row. Capacity 500 and highest row 10
// give 4000 + 11 * 2000 = 26000 bytes.
std::int64_t ExpectedStockFile::aktSize() const {
  return std::int64_t{capacity} * DateEntry::kSize +
         (std::int64_t{highestRow} + 1) * capacity * 4;
}

// The order of the calls matters. A DumpFailure from reading the blocks passes through to the
// caller.
ExpectedStockFile deriveExpected(const OldIndex& old, File& oldPrices,
                                 const std::string& pricesPath,
                                 const std::string& baseName) {
  ExpectedStockFile expected;
  Derivation derivation(old, baseName, expected);
  derivation.readBlocks(oldPrices, pricesPath);
  derivation.collectDates();
  derivation.placePrices();
  derivation.collectCategories();
  derivation.makeListRecords();
  derivation.writeDateTable();
  derivation.makeRecords();
  derivation.assignRows();
  derivation.makeDepot();
  derivation.makeHeader(expected.holdings > 0);
  return expected;
}

}  // namespace wtr
