#include "prices/akt_file.h"

#include <algorithm>

#include "driver/abort.h"

namespace wtr {
namespace {

[[noreturn]] void abortRowNotWritten(const PriceFiles& files) {
  abortRun("\nFehler beim Speichern von " + files.aktName + "\n");
}

}  // namespace

void openPriceFiles(FileSystem& files, const std::string& baseName,
                    PriceFiles& priceFiles) {
  priceFiles.oldPricesName = baseName + ".WTR";
  priceFiles.aktName = baseName + ".AKT";
  // The old price file is only ever read, so a write-protected one converts.
  priceFiles.oldPrices = files.openForReading(priceFiles.oldPricesName);
  if (priceFiles.oldPrices == nullptr) {
    abortRun("\nFehler: Kann " + priceFiles.oldPricesName + " nicht lesen.\n");
  }
  priceFiles.akt = files.create(priceFiles.aktName);
  if (priceFiles.akt == nullptr) {
    abortRun("\nFehler beim Schreiben von " + priceFiles.aktName + ".\n");
  }
}

void startRow(PriceHistory& history, const SlotTable& slots, int slot) {
  if (!flushRow(history, slots)) abortRowNotWritten(history.files);
  ValueRow& row = history.row;
  std::fill_n(row.buffer.begin(), DateTable::kMaxDates * 4, 0);
  row.rowOwner = static_cast<std::int16_t>(slot);
  row.rowDirty = true;
}

bool flushRow(PriceHistory& history, const SlotTable& slots) {
  ValueRow& row = history.row;
  if (row.rowOwner == -1) return true;
  if (!row.rowDirty) {
    row.rowOwner = -1;
    return true;
  }
  const std::int32_t capacity = history.dates.capacity();
  const std::int32_t r = slots[row.rowOwner].row();
  const std::int32_t offset = capacity * 8 + r * capacity * 4;
  File& akt = *history.files.akt;
  if (!akt.seek(offset) ||
      !akt.write(ConstBytes(row.buffer).first(capacity * 4))) {
    return false;
  }
  row.rowDirty = false;
  row.rowOwner = -1;
  return true;
}

void closePriceFiles(PriceHistory& history, const SlotTable& slots) {
  PriceFiles& files = history.files;
  if (!flushRow(history, slots)) abortRowNotWritten(files);
  const std::string failure =
      "Fehler beim Speichern von " + files.aktName + "\n";
  if (!files.akt->seek(0) || !files.akt->write(history.dates.fileImage()) ||
      !files.akt->close()) {
    abortRun(failure);
  }
  files.akt.reset();
  files.oldPrices->close();
  files.oldPrices.reset();
}

}  // namespace wtr
