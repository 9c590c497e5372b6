/*
 * Writes numbers as German text in two steps: std::to_chars rounds and writes the digits with a
 * point, then germanFromChars rearranges that text. Sign and groups are therefore decided on the
 * rounded digits. The public functions choose between fixed and exponent form by the size of the
 * value.
 */
#include "report/german_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace wtr {
namespace {

// `digits` (ASCII digits only) with a dot before every group of three.
std::string groupThousands(std::string_view digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Counts the digits still to come: in "1234" three remain at index 1, which gives "1.234". The
    // test for i > 0 keeps "123" from starting with a dot.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return out;
}

// "-1234.50" or "1.5e+20" from std::to_chars with the decimal point made a
// comma; drops the sign of a text without a nonzero digit.
std::string germanFromChars(std::string_view text, bool group) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  const std::size_t exponentAt = text.find('e');
  const std::string_view number = text.substr(0, exponentAt);
  const std::size_t pointAt = number.find('.');
  const std::string_view whole = number.substr(0, pointAt);
  std::string out = group ? groupThousands(whole) : std::string(whole);
  if (pointAt != std::string_view::npos) {
    out += ',';
    out += number.substr(pointAt + 1);
  }
  if (exponentAt != std::string_view::npos) {
    out += 'E';
    out += text.substr(exponentAt + 1);
  }
  // Looks at the rounded digits: -0.001 with two places arrives as "-0.00" and loses its sign.
  const bool zero = number.find_first_of("123456789") == std::string_view::npos;
  return (negative && !zero ? "-" : "") + out;
}

std::string charsOf(double value, std::chars_format format, int decimals) {
  // Room for the longest fixed form of a double: a sign, 309 digits, the point and 17 places.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    format, std::clamp(decimals, 0, 17));
  if (result.ec != std::errc()) return kNoNumber;
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string formatGermanExponent(double value, int decimals) {
  if (!std::isfinite(value)) return kNoNumber;
  return germanFromChars(
      charsOf(value, std::chars_format::scientific, decimals), false);
}

std::string formatGerman(double value, int decimals) {
  if (!std::isfinite(value)) return kNoNumber;
  // Tested before rounding, so a value just below the limit can still round up to
  // 1.000.000.000.000.000 in fixed form.
  if (std::fabs(value) >= kExponentFrom) {
    return formatGermanExponent(value, decimals);
  }
  return germanFromChars(charsOf(value, std::chars_format::fixed, decimals),
                         true);
}

std::string formatGermanInteger(std::int64_t value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return germanFromChars(std::string_view(buffer, result.ptr - buffer), true);
}

std::string formatPrice(double value) {
  // Half of the last place shown: anything smaller would read "0,00". Zero itself keeps the fixed
  // form, and NaN fails the comparison and gets its dash from formatGerman.
  if (value != 0 && std::fabs(value) < 0.005) {
    return formatGermanExponent(value, 2);
  }
  return formatGerman(value, 2);
}

}  // namespace wtr
