// The listing of a new index <base>.NDX.

#include <memory>
#include <string>

#include "formats/text.h"
#include "formats/value_text.h"
#include "listing/columns.h"
#include "listing/show_kinds.h"
#include "reading/new_files.h"

namespace wtr {

// Everything that can fail happens in readListedNewIndex; after it the function just formats what
// was read. An index that ends before its last record is refused as a whole, whereas a shortened
// old index is listed as far as it goes.
Status listNewIndex(FileSystem& files, const std::string& path,
                    Listing& listing) {
  const auto listed = std::make_unique<ListedNewIndex>();
  const Status status = readListedNewIndex(files, path, *listed);
  if (!status.ok()) return status;
  const NdxHeader& header = listed->index.header;
  const ConstBytes bytes(header.bytes);

  std::string text = path + ": neue Indexdatei (Version " +
                     hexWord(NdxHeader::kVersionValue) + "), " +
                     std::to_string(listed->size) + " Bytes\n";
  const FieldTable& fields = ndxHeaderFields();
  for (const std::size_t offset :
       {NdxHeader::kRecordCount, NdxHeader::kDateCount,
        NdxHeader::kDateCapacity}) {
    text += fieldLine(fields, bytes, offset);
  }
  // These words have no field line of their own: they are joined with single spaces into one
  // value, without a space at either end.
  std::string words;
  for (std::size_t k = 0; k < NdxHeader::kParameterWordCount; ++k) {
    if (k > 0) words += ' ';
    words += std::to_string(header.parameterWord(k));
  }
  text += labelLine("Parameterwörter", words);
  for (const std::size_t offset :
       {NdxHeader::kFloat78, NdxHeader::kFloat82, NdxHeader::kDepotName,
        NdxHeader::kText534}) {
    text += fieldLine(fields, bytes, offset);
  }
  text += labelLine("Optionsbytes",
                    decimalBytes(bytes.subspan(NdxHeader::kOptionBytes,
                                               NdxHeader::kOptionByteCount)));

  text += "\nKategorien\n";
  for (std::size_t k = 0; k < NdxHeader::kCategoryCount; ++k) {
    // A category is empty when its first byte is 0. It is left out but still counted by k, so the
    // number shown is its place in the table: with places 0, 1 and 3 filled, the lines are
    // numbered 0, 1 and 3.
    if (header.category(k)[0] == 0) continue;
    text += padLeft(std::to_string(k), 4) + "  " +
            fieldText(header.category(k)) + "\n";
  }

  text +=
      "\n Datensatz  Art        Name             Kennung    Kat.   Menge  Zeile"
      "  Werte  Liste\n";
  // Starts at slot 0 and so includes the reserved slots, which the AKT listing skips. The slot
  // goes to recordKind as well, because a stock's number is derived from it.
  for (int s = 0; s < header.recordCount(); ++s) {
    const NdxRecord& record = listed->index.slots[s];
    text += padLeft(std::to_string(s), 10) + "  " +
            padRight(recordKind(record.kind(), s), 9) + "  " +
            padRight(fieldText(record.name()), 15) + "  " +
            padRight(fieldText(record.idCode()), 9) +
            padLeft(std::to_string(record.category()), 6) +
            padLeft(std::to_string(record.quantity()), 8) +
            padLeft(std::to_string(record.row()), 7) +
            padLeft(std::to_string(record.valueCount()), 7) +
            padLeft(std::to_string(record.listRecord()), 7) + "\n";
  }
  listing.text = std::move(text);
  return Status();
}

}  // namespace wtr
