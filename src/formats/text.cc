/*
 * Reads fields through textOf, a view into the field's own bytes that is valid only as long as
 * they are.
 */
#include "formats/text.h"

#include <algorithm>

namespace wtr {

std::size_t textLength(ConstBytes field) {
  return static_cast<std::size_t>(std::find(field.begin(), field.end(), 0) -
                                  field.begin());
}

std::string_view textOf(ConstBytes field) {
  return {reinterpret_cast<const char*>(field.data()), textLength(field)};
}

void copyText(ConstBytes from, Bytes to) { copyText(textOf(from), to); }

void copyText(std::string_view text, Bytes to) {
  // Without this return, size() - 1 would wrap round to a huge number and the terminator would
  // land outside the field.
  if (to.empty()) return;
  const std::size_t n = std::min(text.size(), to.size() - 1);
  std::copy_n(text.begin(), n, to.begin());
  to[n] = 0;
}

bool sameText(ConstBytes a, ConstBytes b) { return textOf(a) == textOf(b); }

}  // namespace wtr
