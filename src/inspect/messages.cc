/*
 * Builds the German messages of wtrdump from paths, numbers and ready-made parts, and returns them
 * as strings without printing or keeping anything. Three layers work together: small helpers join
 * and count, the reason and place functions give a sentence or a part of one, and the line
 * functions such as errorLine and noteLine add a prefix and the line end. A reason therefore
 * carries no line end of its own. Limits are taken from the format constants, so the texts follow
 * when a constant changes.
 */
#include "inspect/messages.h"

#include "base/version.h"
#include "formats/akt_file.h"
#include "formats/cfg_file.h"
#include "formats/dpt_file.h"
#include "formats/idx_file.h"
#include "formats/ndx_header.h"
#include "formats/ndx_record.h"
#include "inspect/formatting.h"

namespace wtr::dump_messages {
namespace {

// A string_view cannot be joined to a string with +, so the views pass through here first.
std::string str(std::string_view text) { return std::string(text); }
// Takes 64 bits so that file sizes and plain int counts can share it.
std::string num(std::int64_t n) { return std::to_string(n); }

// Adds the final period itself, so `what` must come without one.
std::string damaged(std::string_view path, const std::string& what) {
  return str(path) + " ist beschädigt: " + what + ".";
}

// Only 1 takes the singular: 0 gives "0 Listen", 1 gives "1 Liste", 2 gives "2 Listen".
std::string plural(int n, const char* one, const char* many) {
  return num(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string help() {
  // Neighbouring literals merge into one, and only "\n" breaks a line of the output; the breaks in
  // the source mean nothing. The version has to be joined with + because it is not a literal. A
  // change to a command or an option needs its counterpart here, since this text is written by
  // hand.
  return "wtrdump zeigt, exportiert und prüft die Dateien einer Aktiendatei "
         "von\nWertora, alt (3.xx) und neu (" +
         str(kVersion) +
         ").\n"
         "\n"
         "Aufruf:\n"
         "  wtrdump show DATEI...\n"
         "      Zeigt jede DATEI lesbar an, erkannt an ihrer Endung: .IDX, "
         ".WTR\n"
         "      (über die .IDX daneben), .NDX, .AKT (über die .NDX daneben), "
         ".DPT\n"
         "      und WTR.CFG im alten oder neuen Format; Sicherungen "
         "(BASIS.NDX.BAK,\n"
         "      BASIS.NDX.2.BAK) nach der Endung vor .BAK.\n"
         "  wtrdump csv [--excel | --sep Z | --decimal-comma] BASIS\n"
         "      Schreibt die Kurse aus BASIS.NDX und BASIS.AKT als CSV auf "
         "die\n"
         "      Standardausgabe: eine Zeile je Datum, älteste zuerst, eine "
         "Spalte\n"
         "      je Aktie und Liste. --excel gibt die Form, die eine deutsche\n"
         "      Tabellenkalkulation per Doppelklick öffnet (';', "
         "Dezimalkomma,\n"
         "      UTF-8 mit Kennung); Namen, die wie Formeln beginnen, stehen "
         "als Text.\n"
         "  wtrdump verify BASIS\n"
         "      Prüft nach einer Konvertierung, dass BASIS.NDX, BASIS.AKT "
         "und\n"
         "      BASIS.DPT die Daten aus BASIS.IDX und BASIS.WTR halten.\n"
         "  wtrdump chart [--old] BASIS [NAME...]\n"
         "      Schreibt den Kursverlauf der genannten Aktien (Name oder "
         "Kennung;\n"
         "      ohne NAME aller Aktien mit Kursen) als SVG-Bild auf die\n"
         "      Standardausgabe.\n"
         "  wtrdump report [--old] BASIS\n"
         "      Schreibt eine HTML-Seite über die Aktiendatei auf die\n"
         "      Standardausgabe: Zahlen, Kursverläufe, Aktien, Bestände, "
         "Listen\n"
         "      und Kategorien; ein Browser öffnet sie ohne Netz.\n"
         "      --old liest BASIS.IDX und BASIS.WTR statt der neuen Dateien.\n"
         "  wtrdump --help | --version\n"
         "\n"
         "Exit-Status: 0 in Ordnung; 1 Datei nicht lesbar, beschädigt oder\n"
         "Unterschiede gefunden; 2 falscher Aufruf.\n";
}

std::string versionLine() {
  return "wtrdump für WTR Version " + str(kVersion) + "\n";
}

// Expects `what` to be a whole sentence with its period, as unknownCommand or needsBase return it,
// and adds the pointer to the help on a second line.
std::string usageError(std::string_view what) {
  return "wtrdump: " + str(what) + "\nHilfe: wtrdump --help\n";
}

std::string unknownCommand(std::string_view command) {
  return "unbekannter Befehl " + str(command) + ".";
}

std::string unknownOption(std::string_view option) {
  return "unbekannte Option " + str(option) + ".";
}

// The extensions listed here repeat the table in namedFile; a kind added there has to be added to
// this sentence too.
std::string unknownKind(std::string_view path) {
  return "Dateiart von " + str(path) +
         " nicht erkannt (.IDX, .WTR, .NDX, .AKT, .DPT oder .CFG, auch mit "
         ".BAK dahinter).";
}

std::string needsBase(std::string_view command) {
  return str(command) + " braucht eine BASIS.";
}

std::string takesOneBase(std::string_view command) {
  return str(command) + " nimmt nur eine BASIS.";
}

// Adds no period, because the reasons bring their own. For a.dpt, cannotRead and this function
// together give "Fehler: Kann a.dpt nicht lesen." and a line end.
std::string errorLine(std::string_view reason) {
  return "Fehler: " + str(reason) + "\n";
}

std::string outputFailed(std::string_view reason) {
  return "wtrdump: " + str(reason) + "\n";
}

// Names no cause. The readers of the new files hand this text to Status::retold as the wording for
// a failed read.
std::string cannotRead(std::string_view path) {
  return "Kann " + str(path) + " nicht lesen.";
}

// Says that the file is of another kind instead of calling it damaged: without a whole header
// there is nothing to identify it by. Both the size found and the size needed are given.
std::string oldIndexTooShort(std::string_view path, std::int64_t size) {
  return str(path) + " ist keine alte Indexdatei: kürzer als ihr Kopf (" +
         num(size) + " von " + num(IdxHeader::kSize) + " Bytes).";
}

// Both versions are written in decimal here, while notNewIndex writes its version as a hexadecimal
// word.
std::string oldIndexVersion(std::string_view path, int version) {
  return str(path) + " ist keine alte Indexdatei: Version " + num(version) +
         " statt " + num(IdxHeader::kVersionValue) + ".";
}

std::string stockCountDamaged(std::string_view path, int stockCount) {
  return damaged(path,
                 num(stockCount) + " Aktien (0 bis " + num(kMaxStocks) + ")");
}

std::string entriesPerBlockDamaged(std::string_view path, int entriesPerBlock) {
  return damaged(path, num(entriesPerBlock) + " Einträge je Block (0 bis " +
                           num(kMaxEntriesPerBlock) + ")");
}

// Sets the number of stocks the file claims against the whole records it holds, so a record that
// is cut off must not be counted in `wholeRecords`.
std::string recordsMissing(std::string_view path, int stockCount,
                           int wholeRecords, std::int64_t size) {
  return damaged(path, num(stockCount) + " Aktien angegeben, die Datei hält " +
                           num(wholeRecords) + " ganze (" + num(size) +
                           " Bytes)");
}

// Gives both the number and the name of the stock, so that the record can still be found when its
// name is empty or occurs twice.
std::string blockNumberDamaged(std::string_view path, int stock,
                               std::string_view name, int blockNumber) {
  return damaged(path, "Aktie " + num(stock) + " (" + str(name) +
                           ") hat Block " + num(blockNumber) + " (0 bis " +
                           num(kMaxBlockNumber) + ")");
}

// The verb changes along with the noun, which plural could do only with both in one argument: 1
// gives "1 Aktie hat", 3 gives "3 Aktien haben".
std::string pricesMissing(std::string_view path, int stocks) {
  return str(path) + " ist zu kurz: " + num(stocks) +
         (stocks == 1 ? " Aktie hat" : " Aktien haben") +
         " weniger Kurse, als der Index angibt.";
}

// The reason stands in brackets inside the sentence, so it must have no period; kWrongVersion and
// kIndexDamaged are written that way.
std::string cannotReadBecause(std::string_view path, std::string_view reason) {
  return "Kann " + str(path) + " nicht lesen (" + str(reason) + ").";
}

std::string notNewIndex(std::string_view path) {
  return str(path) + " ist keine neue Indexdatei (Version " +
         hexWord(NdxHeader::kVersionValue) + ").";
}

// The lower bound is kReservedSlots and not 0: a count below the reserved slots is as wrong as one
// above kSlotCount.
std::string recordCountDamaged(std::string_view path, int recordCount) {
  return damaged(path, num(recordCount) + " Datensätze (" +
                           num(kReservedSlots) + " bis " + num(kSlotCount) +
                           ")");
}

// `lastRecord` is a number counted from 0, not a count: for an index of 40 records
// readListedNewIndex passes 39.
std::string newIndexCutShort(std::string_view path, int lastRecord) {
  return damaged(path, "die Datei endet vor Datensatz " + num(lastRecord));
}

// Names the index and not the AKT file, because openAktFile takes both counts from the header of
// the index.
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

// `count` is the number of columns, so the highest allowed one is a step lower: 250 columns give
// "(0 bis 249)".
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

// Unlike the reasons above, this is a finished line with its own prefix and line end, so it must
// not go through errorLine.
std::string rowMissingWarning(int slot, std::string_view name, int row,
                              std::string_view aktPath) {
  return "Warnung: Datensatz " + num(slot) + " (" + str(name) +
         ") hat keine Zeile " + num(row) + " in " + str(aktPath) +
         "; seine Zellen bleiben leer.\n";
}

std::string notDepot(std::string_view path, std::int64_t size) {
  return str(path) + " ist keine Depotdatei: kürzer als ihr Kopf (" +
         num(size) + " von " + num(DptHeader::kSize) + " Bytes).";
}

// The upper bound is itself allowed, as in the check of readDepotImage: a depot with all
// kHoldingSlots in use is valid.
std::string holdingCountDamaged(std::string_view path, int entryCount) {
  return damaged(
      path, num(entryCount) + " Bestände (0 bis " + num(kHoldingSlots) + ")");
}

// `needed` is the header plus `entryCount` entries, worked out by the caller; it is not the size
// of a depot with every slot filled.
std::string depotCutShort(std::string_view path, int entryCount,
                          std::int64_t size, std::int64_t needed) {
  return damaged(path, num(entryCount) +
                           " Bestände angegeben, die Datei endet nach " +
                           num(size) + " von " + num(needed) + " Bytes");
}

// Names both formats with id and size, since a file that matches neither gives no hint which one
// was meant. The old id is written in decimal, the new one as a hexadecimal word.
std::string notConfig(std::string_view path) {
  return str(path) + " ist keine Konfigurationsdatei in altem (" +
         num(CfgOld::kFormatIdValue) + ", " + num(CfgOld::kSize) +
         " Bytes) oder neuem Format (" + hexWord(CfgNew::kFormatIdValue) +
         ", " + num(CfgNew::kSize) + " Bytes).";
}

std::string unknownStock(std::string_view name) {
  return "Keine Aktie heißt " + str(name) + " oder hat diese Kennung.";
}

std::string noteLine(std::string_view note) {
  return "Hinweis: " + str(note) + "\n";
}

std::string differenceLine(std::string_view difference) {
  return "Unterschied: " + str(difference) + "\n";
}

std::string unshownDifferences(int count) {
  return "… " + num(count) +
         " weitere Unterschiede sind nicht einzeln gezeigt.\n";
}

// The arguments stand in the order of the sentence. Many neighbours are plain ints, so two swapped
// counts would still compile and only the text would be wrong. What was compared comes before the
// semicolon, what was found after it. Each count chooses its own singular or plural, as in "1
// Aktie, 0 Listen, 250 Daten".
std::string verifySummary(int stocks, int listRecords, int dates,
                          int entriesRead, std::string_view oldPrices,
                          int pricesKept, std::string_view akt, int holdings,
                          int differences, int notes) {
  return "Geprüft: " + plural(stocks, "Aktie", "Aktien") + ", " +
         plural(listRecords, "Liste", "Listen") + ", " +
         plural(dates, "Datum", "Daten") + ", " +
         plural(entriesRead, "Eintrag", "Einträge") + " aus " + str(oldPrices) +
         ", " + plural(pricesKept, "Kurs", "Kurse") + " in " + str(akt) + ", " +
         plural(holdings, "Bestand", "Bestände") + "; " +
         plural(differences, "Unterschied", "Unterschiede") + ", " +
         plural(notes, "Hinweis", "Hinweise") + ".\n";
}

// Returns two sentences without prefix or line end; the caller decides how they are shown.
std::string notesWithoutOldFiles(std::string_view oldIndex,
                                 std::string_view oldPrices) {
  return "Die alten Dateien " + str(oldIndex) + " und " + str(oldPrices) +
         " liegen nicht bei den neuen. Ohne sie lässt sich nicht sagen, was "
         "die Umwandlung von ihnen nicht übernommen hat.";
}

// The reason ends the sentence after the colon, so it has to bring its own period.
std::string notesUnknown(std::string_view reason) {
  return "Was die Umwandlung von den alten Dateien nicht übernommen hat, "
         "lässt sich nicht sagen: " +
         str(reason);
}

std::string sizeDiffers(std::string_view path, std::int64_t expected,
                        std::int64_t found) {
  return str(path) + ": Größe erwartet " + num(expected) + " Bytes, gefunden " +
         num(found) + ".";
}

std::string unreadableFile(std::string_view path) {
  return str(path) + ": kann nicht gelesen werden.";
}

// One text covers a missing and an unreadable file, and gives the number of holdings that should
// have been there.
std::string depotMissing(std::string_view path, int holdings) {
  return str(path) + ": fehlt oder kann nicht gelesen werden (" +
         plural(holdings, "Bestand", "Bestände") + " erwartet).";
}

// This and the other place functions end without a period, so that a value text can follow.
std::string headerPlace(std::string_view path, std::string_view field) {
  return str(path) + ": Kopf, " + str(field);
}

// An empty name drops the brackets as well: "Datensatz 12 (ABC)", but "Datensatz 12".
std::string recordLabel(int slot, std::string_view name) {
  std::string label = "Datensatz " + num(slot);
  if (!name.empty()) label += " (" + str(name) + ")";
  return label;
}

// `record` is a finished label such as recordLabel returns, not a bare name.
std::string recordPlace(std::string_view path, std::string_view record,
                        std::string_view field) {
  return str(path) + ": " + str(record) + ", " + str(field);
}

// Entries outside the used part of the table are marked, so that a difference there is not taken
// for a wrong date.
std::string dateEntryPlace(std::string_view path, int position, bool used,
                           std::string_view field) {
  return str(path) + ": Datumstabelle, Eintrag " + num(position) +
         (used ? "" : " (unbenutzt)") + ", " + str(field);
}

// The date arrives as finished text; the column number beside it leads to the cell in the file.
std::string columnLabel(std::string_view date, int column) {
  return str(date) + " (Spalte " + num(column) + ")";
}

std::string columnWithoutDate(int column) {
  return "Spalte " + num(column) + " (ohne Datum)";
}

// With a label from recordLabel this reads "Zeile 3 von Datensatz 12 (ABC)".
std::string rowLabel(int row, std::string_view record) {
  return "Zeile " + num(row) + " von " + str(record);
}

std::string rowWithoutRecord(int row) {
  return "Zeile " + num(row) + " ohne Datensatz";
}

// Joins parts that are already worded. With rowLabel, columnWithoutDate and expectedFound it gives
// "a.akt: Zeile 3 von Datensatz 12 (ABC), Spalte 7 (ohne Datum): erwartet 1, gefunden 2".
std::string valuePlace(std::string_view path, std::string_view row,
                       std::string_view column, std::string_view values) {
  return str(path) + ": " + str(row) + ", " + str(column) + ": " + str(values);
}

std::string holdingLabel(int entry, std::string_view name) {
  return "Bestand " + num(entry) + " (" + str(name) + ")";
}

// Takes both values as text, so the caller must format them alike or equal values could look
// different.
std::string expectedFound(std::string_view expected, std::string_view found) {
  return "erwartet " + str(expected) + ", gefunden " + str(found);
}

}  // namespace wtr::dump_messages
