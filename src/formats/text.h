// Zero-terminated texts in fixed-width fields.
//
// A text ends at its first zero byte. A field of an old file may lack the
// terminator; the text is then the whole field. Copies never read past the
// source field nor write past the destination field, and always terminate.

#ifndef WTR_FORMATS_TEXT_H_
#define WTR_FORMATS_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/coding.h"

namespace wtr {

// Number of bytes before the first zero byte of `field`, or its whole width.
std::size_t textLength(ConstBytes field);

// The text of `field`, without its terminator.
std::string_view textOf(ConstBytes field);

// Copies the text of `from` into `to` with its terminator: at most
// to.size() - 1 bytes of text. The bytes of `to` behind the terminator keep
// what they held.
void copyText(ConstBytes from, Bytes to);

// Copies `text` into `to` like copyText.
void copyText(std::string_view text, Bytes to);

// True when the two fields hold the same text, byte for byte.
bool sameText(ConstBytes a, ConstBytes b);

}  // namespace wtr

#endif  // WTR_FORMATS_TEXT_H_
