// The depot file and the depot name, checked in the files that whole runs
// write. Offsets and values are those of the layout tables, written out as
// numbers.

#include "depot/depot_file.h"

#include <gtest/gtest.h>

#include <string>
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
using testing::OldStockFile;
using testing::readI16;
using testing::readI32;
using testing::readU32;
using testing::slice;
using testing::TempDir;

using testing::stockRecordAt;

// Converts `file` as DEPOT1 in `dir`.
void convert(const TempDir& dir, const OldStockFile& file) {
  file.writeTo(dir.path(), "DEPOT1");
  const auto outcome = testing::convertIn(dir.path(), {"depot1"});
  EXPECT_EQ(outcome.status, 0) << outcome.console;
}

// The 128 bytes of depotName with `bytes` at their start.
ByteVector depotName(const ByteVector& bytes) {
  ByteVector name = bytes;
  name.resize(128, 0);
  return name;
}

struct ProductCase {
  int quantity;
  std::uint32_t price;  // the bits of the float at 53
  std::uint32_t value;  // the bits of the float at 44 of the entry
};

TEST(DepotFile, HoldsQuantityAndPriceTimesQuantityRoundedOnce) {
  const ProductCase cases[] = {
      {100, 0x41480000 /* 12.5 */, 0x449C4000 /* 1250.0 */},
      {-3, 0x41480000 /* 12.5 */, 0xC2160000 /* -37.5 */},
      {-32768, 0x3DCCCCCD /* 0.1f */, 0xC54CCCCD /* -3276.8f, exact */},
      // 1 + 2^-23 times 3 lies halfway between two floats: to the even one.
      {3, 0x3F800001, 0x40400002},
      // times 7 lies 3/4 of the way up: to the nearer float, not truncated.
      {7, 0x3F800001, 0x40E00002},
  };
  for (const ProductCase& c : cases) {
    SCOPED_TRACE(c.quantity);
    TempDir dir;
    OldStockFile file;
    file.addStock("Aktie", 0).i16(47, c.quantity).i32(53, c.price);

    convert(dir, file);

    const ByteVector dpt = testing::readFile(dir / "DEPOT1.DPT");
    ASSERT_EQ(dpt.size(), 500u);
    EXPECT_EQ(readI16(dpt, 0), 1);
    EXPECT_EQ(readI32(dpt, 400 + 32), c.quantity);
    EXPECT_EQ(readU32(dpt, 400 + 44), c.value);
    const ByteVector ndx = testing::readFile(dir / "DEPOT1.NDX");
    EXPECT_EQ(readI32(ndx, stockRecordAt(0) + 32), c.quantity);
  }
}

TEST(DepotFile, HoldsTheHeldStocksInStockOrderAndNamesTheDepot) {
  TempDir dir;
  OldStockFile file;
  file.addStock("Erste", 0).i16(47, 5);
  file.addStock("Zweite", 1);
  file.addStock("Dritte", 2).i16(47, 7);

  convert(dir, file);

  const ByteVector dpt = testing::readFile(dir / "DEPOT1.DPT");
  ASSERT_EQ(dpt.size(), 600u);
  EXPECT_EQ(readI16(dpt, 0), 2);
  EXPECT_EQ(slice(dpt, 400, 16), ByteImage(16).text(0, "Erste").bytes());
  EXPECT_EQ(readI32(dpt, 400 + 32), 5);
  EXPECT_EQ(slice(dpt, 500, 16), ByteImage(16).text(0, "Dritte").bytes());
  EXPECT_EQ(readI32(dpt, 500 + 32), 7);
  const ByteVector ndx = testing::readFile(dir / "DEPOT1.NDX");
  EXPECT_EQ(slice(ndx, 406, 128), depotName({'D', 'E', 'P', 'O', 'T', '1', 0}));
}

// The text at 442 of the old header and what the depot header holds of it.
struct HeaderTextCase {
  const char* what;
  std::string text;      // up to offset 652
  bool terminated;       // a 0 follows, then 'Y' up to offset 651
  std::string expected;  // at 288 of the depot header, 112 bytes
};

TEST(DepotFile, CarriesTheHeaderAndAWholeEntryByteForByte) {
  std::string longest;
  for (int k = 0; k < 210; ++k) longest += static_cast<char>('a' + k % 26);
  const HeaderTextCase cases[] = {
      {"short text, bytes behind its terminator", "Depot A", true, "Depot A"},
      {"210 characters without terminator", longest, false,
       longest.substr(0, 111)},
  };
  for (const HeaderTextCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    OldStockFile file;
    // Ten texts of 6 to 15 characters; the last fills its field. Behind each
    // terminator the field holds 'Z'.
    std::vector<std::string> texts;
    file.header.fill(20, 150, 'Z');
    for (int k = 0; k < 10; ++k) {
      texts.push_back(static_cast<char>('A' + k) +
                      std::string("bcdefghijklmno").substr(0, k + 5));
      file.header.text(20 + 15 * k, texts[k]);
      if (k < 9) file.header.u8(20 + 15 * k + k + 6, 0);
      file.header.f32(170 + 4 * k, 100.5f + k).f32(210 + 4 * k, -200.25f - k);
    }
    file.header.f32(16, 16.75f).text(442, c.text).u8(652, 'Q');
    if (c.terminated) {
      file.header.fill(442 + c.text.size() + 1, 651 - 442 - c.text.size(), 'Y');
    }
    // The name and idCode fill their fields; the fields held in the entry
    // hold their own offsets; listNumber is 0.
    file.addStock("ABCDEFGHIJKLMNO", 0)
        .text(19, "PQRSTUVWX")
        .text(28, "Kategorie")
        .ownOffsets(43, 2)
        .i16(45, 0)
        .i16(47, -4)
        .ownOffsets(49, 4)
        .f32(53, 2.25f)
        .ownOffsets(57, 122);

    convert(dir, file);

    ByteImage header(400);
    header.i16(0, 1);
    for (int k = 0; k < 10; ++k) {
      header.text(2 + 16 * k, texts[k])
          .f32(162 + 4 * k, 100.5f + k)
          .f32(202 + 4 * k, -200.25f - k);
    }
    header.f32(282, 16.75f).i16(286, 15).text(288, c.expected);
    ByteImage entry(100);
    entry.text(0, "ABCDEFGHIJKLMNO")
        .text(16, "PQRSTUVWX")
        .i32(32, -4)
        .u8(36, 43)
        .u8(37, 44)
        .i16(38, 1)
        .u8(40, 81)
        .u8(41, 82)
        .u8(42, 83)
        .u8(43, 84)
        .i32(44, 0xC1100000 /* -9.0 */)
        .u8(48, 49)
        .u8(49, 50)
        .u8(50, 51)
        .u8(51, 52);
    ByteVector expected = header.bytes();
    expected.insert(expected.end(), entry.bytes().begin(), entry.bytes().end());
    EXPECT_EQ(testing::readFile(dir / "DEPOT1.DPT"), expected);
    // The new index header keeps at most 9 characters of the same text.
    const ByteVector ndx = testing::readFile(dir / "DEPOT1.NDX");
    EXPECT_EQ(slice(ndx, 534, 10),
              ByteImage(10).text(0, c.expected.substr(0, 9)).bytes());
  }
}

TEST(DepotFile, WithoutHoldingsWritesNothingAndEmptiesOnlyTheFirstByte) {
  for (const bool earlierDepot : {false, true}) {
    SCOPED_TRACE(earlierDepot ? "a depot file is there" : "no depot file");
    TempDir dir;
    OldStockFile file;
    file.header.text(20, "Konto");
    file.addStock("Erste", 0);
    file.addStock("Zweite", 1);
    const ByteVector earlier = {'a', 'l', 't', 0, 0xFF};
    if (earlierDepot) testing::writeFile(dir / "DEPOT1.DPT", earlier);

    convert(dir, file);

    if (earlierDepot) {
      EXPECT_EQ(testing::readFile(dir / "DEPOT1.DPT"), earlier);
    } else {
      EXPECT_FALSE(testing::fileExists(dir / "DEPOT1.DPT"));
    }
    const ByteVector ndx = testing::readFile(dir / "DEPOT1.NDX");
    EXPECT_EQ(slice(ndx, 406, 128), depotName({0, 'E', 'P', 'O', 'T', '1', 0}));
  }
}

struct DepotFault {
  testing::Op op;
  int nth;
};

TEST(DepotFile, EndsTheRunWithNoNewFileWhenTheDepotCannotBeWritten) {
  const DepotFault faults[] = {
      {testing::Op::kCreateTemporary, 1},
      {testing::Op::kWrite, 1},  // the header
      {testing::Op::kWrite, 2},  // the entries
      {testing::Op::kClose, 1},
  };
  const std::string success = testing::successText("DEPOT1", {"Aktie"});
  const std::string ending = " fertig.\n\nWTR3TO35 erfolgreich beendet.\n";
  ASSERT_TRUE(success.ends_with(ending));
  const std::string expected =
      success.substr(0, success.size() - ending.size()) +
      "\nFehler beim Schreiben von DEPOT1.DPT.\nProgramm abgebrochen.\n";
  for (const DepotFault& fault : faults) {
    SCOPED_TRACE(std::string(testing::opName(fault.op)) + " " +
                 std::to_string(fault.nth));
    TempDir dir;
    OldStockFile file;
    file.addStock("Aktie", 0, {{1990, 1, 2, 10.0f}}).i16(47, 5);
    file.writeTo(dir.path(), "DEPOT1");
    const auto diskSystem = newSystemFileSystem(dir.path());
    FileSystem& disk = *diskSystem;
    testing::FaultyFileSystem files(disk);
    files.failOn("DEPOT1.DPT", fault.op, fault.nth);

    const auto outcome = testing::convertWith(files, {"depot1"});

    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.console, expected);
    // The AKT file was complete, but goes with the others: nothing is left.
    EXPECT_EQ(testing::listFolder(dir.path()),
              (std::vector<std::string>{"DEPOT1.IDX", "DEPOT1.WTR"}));
  }
}

}  // namespace
}  // namespace wtr
