/*
 * Reads new index, AKT and depot files and turns each kind of damage into its own worded reason.
 * The index and AKT readers give a finer problem beside their status; the problem is looked at
 * first, and the plain status decides only when there is none. An AKT file is opened with counts
 * from its index header, so the index has to be read before it, and rows come from the reader once
 * opened.
 */
#include "reading/new_files.h"

#include "formats/akt_file.h"
#include "formats/dpt_file.h"
#include "reading/old_files.h"
#include "reading/reasons.h"

namespace wtr {
namespace {}  // namespace

Status readListedNewIndex(FileSystem& files, const std::string& path,
                          ListedNewIndex& listed) {
  NewIndexProblem problem = NewIndexProblem::kNone;
  const Status status = readNewIndex(files, path, listed.index, problem);
  // Taken after the read, which fills the header, because the messages below quote it.
  const int recordCount = listed.index.header.recordCount();
  switch (problem) {
    case NewIndexProblem::kNone:
      break;
    case NewIndexProblem::kNotNewIndex:
      return Status::damaged(reasons::notNewIndex(path));
    case NewIndexProblem::kRecordCount:
      return Status::damaged(reasons::recordCountDamaged(path, recordCount));
    case NewIndexProblem::kCutShort:
      return Status::damaged(reasons::newIndexCutShort(path, recordCount - 1));
  }
  if (!status.ok()) return status.retold(reasons::cannotRead(path));
  return readFileSize(files, path, listed.size);
}

Status openAktFile(FileSystem& files, const std::string& path,
                   const NdxHeader& header, const std::string& indexPath,
                   AktReader& akt) {
  const Status status =
      akt.open(files, path, header.dateCapacity(), header.dateCount());
  switch (akt.problem()) {
    case AktReader::Problem::kNone:
      break;
    case AktReader::Problem::kBadCounts:
      return Status::damaged(
          reasons::dateCountsDamaged(indexPath, akt.count(), akt.capacity()));
    case AktReader::Problem::kShortDateTable:
      return Status::damaged(reasons::dateTableCutShort(
          path, akt.size(), aktDateTableSize(akt.capacity())));
    case AktReader::Problem::kBadColumn:
      return Status::damaged(
          reasons::columnDamaged(path, akt.badPosition(),
                                 akt.columnAt(akt.badPosition()), akt.count()));
  }
  return status.retold(reasons::cannotRead(path));
}

Status readDepotImage(FileSystem& files, const std::string& path,
                      FileImage& image, int& entryCount) {
  entryCount = 0;
  constexpr std::size_t kLimit =
      DptHeader::kSize + kHoldingSlots * DptEntry::kSize;
  Status status = readFileImage(files, path, kLimit, image);
  if (!status.ok()) return status;
  // The limit is no smaller than the header, so fewer bytes mean that the file itself is too
  // short.
  if (image.bytes.size() < DptHeader::kSize) {
    return Status::damaged(reasons::notDepot(path, image.size));
  }
  const int count = getInt16(image.bytes, DptHeader::kEntryCount);
  if (count < 0 || count > kHoldingSlots) {
    return Status::damaged(reasons::holdingCountDamaged(path, count));
  }
  // Set before the length check, so that a depot that is cut short still reports its count beside
  // the bytes it has.
  entryCount = count;
  const std::size_t needed = DptHeader::kSize + count * DptEntry::kSize;
  // At the highest count, needed equals kLimit, so the read limit by itself never makes a complete
  // depot look cut short.
  if (image.bytes.size() < needed) {
    return Status::damaged(reasons::depotCutShort(
        path, count, image.size, static_cast<std::int64_t>(needed)));
  }
  return Status();
}

Status readAktRow(AktReader& akt, const std::string& path, int row,
                  std::vector<std::uint32_t>& values, bool& whole) {
  return akt.readRow(row, values, whole).retold(reasons::cannotRead(path));
}

}  // namespace wtr
