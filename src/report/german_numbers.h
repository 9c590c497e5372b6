// Numbers as the German pages and charts show them: decimal comma, a dot
// between groups of three digits ("1.234,5"). The text does not depend on
// the locale.

#ifndef WTR_REPORT_GERMAN_NUMBERS_H_
#define WTR_REPORT_GERMAN_NUMBERS_H_

#include <cstdint>
#include <string>

namespace wtr {

// The text for a number that is not one (NaN, an infinity, a missing price).
inline constexpr const char* kNoNumber = "–";

// From this magnitude on, numbers are written in exponent form.
inline constexpr double kExponentFrom = 1e15;

// `value` rounded to `decimals` (0 to 17) places: "1.234,50", "-0,5", "0".
// A value that rounds to zero has no sign. From kExponentFrom on, the value
// is written in exponent form with `decimals` places of the mantissa, as in
// "1,50E+20"; NaN and the infinities give kNoNumber.
std::string formatGerman(double value, int decimals);

// `value` in exponent form with `decimals` (0 to 17) places: "1,23E-05".
std::string formatGermanExponent(double value, int decimals);

// A whole number with its groups: "-12.345".
std::string formatGermanInteger(std::int64_t value);

// A price or value in a table: two places ("1.234,50"); a nonzero value
// that two places would show as zero is written in exponent form with three
// digits ("1,23E-05").
std::string formatPrice(double value);

}  // namespace wtr

#endif  // WTR_REPORT_GERMAN_NUMBERS_H_
