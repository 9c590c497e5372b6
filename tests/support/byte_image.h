// Test fixtures in bytes. Tests build old files from the offsets of the
// format tables, written out as numbers here on purpose: a fixture must not
// share a wrong offset constant with the code under test.

#ifndef WTR_TESTS_SUPPORT_BYTE_IMAGE_H_
#define WTR_TESTS_SUPPORT_BYTE_IMAGE_H_

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace wtr::testing {

using ByteVector = std::vector<std::uint8_t>;

// The bytes of `text`.
inline ByteVector bytesOf(std::string_view text) {
  return ByteVector(text.begin(), text.end());
}

// A fixed-size byte image with little-endian setters and getters.
class ByteImage {
 public:
  explicit ByteImage(std::size_t size) : bytes_(size, 0) {}

  ByteImage& i16(std::size_t offset, int value) {
    return u8(offset, value & 0xFF).u8(offset + 1, (value >> 8) & 0xFF);
  }
  ByteImage& i32(std::size_t offset, std::int64_t value) {
    for (int k = 0; k < 4; ++k) u8(offset + k, (value >> (8 * k)) & 0xFF);
    return *this;
  }
  ByteImage& f32(std::size_t offset, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return i32(offset, bits);
  }
  ByteImage& u8(std::size_t offset, int value) {
    bytes_.at(offset) = static_cast<std::uint8_t>(value);
    return *this;
  }
  // Writes the bytes of `text` without a terminator; the image is zero
  // elsewhere, so a shorter text ends at the next zero byte.
  ByteImage& text(std::size_t offset, std::string_view text) {
    for (std::size_t k = 0; k < text.size(); ++k) {
      u8(offset + k, static_cast<std::uint8_t>(text[k]));
    }
    return *this;
  }
  ByteImage& fill(std::size_t offset, std::size_t width, int value) {
    for (std::size_t k = 0; k < width; ++k) u8(offset + k, value);
    return *this;
  }
  // Sets every byte of [offset, offset + width) to the low 8 bits of its own
  // offset, so that a byte taken from the wrong place shows in the output.
  ByteImage& ownOffsets(std::size_t offset, std::size_t width) {
    for (std::size_t k = offset; k < offset + width; ++k) u8(k, k & 0xFF);
    return *this;
  }

  int getI16(std::size_t offset) const {
    return static_cast<std::int16_t>(bytes_.at(offset) | bytes_.at(offset + 1)
                                                             << 8);
  }

  const ByteVector& bytes() const { return bytes_; }
  ByteVector& bytes() { return bytes_; }
  std::size_t size() const { return bytes_.size(); }

 private:
  ByteVector bytes_;
};

// Reads an int16, an int32 or a float from a byte vector.
int readI16(const ByteVector& bytes, std::size_t offset);
std::int32_t readI32(const ByteVector& bytes, std::size_t offset);
std::uint32_t readU32(const ByteVector& bytes, std::size_t offset);
float readF32(const ByteVector& bytes, std::size_t offset);
std::uint32_t floatBits(float value);

// The bytes [offset, offset + width) of `bytes`.
ByteVector slice(const ByteVector& bytes, std::size_t offset,
                 std::size_t width);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_BYTE_IMAGE_H_
