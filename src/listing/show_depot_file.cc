// The listing of a depot file <base>.DPT.

#include <string>

#include "formats/dpt_file.h"
#include "formats/value_text.h"
#include "listing/columns.h"
#include "listing/show_kinds.h"
#include "reading/file_reading.h"
#include "reading/new_files.h"

namespace wtr {
namespace {

// Passes the four bytes on as a bit pattern, which is what formatFloat takes.
std::string floatAt(ConstBytes bytes, std::size_t offset) {
  return formatFloat(getUint32(bytes, offset));
}

}  // namespace

// Leaves the checks of length to readDepotImage, on which every subspan below depends. A file with
// 3 holdings needs 400 + 3 * 100 = 700 bytes; one of 699 is refused before any text is made.
Status listDepotFile(FileSystem& files, const std::string& path,
                     Listing& listing) {
  const auto image = std::make_unique<FileImage>();
  int entryCount = 0;
  const Status status = readDepotImage(files, path, *image, entryCount);
  if (!status.ok()) return status;
  const ConstBytes bytes(image->bytes);

  std::string text = path + ": Depotdatei, " + std::to_string(image->size) +
                     " Bytes, " + std::to_string(entryCount) + " Bestände\n";
  for (const std::size_t offset :
       {DptHeader::kFloat282, DptHeader::kWord286, DptHeader::kText288}) {
    text += fieldLine(dptHeaderFields(), bytes, offset);
  }

  text += "\n k  Text 2           Feld 162    Feld 202    Feld 242\n";
  // One line gathers what belongs to the same k from four arrays of the header. The texts are
  // kTextWidth bytes apart and the floats 4, so for k = 3 each float lies 12 bytes after the start
  // of its array.
  for (std::size_t k = 0; k < DptHeader::kTextCount; ++k) {
    text += padLeft(std::to_string(k), 2) + "  " +
            padRight(fieldText(bytes.subspan(
                         DptHeader::kTexts + DptHeader::kTextWidth * k,
                         DptHeader::kTextWidth)),
                     15) +
            "  " + padRight(floatAt(bytes, DptHeader::kFloats162 + 4 * k), 12) +
            padRight(floatAt(bytes, DptHeader::kFloats202 + 4 * k), 12) +
            floatAt(bytes, DptHeader::kFloats242 + 4 * k) + "\n";
  }

  text += "\n Nr  Name             Kennung      Menge  Feld 40      Wert\n";
  // Holdings are numbered from 0 here, while the listing of an old index numbers its stocks from
  // 1.
  for (int e = 0; e < entryCount; ++e) {
    // A window on one entry, so that the DptEntry offsets count from its start: with a header of
    // 400 bytes and entries of 100, entry 2 begins at 400 + 2 * 100 = 600.
    const ConstBytes entry =
        bytes.subspan(DptHeader::kSize + e * DptEntry::kSize, DptEntry::kSize);
    text +=
        padLeft(std::to_string(e), 3) + "  " +
        padRight(
            fieldText(entry.subspan(DptEntry::kName, DptEntry::kNameWidth)),
            15) +
        "  " +
        padRight(
            fieldText(entry.subspan(DptEntry::kIdCode, DptEntry::kIdCodeWidth)),
            11) +
        padLeft(std::to_string(getInt32(entry, DptEntry::kQuantity)), 7) +
        "  " + padRight(floatAt(entry, DptEntry::kFloat40), 13) +
        floatAt(entry, DptEntry::kValue) + "\n";
  }
  // The second table runs over the same entries again and repeats number and name, by which its
  // lines are matched with those of the first.
  text += "\n Nr  Name             Wörter 28  Wort 36  Wort 38  Bytes 48\n";
  for (int e = 0; e < entryCount; ++e) {
    const ConstBytes entry =
        bytes.subspan(DptHeader::kSize + e * DptEntry::kSize, DptEntry::kSize);
    // The two words at kWords28 lie 2 bytes apart. They are joined by a space before the padding,
    // so that together they fill one column of 9; a longer pair stays whole and pushes the rest of
    // the line to the right.
    text +=
        padLeft(std::to_string(e), 3) + "  " +
        padRight(
            fieldText(entry.subspan(DptEntry::kName, DptEntry::kNameWidth)),
            15) +
        "  " +
        padRight(std::to_string(getInt16(entry, DptEntry::kWords28)) + " " +
                     std::to_string(getInt16(entry, DptEntry::kWords28 + 2)),
                 9) +
        padLeft(std::to_string(getInt16(entry, DptEntry::kWord36)), 9) +
        padLeft(std::to_string(getInt16(entry, DptEntry::kWord38)), 9) + "  " +
        hexBytes(entry.subspan(DptEntry::kBytes48, 4)) + "\n";
  }
  listing.text = std::move(text);
  return Status();
}

}  // namespace wtr
