// The old index file <base>.IDX (file version 3.xx): a 660-byte header
// followed by one 193-byte record per stock.
//
// IdxHeader, 660 bytes:
//   0 stockCount int16 | 2 entriesPerBlock int16 | 4 float | 8 float
//   | 12 int16 | 14 int16 | 16 float | 20 ten texts of 15 | 170 ten floats
//   | 210 ten floats | 250 listNames, ten texts of 15 | 400 listValues, ten
//   floats | 440 version int16 (24) | 442 text, up to offset 652
//   | 652 byte | 653 - | 654 byte | 655 - | 656 byte | 657 - (3)
//
// IdxStock, 193 bytes; record i starts at file offset 660 + 193 x i:
//   0 blockNumber int16 | 2 priceCount int16 | 4 name, text of 15
//   | 19 idCode, text of 9 | 28 categoryName, text of 15 | 43 int16
//   | 45 listNumber int16 | 47 quantity int16 | 49 4 bytes | 53 float
//   | 57..92 nine floats | 93 - (8) | 101..112 three floats | 113 - (8)
//   | 121..128 two floats | 129 - (24) | 153..160 two floats | 161 4 bytes
//   | 165 4 bytes | 169 byte | 170 - | 171 int16 | 173 - | 174 byte
//   | 175 float | 179 text of 14
//
// A dash marks bytes that nothing reads. Texts are zero-terminated in code
// page 437, but an old field may lack its terminator (text.h).

#ifndef WTR_FORMATS_IDX_FILE_H_
#define WTR_FORMATS_IDX_FILE_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "formats/coding.h"
#include "formats/field_table.h"

namespace wtr {

struct IdxHeader {
  static constexpr std::size_t kSize = 660;

  static constexpr std::size_t kStockCount = 0;
  static constexpr std::size_t kEntriesPerBlock = 2;
  static constexpr std::size_t kFloat4 = 4;
  static constexpr std::size_t kFloat8 = 8;
  static constexpr std::size_t kWord12 = 12;
  static constexpr std::size_t kWord14 = 14;
  static constexpr std::size_t kFloat16 = 16;
  static constexpr std::size_t kTexts20 = 20;  // ten texts of 15 bytes
  static constexpr std::size_t kFloats170 = 170;
  static constexpr std::size_t kFloats210 = 210;
  static constexpr std::size_t kListNames = 250;
  static constexpr std::size_t kListValues = 400;
  static constexpr std::size_t kVersion = 440;
  static constexpr std::size_t kText442 = 442;
  static constexpr std::size_t kText442Width = 652 - 442;
  static constexpr std::size_t kByte652 = 652;
  static constexpr std::size_t kByte654 = 654;
  static constexpr std::size_t kByte656 = 656;

  static constexpr std::size_t kTextWidth = 15;
  static constexpr std::size_t kListCount = 10;
  static constexpr std::int16_t kVersionValue = 24;

  std::array<std::uint8_t, kSize> bytes{};

  std::int16_t stockCount() const { return getInt16(bytes, kStockCount); }
  std::int16_t entriesPerBlock() const {
    return getInt16(bytes, kEntriesPerBlock);
  }
  std::int16_t version() const { return getInt16(bytes, kVersion); }

  // Text k of the ten texts at 20, k = 0 to 9.
  ConstBytes text20(std::size_t k) const {
    return ConstBytes(bytes).subspan(kTexts20 + kTextWidth * k, kTextWidth);
  }
  ConstBytes listName(std::size_t n) const {
    return ConstBytes(bytes).subspan(kListNames + kTextWidth * n, kTextWidth);
  }
  std::uint32_t listValueBits(std::size_t n) const {
    return getUint32(bytes, kListValues + 4 * n);
  }
  ConstBytes text442() const {
    return ConstBytes(bytes).subspan(kText442, kText442Width);
  }
};

struct IdxStock {
  static constexpr std::size_t kSize = 193;

  static constexpr std::size_t kBlockNumber = 0;
  static constexpr std::size_t kPriceCount = 2;
  static constexpr std::size_t kName = 4;
  static constexpr std::size_t kNameWidth = 15;
  static constexpr std::size_t kIdCode = 19;
  static constexpr std::size_t kIdCodeWidth = 9;
  static constexpr std::size_t kCategoryName = 28;
  static constexpr std::size_t kCategoryNameWidth = 15;
  static constexpr std::size_t kWord43 = 43;
  static constexpr std::size_t kListNumber = 45;
  static constexpr std::size_t kQuantity = 47;
  static constexpr std::size_t kBytes49 = 49;
  static constexpr std::size_t kFloat53 = 53;
  static constexpr std::size_t kFloat81 = 81;
  static constexpr std::size_t kText179 = 179;
  static constexpr std::size_t kText179Width = 14;

  std::array<std::uint8_t, kSize> bytes{};

  std::int16_t blockNumber() const { return getInt16(bytes, kBlockNumber); }
  std::int16_t priceCount() const { return getInt16(bytes, kPriceCount); }
  std::int16_t listNumber() const { return getInt16(bytes, kListNumber); }
  std::int16_t quantity() const { return getInt16(bytes, kQuantity); }

  ConstBytes name() const {
    return ConstBytes(bytes).subspan(kName, kNameWidth);
  }
  ConstBytes idCode() const {
    return ConstBytes(bytes).subspan(kIdCode, kIdCodeWidth);
  }
  ConstBytes categoryName() const {
    return ConstBytes(bytes).subspan(kCategoryName, kCategoryNameWidth);
  }
  ConstBytes text179() const {
    return ConstBytes(bytes).subspan(kText179, kText179Width);
  }
};

static_assert(sizeof(IdxHeader) == IdxHeader::kSize);
static_assert(sizeof(IdxStock) == IdxStock::kSize);

// The most stocks an old index holds.
inline constexpr int kMaxStocks = 312;
// The most entries of a block of the old price file.
inline constexpr int kMaxEntriesPerBlock = 2001;
// The highest block number whose row (block number + 2) still fits 16 bits.
inline constexpr int kMaxBlockNumber = 32765;

// The byte offset of record i in the file.
constexpr std::int64_t idxStockOffset(int i) {
  return IdxHeader::kSize + std::int64_t{i} * IdxStock::kSize;
}

const FieldTable& idxHeaderFields();
const FieldTable& idxStockFields();

}  // namespace wtr

#endif  // WTR_FORMATS_IDX_FILE_H_
