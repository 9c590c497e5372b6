// The new index file <base>.NDX (file version 3.50a): the 596-byte header
// followed by recordCount records of 250 bytes, built in the slot table.
//
// Slot s is written as record s: slot 0 is a reserved record that owns value
// row 0, slot 1 a reserved record that nothing writes, stock i is slot i + 2,
// and the list records follow the stocks. 323 slots hold 2 reserved records,
// 312 stocks and 9 list records.

#ifndef WTR_INDEX_NEW_INDEX_H_
#define WTR_INDEX_NEW_INDEX_H_

#include <array>
#include <cstdint>
#include <string>

#include "formats/ndx_header.h"
#include "formats/ndx_record.h"
#include "index/old_index.h"
#include "platform/file_system.h"

namespace wtr {

inline constexpr int kSlotCount = 323;
using SlotTable = std::array<NdxRecord, kSlotCount>;

// The slot of stock i of the old index.
constexpr int stockSlot(int stock) { return stock + 2; }

struct NewIndex {
  NdxHeader header;
  SlotTable slots{};
};

// The header part of initNewHeaders: version, record count, date count and
// capacity, the parameter words, the two floats, the text at 534 and the
// option bytes, from the old header. Every other byte keeps its value.
void initIndexHeader(const IdxHeader& old, NdxHeader& header);

// Parameter word 8: the float with the bits `floatBits` truncated toward zero
// and kept to its low 16 bits; 0 for NaN and the infinities.
std::int16_t truncatedWord(std::uint32_t floatBits);

// Creates (or truncates) `path` and writes the header and slots 0 to
// recordCount - 1. False when the file cannot be created, written in full or
// closed.
bool writeNewIndex(FileSystem& files, const std::string& path,
                   const NewIndex& index);

}  // namespace wtr

#endif  // WTR_INDEX_NEW_INDEX_H_
