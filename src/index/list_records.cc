#include "index/list_records.h"

#include <array>
#include <bit>

#include "formats/text.h"

namespace wtr {
namespace {

// True when one of the slots from the first stock to end - 1 (the stocks and
// the list records made so far) has the row `row`.
bool rowTaken(const SlotTable& slots, int end, int row) {
  for (int s = stockSlot(0); s < end; ++s) {
    if (slots[s].row() == row) return true;
  }
  return false;
}

// A list record's row is its own slot number, unless a stock or an earlier
// list record already writes that row: then it is the first free row above.
// Two records must never share a row, or one would overwrite the other's
// values.
int freeRow(const SlotTable& slots, int slot) {
  int row = slot;
  while (rowTaken(slots, slot, row)) ++row;
  return row;
}

}  // namespace

bool listGetsRecord(const IdxHeader& header, int n) {
  return header.listName(n)[0] != 0 &&
         std::bit_cast<float>(header.listValueBits(n)) > 0.0f;
}

int addListRecords(const OldIndex& old, SlotTable& slots) {
  slots[0].setRow(0);
  slots[0].setValueCount(0);

  std::array<int, IdxHeader::kListCount> listSlot;
  listSlot.fill(-1);
  int made = 0;
  for (std::size_t n = 1; n < IdxHeader::kListCount; ++n) {
    if (!listGetsRecord(old.header, static_cast<int>(n))) continue;
    const ConstBytes name = old.header.listName(n);
    const std::uint32_t value = old.header.listValueBits(n);

    const int s = stockSlot(old.stockCount()) + made++;
    listSlot[n] = s;
    NdxRecord& record = slots[s];
    record = NdxRecord{};
    copyText(name, record.name());
    putUint32(record.bytes, NdxRecord::kLatestValue, value);
    record.setKind(NdxRecord::kListKind);
    record.setRow(static_cast<std::int16_t>(freeRow(slots, s)));
    record.setListRecord(-1);
    putInt16(record.bytes, NdxRecord::kWord44, -1);
    record.setCategory(-1);
  }

  for (int i = 0; i < old.stockCount(); ++i) {
    const int list = old.stocks[i].listNumber();
    const bool known = list >= 0 && list < static_cast<int>(listSlot.size());
    slots[stockSlot(i)].setListRecord(
        static_cast<std::int16_t>(known ? listSlot[list] : -1));
  }
  return made;
}

}  // namespace wtr
