// The AKT file: where the value rows land, what they hold and how
// valueCount counts, through conversions in memory; and what the writer does
// when the file takes no more.

#include "prices/akt_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "platform/memory_file.h"
#include "support/new_stock_file.h"
#include "support/old_stock_file.h"

namespace wtr {
namespace {

using testing::ByteVector;
using testing::convertStockFile;
using testing::floatBits;
using testing::NewStockFile;
using testing::OldPrice;
using testing::OldStockFile;
using testing::readU32;
using testing::risingDates;

bool allZero(const ByteVector& bytes, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    if (bytes.at(i) != 0) return false;
  }
  return true;
}

TEST(AktFile, PlacesRowsByTheSettledCapacity) {
  // 400 dates give the capacity 1000: the date table takes 8000 bytes, and
  // block 3 is row 5 at 8000 + 5 x 4000 = 28000, 4000 bytes long.
  OldStockFile thousand(400);
  thousand.addStock("Fuenf", 3, risingDates(400));
  const NewStockFile wide = convertStockFile(thousand);
  EXPECT_EQ(wide.dateCapacity(), 1000);
  ASSERT_EQ(wide.akt.size(), 32000u);
  EXPECT_EQ(readU32(wide.akt, 28000), floatBits(1.0f));    // column 0
  EXPECT_EQ(readU32(wide.akt, 29596), floatBits(400.0f));  // column 399
  EXPECT_TRUE(allZero(wide.akt, 29600, 32000));            // columns 400 to 999
  EXPECT_TRUE(allZero(wide.akt, 8000, 28000));             // rows 0 to 4

  // 3 dates give the capacity 500: block 0 is row 2 at 4000 + 2 x 2000.
  OldStockFile five(10);
  five.addStock("Zwei", 0,
                {{1990, 1, 2, 1.5f}, {1990, 1, 4, 2.5f}, {1990, 1, 3, 3.5f}});
  const NewStockFile narrow = convertStockFile(five);
  EXPECT_EQ(narrow.dateCapacity(), 500);
  ASSERT_EQ(narrow.akt.size(), 10000u);
  EXPECT_EQ(readU32(narrow.akt, 8000), floatBits(1.5f));
  EXPECT_EQ(readU32(narrow.akt, 8004), floatBits(2.5f));
  EXPECT_EQ(readU32(narrow.akt, 8008), floatBits(3.5f));
  EXPECT_TRUE(allZero(narrow.akt, 8012, 10000));
  EXPECT_TRUE(allZero(narrow.akt, 4000, 8000));  // rows 0 and 1
}

TEST(AktFile, WritesEveryStartedRowEvenWithoutValuesAndLeavesOthersAsHoles) {
  // Rows: "Voll" 2, "Leer" 7 (priceCount 0), "Minus" 5 (priceCount -3 over
  // a block that does hold prices). Rows 1, 3, 4 and 6 are never written;
  // the file ends with row 7 at 4000 + 8 x 2000.
  OldStockFile old(10);
  old.addStock("Voll", 0, {{1990, 1, 2, 7.0f}, {1990, 1, 3, 8.0f}});
  old.addStock("Leer", 5);
  old.addStock("Minus", 3, {{1991, 5, 5, 9.0f}, {1991, 5, 6, 9.5f}}).i16(2, -3);

  const NewStockFile result = convertStockFile(old);

  EXPECT_EQ(result.dateCount(), 2);
  ASSERT_EQ(result.akt.size(), 20000u);
  EXPECT_EQ(readU32(result.akt, 8000), floatBits(7.0f));
  EXPECT_EQ(readU32(result.akt, 8004), floatBits(8.0f));
  EXPECT_TRUE(allZero(result.akt, 8008, 20000));
  EXPECT_TRUE(allZero(result.akt, 4000, 8000));
  EXPECT_EQ(result.valueCount(2), 2);
  EXPECT_EQ(result.valueCount(3), 0);
  EXPECT_EQ(result.valueCount(4), 0);
}

struct CountCase {
  const char* what;
  std::vector<OldPrice> prices;
  int valueCount;
  std::uint32_t bits;  // of the value at the first date
};

TEST(AktFile, CountsAValueWhereThePlaceHeldZero) {
  const float negativeZero = -0.0f;
  const float nan = std::bit_cast<float>(0x7FC00123u);
  const std::vector<CountCase> cases = {
      {"0.0 is a value", {{1990, 1, 2, 0.0f}}, 1, 0x00000000},
      {"the second replaces the first",
       {{1990, 1, 2, 5.0f}, {1990, 1, 2, 7.0f}},
       1,
       floatBits(7.0f)},
      {"a value after 0.0 counts again",
       {{1990, 1, 2, 0.0f}, {1990, 1, 2, 7.0f}},
       2,
       floatBits(7.0f)},
      {"a value after -0.0 counts again",
       {{1990, 1, 2, negativeZero}, {1990, 1, 2, 7.0f}},
       2,
       floatBits(7.0f)},
      {"-0.0 replaces bit for bit",
       {{1990, 1, 2, 7.0f}, {1990, 1, 2, negativeZero}},
       1,
       0x80000000},
      {"-0.0 twice",
       {{1990, 1, 2, negativeZero}, {1990, 1, 2, negativeZero}},
       2,
       0x80000000},
      {"0.0, another date, 0.0",
       {{1990, 1, 2, 0.0f}, {1990, 1, 9, 3.0f}, {1990, 1, 2, 0.0f}},
       3,
       0x00000000},
      {"a NaN keeps its bits", {{1990, 1, 2, nan}}, 1, 0x7FC00123},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.what);
    OldStockFile old(10);
    old.addStock("Aktie", 0, c.prices);
    const NewStockFile result = convertStockFile(old);
    EXPECT_EQ(result.valueCount(2), c.valueCount);
    // The first date has column 0; row 2 starts at 4000 + 2 x 2000.
    EXPECT_EQ(readU32(result.akt, 8000), c.bits);
  }
}

TEST(AktFile, StocksOfOneBlockShareTheRowTheLaterOneWins) {
  // Both read block 0; "Zweite" uses only its first entry, and its row,
  // written later, is the one in the file. Each keeps its own valueCount.
  OldStockFile old(10);
  old.addStock("Erste", 0,
               {{1990, 1, 2, 1.0f}, {1990, 1, 3, 2.0f}, {1990, 1, 4, 3.0f}});
  old.addStock("Zweite", 0).i16(2, 1);

  const NewStockFile result = convertStockFile(old);

  EXPECT_EQ(result.valueCount(2), 3);
  EXPECT_EQ(result.valueCount(3), 1);
  EXPECT_EQ(result.row(2), 2);
  EXPECT_EQ(result.row(3), 2);
  ASSERT_EQ(result.akt.size(), 10000u);
  EXPECT_EQ(readU32(result.akt, 8000), floatBits(1.0f));
  EXPECT_TRUE(allZero(result.akt, 8004, 10000));
}

TEST(AktWriter, KeepsARowThatCannotBeWrittenCurrent) {
  // Room for the date table of capacity 500 and nothing more: the row of
  // slot 2 (row 2, at 4000 + 2 x 2000) does not fit.
  auto contents = std::make_shared<std::vector<std::uint8_t>>();
  MemoryFile file(contents, /*writable=*/true, /*maxSize=*/4000);
  SlotTable slots{};
  slots[2].setRow(2);
  slots[3].setRow(3);
  AktWriter akt(file);
  ASSERT_TRUE(akt.startRow(slots, 2, 500).ok());
  EXPECT_TRUE(akt.putValue(0, floatBits(1.5f)));
  EXPECT_FALSE(akt.putValue(0, floatBits(2.5f)));

  const Status next = akt.startRow(slots, 3, 500);
  EXPECT_EQ(next.code(), Status::Code::kNoSpace);
  EXPECT_EQ(akt.rowOwner(), 2);
  EXPECT_EQ(akt.flushRow(slots).code(), Status::Code::kNoSpace);

  DateTable dates;
  dates.setCapacity(500);
  EXPECT_TRUE(akt.writeDateTable(dates).ok());
  EXPECT_EQ(contents->size(), 4000u);
}

}  // namespace
}  // namespace wtr
