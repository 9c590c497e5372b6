/*
 * Composes the German sentences for files that cannot be read or are damaged. Each function only
 * joins its arguments with limits taken from the format headers: it opens no file, keeps no state
 * and does not check the values, so the caller has already found them wrong. Reasons for damage
 * mostly share the frame that damaged() adds, while files that are unreadable or of another kind
 * get sentences of their own. The caller decides whether a text becomes a failed Status or an
 * entry in the report's damage.
 */
#include "reading/reasons.h"

#include "formats/akt_file.h"
#include "formats/cfg_file.h"
#include "formats/dpt_file.h"
#include "formats/idx_file.h"
#include "formats/ndx_header.h"
#include "formats/ndx_record.h"
#include "formats/value_text.h"

namespace wtr::reasons {
namespace {

// A string_view cannot be joined to a std::string with + in every language version, hence the
// copy.
std::string str(std::string_view text) { return std::string(text); }
// Takes 64 bits so that file sizes pass as unchanged as the int counts do.
std::string num(std::int64_t n) { return std::to_string(n); }

// `what` comes without a full stop, which is added here: "2 Bestände" for X.DPT gives "X.DPT ist
// beschädigt: 2 Bestände."
std::string damaged(std::string_view path, const std::string& what) {
  return str(path) + " ist beschädigt: " + what + ".";
}

}  // namespace

std::string cannotRead(std::string_view path) {
  return "Kann " + str(path) + " nicht lesen.";
}

std::string oldIndexTooShort(std::string_view path, std::int64_t size) {
  return str(path) + " ist keine alte Indexdatei: kürzer als ihr Kopf (" +
         num(size) + " von " + num(IdxHeader::kSize) + " Bytes).";
}

std::string oldIndexVersion(std::string_view path, int version) {
  return str(path) + " ist keine alte Indexdatei: Version " + num(version) +
         " statt " + num(IdxHeader::kVersionValue) + ".";
}

// The count is printed as the file gives it, so it may be negative or far above the limit.
std::string stockCountDamaged(std::string_view path, int stockCount) {
  return damaged(path,
                 num(stockCount) + " Aktien (0 bis " + num(kMaxStocks) + ")");
}

std::string entriesPerBlockDamaged(std::string_view path, int entriesPerBlock) {
  return damaged(path, num(entriesPerBlock) + " Einträge je Block (0 bis " +
                           num(kMaxEntriesPerBlock) + ")");
}

// `stockCount` is the header's claim and `wholeRecords` what the size bears out; the size is told
// too, since a file may end inside a record.
std::string recordsMissing(std::string_view path, int stockCount,
                           int wholeRecords, std::int64_t size) {
  return damaged(path, num(stockCount) + " Aktien angegeben, die Datei hält " +
                           num(wholeRecords) + " ganze (" + num(size) +
                           " Bytes)");
}

std::string blockNumberDamaged(std::string_view path, int stock,
                               std::string_view name, int blockNumber) {
  return damaged(path, "Aktie " + num(stock) + " (" + str(name) +
                           ") hat Block " + num(blockNumber) + " (0 bis " +
                           num(kMaxBlockNumber) + ")");
}

// Verb and noun follow the number: 1 gives "1 Aktie hat", 3 gives "3 Aktien haben".
std::string pricesMissing(std::string_view path, int stocks) {
  return str(path) + " ist zu kurz: " + num(stocks) +
         (stocks == 1 ? " Aktie hat" : " Aktien haben") +
         " weniger Kurse, als der Index angibt.";
}

// The reason stands in brackets before the full stop, so it must not end in one itself, as
// kWrongVersion does not.
std::string cannotReadBecause(std::string_view path, std::string_view reason) {
  return "Kann " + str(path) + " nicht lesen (" + str(reason) + ").";
}

std::string notNewIndex(std::string_view path) {
  return str(path) + " ist keine neue Indexdatei (Version " +
         hexWord(NdxHeader::kVersionValue) + ").";
}

// The range starts at kReservedSlots, not at 0, because the reserved slots are part of the count.
std::string recordCountDamaged(std::string_view path, int recordCount) {
  return damaged(path, num(recordCount) + " Datensätze (" +
                           num(kReservedSlots) + " bis " + num(kSlotCount) +
                           ")");
}

std::string newIndexCutShort(std::string_view path, int lastRecord) {
  return damaged(path, "die Datei endet vor Datensatz " + num(lastRecord));
}

std::string dateCountsDamaged(std::string_view indexPath, int count,
                              int capacity) {
  return damaged(indexPath,
                 num(count) + " Daten bei Kapazität " + num(capacity));
}

std::string dateTableCutShort(std::string_view path, std::int64_t size,
                              std::int64_t dateTableSize) {
  return damaged(path, "kürzer als die Datumstabelle (" + num(size) + " von " +
                           num(dateTableSize) + " Bytes)");
}

// Columns count from 0, so the highest valid one is `count` - 1: for 250 columns the text says "0
// bis 249".
std::string columnDamaged(std::string_view path, int position, int column,
                          int count) {
  return damaged(path, "Datum " + num(position) + " hat Spalte " + num(column) +
                           " (0 bis " + num(count - 1) + ")");
}

std::string rowsMissing(std::string_view path, int records) {
  return damaged(path,
                 num(records) +
                     (records == 1 ? " Datensatz hat" : " Datensätze haben") +
                     " keine ganze Zeile in der Datei");
}

std::string notDepot(std::string_view path, std::int64_t size) {
  return str(path) + " ist keine Depotdatei: kürzer als ihr Kopf (" +
         num(size) + " von " + num(DptHeader::kSize) + " Bytes).";
}

std::string holdingCountDamaged(std::string_view path, int entryCount) {
  return damaged(
      path, num(entryCount) + " Bestände (0 bis " + num(kHoldingSlots) + ")");
}

// `needed` is the size that a file with `entryCount` entries must have; the caller works it out.
std::string depotCutShort(std::string_view path, int entryCount,
                          std::int64_t size, std::int64_t needed) {
  return damaged(path, num(entryCount) +
                           " Bestände angegeben, die Datei endet nach " +
                           num(size) + " von " + num(needed) + " Bytes");
}

std::string notConfig(std::string_view path) {
  return str(path) + " ist keine Konfigurationsdatei in altem (" +
         num(CfgOld::kFormatIdValue) + ", " + num(CfgOld::kSize) +
         " Bytes) oder neuem Format (" + hexWord(CfgNew::kFormatIdValue) +
         ", " + num(CfgNew::kSize) + " Bytes).";
}

std::string notesWithoutOldFiles(std::string_view oldIndex,
                                 std::string_view oldPrices) {
  return "Die alten Dateien " + str(oldIndex) + " und " + str(oldPrices) +
         " liegen nicht bei den neuen. Ohne sie lässt sich nicht sagen, was "
         "die Umwandlung von ihnen nicht übernommen hat.";
}

// Nothing follows the reason, so it must be a whole sentence with its own full stop, unlike the
// one for cannotReadBecause.
std::string notesUnknown(std::string_view reason) {
  return "Was die Umwandlung von den alten Dateien nicht übernommen hat, "
         "lässt sich nicht sagen: " +
         str(reason);
}

}  // namespace wtr::reasons
