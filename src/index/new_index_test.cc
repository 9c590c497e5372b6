// The new index file: its header byte for byte and its size.

#include "index/new_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "support/conversion_runner.h"
#include "support/files.h"
#include "support/old_stock_file.h"

namespace wtr {
namespace {

using testing::ByteImage;
using testing::ByteVector;
using testing::convertIn;
using testing::OldStockFile;
using testing::TempDir;

TEST(NewIndex, HeaderIsBuiltByteForByteFromTheOldHeader) {
  TempDir dir;
  OldStockFile file;
  // 0x1234 has two different bytes, so a swapped byte order would show, and -2 needs its sign
  // kept.
  file.header.f32(4, 1.5f)
      .f32(8, 12.9f)
      .i16(12, 0x1234)
      .i16(14, -2)
      .text(442, "ABCDEFGHIJKLMNOP")  // longer than the 9 characters of 534
      .u8(652, 0x7F)
      .u8(653, 0x55)
      .u8(654, 250)  // plus 10 wraps to 4
      .u8(655, 0x66)
      .u8(656, 0xAB)
      .fill(657, 3, 0x77);
  file.writeTo(dir.path(), "T1");

  // The argument is lower case, yet the run must find the T1 files and name its output T1.NDX.
  ASSERT_EQ(convertIn(dir.path(), {"t1"}).status, 0);

  ByteImage expected(596);
  expected.u8(0, 0x0A).u8(1, 0x35);
  expected.i16(2, 2);    // recordCount: no stocks, no lists
  expected.i16(4, 0);    // dateCount
  expected.i16(6, 500);  // dateCapacity for fewer than 400 dates
  // The order follows kParameterWords. Word 8 is 12, the old float 12.9 truncated, and lands at
  // offset 8 + 2 * 8 = 24; the 19 words end at byte 45.
  const int words[19] = {0x1234, -2,     10, 3,  10, 31, 0x1234, -2, 12, -2,
                         10,     0x1234, -2, 10, 3,  5,  10,     5,  5};
  for (int k = 0; k < 19; ++k) expected.i16(8 + 2 * k, words[k]);
  expected.f32(78, 1.5f).f32(82, 12.9f);
  expected.text(86, "Alle");
  // The name field starts at 406. Its first byte, the T, is cleared, so the 1 remains at 407
  // behind an empty string.
  expected.text(407, "1");  // depotName T1, emptied: no holdings
  expected.text(534, "ABCDEFGHI");
  // Old byte 652 goes to both 544 and 545, 654 gives 250 + 10 - 256 = 4, and 656 goes to 547. The
  // fillers 0x55, 0x66 and 0x77 must not turn up in the header.
  expected.u8(544, 0x7F).u8(545, 0x7F).u8(546, 4).u8(547, 0xAB);

  const ByteVector ndx = testing::readFile(dir / "T1.NDX");
  ASSERT_EQ(ndx.size(), 596u + 2 * 250);
  EXPECT_EQ(testing::slice(ndx, 0, 596), expected.bytes());
  EXPECT_EQ(testing::slice(ndx, 596, 500), ByteVector(500, 0));
}

// The low 16 bits are read as a signed word: 70000 - 65536 = 4464, and 32768 becomes -32768. 1e10
// does not fit 32 bits, so its -7168 shows that the bits come from the full value, not from a
// clamped one.
TEST(NewIndex, ParameterWord8IsTheFloatTruncatedToItsLow16Bits) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    int word;
  } cases[] = {
      {12.9f, 12},        {-3.7f, -3},       {70000.0f, 4464},
      {-70000.0f, -4464}, {32767.9f, 32767}, {32768.0f, -32768},
      {65536.0f, 0},      {1e10f, -7168},    {-0.5f, 0},
      {inf, 0},           {-inf, 0},         {std::nanf(""), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(truncatedWord(testing::floatBits(c.value)), c.word);
  }
}

TEST(NewIndex, HasTwoReservedRecordsAndOneRecordPerStock) {
  // 312 is the largest stock count accepted; it gives 314 records and 596 + 250 * 314 = 79096
  // bytes.
  for (int stocks : {0, 1, 312}) {
    SCOPED_TRACE(stocks);
    TempDir dir;
    OldStockFile file;
    for (int i = 0; i < stocks; ++i) file.addStock("S", i);
    file.writeTo(dir.path(), "X");

    ASSERT_EQ(convertIn(dir.path(), {"X"}).status, 0);

    const ByteVector ndx = testing::readFile(dir / "X.NDX");
    EXPECT_EQ(testing::readI16(ndx, 2), stocks + 2);
    EXPECT_EQ(ndx.size(), 596u + 250u * (stocks + 2));
    // Slot 1, the second reserved record, must stay zero; the stock records begin at slot 2.
    EXPECT_EQ(testing::slice(ndx, 596 + 250, 250), ByteVector(250, 0));
  }
}

TEST(NewIndex, RecordsMissingFromACutShortIndexReadAsZeros) {
  TempDir dir;
  OldStockFile file;
  for (const char* name : {"Null", "Eins", "Zwei", "Drei", "Vier"}) {
    file.addStock(name, 0);
  }
  ByteVector idx = file.indexBytes();
  // Behind the header remain 585 bytes. 585 / 193 gives three whole records, which is why the
  // warning below counts 2 of 5 stocks.
  idx.resize(660 + 3 * 193 + 6);  // stock 3 keeps its block, count and "Dr"
  testing::writeFile(dir / "CUT.IDX", idx);
  testing::writeFile(dir / "CUT.WTR", {});

  const auto outcome = convertIn(dir.path(), {"CUT"});

  // Converted all the same, and said so.
  ASSERT_EQ(outcome.status, 2) << outcome.console;
  EXPECT_TRUE(outcome.console.ends_with(
      " fertig.\n\nWarnung: CUT.IDX ist zu kurz. Aktien ohne Datensatz: 2 "
      "von 5.\n\nWTR3TO35 mit Warnungen beendet.\n"))
      << outcome.console;
  const ByteVector ndx = testing::readFile(dir / "CUT.NDX");
  ASSERT_EQ(ndx.size(), 596u + 7 * 250);
  // The two reserved records come first, so stock 3 is in slot 5 and stock 4 in slot 6.
  const auto record = [&](int slot) {
    return testing::slice(ndx, 596 + 250 * slot, 250);
  };
  EXPECT_EQ(testing::slice(record(5), 0, 16),
            ByteVector({'D', 'r', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(record(6)[0], 0);                     // stock 4 has no name
  EXPECT_EQ(testing::readI16(record(6), 40), 2);  // block 0: row 2
  EXPECT_EQ(testing::readI16(record(6), 36), 1);  // still a stock record
}

TEST(NewIndex, ReadsAWrittenIndexBackAndRefusesWhatItCannotHold) {
  TempDir dir;
  OldStockFile file;
  file.addStock("Erste", 0);
  file.addStock("Zweite", 1);
  file.setList(2, "Liste", 5.0f);
  file.writeTo(dir.path(), "R");
  ASSERT_EQ(convertIn(dir.path(), {"R"}).status, 0);
  const ByteVector written = testing::readFile(dir / "R.NDX");
  // Two reserved records, two stocks and one list make five.
  ASSERT_EQ(written.size(), 596u + 5 * 250);

  const auto diskSystem = newSystemFileSystem(dir.path());
  FileSystem& files = *diskSystem;
  NewIndex index;
  NewIndexProblem problem = NewIndexProblem::kNone;
  ASSERT_TRUE(readNewIndex(files, "R.NDX", index, problem).ok());
  // Header and records are joined in file order again, so one comparison covers the whole file.
  ByteVector read(index.header.bytes.begin(), index.header.bytes.end());
  for (int s = 0; s < 5; ++s) {
    read.insert(read.end(), index.slots[s].bytes.begin(),
                index.slots[s].bytes.end());
  }
  EXPECT_EQ(read, written);
  EXPECT_EQ(index.slots[5].bytes, NdxRecord{}.bytes);

  struct Case {
    const char* what;
    std::function<void(ByteVector&)> change;
    NewIndexProblem result;
  };
  // The written index has recordCount 5 with a zero high byte, so setting b[2] alone gives 1.
  // Setting b[1] to 0x36 makes the version 0x360A.
  const std::vector<Case> cases = {
      {"one byte behind the last record", [](auto& b) { b.push_back(0); },
       NewIndexProblem::kNone},
      {"one byte short", [](auto& b) { b.pop_back(); },
       NewIndexProblem::kCutShort},
      {"recordCount 1", [](auto& b) { b[2] = 1; },
       NewIndexProblem::kRecordCount},
      {"recordCount 324",
       [](auto& b) {
         // 324 is 0x0144, stored low byte first, and is one above the highest count accepted.
         b[2] = 324 & 0xFF;
         b[3] = 324 >> 8;
       },
       NewIndexProblem::kRecordCount},
      {"recordCount -1", [](auto& b) { b[2] = b[3] = 0xFF; },
       NewIndexProblem::kRecordCount},
      {"another version", [](auto& b) { b[1] = 0x36; },
       NewIndexProblem::kNotNewIndex},
      {"595 bytes", [](auto& b) { b.resize(595); },
       NewIndexProblem::kNotNewIndex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy, so the changes do not add up.
    ByteVector bytes = written;
    c.change(bytes);
    testing::writeFile(dir / "C.NDX", bytes);
    NewIndex changed;
    const Status status = readNewIndex(files, "C.NDX", changed, problem);
    EXPECT_EQ(problem, c.result);
    EXPECT_EQ(status.ok(), c.result == NewIndexProblem::kNone);
  }
  EXPECT_TRUE(readNewIndex(files, "MISSING.NDX", index, problem).isNotFound());
}

}  // namespace
}  // namespace wtr
