// The depot file <base>.DPT: the holdings, a 400-byte header followed by
// entryCount entries of 100 bytes.
//
// DptHeader, 400 bytes:
//   0 entryCount int16 | 2 ten texts of 16 | 162 ten floats | 202 ten floats
//   | 242 ten floats (0.0) | 282 float | 286 int16 (15) | 288 text of 112
//
// DptEntry, 100 bytes, the holding of one stock:
//   0 name, text of 16 | 16 idCode, text of 12 | 28 two int16 (0) |
//   32 quantity int32 | 36 int16 | 38 int16 (1) | 40 float | 44 float
//   (price times quantity) | 48 4 bytes | 52 zero (48)

#ifndef WTR_FORMATS_DPT_FILE_H_
#define WTR_FORMATS_DPT_FILE_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "formats/coding.h"
#include "formats/field_table.h"

namespace wtr {

struct DptHeader {
  static constexpr std::size_t kSize = 400;

  static constexpr std::size_t kEntryCount = 0;
  static constexpr std::size_t kTexts = 2;
  static constexpr std::size_t kTextCount = 10;
  static constexpr std::size_t kTextWidth = 16;
  static constexpr std::size_t kFloats162 = 162;
  static constexpr std::size_t kFloats202 = 202;
  static constexpr std::size_t kFloats242 = 242;
  static constexpr std::size_t kFloat282 = 282;
  static constexpr std::size_t kWord286 = 286;
  static constexpr std::size_t kText288 = 288;
  static constexpr std::size_t kText288Width = 112;

  std::array<std::uint8_t, kSize> bytes{};

  std::int16_t entryCount() const { return getInt16(bytes, kEntryCount); }
  void setEntryCount(std::int16_t n) { putInt16(bytes, kEntryCount, n); }

  // Text k of the ten texts at 2, k = 0 to 9.
  Bytes text(std::size_t k) {
    return Bytes(bytes).subspan(kTexts + kTextWidth * k, kTextWidth);
  }
  ConstBytes text(std::size_t k) const {
    return ConstBytes(bytes).subspan(kTexts + kTextWidth * k, kTextWidth);
  }
};

struct DptEntry {
  static constexpr std::size_t kSize = 100;

  static constexpr std::size_t kName = 0;
  static constexpr std::size_t kNameWidth = 16;
  static constexpr std::size_t kIdCode = 16;
  static constexpr std::size_t kIdCodeWidth = 12;
  static constexpr std::size_t kWords28 = 28;
  static constexpr std::size_t kQuantity = 32;
  static constexpr std::size_t kWord36 = 36;
  static constexpr std::size_t kWord38 = 38;
  static constexpr std::size_t kFloat40 = 40;
  static constexpr std::size_t kValue = 44;
  static constexpr std::size_t kBytes48 = 48;

  std::array<std::uint8_t, kSize> bytes{};

  Bytes name() { return Bytes(bytes).subspan(kName, kNameWidth); }
  ConstBytes name() const {
    return ConstBytes(bytes).subspan(kName, kNameWidth);
  }
  Bytes idCode() { return Bytes(bytes).subspan(kIdCode, kIdCodeWidth); }
  ConstBytes idCode() const {
    return ConstBytes(bytes).subspan(kIdCode, kIdCodeWidth);
  }
  std::int32_t quantity() const { return getInt32(bytes, kQuantity); }
  std::uint32_t valueBits() const { return getUint32(bytes, kValue); }
};

static_assert(sizeof(DptHeader) == DptHeader::kSize);
static_assert(sizeof(DptEntry) == DptEntry::kSize);

// The most entries the holding table has room for.
inline constexpr int kHoldingSlots = 501;

const FieldTable& dptHeaderFields();
const FieldTable& dptEntryFields();

}  // namespace wtr

#endif  // WTR_FORMATS_DPT_FILE_H_
