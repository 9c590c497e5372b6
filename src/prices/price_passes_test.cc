// The two price passes: a small stock file compared byte for byte, the
// capacity of the date table, a table that runs full, the counts of a block
// with and without prices of 0.0, and the reads of the old price file.

#include "prices/price_passes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/conversion_runner.h"
#include "support/faulty_file_system.h"
#include "support/files.h"
#include "support/new_stock_file.h"
#include "support/old_stock_file.h"

namespace wtr {
namespace {

using testing::ByteImage;
using testing::ByteVector;
using testing::convertIn;
using testing::convertStockFile;
using testing::floatBits;
using testing::NewStockFile;
using testing::OldPrice;
using testing::OldStockFile;
using testing::Op;
using testing::readFile;
using testing::readU32;
using testing::risingDates;
using testing::slice;
using testing::successText;
using testing::TempDir;

// A stock record as a run makes it from an old record that holds only a
// name, a block number and a price count: no category name (so category 1,
// the first empty entry), kind 1, and the fixed -1 at 44 and 50, 2 at 209
// and 1 at 212.
ByteVector stockRecord(const char* name, int valueCount, int row,
                       int listRecord) {
  ByteImage record(250);
  record.text(0, name).i16(26, 1).i16(36, 1).i16(38, valueCount);
  record.i16(40, row).i16(42, listRecord).i16(44, -1).i16(50, -1);
  record.u8(209, 2).u8(212, 1);
  return record.bytes();
}

TEST(PricePasses, ConvertsASmallStockFileByteForByte) {
  OldStockFile old(10);
  old.addStock(
         "Alpha", 1,
         {{1990, 1, 10, 10.5f}, {1990, 3, 1, 11.0f}, {1989, 12, 29, 9.75f}})
      .i16(45, 3);
  old.addStock(
      "Beta", 0,
      {{1990, 2, 28, 20.0f}, {1990, 1, 10, 21.0f}, {1990, 2, 28, 22.0f}});
  old.setList(1, "Leer", 0.0f);
  old.setList(3, "Depot", 1234.5f);
  TempDir dir;
  old.writeTo(dir.path(), "KURS");

  const auto outcome = convertIn(dir.path(), {"kurs"});

  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.console, successText("KURS", {"Alpha", "Beta"}));

  // Day numbers: 10 Jan 1990 5961, 1 Mar 1990 6011, 29 Dec 1989 5949,
  // 28 Feb 1990 6010. Columns in the order of first insertion: 10 Jan 0,
  // 1 Mar 1, 29 Dec 2, 28 Feb 3. Four dates give the capacity 500.
  ByteImage akt(4000 + 5 * 2000);
  akt.i16(0, 1990).u8(2, 1).u8(3, 3).i16(4, 1).i16(6, 1);
  akt.i16(8, 1990).u8(10, 28).u8(11, 2).i16(12, 3).i16(14, 49);
  akt.i16(16, 1990).u8(18, 10).u8(19, 1).i16(20, 0).i16(22, 12);
  akt.i16(24, 1989).u8(26, 29).u8(27, 12).i16(28, 2).i16(30, 0);
  // Row 0 at 4000 stays zero; row 1 is never written.
  // Row 2, "Beta" (block 0): the later price of 28 Feb replaced the first.
  akt.f32(8000 + 0 * 4, 21.0f).f32(8000 + 3 * 4, 22.0f);
  // Row 3, "Alpha" (block 1).
  akt.f32(10000 + 0 * 4, 10.5f).f32(10000 + 1 * 4, 11.0f);
  akt.f32(10000 + 2 * 4, 9.75f);
  // Row 4, the record of list 3 in slot 4: its value at 1 Mar, column 1.
  akt.f32(12000 + 1 * 4, 1234.5f);
  EXPECT_EQ(readFile(dir / "KURS.AKT"), akt.bytes());

  const ByteVector ndx = readFile(dir / "KURS.NDX");
  ASSERT_EQ(ndx.size(), 596u + 5 * 250);
  EXPECT_EQ(testing::readI16(ndx, 2), 5);    // recordCount
  EXPECT_EQ(testing::readI16(ndx, 4), 4);    // dateCount
  EXPECT_EQ(testing::readI16(ndx, 6), 500);  // dateCapacity
  ByteImage list(250);
  list.text(0, "Depot").i16(26, -1).i16(36, 16).i16(38, 1).i16(40, 4);
  list.i16(42, -1).i16(44, -1).f32(60, 1234.5f);
  ByteVector records(2 * 250, 0);  // slots 0 and 1
  for (const ByteVector& record :
       {stockRecord("Alpha", 3, 3, 4), stockRecord("Beta", 2, 2, -1),
        list.bytes()}) {
    records.insert(records.end(), record.begin(), record.end());
  }
  EXPECT_EQ(slice(ndx, 596, 5 * 250), records);
}

// A cut-short index: the third record is gone and reads as zeros, so it
// claims block 0, which is Alpha's. It gets no prices and starts no row:
// row 2 keeps Alpha's prices, and Alpha's record still counts them.
TEST(PricePasses, ARecordTheIndexLacksLeavesTheRowOfItsBlockToTheWholeOne) {
  OldStockFile old(10);
  old.addStock("Alpha", 0, {{1990, 1, 10, 10.5f}, {1990, 3, 1, 11.0f}});
  old.addStock("Beta", 1, {{1990, 2, 28, 20.0f}});
  old.addStock("Gamma", 2, {{1990, 1, 11, 30.0f}});
  TempDir dir;
  ByteVector idx = old.indexBytes();
  idx.resize(660 + 2 * 193);
  testing::writeFile(dir / "KURS.IDX", idx);
  testing::writeFile(dir / "KURS.WTR", old.priceBytes());

  const auto outcome = convertIn(dir.path(), {"kurs"});

  EXPECT_EQ(outcome.status, 2);
  EXPECT_NE(outcome.errors.find(
                "Hinweis: Aktie 3 steht nicht ganz in KURS.IDX und bekommt "
                "keine Kurse; KURS.AKT hält in Zeile 2 die Kurse von Aktie 1 "
                "(Alpha) aus Block 0.\n"),
            std::string::npos)
      << outcome.errors;
  EXPECT_EQ(outcome.errors.find("teilen Block"), std::string::npos);

  // Day numbers: 10 Jan 1990 5961, 1 Mar 1990 6011, 28 Feb 1990 6010;
  // Gamma's 11 Jan is never read. Columns in the order of first insertion:
  // 10 Jan 0, 1 Mar 1, 28 Feb 2; capacity 500.
  ByteImage akt(4000 + 4 * 2000);
  akt.i16(0, 1990).u8(2, 1).u8(3, 3).i16(4, 1).i16(6, 1);
  akt.i16(8, 1990).u8(10, 28).u8(11, 2).i16(12, 2).i16(14, 49);
  akt.i16(16, 1990).u8(18, 10).u8(19, 1).i16(20, 0).i16(22, 0);
  // Row 0 at 4000 stays zero, row 1 is never written; row 2 is Alpha's.
  akt.f32(8000 + 0 * 4, 10.5f).f32(8000 + 1 * 4, 11.0f);
  // Row 3, Beta's.
  akt.f32(10000 + 2 * 4, 20.0f);
  EXPECT_EQ(readFile(dir / "KURS.AKT"), akt.bytes());

  const ByteVector ndx = readFile(dir / "KURS.NDX");
  ASSERT_EQ(ndx.size(), 596u + 5 * 250);
  EXPECT_EQ(testing::readI16(ndx, 2), 5);    // recordCount
  EXPECT_EQ(testing::readI16(ndx, 4), 3);    // dateCount
  EXPECT_EQ(testing::readI16(ndx, 6), 500);  // dateCapacity
  ByteVector records(2 * 250, 0);            // slots 0 and 1
  // The lacking record keeps the row of its block, 2, and counts nothing.
  for (const ByteVector& record :
       {stockRecord("Alpha", 2, 2, -1), stockRecord("Beta", 1, 3, -1),
        stockRecord("", 0, 2, -1)}) {
    records.insert(records.end(), record.begin(), record.end());
  }
  EXPECT_EQ(slice(ndx, 596, 5 * 250), records);
}

TEST(PricePasses, SettlesTheCapacityByTheNumberOfDates) {
  struct Case {
    int dates;
    int capacity;
  };
  for (const Case c : {Case{0, 500}, Case{399, 500}, Case{400, 1000},
                       Case{799, 1000}, Case{800, 2000}}) {
    SCOPED_TRACE(::testing::Message() << c.dates << " dates");
    OldStockFile old(std::max(c.dates, 1));
    old.addStock("Aktie", 0, risingDates(c.dates));
    const NewStockFile result = convertStockFile(old);

    EXPECT_EQ(result.dateCount(), c.dates);
    EXPECT_EQ(result.dateCapacity(), c.capacity);
    // The date table, row 0, row 1 (a hole) and row 2 of block 0.
    ASSERT_EQ(result.akt.size(), c.capacity * 8u + 3 * c.capacity * 4u);
    if (c.dates == 0) continue;
    // The newest date is the last one inserted, in entry 0; its price,
    // c.dates, stands at its column in row 2.
    EXPECT_EQ(result.column(0), c.dates - 1);
    EXPECT_EQ(readU32(result.akt,
                      c.capacity * 8 + 2 * c.capacity * 4 + 4 * (c.dates - 1)),
              floatBits(static_cast<float>(c.dates)));
    EXPECT_EQ(result.column(c.dates - 1), 0);
    EXPECT_EQ(result.gap(c.dates - 1), 0);
  }
}

TEST(PricePasses, KeepsTheFirstTwoThousandDatesInPassOrder) {
  // "Alt" brings 1900 dates of 1950 to 1955. "Neu" repeats the first 50 of
  // them, then brings 150 new ones: new date m is newer than all when m is
  // even (2001, rising with m) and older than all when m is odd (1940,
  // falling with m). Only m = 0 to 99 fit; the later ones are dropped in both
  // passes, the newest and the oldest among them included.
  OldStockFile old(2001);
  old.addStock("Alt", 0, risingDates(1900));
  std::vector<OldPrice> prices;
  const std::vector<OldPrice> old1950 = risingDates(50);
  for (int k = 0; k < 50; ++k) {
    prices.push_back(
        {old1950[k].year, old1950[k].month, old1950[k].day, 1000.0f + k});
  }
  for (int m = 0; m < 150; ++m) {
    const int n = m % 2 == 0 ? m / 2 : 200 - m;
    prices.push_back(
        {m % 2 == 0 ? 2001 : 1940, 1 + n / 28 % 12, 1 + n % 28, 5000.0f + m});
  }
  old.addStock("Neu", 1, prices);

  const NewStockFile result = convertStockFile(old);

  EXPECT_EQ(result.dateCount(), 2000);
  EXPECT_EQ(result.dateCapacity(), 2000);
  EXPECT_EQ(result.valueCount(2), 1900);
  EXPECT_EQ(result.valueCount(3), 150);
  ASSERT_EQ(result.akt.size(), 16000u + 4 * 8000);
  // Newest: m = 98, 22 Feb 2001, column 1900 + 98, one day after m = 96.
  ByteImage newest(8);
  newest.i16(0, 2001).u8(2, 22).u8(3, 2).i16(4, 1998).i16(6, 1);
  EXPECT_EQ(result.dateEntry(0), newest.bytes());
  // Oldest: m = 99, day 101 of the scheme, 18 April 1940, column 1999.
  ByteImage oldest(8);
  oldest.i16(0, 1940).u8(2, 18).u8(3, 4).i16(4, 1999).i16(6, 0);
  EXPECT_EQ(result.dateEntry(1999), oldest.bytes());
  // Row 3 of "Neu" at 16000 + 3 x 8000: its own prices of the shared dates,
  // and the new ones that fit.
  EXPECT_EQ(readU32(result.akt, 40000 + 4 * 0), floatBits(1000.0f));
  EXPECT_EQ(readU32(result.akt, 40000 + 4 * 49), floatBits(1049.0f));
  EXPECT_EQ(readU32(result.akt, 40000 + 4 * 1900), floatBits(5000.0f));
  EXPECT_EQ(readU32(result.akt, 40000 + 4 * 1999), floatBits(5099.0f));
  EXPECT_EQ(result.nonzeroValues(3), 150);
  EXPECT_EQ(result.nonzeroValues(2), 1900);
}

// A block without a price of 0.0 is counted by what its row holds; one
// with such a price is put again place by place. Both must give the same
// counts as the place-by-place rule: a place that holds 0.0 or -0.0 takes
// the next price of its date as a new value.
TEST(PricePasses, CountsTheValuesOfABlockWithAndWithoutZeroPrices) {
  struct Case {
    const char* what;
    std::vector<OldPrice> prices;
    int valueCount;
    int nonzeroPlaces;  // -0.0 included: its bits are not all zero
    const char* note;   // a part of standard error, or "" for no note
  };
  const OldPrice a1{1990, 1, 2, 1.0f}, a2{1990, 1, 2, 2.0f};
  const OldPrice a0{1990, 1, 2, 0.0f}, aMinus0{1990, 1, 2, -0.0f};
  const OldPrice b1{1990, 1, 3, 3.0f}, b0{1990, 1, 3, 0.0f};
  const std::vector<Case> cases = {
      {"distinct dates", {a1, b1}, 2, 2, ""},
      {"a date again", {a1, b1, a2}, 2, 2, "1 Kurs steht an einem Datum"},
      {"0.0, then a price at its date",
       {a0, b1, a2},
       3,
       2,
       "1 Kurs von 0,0 gilt"},
      {"a price, then -0.0 at its date",
       {a1, b1, aMinus0},
       2,
       2,
       "1 Kurs steht an einem Datum"},
      {"only prices of 0.0", {a0, b0, aMinus0}, 3, 1, "3 Kurse von 0,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    OldStockFile old(10);
    old.addStock("Aktie", 0, c.prices);
    old.writeTo(dir.path(), "KURS");

    const auto outcome = convertIn(dir.path(), {"KURS"});

    EXPECT_EQ(outcome.status, 0);
    const NewStockFile result = NewStockFile::readFrom(dir.path(), "KURS");
    EXPECT_EQ(result.valueCount(2), c.valueCount);
    EXPECT_EQ(result.nonzeroValues(2), c.nonzeroPlaces);
    if (*c.note == '\0') {
      EXPECT_EQ(outcome.errors.find("Kurs"), std::string::npos)
          << outcome.errors;
    } else {
      EXPECT_NE(outcome.errors.find(c.note), std::string::npos)
          << outcome.errors;
    }
  }
}

TEST(PricePasses, ReadsEachStocksBlockOncePerPassUnlessItIsStillLoaded) {
  struct Case {
    const char* what;
    std::vector<int> blocks;
    int reads;
  };
  const std::vector<Case> cases = {
      {"one stock: the second pass finds it loaded", {0}, 1},
      {"two stocks", {0, 1}, 4},
      {"two stocks of one block", {0, 0}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    OldStockFile old(10);
    for (int block : c.blocks) {
      old.addStock("Aktie", block, {{1990, 1, 2, 1.0f}});
    }
    old.writeTo(dir.path(), "KURS");
    const auto diskSystem = newSystemFileSystem(dir.path());
    FileSystem& disk = *diskSystem;
    testing::FaultyFileSystem files(disk);

    EXPECT_EQ(testing::convertWith(files, {"KURS"}).status, 0);
    EXPECT_EQ(files.calls("KURS.WTR", Op::kRead), c.reads);
    testing::expectVerified(disk, "KURS");
  }
}

TEST(PricePasses, UsesOnlyTheEntriesThatTheReadDelivered) {
  {
    SCOPED_TRACE("a block beyond the end of the file");
    // Without the limit, "Weit" would convert the entries of "Viele" that
    // are still in the buffer.
    OldStockFile old(10);
    old.addStock("Viele", 0, risingDates(10));
    old.addStock("Weit", 5).i16(2, 4);
    // Its 4 prices are missing: the run ends with a warning.
    const NewStockFile result = convertStockFile(old, "KURS", 2);
    EXPECT_EQ(result.dateCount(), 10);
    EXPECT_EQ(result.valueCount(2), 10);
    EXPECT_EQ(result.valueCount(3), 0);
    ASSERT_EQ(result.akt.size(), 4000u + 8 * 2000);  // row 7 written, zero
    EXPECT_EQ(result.nonzeroValues(7), 0);
  }
  {
    SCOPED_TRACE("a block cut inside its third entry");
    OldStockFile old(10);
    old.addStock("Viele", 0, risingDates(10));
    old.addStock("Kurz", 1).i16(2, 4);
    TempDir dir;
    old.writeTo(dir.path(), "KURS");
    ByteVector prices = old.priceBytes();  // block 0 only
    for (const OldPrice& price :
         {OldPrice{1991, 6, 1, 50.0f}, OldPrice{1991, 6, 2, 51.0f},
          OldPrice{1991, 6, 3, 52.0f}}) {
      const ByteVector entry = testing::oldPriceEntry(price);
      prices.insert(prices.end(), entry.begin(), entry.end());
    }
    prices.resize(80 + 20);
    testing::writeFile(dir / "KURS.WTR", prices);

    // 2 of its 4 prices are missing.
    const auto outcome = convertIn(dir.path(), {"KURS"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.console.ends_with(
        " fertig.\n\nWarnung: KURS.WTR ist zu kurz. Fehlende Kurse: 2 (bei 1 "
        "Aktien).\n\nWTR3TO35 mit Warnungen beendet.\n"))
        << outcome.console;
    const NewStockFile result = NewStockFile::readFrom(dir.path(), "KURS");
    EXPECT_EQ(result.dateCount(), 12);
    EXPECT_EQ(result.valueCount(3), 2);
    EXPECT_EQ(readU32(result.akt, 4000 + 3 * 2000 + 4 * 10), floatBits(50.0f));
    EXPECT_EQ(readU32(result.akt, 4000 + 3 * 2000 + 4 * 11), floatBits(51.0f));
    EXPECT_EQ(result.nonzeroValues(3), 2);
  }
  {
    SCOPED_TRACE("a priceCount above entriesPerBlock");
    // Entries 3 and 4 are never read; taken as they stand in the buffer they
    // would add the all-zero date.
    OldStockFile old(3);
    old.addStock("Fuenf", 0,
                 {{1990, 1, 2, 1.0f}, {1990, 1, 3, 2.0f}, {1990, 1, 4, 3.0f}})
        .i16(2, 5);
    old.addStock("Drei", 1,
                 {{1990, 2, 2, 4.0f}, {1990, 2, 3, 5.0f}, {1990, 2, 4, 6.0f}});
    const NewStockFile result = convertStockFile(old);
    EXPECT_EQ(result.dateCount(), 6);
    EXPECT_EQ(result.valueCount(2), 3);
    EXPECT_EQ(result.valueCount(3), 3);
    EXPECT_EQ(result.nonzeroValues(2), 3);
  }
}

}  // namespace
}  // namespace wtr
