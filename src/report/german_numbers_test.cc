/*
 * Compares the formatted text of chosen numbers with the exact German text expected. A table
 * covers formatGerman, including rounding, lost signs and the change to exponent form; single
 * checks cover the other three functions.
 */
#include "report/german_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace wtr {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(GermanNumbers, FormatsWithCommaAndGroups) {
  struct Case {
    double value;
    int decimals;
    std::string text;
  };
  // The values 999999999999999 and 1e15 lie on either side of kExponentFrom, so they pin down
  // where the form changes.
  const Case cases[] = {
      {0, 0, "0"},
      {0, 2, "0,00"},
      {1234.5, 1, "1.234,5"},
      {1234.5, 2, "1.234,50"},
      {999, 0, "999"},
      {1000, 0, "1.000"},
      {123456789.25, 2, "123.456.789,25"},
      {-1234.5, 1, "-1.234,5"},
      {-0.5, 1, "-0,5"},
      // Rounds half to even on the binary value, as to_chars does.
      {0.125, 2, "0,12"},
      {2.675, 2, "2,67"},
      {99999.996, 2, "100.000,00"},
      // No "-0": a value that rounds to zero loses its sign.
      {-0.0, 2, "0,00"},
      {-0.001, 2, "0,00"},
      {-0.4, 0, "0"},
      {0.3 - 0.1 - 0.2, 1, "0,0"},
      {0.000001, 6, "0,000001"},
      // Huge values in exponent form, not 39 digits.
      {999999999999999.0, 0, "999.999.999.999.999"},
      {1e15, 2, "1,00E+15"},
      {-3.4028234663852886e38, 3, "-3,403E+38"},
      // Not a number.
      {kNaN, 2, "–"},
      {kInf, 2, "–"},
      {-kInf, 0, "–"},
  };
  for (const Case& c : cases) {
    // The message adds the value and its decimals, since all rows share this one check.
    EXPECT_EQ(formatGerman(c.value, c.decimals), c.text)
        << c.value << " with " << c.decimals;
  }
}

TEST(GermanNumbers, ExponentIntegerAndPriceForms) {
  EXPECT_EQ(formatGermanExponent(0.0000123, 2), "1,23E-05");
  EXPECT_EQ(formatGermanExponent(-1.5e300, 1), "-1,5E+300");
  EXPECT_EQ(formatGermanExponent(0, 1), "0,0E+00");
  EXPECT_EQ(formatGermanExponent(kNaN, 1), "–");

  EXPECT_EQ(formatGermanInteger(0), "0");
  EXPECT_EQ(formatGermanInteger(-12345), "-12.345");
  // The least value has no positive counterpart in 64 bits; it works because the sign is split off
  // the text and the number is never negated.
  EXPECT_EQ(formatGermanInteger(std::numeric_limits<std::int64_t>::min()),
            "-9.223.372.036.854.775.808");

  EXPECT_EQ(formatPrice(120.5), "120,50");
  EXPECT_EQ(formatPrice(0), "0,00");
  // Exactly at the threshold the fixed form is used. The double nearest to 0.005 lies slightly
  // above it and so rounds up to "0,01".
  EXPECT_EQ(formatPrice(0.005), "0,01");
  EXPECT_EQ(formatPrice(0.0000123), "1,23E-05");
  EXPECT_EQ(formatPrice(-0.0000123), "-1,23E-05");
  EXPECT_EQ(formatPrice(1.4e-45), "1,40E-45");
  EXPECT_EQ(formatPrice(kInf), "–");
}

}  // namespace
}  // namespace wtr
