// The converter's console texts as the tests expect them, byte for byte, in
// one place. They are typed here from the format of the texts themselves, not
// taken from the converter's own table, so that a changed byte there shows.
// Their quirks are meant: leading line breaks, full stops only where the old
// program had them.

#ifndef WTR_TESTS_SUPPORT_CONSOLE_TEXTS_H_
#define WTR_TESTS_SUPPORT_CONSOLE_TEXTS_H_

#include <string>
#include <vector>

namespace wtr::testing {

// The banner that every run begins with.
extern const char* const kBanner;

namespace texts {

inline const std::string kUsage = "\n\nAufruf:\nWTR3TO35 aktien-datei\n\n";
inline const std::string kAborted = "Programm abgebrochen.\n";
inline const std::string kConfigLine =
    "\nKonfigurationsfile WTR.CFG konvertieren";
inline const std::string kWrongVersion = "\nFehler: Falsche Version\n";
inline const std::string kDamagedIndex = "\nFehler: Indexdatei beschädigt\n";
inline const std::string kFirstPassDone = " fertig\nDaten konvertieren\n";
inline const std::string kSucceeded =
    " fertig.\n\nWTR3TO35 erfolgreich beendet.\n";
// The last line of a run that converted old files lacking data.
inline const std::string kSucceededWithWarnings =
    "\nWTR3TO35 mit Warnungen beendet.\n";

// What a conversion of the bundled sample notes on standard error about
// what the rules leave behind, whole.
inline const std::string kSampleNotes =
    "wtr3to35: Hinweis: Liste 2 (Beobachten) hat keinen Wert über 0 und "
    "bekommt keinen Datensatz; Aktie 7 (Waldglas) verliert ihre Liste.\n"
    "wtr3to35: Hinweis: Aktie 6 (Hafenwerft): 1 Kurs steht an einem Datum, "
    "das die Aktie schon hat, und ersetzt den früheren.\n"
    "wtr3to35: Hinweis: Aktie 6 (Hafenwerft): 1 Kurs von 0,0 gilt in "
    "BEISPIEL.AKT als kein Kurs.\n";

// "\nFehler: Kann FILE nicht lesen.\n"
std::string cannotRead(const std::string& file);
// "\nFehler beim Schreiben von FILE.\n"
std::string cannotWrite(const std::string& file);
// "\nFehler beim Speichern von BASE.AKT\n": a value row.
std::string rowNotSaved(const std::string& base);
// "Fehler beim Speichern von BASE.AKT\n": the date table.
std::string dateTableNotSaved(const std::string& base);
// "Fehler: Kann FILE nicht speichern\n": the new index.
std::string cannotSaveIndex(const std::string& file);
// The warnings after "Speichern fertig." for records missing from the old
// index and prices missing from the old price file, in this order, each
// only when something is missing; empty when nothing is.
std::string missingDataWarnings(const std::string& base, int missingRecords,
                                int stockCount, int missingPrices,
                                int stocksLackingPrices);

}  // namespace texts

// What a run of base name `base` prints before its price step, without
// configuration file: the banner, the announcements and the index step, up
// to and including "Datenstruktur ändern".
std::string textBeforePrices(const std::string& base);

// The progress output of one price pass over the stocks named `names` (as
// UTF-8): "\r" and the name for each, followed by the sequence that clears
// the rest of the line when the console is a terminal.
std::string progressLines(const std::vector<std::string>& names,
                          bool terminal = false);

// The console text of a successful run of base name `base` whose old index
// has the stocks named `names`, without configuration file.
std::string successText(const std::string& base,
                        const std::vector<std::string>& names,
                        bool terminal = false);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_CONSOLE_TEXTS_H_
