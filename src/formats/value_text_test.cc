/*
 * Passes floats as bit patterns, so that no float conversion can turn a signalling NaN into a
 * quiet one before formatFloat sees it.
 */
#include "formats/value_text.h"

#include <gtest/gtest.h>

namespace wtr {
namespace {

TEST(ValueText, FloatsAsTheShortestTextAndEveryNanAlike) {
  struct Case {
    std::uint32_t bits;
    const char* text;
  };
  // 0x7FC00000 is a quiet NaN, 0x7F800001 a signalling one.
  const Case cases[] = {
      {0x42F10000, "120.5"},  {0x00000000, "0"},     {0x80000000, "-0"},
      {0x7F800000, "inf"},    {0xFF800000, "-inf"},  {0x7FC00000, "nan"},
      {0xFFC00000, "-nan"},   {0x7F800001, "nan"},   {0xFF800001, "-nan"},
      {0xFFBFFFFF, "-nan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatFloat(c.bits), c.text) << std::hex << c.bits;
  }
}

}  // namespace
}  // namespace wtr
