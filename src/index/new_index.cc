/*
 * Fills the header of the new index from the old one, and writes and reads the index as one header
 * followed by recordCount records. The count in the header decides how many slots go through the
 * file, so it must be set before writing, and it is checked on reading before any record is read.
 */
#include "index/new_index.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "formats/text.h"

namespace wtr {

std::int16_t truncatedWord(std::uint32_t floatBits) {
  const float value = std::bit_cast<float>(floatBits);
  // NaN and the infinities have no integral part to take, so they give 0.
  if (!std::isfinite(value)) return 0;
  // fmod of an integral double is exact, so even 1e30 keeps its true low
  // 16 bits.
  const double low = std::fmod(std::trunc(static_cast<double>(value)), 65536.0);
  // The remainder keeps the sign and stays between -65535 and 65535, so the cast cannot overflow:
  // 70000.7 becomes 70000, then 4464.
  return wrap16(static_cast<std::int32_t>(low));
}

void initIndexHeader(const IdxHeader& old, NdxHeader& header) {
  putInt16(header.bytes, NdxHeader::kVersion, NdxHeader::kVersionValue);

  for (std::size_t k = 0; k < NdxHeader::kParameterWordCount; ++k) {
    const ParameterWord& word = kParameterWords[k];
    // The constant stands unless the source names a field of the old header.
    std::int16_t value = word.constant;
    switch (word.source) {
      case ParameterSource::kWord12:
        value = getInt16(old.bytes, IdxHeader::kWord12);
        break;
      case ParameterSource::kWord14:
        value = getInt16(old.bytes, IdxHeader::kWord14);
        break;
      case ParameterSource::kTruncatedFloat8:
        value = truncatedWord(getUint32(old.bytes, IdxHeader::kFloat8));
        break;
      case ParameterSource::kConstant:
        break;
    }
    header.setParameterWord(k, value);
  }

  copyBytes(old.bytes, IdxHeader::kFloat4, header.bytes, NdxHeader::kFloat78,
            4);
  copyBytes(old.bytes, IdxHeader::kFloat8, header.bytes, NdxHeader::kFloat82,
            4);
  copyText(old.text442(),
           Bytes(header.bytes)
               .subspan(NdxHeader::kText534, NdxHeader::kText534Width));

  const std::uint8_t byte652 = old.bytes[IdxHeader::kByte652];
  header.bytes[NdxHeader::kOptionBytes + 0] = byte652;
  header.bytes[NdxHeader::kOptionBytes + 1] = byte652;
  // The sum is cut to a byte: 250 + 10 gives 4.
  header.bytes[NdxHeader::kOptionBytes + 2] =
      static_cast<std::uint8_t>(old.bytes[IdxHeader::kByte654] + 10);
  header.bytes[NdxHeader::kOptionBytes + 3] = old.bytes[IdxHeader::kByte656];
}

void setDepotName(NdxHeader& header, std::string_view baseName,
                  bool depotWritten) {
  copyText(baseName, header.depotName());
  // Clearing the first byte makes the text empty; the rest of the name stays in the field behind
  // it.
  if (!depotWritten) header.depotName()[0] = 0;
}

Status writeNewIndex(File& file, const NewIndex& index) {
  // The slots lie one after the other, as the records do in the file.
  const int recordCount =
      std::clamp<int>(index.header.recordCount(), 0, kSlotCount);
  // One span can cover all records because NdxRecord is exactly 250 bytes, without padding. The
  // clamp above keeps it inside the slot table: a negative count writes the header alone.
  const ConstBytes records(index.slots.front().bytes.data(),
                           recordCount * NdxRecord::kSize);
  Status status = file.write(index.header.bytes);
  if (status.ok()) status = file.write(records);
  return status;
}

Status readNewIndex(FileSystem& files, const std::string& path, NewIndex& index,
                    NewIndexProblem& problem) {
  problem = NewIndexProblem::kNone;
  std::unique_ptr<File> file;
  Status status = files.openForReading(path, file);
  std::size_t read = 0;
  if (status.ok()) status = file->read(index.header.bytes, read);
  // A failed open or read returns with problem still kNone; the other values go with a damaged
  // status.
  if (!status.ok()) return status;
  if (read != NdxHeader::kSize ||
      getInt16(index.header.bytes, NdxHeader::kVersion) !=
          NdxHeader::kVersionValue) {
    problem = NewIndexProblem::kNotNewIndex;
    return Status::damaged();
  }
  const int recordCount = index.header.recordCount();
  // Must come before the span below, whose size is taken from this count.
  if (recordCount < kReservedSlots || recordCount > kSlotCount) {
    problem = NewIndexProblem::kRecordCount;
    return Status::damaged();
  }
  const Bytes records(index.slots.front().bytes.data(),
                      recordCount * NdxRecord::kSize);
  status = file->read(records, read);
  if (!status.ok()) return status;
  // The file ended before the promised records; the header and the slots read so far stay changed
  // in index.
  if (read != records.size()) {
    problem = NewIndexProblem::kCutShort;
    return Status::damaged();
  }
  return Status();
}

}  // namespace wtr
