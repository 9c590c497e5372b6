// List records through whole runs: which lists get a record, their slots,
// rows and values, and the listRecord of every stock.

#include "index/list_records.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "support/new_stock_file.h"
#include "support/old_stock_file.h"

namespace wtr {
namespace {

using testing::ByteImage;
using testing::ByteVector;
using testing::convertStockFile;
using testing::floatBits;
using testing::NewStockFile;
using testing::OldStockFile;
using testing::readU32;

// A list record as the tables give it: every byte not listed is 0.
ByteVector listRecord(const std::string& name, int slot, float value) {
  ByteImage record(250);
  record.text(0, name).i16(26, -1).i16(36, 16).i16(38, 1).i16(40, slot);
  record.i16(42, -1).i16(44, -1).f32(60, value);
  return record.bytes();
}

TEST(ListRecords, AppendsOneRecordPerQualifyingListAfterTheStocks) {
  OldStockFile old(10);
  // Two dates: the newer one, 9 January, has column 1.
  old.addStock("Aktie 0", 0, {{1990, 1, 2, 1.0f}, {1990, 1, 9, 2.0f}})
      .i16(45, -1);
  for (int i = 1; i < 100; ++i) {
    // List numbers -1 to 10, over and over.
    old.addStock("Aktie " + std::to_string(i), i).i16(45, i % 12 - 1);
  }
  old.setList(0, "Null", 9.0f);
  old.setList(1, "Eins", 0.0f);
  old.setList(2, "Zwei", 2.5f);
  old.setList(3, "Drei", -1.0f);
  old.setList(4, "", 4.0f);
  old.setList(5, "F\x81nf", 5.5f);
  old.setList(6, "Sechs", -0.0f);
  old.setList(7, "Sieben", std::bit_cast<float>(0x7FC00000u));
  old.setList(8, "Acht", std::bit_cast<float>(0x80000001u));

  const NewStockFile result = convertStockFile(old);

  EXPECT_EQ(result.recordCount(), 104);
  ASSERT_EQ(result.ndx.size(), 596u + 104 * 250);
  EXPECT_EQ(result.record(102), listRecord("Zwei", 102, 2.5f));
  EXPECT_EQ(result.record(103), listRecord("F\x81nf", 103, 5.5f));
  for (int i = 0; i < 100; ++i) {
    const int list = i % 12 - 1;
    const int expected = list == 2 ? 102 : list == 5 ? 103 : -1;
    EXPECT_EQ(result.listRecord(i + 2), expected) << "stock " << i;
  }
  // Each list value stands once, at the newest date's column, in the
  // record's own row; the file ends with row 103.
  ASSERT_EQ(result.akt.size(), 4000u + 104 * 2000);
  EXPECT_EQ(result.valueBits(102, 1), floatBits(2.5f));
  EXPECT_EQ(result.valueBits(103, 1), floatBits(5.5f));
  EXPECT_EQ(result.nonzeroValues(102), 1);
  EXPECT_EQ(result.nonzeroValues(103), 1);
}

TEST(ListRecords, AddNothingButTheEmptyRowZeroWhenNoListQualifies) {
  {
    SCOPED_TRACE("no stock");
    OldStockFile old(10);
    old.setList(0, "Null", 9.0f);
    old.setList(1, "Eins", 0.0f);
    const NewStockFile result = convertStockFile(old);
    EXPECT_EQ(result.recordCount(), 2);
    EXPECT_EQ(result.dateCount(), 0);
    EXPECT_EQ(result.dateCapacity(), 500);
    EXPECT_EQ(result.ndx.size(), 596u + 2 * 250);
    EXPECT_EQ(result.record(0), ByteVector(250, 0));
    // 500 zero entries, then row 0 as 500 zero floats.
    EXPECT_EQ(result.akt, ByteVector(6000, 0));
  }
  {
    SCOPED_TRACE("two stocks");
    OldStockFile old(10);
    old.addStock("Erste", 0, {{1990, 1, 2, 1.0f}}).i16(45, 1);
    old.addStock("Zweite", 1).i16(45, 0);
    old.setList(0, "Null", 9.0f);
    old.setList(1, "Eins", -2.0f);
    const NewStockFile result = convertStockFile(old);
    EXPECT_EQ(result.recordCount(), 4);
    EXPECT_EQ(result.ndx.size(), 596u + 4 * 250);
    EXPECT_EQ(result.listRecord(2), -1);
    EXPECT_EQ(result.listRecord(3), -1);
    EXPECT_EQ(result.dateCapacity(), 500);
    EXPECT_EQ(result.nonzeroValues(0), 0);  // row 0 after the date table
  }
}

TEST(ListRecords, StoreTheirValuesUnderTheAllZeroDateOfAnEmptyHistory) {
  OldStockFile old(10);
  old.addStock("Ohne", 0).i16(45, 3);
  old.setList(1, "Eins", 1.5f);
  old.setList(3, "Drei", 3.5f);

  const NewStockFile result = convertStockFile(old);

  // The first list record inserts the all-zero date (year 0, day 0, month 0)
  // with column 0 and gap 0, so the whole date table stays zero bytes.
  EXPECT_EQ(result.dateCount(), 1);
  EXPECT_EQ(result.dateCapacity(), 500);
  ByteImage akt(4000 + 5 * 2000);
  akt.f32(4000 + 3 * 2000, 1.5f);  // list 1, slot 3, row 3, column 0
  akt.f32(4000 + 4 * 2000, 3.5f);  // list 3, slot 4, row 4, column 0
  EXPECT_EQ(result.akt, akt.bytes());
  EXPECT_EQ(result.record(3), listRecord("Eins", 3, 1.5f));
  EXPECT_EQ(result.record(4), listRecord("Drei", 4, 3.5f));
  EXPECT_EQ(result.listRecord(2), 4);
  EXPECT_EQ(result.valueCount(2), 0);
}

TEST(ListRecords, TakeTheFirstFreeRowWhenAStockHasTheirSlotsRow) {
  struct Case {
    const char* what;
    int firstBlock;
    int secondBlock;
    std::vector<int> listRows;  // of the lists 1, 2 and 3 in slots 4, 5, 6
  };
  const std::vector<Case> cases = {
      {"no stock in the way", 0, 1, {4, 5, 6}},
      // Rows 4 and 5 belong to the stocks: list 1 goes to 6, and the later
      // lists past it.
      {"stocks in rows 4 and 5", 2, 3, {6, 7, 8}},
      {"a stock in row 5", 0, 3, {4, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OldStockFile old(10);
    old.addStock("Erste", c.firstBlock, {{1990, 1, 2, 40.0f}});
    old.addStock("Zweite", c.secondBlock, {{1990, 1, 2, 50.0f}});
    old.setList(1, "Eins", 1.0f);
    old.setList(2, "Zwei", 2.0f);
    old.setList(3, "Drei", 3.0f);

    const NewStockFile result = convertStockFile(old);

    EXPECT_EQ(result.recordCount(), 7);
    EXPECT_EQ(result.row(2), c.firstBlock + 2);
    EXPECT_EQ(result.row(3), c.secondBlock + 2);
    EXPECT_EQ(readU32(result.akt, 4000 + (c.firstBlock + 2) * 2000),
              floatBits(40.0f));
    EXPECT_EQ(readU32(result.akt, 4000 + (c.secondBlock + 2) * 2000),
              floatBits(50.0f));
    for (int n = 1; n <= 3; ++n) {
      const int slot = n + 3;
      const int row = c.listRows[n - 1];
      EXPECT_EQ(result.row(slot), row) << "list " << n;
      EXPECT_EQ(readU32(result.akt, 4000 + row * 2000),
                floatBits(static_cast<float>(n)))
          << "list " << n;
      EXPECT_EQ(result.nonzeroValues(row), 1) << "list " << n;
    }
    EXPECT_EQ(result.akt.size(), 4000u + (c.listRows[2] + 1) * 2000);
  }
}

}  // namespace
}  // namespace wtr
