// A record of the new index file, 250 bytes. Stock records (kind 1) and list
// records (kind 16) share the layout:
//
//   0 name, text of 16 | 16 idCode, text of 10 | 26 category int16
//   | 28 zero (4) | 32 quantity int32 | 36 kind int16 | 38 valueCount int16
//   | 40 row int16 | 42 listRecord int16 | 44 int16 | 46 int16 | 48 zero (2)
//   | 50 int16 | 52 zero (4) | 56 float | 60 latestValue float | 64 float
//   | 68 zero (8) | 76..91 four floats | 92 zero (32) | 124..135 three floats
//   | 136 zero (4) | 140..151 three floats | 152 zero (4) | 156..163 two
//   floats | 164 zero (4) | 168..175 two floats | 176 4 bytes | 180 4 bytes
//   | 184 zero (8) | 192 text of 16 | 208 byte | 209 byte | 210 byte
//   | 211 zero | 212 byte | 213 zero (37)
//
// Records are built in the slot table: slot s is written as record s, and
// other records refer to a record by that number. Slot 0 is a reserved
// record that owns value row 0, slot 1 a reserved record that nothing
// writes, stock i is slot i + 2, and the list records follow the stocks:
// 323 slots hold 2 reserved records, 312 stocks and 9 list records.

#ifndef WTR_FORMATS_NDX_RECORD_H_
#define WTR_FORMATS_NDX_RECORD_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "formats/coding.h"
#include "formats/field_table.h"

namespace wtr {

struct NdxRecord {
  static constexpr std::size_t kSize = 250;

  static constexpr std::size_t kName = 0;
  static constexpr std::size_t kNameWidth = 16;
  static constexpr std::size_t kIdCode = 16;
  static constexpr std::size_t kIdCodeWidth = 10;
  static constexpr std::size_t kCategory = 26;
  static constexpr std::size_t kQuantity = 32;
  static constexpr std::size_t kKind = 36;
  static constexpr std::size_t kValueCount = 38;
  static constexpr std::size_t kRow = 40;
  static constexpr std::size_t kListRecord = 42;
  static constexpr std::size_t kWord44 = 44;
  static constexpr std::size_t kWord46 = 46;
  static constexpr std::size_t kWord50 = 50;
  static constexpr std::size_t kFloat56 = 56;
  static constexpr std::size_t kLatestValue = 60;
  static constexpr std::size_t kText192 = 192;
  static constexpr std::size_t kText192Width = 16;
  static constexpr std::size_t kByte208 = 208;
  static constexpr std::size_t kByte209 = 209;
  static constexpr std::size_t kByte210 = 210;
  static constexpr std::size_t kByte212 = 212;

  static constexpr std::int16_t kStockKind = 1;
  static constexpr std::int16_t kListKind = 16;

  std::array<std::uint8_t, kSize> bytes{};

  Bytes name() { return Bytes(bytes).subspan(kName, kNameWidth); }
  ConstBytes name() const {
    return ConstBytes(bytes).subspan(kName, kNameWidth);
  }

  Bytes idCode() { return Bytes(bytes).subspan(kIdCode, kIdCodeWidth); }
  ConstBytes idCode() const {
    return ConstBytes(bytes).subspan(kIdCode, kIdCodeWidth);
  }

  std::int16_t category() const { return getInt16(bytes, kCategory); }
  void setCategory(std::int16_t k) { putInt16(bytes, kCategory, k); }
  std::int32_t quantity() const { return getInt32(bytes, kQuantity); }
  std::int16_t kind() const { return getInt16(bytes, kKind); }
  void setKind(std::int16_t k) { putInt16(bytes, kKind, k); }
  std::int16_t valueCount() const { return getInt16(bytes, kValueCount); }
  void setValueCount(std::int16_t n) { putInt16(bytes, kValueCount, n); }
  std::int16_t row() const { return getInt16(bytes, kRow); }
  void setRow(std::int16_t r) { putInt16(bytes, kRow, r); }
  std::int16_t listRecord() const { return getInt16(bytes, kListRecord); }
  void setListRecord(std::int16_t s) { putInt16(bytes, kListRecord, s); }
  std::uint32_t latestValueBits() const {
    return getUint32(bytes, kLatestValue);
  }
};

static_assert(sizeof(NdxRecord) == NdxRecord::kSize);

inline constexpr int kSlotCount = 323;
using SlotTable = std::array<NdxRecord, kSlotCount>;

// Slots 0 and 1 hold the reserved records; every file has them.
inline constexpr int kReservedSlots = 2;

// The slot of stock i of the old index.
constexpr int stockSlot(int stock) { return kReservedSlots + stock; }

// The number from 1 by which every tool names the stock of a stock record
// in `slot` ("Aktie N"): its place in the old index, counted from 1.
constexpr int stockNumberOfSlot(int slot) { return slot - kReservedSlots + 1; }

// The value row of a stock in the AKT file: its old block number moved past
// the rows of the reserved records, kept to 16 bits as the field is.
constexpr std::int16_t stockRow(int blockNumber) {
  return wrap16(blockNumber + kReservedSlots);
}

const FieldTable& ndxRecordFields();

}  // namespace wtr

#endif  // WTR_FORMATS_NDX_RECORD_H_
