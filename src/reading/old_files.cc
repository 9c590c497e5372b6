/*
 * Reads old index files for two uses that judge damage differently, and runs the conversion of old
 * files into memory. One read yields a status and findings; a failure other than damage is
 * reported alike for both uses, while damage is worded from the findings. Conversion refuses
 * whatever the reader calls damaged, but a listing accepts an index whose last records are missing
 * and passes a note about it to the caller. convertOldFiles words a damaged index just as a read
 * for conversion does.
 */
#include "reading/old_files.h"

#include <memory>

#include "formats/cp437.h"
#include "formats/text.h"
#include "reading/reasons.h"

namespace wtr {
namespace {

using Problem = OldIndexFindings::Problem;

// Why the converter refuses the index, in wtrdump's words.
Status refusedByConversion(const std::string& path,
                           const OldIndexFindings& findings) {
  // Three kinds of damage share one message here, where a listing tells them apart. A file that is
  // too short is described by the header bytes found, not by its full size.
  switch (findings.problem) {
    case Problem::kWrongVersion:
      return Status::damaged(
          reasons::cannotReadBecause(path, reasons::kWrongVersion));
    case Problem::kStockCount:
    case Problem::kEntriesPerBlock:
    case Problem::kBlockNumber:
      return Status::damaged(
          reasons::cannotReadBecause(path, reasons::kIndexDamaged));
    case Problem::kTooShort:
      return Status::damaged(
          reasons::oldIndexTooShort(path, findings.headerBytes));
    case Problem::kNone:
      break;
  }
  return Status::damaged(reasons::cannotRead(path));
}

// Why a listing refuses the index: every check, with what the file holds.
Status refusedForListing(const std::string& path, const OldIndex& index,
                         const OldIndexFindings& findings, std::int64_t size,
                         std::string& damage) {
  const IdxHeader& header = index.header;
  switch (findings.problem) {
    case Problem::kTooShort:
      return Status::damaged(reasons::oldIndexTooShort(path, size));
    case Problem::kWrongVersion:
      return Status::damaged(reasons::oldIndexVersion(path, header.version()));
    case Problem::kStockCount:
      return Status::damaged(
          reasons::stockCountDamaged(path, header.stockCount()));
    case Problem::kEntriesPerBlock:
      return Status::damaged(
          reasons::entriesPerBlockDamaged(path, header.entriesPerBlock()));
    case Problem::kNone:
    case Problem::kBlockNumber:
      break;
  }
  // A damaged record that the file holds whole refuses the listing.
  if (findings.problem == Problem::kBlockNumber &&
      findings.damagedStock < findings.wholeRecords) {
    // damagedStock counts from 0 and the message from 1. With 4 whole records, damagedStock 3 is
    // refused as stock 4, while damagedStock 4 lies past the whole records and only leads to the
    // note below.
    const IdxStock& stock = index.stocks[findings.damagedStock];
    return Status::damaged(reasons::blockNumberDamaged(
        path, findings.damagedStock + 1, cp437ToUtf8(textOf(stock.name())),
        stock.blockNumber()));
  }
  // A listing shows only what the file holds: the converter reads the
  // records it lacks as zeros, a listing ends where the file does.
  if (findings.wholeRecords < header.stockCount()) {
    // Missing records are no failure: the caller gets this text along with an ok status.
    damage = reasons::recordsMissing(path, header.stockCount(),
                                     findings.wholeRecords, size);
  }
  return Status();
}

}  // namespace

Status readFileSize(FileSystem& files, const std::string& path,
                    std::int64_t& size) {
  std::unique_ptr<File> file;
  Status status = files.openForReading(path, file);
  if (status.ok()) status = file->size(size);
  return status.retold(reasons::cannotRead(path));
}

Status readOldIndexFor(OldIndexUse use, FileSystem& files,
                       const std::string& path, OldIndex& index,
                       OldIndexFile& file) {
  OldIndexFindings findings;
  const Status status = readOldIndex(files, path, index, findings);
  // Stored ahead of the returns below, so the caller has it even when the index is refused.
  file.wholeRecords = findings.wholeRecords;
  // Damage passes this check because its wording depends on the use; other failures end here.
  if (!status.ok() && status.code() != Status::Code::kDamaged) {
    return status.retold(reasons::cannotRead(path));
  }
  if (use == OldIndexUse::kConversion) {
    if (!status.ok()) return refusedByConversion(path, findings);
    return readFileSize(files, path, file.size);
  }
  // The size comes first because the listing's messages quote it. From here the findings decide,
  // not the status of the read.
  Status sized = readFileSize(files, path, file.size);
  if (!sized.ok()) return sized;
  return refusedForListing(path, index, findings, file.size, file.damage);
}

Status convertOldFiles(FileSystem& files, const StockFileNames& names,
                       StockFileTables& tables, MemoryNewFiles& newFiles,
                       StockFileOutcome& outcome) {
  ConversionProgress silent;
  outcome = convertStockFile(files, names, tables, newFiles, silent);
  if (!outcome.failure) return Status();
  const Failure& failure = *outcome.failure;
  const std::string& path = names.of(failure.file);
  // Nothing is written but to memory: only the old files can fail.
  if (failure.file == FileKind::kOldIndex &&
      failure.status.code() == Status::Code::kDamaged) {
    // The findings that the conversion left in outcome.index choose the message, so outcome has to
    // be filled before this.
    return refusedByConversion(path, outcome.index);
  }
  return failure.status.retold(reasons::cannotRead(path));
}

}  // namespace wtr
