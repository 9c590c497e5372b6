// The listing of an old index <base>.IDX.

#include <algorithm>
#include <memory>
#include <string>

#include "formats/value_text.h"
#include "listing/columns.h"
#include "listing/show_kinds.h"
#include "reading/old_files.h"

namespace wtr {

// An index that ends inside its stock records is no failure here: the reader then returns ok,
// gives the number of whole records in wholeRecords and describes the loss in damage. A file
// shorter than its header is refused.
Status listOldIndex(FileSystem& files, const std::string& path,
                    Listing& listing) {
  const auto index = std::make_unique<OldIndex>();
  OldIndexFile file;
  const Status status =
      readOldIndexFor(OldIndexUse::kListing, files, path, *index, file);
  if (!status.ok()) return status;
  const IdxHeader& header = index->header;
  const ConstBytes bytes(header.bytes);

  // The version is printed from the constant; a file with another one, such as 23 instead of 24,
  // has already been refused by the reader.
  std::string text = path + ": alte Indexdatei (Version " +
                     std::to_string(IdxHeader::kVersionValue) + "), " +
                     std::to_string(file.size) + " Bytes\n";
  const FieldTable& fields = idxHeaderFields();
  for (const std::size_t offset :
       {IdxHeader::kStockCount, IdxHeader::kEntriesPerBlock, IdxHeader::kFloat4,
        IdxHeader::kFloat8, IdxHeader::kWord12, IdxHeader::kWord14,
        IdxHeader::kFloat16, IdxHeader::kText442}) {
    text += fieldLine(fields, bytes, offset);
  }
  text += labelLine("Bytes 652, 654, 656",
                    std::to_string(bytes[IdxHeader::kByte652]) + " " +
                        std::to_string(bytes[IdxHeader::kByte654]) + " " +
                        std::to_string(bytes[IdxHeader::kByte656]));

  text +=
      "\n k  Text 20          Feld 170    Feld 210    Liste"
      "            Wert\n";
  // Each line collects the values of one k from five places in the header. The floats lie 4 bytes
  // apart, so k = 2 reads 8 bytes after the start of each array.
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

  // The titles are the labels of the record's fields. Their widths, 15, 9, 15 and four times 7,
  // have to agree with those of the rows below, so change both together.
  const FieldTable& columns = idxStockFields();
  text += "\n Nr  " + padRight(labelAt(columns, IdxStock::kName), 15) + "  " +
          padRight(labelAt(columns, IdxStock::kIdCode), 9) + "  " +
          padRight(labelAt(columns, IdxStock::kCategoryName), 15) +
          padLeft(labelAt(columns, IdxStock::kListNumber), 7) +
          padLeft(labelAt(columns, IdxStock::kQuantity), 7) +
          padLeft(labelAt(columns, IdxStock::kBlockNumber), 7) +
          padLeft(labelAt(columns, IdxStock::kPriceCount), 7) + "\n";
  // The count in the header may promise more than the file holds. With a header of 660 bytes and
  // records of 193, a file of 1102 bytes has room for 2 whole records, so 2 are listed even if the
  // header says 8.
  const int listed = std::min<int>(header.stockCount(), file.wholeRecords);
  for (int i = 0; i < listed; ++i) {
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
  // Closes a shortened listing with the place where it stops, for example after stock 2 of 8.
  if (listed < header.stockCount()) {
    text += "\nDie Datei endet nach Aktie " + std::to_string(listed) + " von " +
            std::to_string(header.stockCount()) + ".\n";
  }
  listing.text = std::move(text);
  // Handed over along with the text and not in place of it, so the caller can show the lines and
  // still report the damage.
  listing.damage = std::move(file.damage);
  return Status();
}

}  // namespace wtr
