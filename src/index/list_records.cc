#include "index/list_records.h"

#include <array>

#include "formats/text.h"
#include "prices/akt_file.h"

namespace wtr {
namespace {

constexpr int kListCount = 10;

// True when one of the slots 2 to end - 1 (the stocks and the list records
// made so far) has the row `row`.
bool rowTaken(const SlotTable& slots, int end, int row) {
  for (int s = 2; s < end; ++s) {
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

void addListRecords(const OldIndex& old, NewIndex& index,
                    PriceHistory& history) {
  SlotTable& slots = index.slots;
  slots[0].setRow(0);
  slots[0].setValueCount(0);
  startRow(history, slots, 0);

  // The newest date; the all-zero date when the price history is empty.
  const DateKey newest = history.dates.dateAt(0);

  std::array<int, kListCount> listSlot;
  listSlot.fill(-1);
  for (int n = 1; n < kListCount; ++n) {
    const ConstBytes name = old.header.listName(n);
    const std::uint32_t value = old.header.listValueBits(n);
    if (name[0] == 0 || !(std::bit_cast<float>(value) > 0.0f)) continue;

    const int s = index.header.recordCount();
    index.header.setRecordCount(static_cast<std::int16_t>(s + 1));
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

    startRow(history, slots, s);
    storeValue(history, slots, newest, value);
  }

  for (int i = 0; i < old.stockCount(); ++i) {
    const int list = old.stocks[i].listNumber();
    const bool known = list >= 0 && list < kListCount;
    slots[stockSlot(i)].setListRecord(
        static_cast<std::int16_t>(known ? listSlot[list] : -1));
  }
}

}  // namespace wtr
