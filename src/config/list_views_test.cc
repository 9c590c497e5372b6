/*
 * Checks the default list views on an image prefilled with 0xEE, so that each byte written and
 * each byte left alone can be told apart. All comparisons cover the whole image, which also
 * catches writes outside the chosen record.
 */
#include "config/list_views.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/byte_image.h"

namespace wtr {
namespace {

using testing::ByteVector;

// A new image whose every byte is 0xEE, so that untouched bytes show.
CfgNew filledImage() {
  CfgNew image;
  image.bytes.fill(0xEE);
  return image;
}

ByteVector bytesOf(const CfgNew& image) {
  return ByteVector(image.bytes.begin(), image.bytes.end());
}

TEST(SetDefaultListView, WritesUpToTheTerminatorsAndKeepsTheOtherBytes) {
  // Stands for a byte that must keep its filler.
  constexpr int E = 0xEE;
  struct Case {
    int index;
    ByteVector record;  // the 30 bytes at 562 + 30 * index
  };
  // One line each for the codes, the name and the last four bytes.
  // clang-format off
  const std::vector<Case> cases = {
      {0, {11, 12, 13, 5, 8, 7, 10, 9, 0, E,
           'B', 'e', 'w', 'e', 'r', 't', 'u', 'n', 'g', 0, E, E, E, E, E, E,
           31, 0, 'B', E}},
      {2, {1, 19, 20, 21, 22, 23, 0, E, E, E,
           'A', 'b', 's', 't', 0x84, 'n', 'd', 'e', 0, E, E, E, E, E, E, E,
           31, 0, 'A', E}},
      {9, {0, E, E, E, E, E, E, E, E, E,
           '6', '.', ' ', 'f', 'r', 'e', 'i', 'e', ' ', 'L', 'i', 's', 't', 'e', 0, E,
           31, 0, '6', E}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    CfgNew image = filledImage();
    setDefaultListView(image, static_cast<std::int16_t>(c.index));

    // Only the 30 bytes of the record may differ from the filler; for index 2 they start at 562 +
    // 60 = 622.
    ByteVector expected(1024, 0xEE);
    std::copy(c.record.begin(), c.record.end(),
              expected.begin() + 562 + 30 * c.index);
    EXPECT_EQ(bytesOf(image), expected);
  }
}

TEST(SetDefaultListView, MinusOneFillsAllTenAsSingleCallsWould) {
  CfgNew all = filledImage();
  setDefaultListView(all, -1);
  CfgNew single = filledImage();
  for (std::int16_t i = 0; i < 10; ++i) setDefaultListView(single, i);
  EXPECT_EQ(bytesOf(all), bytesOf(single));
  // Without this check the test would also pass if neither way wrote anything.
  EXPECT_NE(bytesOf(all), bytesOf(filledImage()));
}

TEST(SetDefaultListView, ChangesNothingForAnIndexOutsideTheTable) {
  // The nearest values outside the accepted -1 to 9, and both ends of the 16-bit range.
  for (const std::int16_t index : {-32768, -2, 10, 32767}) {
    SCOPED_TRACE(index);
    CfgNew image = filledImage();
    setDefaultListView(image, index);
    EXPECT_EQ(bytesOf(image), bytesOf(filledImage()));
  }
}

}  // namespace
}  // namespace wtr
