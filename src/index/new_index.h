// The new index file <base>.NDX (file version 3.50a, layout in
// formats/ndx_header.h and formats/ndx_record.h): the 596-byte header
// followed by recordCount records of 250 bytes, built in the slot table.

#ifndef WTR_INDEX_NEW_INDEX_H_
#define WTR_INDEX_NEW_INDEX_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "base/status.h"
#include "formats/idx_file.h"
#include "formats/ndx_header.h"
#include "formats/ndx_record.h"
#include "platform/file_system.h"

namespace wtr {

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

// The part of the new header that comes from the old header alone: the
// version, the parameter words, the two floats, the text at 534 and the
// option bytes. Every other byte keeps its value.
void initIndexHeader(const IdxHeader& old, NdxHeader& header);

// Parameter word 8: the float with the bits `floatBits` truncated toward zero
// and kept to its low 16 bits; 0 for NaN and the infinities.
std::int16_t truncatedWord(std::uint32_t floatBits);

// The name of the depot file: `baseName`, or, when no depot file is
// written, the same with its first byte cleared (the other bytes keep the
// name, as the old program left them).
void setDepotName(NdxHeader& header, std::string_view baseName,
                  bool depotWritten);

// Writes the header and the slots 0 to recordCount - 1 into `file`.
Status writeNewIndex(File& file, const NewIndex& index);

// What the checks of a new index read back found.
enum class NewIndexProblem {
  kNone,
  // Shorter than the header, or a version other than 0x350A.
  kNotNewIndex,
  // recordCount outside 2 to 323.
  kRecordCount,
  // The file ends before its last record.
  kCutShort,
};

// Reads the new index at `path` back into `index`: the header and records 0
// to recordCount - 1; the other slots stay zero. Bytes behind the last record
// are not read. Fails as the file system does when the file cannot be
// opened or read, and as kDamaged, with `problem` saying which check failed,
// when it is not a whole new index; the header has then been read.
Status readNewIndex(FileSystem& files, const std::string& path, NewIndex& index,
                    NewIndexProblem& problem);

}  // namespace wtr

#endif  // WTR_INDEX_NEW_INDEX_H_
