/*
 * Builds the German texts of wtrdump as strings and leaves the printing to its callers. The
 * functions form two layers: some return a bare sentence without a line end, such as
 * unknownCommand() or unknownStock(), while usageError(), errorLine() and outputFailed() put a
 * prefix before such a sentence and end the line. A text that is already a full line must not go
 * through the second layer again, or it gets two prefixes and a blank line.
 */
#include "dump/messages.h"

#include <cstdint>

#include "base/version.h"

namespace wtr::dump_messages {
namespace {

// Makes a string of a view, since the + of std::string does not take a std::string_view.
std::string str(std::string_view text) { return std::string(text); }
std::string num(std::int64_t n) { return std::to_string(n); }

}  // namespace

// Wrapped by hand: the output breaks only at the \n in the literals, not where the source lines
// end. The options and exit statuses listed must change together with the commands.
std::string help() {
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

// Wraps a bare sentence: unknownCommand("foo") becomes "wtrdump: unbekannter Befehl foo." with the
// pointer to the help on a second line.
std::string usageError(std::string_view what) {
  return "wtrdump: " + str(what) + "\nHilfe: wtrdump --help\n";
}

// Starts in lower case because it follows the prefix of usageError().
std::string unknownCommand(std::string_view command) {
  return "unbekannter Befehl " + str(command) + ".";
}

std::string unknownOption(std::string_view option) {
  return "unbekannte Option " + str(option) + ".";
}

std::string needsBase(std::string_view command) {
  return str(command) + " braucht eine BASIS.";
}

std::string takesOneBase(std::string_view command) {
  return str(command) + " nimmt nur eine BASIS.";
}

// Ends its own line, so several failures can be written one after another.
std::string errorLine(std::string_view reason) {
  return "Fehler: " + str(reason) + "\n";
}

// Carries the program name like usageError() but no pointer to the help, as the call itself was in
// order.
std::string outputFailed(std::string_view reason) {
  return "wtrdump: " + str(reason) + "\n";
}

// The endings named here have to match the kinds that show recognizes.
std::string unknownKind(std::string_view path) {
  return "Dateiart von " + str(path) +
         " nicht erkannt (.IDX, .WTR, .NDX, .AKT, .DPT oder .CFG, auch mit "
         ".BAK dahinter).";
}

// A full line with its own prefix, not a reason for errorLine(), because the export goes on with
// empty cells.
std::string rowMissingWarning(int slot, std::string_view name, int row,
                              std::string_view aktPath) {
  return "Warnung: Datensatz " + num(slot) + " (" + str(name) +
         ") hat keine Zeile " + num(row) + " in " + str(aktPath) +
         "; seine Zellen bleiben leer.\n";
}

std::string unknownStock(std::string_view name) {
  return "Keine Aktie heißt " + str(name) + " oder hat diese Kennung.";
}

}  // namespace wtr::dump_messages
