/*
 * Builds the German text of wtrdump verify from values that the caller has already compared;
 * nothing here reads a file or decides what counts as a difference. Small label functions make the
 * middle part of a line, place functions put the path in front, and noteLine or differenceLine
 * adds the prefix and the line break last. Texts from the label and place functions therefore
 * carry no line break. The tests compare this output literally, so a changed space or comma breaks
 * them.
 */
#include "verify/verify_lines.h"

namespace wtr::verify_lines {
namespace {

std::string str(std::string_view text) { return std::string(text); }
std::string num(std::int64_t n) { return std::to_string(n); }

// The singular is for exactly 1, so 0 takes the plural: "0 Unterschiede", "1 Unterschied".
std::string plural(int n, const char* one, const char* many) {
  return num(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string noteLine(std::string_view note) {
  return "Hinweis: " + str(note) + "\n";
}

std::string differenceLine(std::string_view difference) {
  return "Unterschied: " + str(difference) + "\n";
}

// `count` is the remainder, not the total: 6000 differences with 1000 shown give 5000.
std::string unshownDifferences(int count) {
  return "… " + num(count) +
         " weitere Unterschiede sind nicht einzeln gezeigt.\n";
}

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

std::string sizeDiffers(std::string_view path, std::int64_t expected,
                        std::int64_t found) {
  return str(path) + ": Größe erwartet " + num(expected) + " Bytes, gefunden " +
         num(found) + ".";
}

std::string unreadableFile(std::string_view path) {
  return str(path) + ": kann nicht gelesen werden.";
}

std::string depotMissing(std::string_view path, int holdings) {
  return str(path) + ": fehlt oder kann nicht gelesen werden (" +
         plural(holdings, "Bestand", "Bestände") + " erwartet).";
}

std::string headerPlace(std::string_view path, std::string_view field) {
  return str(path) + ": Kopf, " + str(field);
}

// An empty name drops the parentheses too, so slot 10 reads "Datensatz 10 (Favoriten)" with a name
// and "Datensatz 10" without.
std::string recordLabel(int slot, std::string_view name) {
  std::string label = "Datensatz " + num(slot);
  if (!name.empty()) label += " (" + str(name) + ")";
  return label;
}

// `stock` comes in as a finished label, such as "Aktie 1 (Nordbank)", and gets no parentheses
// here.
std::string stockRecordLabel(int slot, std::string_view stock) {
  return "Datensatz " + num(slot) + ", " + str(stock);
}

std::string recordPlace(std::string_view path, std::string_view record,
                        std::string_view field) {
  return str(path) + ": " + str(record) + ", " + str(field);
}

std::string dateEntryPlace(std::string_view path, int position, bool used,
                           std::string_view field) {
  return str(path) + ": Datumstabelle, Eintrag " + num(position) +
         (used ? "" : " (unbenutzt)") + ", " + str(field);
}

std::string columnLabel(std::string_view date, int column) {
  return str(date) + " (Spalte " + num(column) + ")";
}

std::string columnWithoutDate(int column) {
  return "Spalte " + num(column) + " (ohne Datum)";
}

// `record` is a finished record label: row 5 gives "Zeile 5 von Datensatz 2, Aktie 1 (Nordbank)".
std::string rowLabel(int row, std::string_view record) {
  return "Zeile " + num(row) + " von " + str(record);
}

std::string rowWithoutRecord(int row) {
  return "Zeile " + num(row) + " ohne Datensatz";
}

// Unlike the other places, this one takes the compared values as well, in the form expectedFound
// gives them.
std::string valuePlace(std::string_view path, std::string_view row,
                       std::string_view column, std::string_view values) {
  return str(path) + ": " + str(row) + ", " + str(column) + ": " + str(values);
}

std::string holdingLabel(int entry, std::string_view name) {
  return "Bestand " + num(entry) + " (" + str(name) + ")";
}

std::string expectedFound(std::string_view expected, std::string_view found) {
  return "erwartet " + str(expected) + ", gefunden " + str(found);
}

}  // namespace wtr::verify_lines
