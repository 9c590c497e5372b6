// The listing of a depot file <base>.DPT.

#include <string>

#include "dump/file_reading.h"
#include "dump/formatting.h"
#include "dump/show_kinds.h"
#include "formats/dpt_file.h"

namespace wtr {
namespace {

// The size of a depot with every holding slot in use, passed as the limit when the file is loaded.
constexpr std::size_t kDepotLimit =
    DptHeader::kSize + kHoldingSlots * DptEntry::kSize;

// Hands the raw 32 bits to formatFloat, which takes the bit pattern and not a float.
std::string floatAt(ConstBytes bytes, std::size_t offset) {
  return formatFloat(getUint32(bytes, offset));
}

}  // namespace

// Checks the whole structure before any text is built, so the offsets below stay within the loaded
// bytes. The listing is set only on success.
Failure listDepotFile(FileSystem& files, const std::string& path,
                      Listing& listing) {
  namespace msg = dump_messages;
  const std::optional<FileImage> image =
      readFileImage(files, path, kDepotLimit);
  if (!image) return msg::cannotRead(path);
  // The checks use the number of bytes loaded, the messages the size of the file.
  if (image->bytes.size() < DptHeader::kSize) {
    return msg::notDepot(path, image->size);
  }
  const ConstBytes bytes(image->bytes);
  const int entryCount = getInt16(bytes, DptHeader::kEntryCount);
  // Has to come before the multiplication below: a negative count would turn into a huge unsigned
  // size.
  if (entryCount < 0 || entryCount > kHoldingSlots) {
    return msg::holdingCountDamaged(path, entryCount);
  }
  const std::size_t needed = DptHeader::kSize + entryCount * DptEntry::kSize;
  // A depot that is cut short gives no listing at all, whereas the report keeps the entries before
  // the cut.
  if (image->bytes.size() < needed) {
    return msg::depotCutShort(path, entryCount, image->size,
                              static_cast<std::int64_t>(needed));
  }

  std::string text = path + ": Depotdatei, " + std::to_string(image->size) +
                     " Bytes, " + std::to_string(entryCount) + " Bestände\n";
  text += labelLine("Feld 282", floatAt(bytes, DptHeader::kFloat282));
  text += labelLine("Wort 286",
                    std::to_string(getInt16(bytes, DptHeader::kWord286)));
  text += labelLine(
      "Text 288",
      fieldText(bytes.subspan(DptHeader::kText288, DptHeader::kText288Width)));

  text += "\n k  Text 2           Feld 162    Feld 202    Feld 242\n";
  for (std::size_t k = 0; k < DptHeader::kTextCount; ++k) {
    // The header keeps its texts and its three groups of floats as parallel arrays, and line k
    // takes one element from each. Floats are 4 bytes apart, so k = 2 reads 8 bytes after the
    // start of each group.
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
  for (int e = 0; e < entryCount; ++e) {
    // Entries follow the header without gaps: entry 2 starts at kSize of the header plus twice
    // kSize of an entry. Offsets inside an entry are then relative to this span.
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
  // A second table over the same entries for their remaining fields. The number in the first
  // column connects the two.
  text += "\n Nr  Name             Wörter 28  Wort 36  Wort 38  Bytes 48\n";
  for (int e = 0; e < entryCount; ++e) {
    const ConstBytes entry =
        bytes.subspan(DptHeader::kSize + e * DptEntry::kSize, DptEntry::kSize);
    // Words 28 are two neighbouring 16-bit values, the second 2 bytes after the first, shown in
    // one column.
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
  return std::nullopt;
}

}  // namespace wtr
