// Stock records and the category table, checked in the new index that whole
// runs write. Offsets and values are those of the record and header tables,
// written out as numbers.

#include "index/stock_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/conversion_runner.h"
#include "support/files.h"
#include "support/new_stock_file.h"
#include "support/old_stock_file.h"

namespace wtr {
namespace {

using testing::ByteImage;
using testing::ByteVector;
using testing::OldStockFile;
using testing::readI16;
using testing::slice;
using testing::TempDir;

using testing::stockRecordAt;

// Converts `file` as DEPOT1 in `dir` and returns the new index.
ByteVector convertToIndex(const TempDir& dir, const OldStockFile& file) {
  file.writeTo(dir.path(), "DEPOT1");
  const auto outcome = testing::convertIn(dir.path(), {"depot1"});
  EXPECT_EQ(outcome.status, 0) << outcome.console;
  return testing::readFile(dir / "DEPOT1.NDX");
}

// The record of a stock without anything set in its old record but its
// name and block: the constants of every stock record, category `category`,
// no list (listRecord -1) and no prices (valueCount 0).
ByteImage plainRecord(std::string_view name, int row, int category) {
  ByteImage record(250);
  record.text(0, name)
      .i16(26, category)
      .i16(36, 1)
      .i16(40, row)
      .i16(42, -1)
      .i16(44, -1)
      .i16(50, -1)
      .u8(209, 2)
      .u8(212, 1);
  return record;
}

TEST(StockRecord, CarriesEveryFieldToItsPlaceAndSetsTheConstants) {
  TempDir dir;
  OldStockFile file;
  file.addStock("Erste", 0);
  // Every byte from 43 to 178 holds its own offset, the ones that are not
  // carried included; listNumber stays 0.
  file.addStock("Nordbank AG", 7)
      .ownOffsets(43, 136)
      .text(19, "DE123456")
      .text(28, "Banken")
      .i16(45, 0)
      .i16(47, -5)
      .text(179, "Notiz am Rand");

  const ByteVector ndx = convertToIndex(dir, file);

  ASSERT_EQ(ndx.size(), 596u + 4 * 250);
  // Stock 0 has no category name: it gets the first empty entry, 2.
  EXPECT_EQ(slice(ndx, stockRecordAt(0), 250),
            plainRecord("Erste", 2, 2).bytes());

  ByteImage expected = plainRecord("Nordbank AG", 9, 1);
  expected.text(16, "DE123456").i32(32, -5).text(192, "Notiz am Rand");
  // New offset, old offset, width.
  const int carried[][3] = {
      {46, 171, 2},  {60, 85, 4},   {64, 89, 4},   {76, 57, 4},   {80, 61, 4},
      {84, 65, 4},   {88, 69, 4},   {124, 73, 4},  {128, 175, 4}, {132, 77, 4},
      {140, 101, 4}, {144, 105, 4}, {148, 109, 4}, {156, 121, 4}, {160, 125, 4},
      {168, 153, 4}, {172, 157, 4}, {176, 161, 4}, {180, 165, 4}, {208, 169, 1},
      {210, 174, 1},
  };
  for (const auto& [to, from, width] : carried) {
    for (int k = 0; k < width; ++k) expected.u8(to + k, from + k);
  }
  EXPECT_EQ(slice(ndx, stockRecordAt(1), 250), expected.bytes());
  EXPECT_EQ(testing::readI32(ndx, stockRecordAt(1) + 32), -5);
}

TEST(StockRecord, CarriesTextsThatFillTheirOldFieldsWholeAndTerminated) {
  TempDir dir;
  OldStockFile file;
  // Each text fills its old field to the last byte; the fields follow each
  // other, the byte at 43 is not 0, and the next stock record begins with a
  // nonzero byte, so a copy that reads on would show.
  file.addStock("ABCDEFGHIJKLMNO", 0)
      .text(19, "PQRSTUVWX")
      .text(28, "abcdefghijklmno")
      .u8(43, 'z')
      .text(179, "pqrstuvwxyz012");
  file.addStock("Zweite", 1);

  const ByteVector ndx = convertToIndex(dir, file);

  ByteImage expected = plainRecord("ABCDEFGHIJKLMNO", 2, 1);
  expected.text(16, "PQRSTUVWX").text(192, "pqrstuvwxyz012");
  EXPECT_EQ(slice(ndx, stockRecordAt(0), 250), expected.bytes());
  // The category name fills entry 1 but for its terminator; entry 2 is the
  // first empty one, that of the second stock.
  ByteImage entries(32);
  entries.text(0, "abcdefghijklmno");
  EXPECT_EQ(slice(ndx, 86 + 16, 32), entries.bytes());
  EXPECT_EQ(readI16(ndx, stockRecordAt(1) + 26), 2);
}

TEST(StockRecord, ShowsTheWholeUnterminatedNameInTheProgressLines) {
  TempDir dir;
  OldStockFile file;
  file.addStock("ABCDEFGHIJKLMNO", 0).text(19, "PQRSTUVWX");
  file.writeTo(dir.path(), "DEPOT1");

  const auto outcome = testing::convertIn(dir.path(), {"depot1"});

  EXPECT_EQ(outcome.console,
            testing::successText("DEPOT1", {"ABCDEFGHIJKLMNO"}));
}

// "Branche 01" to "Branche <last>".
std::vector<std::string> branches(int first, int last) {
  std::vector<std::string> names;
  for (int n = first; n <= last; ++n) {
    names.push_back("Branche " + std::string(n < 10 ? "0" : "") +
                    std::to_string(n));
  }
  return names;
}

std::vector<std::string> operator+(std::vector<std::string> a,
                                   const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<int> ascending(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct CategoryCase {
  const char* what;
  std::vector<std::string> names;  // the categoryName of each stock
  std::vector<std::string> table;  // entries 1 and on that hold a name
  std::vector<int> categories;     // the category of each stock's record
};

TEST(CategoryTable, CollectsDistinctNamesAndLooksEveryStockUp) {
  const std::vector<CategoryCase> cases = {
      {"no stocks", {}, {}, {}},
      {"no names", {"", "", ""}, {}, {1, 1, 1}},
      {"duplicates are entered once, at their first occurrence",
       {"Banken", "Chemie", "Banken", "", "Chemie"},
       {"Banken", "Chemie"},
       {1, 2, 1, 3, 2}},
      {"names differing in case are different",
       {"banken", "Banken", "BANKEN", "Banken"},
       {"banken", "Banken", "BANKEN"},
       {1, 2, 3, 2}},
      {"Alle as a name has its own entry",
       {"Chemie", "Alle", "Alle"},
       {"Chemie", "Alle"},
       {1, 2, 2}},
      {"twenty names: the first 18 are entered",
       std::vector<std::string>{""} + branches(1, 19) +
           std::vector<std::string>{""} + branches(20, 20) + branches(5, 5),
       branches(1, 18),
       std::vector<int>{19} + ascending(1, 18) +
           std::vector<int>{-1, 19, -1, 5}},
      {"the scan ends at the 18th name",
       branches(1, 18) + std::vector<std::string>{"", "Branche 01"},
       branches(1, 18), ascending(1, 18) + std::vector<int>{19, 1}},
      {"an empty name seen before the 18th name is collected gets 19",
       branches(1, 17) + std::vector<std::string>{""} + branches(18, 18),
       branches(1, 18), ascending(1, 17) + std::vector<int>{19, 18}},
      {"an empty name behind 17 names gets 18",
       branches(1, 17) + std::vector<std::string>{""}, branches(1, 17),
       ascending(1, 17) + std::vector<int>{18}},
  };
  for (const CategoryCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.names.size(), c.categories.size());
    TempDir dir;
    OldStockFile file;
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      file.addStock("S" + std::to_string(i), static_cast<int>(i))
          .text(28, c.names[i]);
    }

    const ByteVector ndx = convertToIndex(dir, file);

    ByteImage table(320);
    table.text(0, "Alle");
    for (std::size_t k = 0; k < c.table.size(); ++k) {
      table.text(16 * (k + 1), c.table[k]);
    }
    EXPECT_EQ(slice(ndx, 86, 320), table.bytes());
    ASSERT_EQ(ndx.size(), 596 + 250 * (c.names.size() + 2));
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(readI16(ndx, stockRecordAt(i) + 26), c.categories[i])
          << "stock " << i;
    }
  }
}

}  // namespace
}  // namespace wtr
