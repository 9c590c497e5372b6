#include "index/stock_records.h"

#include "formats/text.h"

namespace wtr {
namespace {

constexpr std::size_t kFirstCategory = 1;
constexpr std::size_t kLastCollected = 18;
constexpr std::size_t kLastCategory = 19;

// A field carried unchanged from the old record into the new one.
struct CarriedField {
  std::size_t from;  // offset in IdxStock
  std::size_t to;    // offset in NdxRecord
  std::size_t width;
};

constexpr CarriedField kCarriedFields[] = {
    {171, NdxRecord::kWord46, 2},
    {85, NdxRecord::kLatestValue, 4},
    {89, 64, 4},
    {57, 76, 4},
    {61, 80, 4},
    {65, 84, 4},
    {69, 88, 4},
    {73, 124, 4},
    {175, 128, 4},
    {77, 132, 4},
    {101, 140, 4},
    {105, 144, 4},
    {109, 148, 4},
    {121, 156, 4},
    {125, 160, 4},
    {153, 168, 4},
    {157, 172, 4},
    {161, 176, 4},
    {165, 180, 4},
    {169, NdxRecord::kByte208, 1},
    {174, NdxRecord::kByte210, 1},
};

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
    if (!known) copyText(name, header.category(next++));
  }
  copyText("Alle", header.category(0));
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

void convertStock(int i, const OldIndex& old, NewIndex& index, Depot& depot) {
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
  record.setRow(wrap16(stock.blockNumber() + 2));
  putInt16(bytes, NdxRecord::kWord44, -1);
  putInt16(bytes, NdxRecord::kWord50, -1);
  putFloat(bytes, NdxRecord::kFloat56, 0.0f);
  bytes[NdxRecord::kByte209] = 2;
  bytes[NdxRecord::kByte212] = 1;
  for (const CarriedField& field : kCarriedFields) {
    copyBytes(stock.bytes, field.from, bytes, field.to, field.width);
  }

  if (stock.quantity() != 0) appendHolding(stock, depot);

  record.setCategory(findCategory(index.header, stock.categoryName()));
}

}  // namespace wtr
