/*
 * Builds the depot file in memory and then writes it out. The header is set up first, because its
 * entry count doubles as the index of the next free slot; each append fills that slot and raises
 * the count, which finally decides how many entries are written.
 */
#include "depot/depot_file.h"

#include "formats/text.h"

namespace wtr {

void initDepotHeader(const IdxHeader& old, Depot& depot) {
  Bytes header(depot.header.bytes);
  depot.header.setEntryCount(0);
  for (std::size_t k = 0; k < DptHeader::kTextCount; ++k) {
    copyText(old.text20(k), depot.header.text(k));
    // Copied as raw bytes, so each float keeps its exact bit pattern; with k = 9, the four bytes
    // at 206 land at 198.
    copyBytes(old.bytes, IdxHeader::kFloats170 + 4 * k, header,
              DptHeader::kFloats162 + 4 * k, 4);
    copyBytes(old.bytes, IdxHeader::kFloats210 + 4 * k, header,
              DptHeader::kFloats202 + 4 * k, 4);
    putFloat(header, DptHeader::kFloats242 + 4 * k, 0.0f);
  }
  copyBytes(old.bytes, IdxHeader::kFloat16, header, DptHeader::kFloat282, 4);
  putInt16(header, DptHeader::kWord286, 15);
  copyText(old.text442(),
           header.subspan(DptHeader::kText288, DptHeader::kText288Width));
}

void appendHolding(const IdxStock& stock, Depot& depot) {
  const std::int16_t n = depot.header.entryCount();
  DptEntry& holding = depot.holdings[n];
  Bytes entry(holding.bytes);
  copyText(stock.name(), holding.name());
  copyText(stock.idCode(), holding.idCode());
  putInt16(entry, DptEntry::kWords28, 0);
  putInt16(entry, DptEntry::kWords28 + 2, 0);
  copyBytes(stock.bytes, IdxStock::kBytes49, entry, DptEntry::kBytes48, 4);
  putInt32(entry, DptEntry::kQuantity, stock.quantity());
  // float times int16, rounded once to single precision, as the old program
  // computed it.
  const float price = getFloat(stock.bytes, IdxStock::kFloat53);
  // An int16 converts to float exactly, so only the product rounds: 2.25 times -4 gives -9.0.
  putFloat(entry, DptEntry::kValue, price * stock.quantity());
  copyBytes(stock.bytes, IdxStock::kFloat81, entry, DptEntry::kFloat40, 4);
  copyBytes(stock.bytes, IdxStock::kWord43, entry, DptEntry::kWord36, 2);
  putInt16(entry, DptEntry::kWord38, 1);
  depot.header.setEntryCount(static_cast<std::int16_t>(n + 1));
}

Status writeDepotFile(File& file, const Depot& depot) {
  Status status = file.write(depot.header.bytes);
  // Spans just the filled slots, so two holdings add 200 bytes after the 400-byte header.
  const ConstBytes entries(depot.holdings.front().bytes.data(),
                           depot.count() * DptEntry::kSize);
  if (status.ok()) status = file.write(entries);
  return status;
}

}  // namespace wtr
