/*
 * Decodes little-endian numbers from byte vectors and copies slices out of them. Reads go through
 * at(), so an offset past the end throws.
 */
#include "support/byte_image.h"

namespace wtr::testing {

int readI16(const ByteVector& bytes, std::size_t offset) {
  // The cast restores the sign: bytes FE FF give 65534, then -2.
  return static_cast<std::int16_t>(bytes.at(offset) | bytes.at(offset + 1)
                                                          << 8);
}

std::uint32_t readU32(const ByteVector& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int k = 3; k >= 0; --k) value = value << 8 | bytes.at(offset + k);
  return value;
}

std::int32_t readI32(const ByteVector& bytes, std::size_t offset) {
  return static_cast<std::int32_t>(readU32(bytes, offset));
}

float readF32(const ByteVector& bytes, std::size_t offset) {
  const std::uint32_t bits = readU32(bytes, offset);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

std::uint32_t floatBits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return bits;
}

ByteVector slice(const ByteVector& bytes, std::size_t offset,
                 std::size_t width) {
  // The caller keeps offset + width within bytes.size(); iterators are not range-checked.
  return ByteVector(bytes.begin() + offset, bytes.begin() + offset + width);
}

}  // namespace wtr::testing
