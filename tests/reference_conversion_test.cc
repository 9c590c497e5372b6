// Whole conversions against the step-by-step reference, every byte of the
// new files, for generated files of the largest and a middle size and for
// many small random ones with every oddity of the old files.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/conversion_runner.h"
#include "support/files.h"
#include "support/random.h"
#include "support/stock_file_generator.h"

namespace wtr {
namespace {

using testing::ByteImage;
using testing::ByteVector;
using testing::Random;
using testing::TempDir;

// Converts `idx` and `wtr` and compares the new files with the reference
// (convertIn does that after every successful run).
void expectReferenceFiles(const ByteVector& idx, const ByteVector& wtr) {
  TempDir dir;
  testing::writeFile(dir / "REF.IDX", idx);
  testing::writeFile(dir / "REF.WTR", wtr);
  const auto outcome = testing::convertIn(dir.path(), {"REF"});
  // 2 for old files that lack data: a converted file all the same.
  ASSERT_NE(outcome.status, 1) << outcome.console;
}

TEST(ReferenceConversion, MaximumSizeFile) {
  const auto file = testing::generateStockFile(testing::kMaximumSize);
  expectReferenceFiles(file.indexBytes(), file.priceBytes());
}

TEST(ReferenceConversion, MidSizeFile) {
  const auto file = testing::generateStockFile(testing::kMidSize);
  expectReferenceFiles(file.indexBytes(), file.priceBytes());
}

// A small old stock file with random oddities: shared and scattered block
// numbers, price counts beyond the block or below zero, a price file cut
// anywhere, dates that do not exist or wrap, repeated dates, zero and
// negative-zero prices, and lists with and without a name or a value.
std::pair<ByteVector, ByteVector> randomStockFile(Random& random) {
  const int stocks = random.between(0, 12);
  const int entriesPerBlock = random.between(0, 60);
  const int blocks = 16;
  ByteImage idx(660 + 193 * stocks);
  idx.i16(0, stocks).i16(2, entriesPerBlock).i16(440, 24);
  for (int n = 0; n < 10; ++n) {
    if (random.below(2)) idx.text(250 + 15 * n, "Liste");
    const float values[] = {0.0f, -1.0f, 5.5f, 1e-30f, 100.0f};
    idx.f32(400 + 4 * n, values[random.below(5)]);
  }
  for (int i = 0; i < stocks; ++i) {
    const std::size_t r = 660 + 193 * i;
    idx.i16(r, random.below(blocks));
    idx.i16(r + 2, random.between(-3, entriesPerBlock + 5));
    idx.text(r + 4, "S" + std::to_string(i));
  }

  ByteImage wtr(static_cast<std::size_t>(blocks) * entriesPerBlock * 8);
  const int span = random.between(1, 3000);  // distinct days to draw from
  for (std::size_t at = 0; at + 8 <= wtr.size(); at += 8) {
    if (random.below(20) == 0) {
      wtr.i16(at, random.between(-32768, 32767));
      wtr.u8(at + 2, random.below(256)).u8(at + 3, random.below(256));
    } else {
      const int day = random.below(span);
      wtr.i16(at, 1990 + day / 372).u8(at + 2, 1 + day / 31 % 12);
      wtr.u8(at + 3, 1 + day % 31);
    }
    const float prices[] = {0.0f, -0.0f, 1.5f, 42.25f, 1e9f};
    wtr.f32(at + 4, prices[random.below(5)]);
  }
  ByteVector priceFile = wtr.bytes();
  priceFile.resize(random.below(static_cast<int>(priceFile.size()) + 1));
  return {idx.bytes(), priceFile};
}

TEST(ReferenceConversion, RandomSmallFiles) {
  for (std::uint32_t seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE(seed);
    Random random(seed * 2654435761u + 7);
    const auto [idx, wtr] = randomStockFile(random);
    expectReferenceFiles(idx, wtr);
    if (HasFatalFailure()) return;
  }
}

// More distinct dates than the table holds: the first 2000 in pass order
// stay, and later new dates lose their prices.
TEST(ReferenceConversion, MoreDatesThanTheTableHolds) {
  const auto file = testing::generateStockFile({4, 1200, 3000});
  expectReferenceFiles(file.indexBytes(), file.priceBytes());
}

}  // namespace
}  // namespace wtr
