/*
 * Checks that texts end at the first zero byte or at the field's width, and that code page 437
 * bytes come out as UTF-8. Arrays of different sizes stand for the fixed-width fields.
 */
#include "formats/text.h"

#include <gtest/gtest.h>

#include <array>

#include "formats/cp437.h"

namespace wtr {
namespace {

TEST(CopyText, StopsAtTheTerminatorAndKeepsTheRestOfTheDestination) {
  const std::array<std::uint8_t, 6> from = {'a', 'b', 0, 'x', 'y', 'z'};
  std::array<std::uint8_t, 6> to = {9, 9, 9, 9, 9, 9};
  copyText(from, to);
  EXPECT_EQ(to, (std::array<std::uint8_t, 6>{'a', 'b', 0, 9, 9, 9}));
}

TEST(CopyText, ReadsAnUnterminatedFieldWholeAndCutsToTheDestination) {
  const std::array<std::uint8_t, 4> from = {'a', 'b', 'c', 'd'};
  std::array<std::uint8_t, 6> wide{};
  copyText(from, wide);
  EXPECT_EQ(wide, (std::array<std::uint8_t, 6>{'a', 'b', 'c', 'd', 0, 0}));
  // Filled with 9 so that the final zero can come only from copyText, which keeps 2 of the 4
  // letters.
  std::array<std::uint8_t, 3> narrow = {9, 9, 9};
  copyText(from, narrow);
  EXPECT_EQ(narrow, (std::array<std::uint8_t, 3>{'a', 'b', 0}));
}

TEST(SameText, ComparesTextsNotFields) {
  const std::array<std::uint8_t, 4> a = {'A', 'b', 0, 7};
  // Against a, b lacks the stray 7 behind the terminator, c has no terminator at all, and d
  // differs in case.
  const std::array<std::uint8_t, 3> b = {'A', 'b', 0};
  const std::array<std::uint8_t, 2> c = {'A', 'b'};
  const std::array<std::uint8_t, 3> d = {'A', 'B', 0};
  EXPECT_TRUE(sameText(a, b));
  EXPECT_TRUE(sameText(a, c));
  EXPECT_FALSE(sameText(a, d));
}

TEST(Cp437, ShowsUmlautsAndControlBytesAsTheirSymbols) {
  EXPECT_EQ(cp437ToUtf8("Abst\x84nde M\x81nchen"), "Abstände München");
  EXPECT_EQ(cp437ToUtf8("\x01\x1B\x1F\x7F"), "☺←▼⌂");
  EXPECT_EQ(cp437ToUtf8("\xE1\xFF"), "ß\u00A0");
  // The length 5 carries the inner zero into the call; a bare literal would already end there.
  EXPECT_EQ(cp437ToUtf8(std::string_view("ab\0cd", 5)), "ab");
}

}  // namespace
}  // namespace wtr
