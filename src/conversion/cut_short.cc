/*
 * Tells what a temporary file holds from its contents, and checks whether an AKT file fits an
 * index by comparing sizes alone. findLeftTemporaries filters the names and labels each one
 * through contentsOf; its result is meant to be handed to convertedWhole, which reads again only
 * those labelled as a new index. Nothing else is kept between the two calls.
 */
#include "conversion/cut_short.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "config/config_file.h"
#include "formats/akt_file.h"
#include "formats/cfg_file.h"
#include "formats/dpt_file.h"
#include "index/new_index.h"

namespace wtr {
namespace {

Status sizeOf(FileSystem& files, const std::string& path, std::int64_t& size) {
  std::unique_ptr<File> file;
  Status status = files.openForReading(path, file);
  if (status.ok()) status = file->size(size);
  return status;
}

// The first bytes of the file at `path`, as many as `into` holds; fails
// when it cannot be read or is shorter.
Status readStart(FileSystem& files, const std::string& path, Bytes into) {
  std::unique_ptr<File> file;
  Status status = files.openForReading(path, file);
  std::size_t got = 0;
  if (status.ok()) status = file->read(into, got);
  // A read that succeeds but ends early is turned into a failure here, so callers never judge a
  // header that is only partly filled.
  if (status.ok() && got != into.size()) return Status::damaged();
  return status;
}

// The size of the AKT file that the conversion writes beside `index`: the
// date table and the rows up to the highest row of its records.
std::optional<std::int64_t> aktSizeFor(const NewIndex& index) {
  const int capacity = index.header.dateCapacity();
  if (!isDateCapacity(capacity)) return std::nullopt;
  int highestRow = 0;
  for (int s = 0; s < index.header.recordCount(); ++s) {
    // Starting from 0 makes an index without records yield the offset of row 1. With a highest row
    // of 7, the offset of row 8 is where the file must end.
    highestRow = std::max<int>(highestRow, index.slots[s].row());
  }
  return aktRowOffset(capacity, highestRow + 1);
}

// Whether `size` bytes can be an AKT file: a date table of one of the
// capacities and whole rows after it.
bool mayBeAkt(std::int64_t size) {
  for (const int capacity : {500, 1000, kMaxDates}) {
    // Until it is divided by the row size, this is the number of bytes after the date table. A
    // bare table leaves 0 and is refused.
    const std::int64_t rows = size - aktDateTableSize(capacity);
    if (rows > 0 && rows % aktRowSize(capacity) == 0) return true;
  }
  return false;
}

// The tests run from the strictest to the weakest: the AKT test looks at the size alone and would
// claim files of other kinds if it came earlier.
std::optional<FileKind> contentsOf(FileSystem& files, const std::string& path) {
  const auto index = std::make_unique<NewIndex>();
  NewIndexProblem problem;
  if (readNewIndex(files, path, *index, problem).ok()) {
    return FileKind::kNewIndex;
  }
  std::int64_t size = 0;
  if (!sizeOf(files, path, size).ok()) return std::nullopt;
  if (size == static_cast<std::int64_t>(CfgNew::kSize)) {
    CfgOld start;
    int formatId = 0;
    if (readStart(files, path, start.bytes).ok() &&
        configLayout(start, start.bytes.size(), formatId) ==
            ConfigConversion::Layout::kNew) {
      return FileKind::kConfig;
    }
  }
  DptHeader depot;
  if (readStart(files, path, depot.bytes).ok()) {
    // The count comes from unchecked bytes, so its range is tested before it enters the size
    // formula.
    const int count = depot.entryCount();
    if (count >= 0 && count <= kHoldingSlots &&
        size == static_cast<std::int64_t>(DptHeader::kSize +
                                          count * DptEntry::kSize)) {
      return FileKind::kDepot;
    }
  }
  if (mayBeAkt(size)) return FileKind::kAkt;
  return std::nullopt;
}

bool sameIndex(const NewIndex& a, const NewIndex& b) {
  // Equal headers also mean equal record counts, so the loop may take its bound from either side.
  if (a.header.bytes != b.header.bytes) return false;
  for (int s = 0; s < a.header.recordCount(); ++s) {
    if (a.slots[s].bytes != b.slots[s].bytes) return false;
  }
  return true;
}

}  // namespace

std::vector<LeftTemporary> findLeftTemporaries(
    FileSystem& files, const std::string& folder,
    const std::vector<std::string>& names) {
  std::vector<LeftTemporary> found;
  for (const std::string& name : names) {
    if (!isTemporaryName(name)) continue;
    const std::string path = folder + name;
    found.push_back({path, contentsOf(files, path)});
  }
  return found;
}

bool convertedWhole(FileSystem& files, const std::string& newIndex,
                    const std::string& akt,
                    const std::vector<LeftTemporary>& temporaries) {
  std::int64_t aktSize = 0;
  if (!sizeOf(files, akt, aktSize).ok()) return true;
  const auto inPlace = std::make_unique<NewIndex>();
  NewIndexProblem problem;
  const bool indexRead = !newIndex.empty() &&
                         readNewIndex(files, newIndex, *inPlace, problem).ok();
  // An index with an impossible date capacity gives no size, which compares unequal to any number
  // and so also counts as not whole.
  if (indexRead && aktSizeFor(*inPlace) != aktSize) return false;
  const auto left = std::make_unique<NewIndex>();
  for (const LeftTemporary& temporary : temporaries) {
    if (temporary.holds != FileKind::kNewIndex ||
        !readNewIndex(files, temporary.name, *left, problem).ok()) {
      continue;
    }
    // Here the missing size works the other way: a temporary index without a valid capacity never
    // matches and is passed over.
    if (aktSizeFor(*left) == aktSize &&
        (!indexRead || !sameIndex(*left, *inPlace))) {
      return false;
    }
  }
  return true;
}

}  // namespace wtr
