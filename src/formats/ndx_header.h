// The header of the new index file <base>.NDX, 596 bytes:
//
//   0 version int16 (0x350A) | 2 recordCount int16 | 4 dateCount int16
//   | 6 dateCapacity int16 | 8 parameterWords, 19 x int16 | 46 zero (32)
//   | 78 float | 82 float | 86 categoryTable, 20 texts of 16 bytes
//   | 406 depotName, text of 128 | 534 text of 10 | 544 optionBytes (6)
//   | 550 zero (46)
//
// The header carries what the later steps of a conversion settle: the
// categories, the date count and capacity of the AKT file, the record count
// and the name of the depot file.

#ifndef WTR_FORMATS_NDX_HEADER_H_
#define WTR_FORMATS_NDX_HEADER_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "formats/coding.h"
#include "formats/field_table.h"

namespace wtr {

struct NdxHeader {
  static constexpr std::size_t kSize = 596;

  static constexpr std::size_t kVersion = 0;
  static constexpr std::size_t kRecordCount = 2;
  static constexpr std::size_t kDateCount = 4;
  static constexpr std::size_t kDateCapacity = 6;
  static constexpr std::size_t kParameterWords = 8;
  static constexpr std::size_t kParameterWordCount = 19;
  static constexpr std::size_t kFloat78 = 78;
  static constexpr std::size_t kFloat82 = 82;
  static constexpr std::size_t kCategoryTable = 86;
  static constexpr std::size_t kCategoryCount = 20;
  static constexpr std::size_t kCategoryWidth = 16;
  // Entry 0 is "Alle"; entries 1 to 18 take the collected category names;
  // entry 19 stays empty.
  static constexpr std::size_t kFirstCategory = 1;
  static constexpr std::size_t kLastCollectedCategory = 18;
  static constexpr std::size_t kDepotName = 406;
  static constexpr std::size_t kDepotNameWidth = 128;
  static constexpr std::size_t kText534 = 534;
  static constexpr std::size_t kText534Width = 10;
  static constexpr std::size_t kOptionBytes = 544;
  static constexpr std::size_t kOptionByteCount = 6;

  static constexpr std::int16_t kVersionValue = 0x350A;

  std::array<std::uint8_t, kSize> bytes{};

  std::int16_t recordCount() const { return getInt16(bytes, kRecordCount); }
  void setRecordCount(std::int16_t n) { putInt16(bytes, kRecordCount, n); }
  std::int16_t dateCount() const { return getInt16(bytes, kDateCount); }
  void setDateCount(std::int16_t n) { putInt16(bytes, kDateCount, n); }
  std::int16_t dateCapacity() const { return getInt16(bytes, kDateCapacity); }
  void setDateCapacity(std::int16_t n) { putInt16(bytes, kDateCapacity, n); }

  std::int16_t parameterWord(std::size_t k) const {
    return getInt16(bytes, kParameterWords + 2 * k);
  }
  void setParameterWord(std::size_t k, std::int16_t value) {
    putInt16(bytes, kParameterWords + 2 * k, value);
  }

  // Entry k of the category table, k = 0 to 19.
  Bytes category(std::size_t k) {
    return Bytes(bytes).subspan(kCategoryTable + kCategoryWidth * k,
                                kCategoryWidth);
  }
  ConstBytes category(std::size_t k) const {
    return ConstBytes(bytes).subspan(kCategoryTable + kCategoryWidth * k,
                                     kCategoryWidth);
  }

  Bytes depotName() {
    return Bytes(bytes).subspan(kDepotName, kDepotNameWidth);
  }
  ConstBytes depotName() const {
    return ConstBytes(bytes).subspan(kDepotName, kDepotNameWidth);
  }
};

static_assert(sizeof(NdxHeader) == NdxHeader::kSize);

const FieldTable& ndxHeaderFields();

}  // namespace wtr

#endif  // WTR_FORMATS_NDX_HEADER_H_
