/*
 * Derives what the conversion should have written and compares it with the new files on disk.
 * verifyConversion passes the expected data and one Report through the checks of the index, the
 * AKT file and, with holdings, the depot file. The Report appends to the result's text as the
 * checks run, so the order of the calls is the order of the lines. A new file that cannot be read
 * counts as a difference and does not stop the other checks.
 */
#include "verify/verify.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "base/paths.h"
#include "conversion/left_behind_notes.h"
#include "formats/akt_file.h"
#include "formats/calendar.h"
#include "formats/dpt_file.h"
#include "formats/file_names.h"
#include "formats/text.h"
#include "formats/value_text.h"
#include "reading/file_reading.h"
#include "verify/compare_fields.h"
#include "verify/expected_conversion.h"
#include "verify/verify_lines.h"

namespace wtr {
namespace {

// Writes the lines and keeps the counts for the summary. Notes are all written, whereas
// differences past kShownDifferences are counted without a line. The string must outlive the
// object, which keeps a reference to it.
class Report {
 public:
  explicit Report(std::string& out) : out_(out) {}

  void note(const std::string& line) {
    out_ += verify_lines::noteLine(line);
    ++notes_;
  }
  void difference(const std::string& line) {
    // Counts before comparing, so the difference that reaches the limit is still shown and the
    // next one is not.
    if (++differences_ <= kShownDifferences) {
      out_ += verify_lines::differenceLine(line);
    }
  }
  // Counts a difference that would not be shown, without its line: a file
  // that differs everywhere costs no text for each place.
  bool countUnshown() {
    // False also means that nothing was counted: the caller then has to call difference, or the
    // place is lost.
    if (differences_ < kShownDifferences) return false;
    ++differences_;
    return true;
  }

  int differences() const { return differences_; }
  int notes() const { return notes_; }

 private:
  std::string& out_;
  int differences_ = 0;
  int notes_ = 0;
};

// The depot name the new index must hold. The converter stores its base name
// as it was called, folder included, so the folder in front of the name is
// taken as the file holds it when the name itself matches. Without holdings
// the first byte is cleared and the others keep the name.
void acceptDepotName(const std::string& baseName, bool holdings,
                     ConstBytes found, NdxHeader& expected) {
  const std::string_view name = lastComponent(baseName);
  std::string stored;
  if (holdings) {
    const std::string_view text = textOf(found);
    // With the base name "new/KURSE" and "old/KURSE" in the file, the file's text becomes the
    // expected one. Another last part leaves stored empty.
    if (lastComponent(text) == name) stored = text;
  } else if (!name.empty()) {
    // The stored name without its first character.
    const std::string_view rest = textOf(found.subspan(1));
    // The first byte is cleared in the file, so the rest is compared: "URSE" fits "KURSE", and the
    // full name is restored.
    if (rest == name.substr(1)) {
      stored = name;
    } else if (lastComponent(rest) == name) {
      // Here the cleared byte belonged to the folder. The slash merely fills its place and is
      // cleared again below: "ATEN/KURSE" becomes "/ATEN/KURSE".
      stored = "/" + std::string(rest);
    }
  }
  // Without a match the header keeps its own name, so that the comparison reports the field.
  if (stored.empty()) return;
  std::array<std::uint8_t, NdxHeader::kDepotNameWidth> field{};
  copyText(stored, field);
  // Has to follow copyText, which writes the first character.
  if (!holdings) field[0] = 0;
  std::copy(field.begin(), field.end(), expected.depotName().begin());
}

// A wrong size is one difference and stops nothing; the callers go on to compare the part that is
// there.
void checkSize(const std::string& path, std::int64_t expected,
               std::int64_t found, Report& report) {
  if (expected != found) {
    report.difference(verify_lines::sizeDiffers(path, expected, found));
  }
}

// A record by its slot, a stock record also by its stock.
std::string recordLabel(const ExpectedStockFile& expected, int s) {
  // The name comes from the expected record, so a damaged name in the file does not alter the
  // label.
  const NdxRecord& record = expected.records[s];
  const std::string name = fieldText(record.name());
  if (record.kind() == NdxRecord::kStockKind) {
    return verify_lines::stockRecordLabel(
        s, stockLabel({stockNumberOfSlot(s), name}));
  }
  return verify_lines::recordLabel(s, name);
}

void checkNewIndex(FileSystem& files, const StockFileNames& names,
                   const ExpectedStockFile& expected, Report& report) {
  const std::string& path = names.newIndex;
  const auto image = std::make_unique<FileImage>();
  if (!readFileImage(files, path, expected.ndxSize(), *image).ok()) {
    report.difference(verify_lines::unreadableFile(path));
    return;
  }
  checkSize(path, expected.ndxSize(), image->size, report);
  const ConstBytes found(image->bytes);

  // A copy, because acceptDepotName changes the name in it while expected is const.
  NdxHeader header = expected.header;
  if (found.size() >= NdxHeader::kSize) {
    acceptDepotName(
        names.base, expected.holdings > 0,
        found.subspan(NdxHeader::kDepotName, NdxHeader::kDepotNameWidth),
        header);
  }
  compareFields(header.bytes,
                found.first(std::min(found.size(), NdxHeader::kSize)),
                ndxHeaderFields(), [&](const std::string& line) {
                  report.difference(verify_lines::headerPlace(path, line));
                });
  for (std::size_t s = 0; s < expected.records.size(); ++s) {
    const std::size_t offset = NdxHeader::kSize + s * NdxRecord::kSize;
    // Records missing at the end get no lines of their own; the size difference stands for them.
    if (offset >= found.size()) break;
    const ConstBytes record = found.subspan(
        offset, std::min(NdxRecord::kSize, found.size() - offset));
    compareFields(
        expected.records[s].bytes, record, ndxRecordFields(),
        [&](const std::string& line) {
          report.difference(verify_lines::recordPlace(
              path, recordLabel(expected, static_cast<int>(s)), line));
        });
  }
}

std::string columnLabel(const ExpectedStockFile& expected, int column) {
  const int position = expected.positionOfColumn[column];
  if (position < 0) return verify_lines::columnWithoutDate(column);
  return verify_lines::columnLabel(formatDate(expected.dateAt(position)),
                                   column);
}

std::string rowLabel(const ExpectedStockFile& expected, int row) {
  // Uses find because the map is const and rows between the owned ones may have no record.
  const auto owner = expected.rowOwner.find(row);
  if (owner == expected.rowOwner.end())
    return verify_lines::rowWithoutRecord(row);
  return verify_lines::rowLabel(row, recordLabel(expected, owner->second));
}

// Reads the file in pieces, first the date table and then row by row into one buffer, and takes
// the expected values from memory. A read error ends the check with an unreadable-file difference,
// even after other differences were reported.
void checkAktFile(FileSystem& files, const std::string& path,
                  const ExpectedStockFile& expected, Report& report) {
  std::unique_ptr<File> file;
  std::int64_t size = 0;
  if (!files.openForReading(path, file).ok() || !file->size(size).ok()) {
    report.difference(verify_lines::unreadableFile(path));
    return;
  }
  checkSize(path, static_cast<std::int64_t>(expected.akt.size()), size, report);
  auto unreadable = [&] {
    report.difference(verify_lines::unreadableFile(path));
  };

  const ConstBytes want(expected.akt);
  std::vector<std::uint8_t> dates(aktDateTableSize(expected.capacity));
  std::size_t datesRead = 0;
  if (!readAt(*file, 0, dates, datesRead).ok()) return unreadable();
  for (int p = 0; p < expected.capacity; ++p) {
    const std::size_t offset = static_cast<std::size_t>(p) * DateEntry::kSize;
    if (offset + DateEntry::kSize > datesRead) break;
    compareFields(want.subspan(offset, DateEntry::kSize),
                  ConstBytes(dates).subspan(offset, DateEntry::kSize),
                  dateEntryFields(), [&](const std::string& line) {
                    report.difference(verify_lines::dateEntryPlace(
                        path, p, p < expected.dateCount, line));
                  });
  }

  // The map is ordered by row, so its last key is the highest row. It is not empty, because
  // deriveExpected enters row 0 whenever it succeeds.
  const int highestRow = expected.rowOwner.rbegin()->first;
  std::vector<std::uint8_t> row(aktRowSize(expected.capacity));
  for (int r = 0; r <= highestRow; ++r) {
    std::size_t read = 0;
    if (!readAt(*file, aktRowOffset(expected.capacity, r), row, read).ok()) {
      return unreadable();
    }
    // Counts whole floats: 10 bytes read give 2 cells, and the 2 bytes left over are not compared.
    const int cells = static_cast<int>(read / 4);
    for (int k = 0; k < cells; ++k) {
      const std::uint32_t have = getUint32(row, 4 * k);
      const std::uint32_t wanted = expected.valueAt(r, k);
      // Bits are compared, so 0.0 and -0.0 differ and identical NaNs match. countUnshown runs for
      // unequal values alone and spares building the labels once the limit is reached.
      if (have == wanted || report.countUnshown()) continue;
      report.difference(verify_lines::valuePlace(path, rowLabel(expected, r),
                                                 columnLabel(expected, k),
                                                 expectedFound(wanted, have)));
    }
    if (read < row.size()) break;
  }
}

// Needs at least one holding, since the expected image must contain a header; verifyConversion
// calls it under that condition.
void checkDepotFile(FileSystem& files, const std::string& path,
                    const ExpectedStockFile& expected, Report& report) {
  const auto image = std::make_unique<FileImage>();
  if (!readFileImage(files, path, expected.depot.size(), *image).ok()) {
    report.difference(verify_lines::depotMissing(path, expected.holdings));
    return;
  }
  checkSize(path, static_cast<std::int64_t>(expected.depot.size()), image->size,
            report);
  const ConstBytes want(expected.depot);
  const ConstBytes found(image->bytes);
  compareFields(want.first(DptHeader::kSize),
                found.first(std::min(found.size(), DptHeader::kSize)),
                dptHeaderFields(), [&](const std::string& line) {
                  report.difference(verify_lines::headerPlace(path, line));
                });
  for (int e = 0; e < expected.holdings; ++e) {
    const std::size_t offset = DptHeader::kSize + e * DptEntry::kSize;
    if (offset >= found.size()) break;
    const ConstBytes entry = want.subspan(offset, DptEntry::kSize);
    const std::string label = verify_lines::holdingLabel(
        e, fieldText(entry.subspan(DptEntry::kName, DptEntry::kNameWidth)));
    compareFields(
        entry,
        found.subspan(offset, std::min(DptEntry::kSize, found.size() - offset)),
        dptEntryFields(), [&](const std::string& line) {
          report.difference(verify_lines::recordPlace(path, label, line));
        });
  }
}

}  // namespace

// Returns an error if the expected data cannot be derived. Differences, unreadable new files
// included, still give an OK status and are counted in result.
Status verifyConversion(FileSystem& files, const std::string& base,
                        Verification& result) {
  result = Verification();
  const StockFileNames names(makeBaseName(base));
  ExpectedStockFile expected;
  const Status derived = deriveExpected(files, names, expected);
  if (!derived.ok()) return derived;

  Report report(result.text);
  for (const std::string& note : expected.notes) report.note(note);
  checkNewIndex(files, names, expected, report);
  checkAktFile(files, names.akt, expected, report);
  // Without holdings no depot file is written, and one left from an earlier
  // run stays as it was.
  if (expected.holdings > 0)
    checkDepotFile(files, names.depot, expected, report);

  // With three differences over the limit, this line accounts for three.
  if (report.differences() > kShownDifferences) {
    result.text += verify_lines::unshownDifferences(report.differences() -
                                                    kShownDifferences);
  }
  // The summary gets the full count of differences, the unshown ones included.
  result.text += verify_lines::verifySummary(
      expected.stocks, expected.listRecords, expected.dateCount,
      expected.entriesRead, names.oldPrices, expected.pricesKept, names.akt,
      expected.holdings, report.differences(), report.notes());
  result.differences = report.differences();
  return Status();
}

}  // namespace wtr
