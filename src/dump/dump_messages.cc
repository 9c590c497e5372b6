/*
 * Builds the German texts of wtrdump's failures and warnings. Each function works on its arguments
 * alone: the caller has already found the problem and passes the path and the numbers, and the
 * function returns one finished sentence. Reports of damage go through one shared frame, the
 * others join their parts directly. The limits in brackets are fixed text and are not checked
 * here, so a caller that changes a limit has to change the wording too.
 */
#include "dump/dump_messages.h"

namespace wtr::dump_messages {
namespace {

// A string_view does not join to a string with +, so each view is copied into a string first.
std::string str(std::string_view text) { return std::string(text); }
// Takes 64 bits so that file sizes and plain int counts share one helper.
std::string num(std::int64_t n) { return std::to_string(n); }

// Adds the final full stop itself, so `what` comes without one: 400 stocks give "... ist
// beschädigt: 400 Aktien (0 bis 312)."
std::string damaged(std::string_view path, const std::string& what) {
  return str(path) + " ist beschädigt: " + what + ".";
}

}  // namespace

std::string cannotRead(std::string_view path) {
  return "Kann " + str(path) + " nicht lesen.";
}

std::string oldIndexTooShort(std::string_view path, std::int64_t size) {
  return str(path) + " ist keine alte Indexdatei: kürzer als ihr Kopf (" +
         num(size) + " von 660 Bytes).";
}

std::string oldIndexVersion(std::string_view path, int version) {
  return str(path) + " ist keine alte Indexdatei: Version " + num(version) +
         " statt 24.";
}

std::string stockCountDamaged(std::string_view path, int stockCount) {
  return damaged(path, num(stockCount) + " Aktien (0 bis 312)");
}

std::string entriesPerBlockDamaged(std::string_view path, int entriesPerBlock) {
  return damaged(path,
                 num(entriesPerBlock) + " Einträge je Block (0 bis 2001)");
}

// `wholeRecords` counts complete records only; the size in bytes beside it lets the reader see a
// partly present last record.
std::string recordsMissing(std::string_view path, int stockCount,
                           int wholeRecords, std::int64_t size) {
  return damaged(path, num(stockCount) + " Aktien angegeben, die Datei hält " +
                           num(wholeRecords) + " ganze (" + num(size) +
                           " Bytes)");
}

std::string blockNumberDamaged(std::string_view path, int stock,
                               std::string_view name, int blockNumber) {
  return damaged(path, "Aktie " + num(stock) + " (" + str(name) +
                           ") hat Block " + num(blockNumber) +
                           " (0 bis 32765)");
}

// Noun and verb change together: 1 gives "1 Aktie hat", any other number, 0 included, "Aktien
// haben".
std::string pricesMissing(std::string_view path, int stocks) {
  return str(path) + " ist zu kurz: " + num(stocks) +
         (stocks == 1 ? " Aktie hat" : " Aktien haben") +
         " weniger Kurse, als der Index angibt.";
}

std::string cannotReadBecause(std::string_view path, std::string_view reason) {
  return "Kann " + str(path) + " nicht lesen (" + str(reason) + ").";
}

std::string notNewIndex(std::string_view path) {
  return str(path) + " ist keine neue Indexdatei (Version 0x350A).";
}

std::string recordCountDamaged(std::string_view path, int recordCount) {
  return damaged(path, num(recordCount) + " Datensätze (2 bis 323)");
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

// `count` is the number of valid columns, so the highest one named is one less: a count of 500
// prints "(0 bis 499)".
std::string columnDamaged(std::string_view path, int position, int column,
                          int count) {
  return damaged(path, "Datum " + num(position) + " hat Spalte " + num(column) +
                           " (0 bis " + num(count - 1) + ")");
}

// As in pricesMissing, only exactly 1 takes the singular.
std::string rowsMissing(std::string_view path, int records) {
  return damaged(path,
                 num(records) +
                     (records == 1 ? " Datensatz hat" : " Datensätze haben") +
                     " keine ganze Zeile in der Datei");
}

// Unlike the failure texts, this one brings its own "Warnung: " and line end, so a caller must not
// add them again.
std::string rowMissingWarning(int slot, std::string_view name, int row,
                              std::string_view aktPath) {
  return "Warnung: Datensatz " + num(slot) + " (" + str(name) +
         ") hat keine Zeile " + num(row) + " in " + str(aktPath) +
         "; seine Zellen bleiben leer.\n";
}

std::string notDepot(std::string_view path, std::int64_t size) {
  return str(path) + " ist keine Depotdatei: kürzer als ihr Kopf (" +
         num(size) + " von 400 Bytes).";
}

std::string holdingCountDamaged(std::string_view path, int entryCount) {
  return damaged(path, num(entryCount) + " Bestände (0 bis 501)");
}

// `needed` is the full length that the entry count calls for, `size` the length found.
std::string depotCutShort(std::string_view path, int entryCount,
                          std::int64_t size, std::int64_t needed) {
  return damaged(path, num(entryCount) +
                           " Bestände angegeben, die Datei endet nach " +
                           num(size) + " von " + num(needed) + " Bytes");
}

std::string notConfig(std::string_view path) {
  return str(path) +
         " ist keine Konfigurationsdatei in altem (27, 1013 Bytes) oder neuem "
         "Format (0x3500, 1024 Bytes).";
}

}  // namespace wtr::dump_messages
