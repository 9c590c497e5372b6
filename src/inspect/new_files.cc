/*
 * Reads the new index, the AKT file and the depot file for wtrdump and turns what goes wrong into
 * its German messages. For the index and the AKT file, the reader's problem code is looked at
 * first, because it gives a more exact message than the status. The index has to be read before
 * the AKT file, whose date counts come from the index header.
 */
#include "inspect/new_files.h"

#include "formats/akt_file.h"
#include "formats/dpt_file.h"
#include "inspect/messages.h"
#include "inspect/old_files.h"

namespace wtr {
namespace {

namespace msg = dump_messages;

}  // namespace

Status readListedNewIndex(FileSystem& files, const std::string& path,
                          ListedNewIndex& listed) {
  NewIndexProblem problem = NewIndexProblem::kNone;
  const Status status = readNewIndex(files, path, listed.index, problem);
  // Taken before the outcome is known, because two of the messages below quote it.
  const int recordCount = listed.index.header.recordCount();
  switch (problem) {
    case NewIndexProblem::kNone:
      break;
    case NewIndexProblem::kNotNewIndex:
      return Status::damaged(msg::notNewIndex(path));
    case NewIndexProblem::kRecordCount:
      return Status::damaged(msg::recordCountDamaged(path, recordCount));
    case NewIndexProblem::kCutShort:
      return Status::damaged(msg::newIndexCutShort(path, recordCount - 1));
  }
  // With no format problem named, a bad status is a failed read and gets the general wording.
  if (!status.ok()) return status.retold(msg::cannotRead(path));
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
          msg::dateCountsDamaged(indexPath, akt.count(), akt.capacity()));
    case AktReader::Problem::kShortDateTable:
      return Status::damaged(msg::dateTableCutShort(
          path, akt.size(), aktDateTableSize(akt.capacity())));
    case AktReader::Problem::kBadColumn:
      return Status::damaged(msg::columnDamaged(path, akt.badPosition(),
                                                akt.columnAt(akt.badPosition()),
                                                akt.count()));
  }
  // Success passes through here too, so this relies on retold leaving a good status as it is.
  return status.retold(msg::cannotRead(path));
}

Status readDepotImage(FileSystem& files, const std::string& path,
                      FileImage& image, int& entryCount) {
  // Cleared first, so that a failure before the count is accepted leaves no old value with the
  // caller.
  entryCount = 0;
  // A header and all holding slots are the most that the listing can use, and this bounds the
  // read.
  constexpr std::size_t kLimit =
      DptHeader::kSize + kHoldingSlots * DptEntry::kSize;
  Status status = readFileImage(files, path, kLimit, image);
  if (!status.ok()) return status;
  // Has to come before getInt16, which reads the count from inside the header.
  if (image.bytes.size() < DptHeader::kSize) {
    return Status::damaged(msg::notDepot(path, image.size));
  }
  const int count = getInt16(image.bytes, DptHeader::kEntryCount);
  // The count is a signed 16-bit number. A negative one must stop here, since the unsigned product
  // for `needed` would turn -1 into a huge size.
  if (count < 0 || count > kHoldingSlots) {
    return Status::damaged(msg::holdingCountDamaged(path, count));
  }
  // Set before the length check, so a depot that is cut short still reports the count its header
  // gives.
  entryCount = count;
  const std::size_t needed = DptHeader::kSize + count * DptEntry::kSize;
  if (image.bytes.size() < needed) {
    return Status::damaged(msg::depotCutShort(
        path, count, image.size, static_cast<std::int64_t>(needed)));
  }
  return Status();
}

Status readAktRow(AktReader& akt, const std::string& path, int row,
                  std::vector<std::uint32_t>& values, bool& whole) {
  return akt.readRow(row, values, whole).retold(msg::cannotRead(path));
}

}  // namespace wtr
