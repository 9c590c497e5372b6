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

// Where each parameter word of the new header comes from: an old header
// word, the truncated old float at 8, or a constant.
enum class ParameterSource { kWord12, kWord14, kTruncatedFloat8, kConstant };

struct ParameterWord {
  ParameterSource source;
  std::int16_t constant;
};

inline constexpr ParameterWord kParameterWords[NdxHeader::kParameterWordCount] =
    {
        {ParameterSource::kWord12, 0},           // 0
        {ParameterSource::kWord14, 0},           // 1
        {ParameterSource::kConstant, 10},        // 2
        {ParameterSource::kConstant, 3},         // 3
        {ParameterSource::kConstant, 10},        // 4
        {ParameterSource::kConstant, 31},        // 5
        {ParameterSource::kWord12, 0},           // 6
        {ParameterSource::kWord14, 0},           // 7
        {ParameterSource::kTruncatedFloat8, 0},  // 8
        {ParameterSource::kWord14, 0},           // 9
        {ParameterSource::kConstant, 10},        // 10
        {ParameterSource::kWord12, 0},           // 11
        {ParameterSource::kWord14, 0},           // 12
        {ParameterSource::kConstant, 10},        // 13
        {ParameterSource::kConstant, 3},         // 14
        {ParameterSource::kConstant, 5},         // 15
        {ParameterSource::kConstant, 10},        // 16
        {ParameterSource::kConstant, 5},         // 17
        {ParameterSource::kConstant, 5},         // 18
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

// What reading a new index back found.
enum class NewIndexRead {
  kOk,
  // The file cannot be opened or read.
  kUnreadable,
  // Shorter than the header, or a version other than 0x350A.
  kNotNewIndex,
  // recordCount outside 2 to 323, or the file ends before its last record.
  kDamaged,
};

// Reads the new index at `path` back into `index`: the header and records 0
// to recordCount - 1; the other slots stay zero. Bytes behind the last record
// are not read. On kDamaged the header has been read.
NewIndexRead readNewIndex(FileSystem& files, const std::string& path,
                          NewIndex& index);

}  // namespace wtr

#endif  // WTR_INDEX_NEW_INDEX_H_
