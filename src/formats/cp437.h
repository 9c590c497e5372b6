// Code page 437, the character set of every text in the stock files.

#ifndef WTR_FORMATS_CP437_H_
#define WTR_FORMATS_CP437_H_

#include <string>
#include <string_view>

namespace wtr {

// The text as UTF-8. Bytes below 0x80 stay ASCII, except 0x01 to 0x1F and
// 0x7F: they become the symbols that code page 437 draws for them, so that a
// name never sends a control character to the terminal. A zero byte ends the
// text.
std::string cp437ToUtf8(std::string_view text);

}  // namespace wtr

#endif  // WTR_FORMATS_CP437_H_
