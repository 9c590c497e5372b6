// The listing of an old index <base>.IDX.

#include <memory>
#include <string>

#include "formats/value_text.h"
#include "listing/columns.h"
#include "listing/show_kinds.h"
#include "reading/old_files.h"

namespace wtr {

Status listOldIndex(FileSystem& files, const std::string& path,
                    Listing& listing) {
  const auto index = std::make_unique<OldIndex>();
  OldIndexFile file;
  const Status status =
      readOldIndexFor(OldIndexUse::kListing, files, path, *index, file);
  if (!status.ok()) return status;
  const IdxHeader& header = index->header;
  const ConstBytes bytes(header.bytes);

  std::string text = path + ": alte Indexdatei (Version " +
                     std::to_string(IdxHeader::kVersionValue) + "), " +
                     std::to_string(file.size) + " Bytes\n";
  text += labelLine("Aktien", std::to_string(header.stockCount()));
  text +=
      labelLine("Einträge je Block", std::to_string(header.entriesPerBlock()));
  text +=
      labelLine("Feld 4", formatFloat(getUint32(bytes, IdxHeader::kFloat4)));
  text +=
      labelLine("Feld 8", formatFloat(getUint32(bytes, IdxHeader::kFloat8)));
  text +=
      labelLine("Wort 12", std::to_string(getInt16(bytes, IdxHeader::kWord12)));
  text +=
      labelLine("Wort 14", std::to_string(getInt16(bytes, IdxHeader::kWord14)));
  text +=
      labelLine("Feld 16", formatFloat(getUint32(bytes, IdxHeader::kFloat16)));
  text += labelLine("Text 442", fieldText(header.text442()));
  text += labelLine("Bytes 652, 654, 656",
                    std::to_string(bytes[IdxHeader::kByte652]) + " " +
                        std::to_string(bytes[IdxHeader::kByte654]) + " " +
                        std::to_string(bytes[IdxHeader::kByte656]));

  text +=
      "\n k  Text 20          Feld 170    Feld 210    Liste"
      "            Wert\n";
  for (std::size_t k = 0; k < IdxHeader::kListCount; ++k) {
    text +=
        padLeft(std::to_string(k), 2) + "  " +
        padRight(fieldText(header.text20(k)), 15) + "  " +
        padRight(formatFloat(getUint32(bytes, IdxHeader::kFloats170 + 4 * k)),
                 12) +
        padRight(formatFloat(getUint32(bytes, IdxHeader::kFloats210 + 4 * k)),
                 12) +
        padRight(fieldText(header.listName(k)), 15) + "  " +
        formatFloat(header.listValueBits(k)) + "\n";
  }

  text +=
      "\n Nr  Name             Kennung    Kategorie        Liste  Menge"
      "  Block  Kurse\n";
  for (int i = 0; i < header.stockCount(); ++i) {
    const IdxStock& stock = index->stocks[i];
    text += padLeft(std::to_string(i + 1), 3) + "  " +
            padRight(fieldText(stock.name()), 15) + "  " +
            padRight(fieldText(stock.idCode()), 9) + "  " +
            padRight(fieldText(stock.categoryName()), 15) +
            padLeft(std::to_string(stock.listNumber()), 7) +
            padLeft(std::to_string(stock.quantity()), 7) +
            padLeft(std::to_string(stock.blockNumber()), 7) +
            padLeft(std::to_string(stock.priceCount()), 7) + "\n";
  }
  listing.text = std::move(text);
  return Status();
}

}  // namespace wtr
