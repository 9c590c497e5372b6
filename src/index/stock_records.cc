/*
 * Builds the category table from the old stocks and fills one new record per stock. The table must
 * be complete before convertStock runs, because each record stores the index that findCategory
 * finds there. Names are compared and copied as bounded texts, since an old name may fill its
 * field without a terminator.
 */
#include "index/stock_records.h"

#include "formats/text.h"

namespace wtr {
namespace {

constexpr std::size_t kFirstCategory = NdxHeader::kFirstCategory;
constexpr std::size_t kLastCollected = NdxHeader::kLastCollectedCategory;
constexpr std::size_t kLastCategory = NdxHeader::kCategoryCount - 1;

}  // namespace

void collectCategories(const OldIndex& old, NdxHeader& header) {
  std::size_t next = kFirstCategory;
  for (int i = 0; i < old.stockCount() && next <= kLastCollected; ++i) {
    const ConstBytes name = old.stocks[i].categoryName();
    if (name[0] == 0) continue;
    bool known = false;
    for (std::size_t k = kFirstCategory; k < next && !known; ++k) {
      known = sameText(header.category(k), name);
    }
    // Storing the 18th name moves next to 19, which ends the outer loop.
    if (!known) copyText(name, header.category(next++));
  }
  copyText("Alle", header.category(0));
  // The empty last entry gives stocks without a category a match even when entries 1 to 18 are
  // full; they then get 19.
  header.category(kLastCategory)[0] = 0;
}

std::int16_t findCategory(const NdxHeader& header, ConstBytes name) {
  for (std::size_t k = kFirstCategory; k <= kLastCategory; ++k) {
    if (sameText(header.category(k), name)) {
      return static_cast<std::int16_t>(k);
    }
  }
  return -1;
}

void convertStock(int i, const OldIndex& old, NewIndex& index) {
  const IdxStock& stock = old.stocks[i];
  NdxRecord& record = index.slots[stockSlot(i)];
  Bytes bytes(record.bytes);

  copyText(stock.name(), record.name());
  copyText(stock.idCode(),
           bytes.subspan(NdxRecord::kIdCode, NdxRecord::kIdCodeWidth));
  copyText(stock.text179(),
           bytes.subspan(NdxRecord::kText192, NdxRecord::kText192Width));
  putInt32(bytes, NdxRecord::kQuantity, stock.quantity());
  record.setKind(NdxRecord::kStockKind);
  record.setRow(stockRow(stock.blockNumber()));
  putInt16(bytes, NdxRecord::kWord44, -1);
  putInt16(bytes, NdxRecord::kWord50, -1);
  putFloat(bytes, NdxRecord::kFloat56, 0.0f);
  bytes[NdxRecord::kByte209] = 2;
  bytes[NdxRecord::kByte212] = 1;
  for (const CarriedField& field : kCarriedFields) {
    copyBytes(stock.bytes, field.from, bytes, field.to, field.width);
  }

  // This is -1 for a name that found no place in the table.
  record.setCategory(findCategory(index.header, stock.categoryName()));
}

}  // namespace wtr
