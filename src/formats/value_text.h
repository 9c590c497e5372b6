// Values of the formats as the tools write them: a float as the shortest
// decimal that reads back to it, a code page 437 field in UTF-8, a format
// mark and bytes in hexadecimal.

#ifndef WTR_FORMATS_VALUE_TEXT_H_
#define WTR_FORMATS_VALUE_TEXT_H_

#include <cstdint>
#include <string>

#include "formats/coding.h"

namespace wtr {

// The float with the bits `bits` as the shortest decimal that reads back to
// the same single-precision value (as std::to_chars writes it): "120.5",
// "1e+10", "-0", "nan", "inf".
std::string formatFloat(std::uint32_t bits);

// The text of a code page 437 field, up to its terminator, as UTF-8.
std::string fieldText(ConstBytes field);

// A 16-bit format mark as the format tables write it: "0x350A".
std::string hexWord(int value);

// The bytes as two-digit hexadecimal numbers separated by spaces.
std::string hexBytes(ConstBytes bytes);

}  // namespace wtr

#endif  // WTR_FORMATS_VALUE_TEXT_H_
