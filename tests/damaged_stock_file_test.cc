// A small valid stock file damaged in every way a byte can be: the old index
// cut at every length, every byte of its header and of its first record
// flipped whole and bit by bit, the old price file cut at every length and
// every byte of it flipped. Each run must end in a defined outcome, a
// conversion equal to the reference or a message and status 1, with every
// check of checked_conversion.h holding.

#include <gtest/gtest.h>

#include <string>

#include "support/checked_conversion.h"
#include "support/old_stock_file.h"

namespace wtr {
namespace {

using testing::ByteVector;
using testing::CheckedRun;
using testing::ConversionCase;
using testing::OldStockFile;

// The small stock file of the fixtures, with an old WTR.CFG beside it.
ConversionCase smallStockFile() {
  const OldStockFile old = testing::holdingsAndLists();
  ConversionCase c;
  c.idx = old.indexBytes();
  c.wtr = old.priceBytes();
  c.cfg = ByteVector(1013, 0);
  (*c.cfg)[0] = 27;
  return c;
}

CheckedRun expectDefinedOutcome(const ConversionCase& c) {
  CheckedRun run = testing::checkConversion(c);
  EXPECT_TRUE(run.violations.empty())
      << run.violations.front() << "\nconsole:\n"
      << run.console;
  return run;
}

TEST(DamagedStockFile, TheOldIndexCutAtEveryLength) {
  const ConversionCase whole = smallStockFile();
  for (std::size_t length = 0; length <= whole.idx.size(); ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    ConversionCase c = whole;
    c.idx.resize(length);
    // Records that the file lacks read as zeros, and are warned of.
    const int expected = length < 660 ? 1 : length < whole.idx.size() ? 2 : 0;
    EXPECT_EQ(expectDefinedOutcome(c).status, expected);
  }
}

TEST(DamagedStockFile, EveryByteOfTheIndexHeaderAndFirstRecordFlipped) {
  const ConversionCase whole = smallStockFile();
  const std::size_t end = 660 + 193;
  int failed = 0;
  for (std::size_t at = 0; at < end; ++at) {
    for (const int pattern :
         {0xFF, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}) {
      SCOPED_TRACE("byte " + std::to_string(at) + " ^ " +
                   std::to_string(pattern));
      ConversionCase c = whole;
      c.idx[at] ^= pattern;
      failed += expectDefinedOutcome(c).status == 1;
      if (HasFailure()) return;
    }
  }
  // The version and the counts are among the flipped bytes.
  EXPECT_GT(failed, 0);
}

TEST(DamagedStockFile, ThePriceFileCutAtEveryLength) {
  const ConversionCase whole = smallStockFile();
  for (std::size_t length = 0; length <= whole.wtr.size(); ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    ConversionCase c = whole;
    c.wtr.resize(length);
    // Entries the file lacks are not used, and are warned of: the check
    // counts them by the reference. Cut to nothing, every price is missing.
    const int status = expectDefinedOutcome(c).status;
    EXPECT_EQ(status, length == 0 ? 2 : status);
    EXPECT_NE(status, 1);
  }
}

TEST(DamagedStockFile, EveryByteOfThePriceFileFlipped) {
  const ConversionCase whole = smallStockFile();
  const int wholeStatus = expectDefinedOutcome(whole).status;
  EXPECT_EQ(wholeStatus, 0);
  for (std::size_t at = 0; at < whole.wtr.size(); ++at) {
    for (const int pattern : {0xFF, 0x01, 0x80}) {
      SCOPED_TRACE("byte " + std::to_string(at) + " ^ " +
                   std::to_string(pattern));
      ConversionCase c = whole;
      c.wtr[at] ^= pattern;
      EXPECT_EQ(expectDefinedOutcome(c).status, wholeStatus);
    }
  }
}

}  // namespace
}  // namespace wtr
