// Views of byte images: every file of a stock file, and every record in it,
// is handled as a span of bytes.

#ifndef WTR_BASE_BYTES_H_
#define WTR_BASE_BYTES_H_

#include <cstdint>
#include <span>

namespace wtr {

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

}  // namespace wtr

#endif  // WTR_BASE_BYTES_H_
