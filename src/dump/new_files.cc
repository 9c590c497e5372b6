/*
 * Turns the outcomes of the index and AKT readers into failures worded for the user; an empty
 * Failure means success. The index comes first, because openAktFile() takes the date capacity and
 * count from its header, and readAktRow() then needs the opened reader.
 */
#include "dump/new_files.h"

#include "dump/old_files.h"
#include "formats/akt_file.h"

namespace wtr {

Failure readListedNewIndex(FileSystem& files, const std::string& path,
                           ListedNewIndex& listed) {
  namespace msg = dump_messages;
  switch (readNewIndex(files, path, listed.index)) {
    case NewIndexRead::kOk:
      break;
    case NewIndexRead::kUnreadable:
      return msg::cannotRead(path);
    case NewIndexRead::kNotNewIndex:
      return msg::notNewIndex(path);
    case NewIndexRead::kDamaged: {
      const int recordCount = listed.index.header.recordCount();
      // Tells the two kinds of damage apart: a count outside 2 to kSlotCount is itself wrong,
      // while a plausible one means that the file ends too early for it.
      if (recordCount < 2 || recordCount > kSlotCount) {
        return msg::recordCountDamaged(path, recordCount);
      }
      return msg::newIndexCutShort(path, recordCount - 1);
    }
  }
  return readFileSize(files, path, listed.size);
}

Failure openAktFile(FileSystem& files, const std::string& path,
                    const NdxHeader& header, const std::string& indexPath,
                    AktReader& akt) {
  namespace msg = dump_messages;
  using Outcome = AktReader::Outcome;
  switch (akt.open(files, path, header.dateCapacity(), header.dateCount())) {
    case Outcome::kOk:
      return std::nullopt;
    case Outcome::kUnreadable:
      return msg::cannotRead(path);
    case Outcome::kBadCounts:
      // Names the index, not the AKT file, since the counts come from its header.
      return msg::dateCountsDamaged(indexPath, akt.count(), akt.capacity());
    case Outcome::kShortDateTable:
      return msg::dateTableCutShort(path, akt.size(),
                                    aktDateTableSize(akt.capacity()));
    case Outcome::kBadColumn:
      return msg::columnDamaged(path, akt.badPosition(),
                                akt.columnAt(akt.badPosition()), akt.count());
  }
  return std::nullopt;
}

Failure readAktRow(AktReader& akt, const std::string& path, int row,
                   std::vector<std::uint32_t>& values, bool& whole) {
  const AktReader::Row read = akt.readRow(row, values);
  // False for an unreadable row as well, so check the failure before `whole`.
  whole = read == AktReader::Row::kOk;
  if (read == AktReader::Row::kUnreadable) {
    return dump_messages::cannotRead(path);
  }
  return std::nullopt;
}

}  // namespace wtr
