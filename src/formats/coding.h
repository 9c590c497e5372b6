// Little-endian loads and stores on byte images.
//
// Every file of a stock file is a packed little-endian image. Values are
// assembled from bytes by shifts, so the code means the same on any host and
// never depends on alignment. Floats are carried as their four bytes; where a
// float's value is needed it is taken bit for bit with std::bit_cast.

#ifndef WTR_FORMATS_CODING_H_
#define WTR_FORMATS_CODING_H_

#include <bit>
#include <cstddef>
#include <cstdint>

#include "base/bytes.h"

namespace wtr {

// Each load and store works through a pointer to the field's first byte:
// written so, compilers turn the shifts into one plain load or store on a
// little-endian machine.

inline std::uint16_t getUint16(ConstBytes b, std::size_t offset) {
  const std::uint8_t* p = b.data() + offset;
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

inline std::int16_t getInt16(ConstBytes b, std::size_t offset) {
  return static_cast<std::int16_t>(getUint16(b, offset));
}

inline std::uint32_t getUint32(ConstBytes b, std::size_t offset) {
  const std::uint8_t* p = b.data() + offset;
  return static_cast<std::uint32_t>(p[0]) |
         static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 |
         static_cast<std::uint32_t>(p[3]) << 24;
}

inline std::int32_t getInt32(ConstBytes b, std::size_t offset) {
  return static_cast<std::int32_t>(getUint32(b, offset));
}

inline float getFloat(ConstBytes b, std::size_t offset) {
  return std::bit_cast<float>(getUint32(b, offset));
}

inline void putUint16(Bytes b, std::size_t offset, std::uint16_t value) {
  std::uint8_t* p = b.data() + offset;
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void putInt16(Bytes b, std::size_t offset, std::int16_t value) {
  putUint16(b, offset, static_cast<std::uint16_t>(value));
}

inline void putUint32(Bytes b, std::size_t offset, std::uint32_t value) {
  std::uint8_t* p = b.data() + offset;
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
  p[2] = static_cast<std::uint8_t>(value >> 16);
  p[3] = static_cast<std::uint8_t>(value >> 24);
}

inline void putInt32(Bytes b, std::size_t offset, std::int32_t value) {
  putUint32(b, offset, static_cast<std::uint32_t>(value));
}

inline void putFloat(Bytes b, std::size_t offset, float value) {
  putUint32(b, offset, std::bit_cast<std::uint32_t>(value));
}

// Copies `width` bytes unchanged: carried floats and byte groups move this
// way, so a NaN or a denormal keeps every bit.
inline void copyBytes(ConstBytes from, std::size_t fromOffset, Bytes to,
                      std::size_t toOffset, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i)
    to[toOffset + i] = from[fromOffset + i];
}

// Keeps the low 16 bits of `value` as a two's-complement number: the formats
// wrap where they store 16-bit sums, and signed overflow must not be left to
// the compiler.
constexpr std::int16_t wrap16(std::int32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

}  // namespace wtr

#endif  // WTR_FORMATS_CODING_H_
