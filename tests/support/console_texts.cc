/*
 * Builds the expected console texts from small pieces, so that a test can compare a whole run with
 * one string. successText joins textBeforePrices, two rounds of progressLines and the closing
 * constants. The pieces carry their own line breaks, so moving a break from one to another changes
 * each text built from them.
 */
#include "support/console_texts.h"

namespace wtr::testing {

const char* const kBanner =
    "\nWTR3TO35 für WTR Version 3.50a"
    "\nWTR3TO35 konvertiert Aktiendateien für Wertora Version 3.xx nach "
    "3.50a\n";

namespace texts {

std::string cannotRead(const std::string& file) {
  return "\nFehler: Kann " + file + " nicht lesen.\n";
}

std::string cannotWrite(const std::string& file) {
  return "\nFehler beim Schreiben von " + file + ".\n";
}

std::string rowNotSaved(const std::string& base) {
  return "\nFehler beim Speichern von " + base + ".AKT\n";
}

std::string dateTableNotSaved(const std::string& base) {
  return "Fehler beim Speichern von " + base + ".AKT\n";
}

std::string cannotSaveIndex(const std::string& file) {
  return "Fehler: Kann " + file + " nicht speichern\n";
}

// Each count decides about its own warning, so both, one or neither may appear. The stock counts
// only fill in the wording.
std::string missingDataWarnings(const std::string& base, int missingRecords,
                                int stockCount, int missingPrices,
                                int stocksLackingPrices) {
  std::string text;
  if (missingRecords > 0) {
    text += "\nWarnung: " + base + ".IDX ist zu kurz. Aktien ohne Datensatz: " +
            std::to_string(missingRecords) + " von " +
            std::to_string(stockCount) + ".\n";
  }
  if (missingPrices > 0) {
    text += "\nWarnung: " + base + ".WTR ist zu kurz. Fehlende Kurse: " +
            std::to_string(missingPrices) + " (bei " +
            std::to_string(stocksLackingPrices) + " Aktien).\n";
  }
  return text;
}

}  // namespace texts

std::string textBeforePrices(const std::string& base) {
  std::string text = kBanner;
  text += "\nAktiendatei " + base + ".IDX (V 3.xx) wird zu " + base +
          ".NDX (V 3.50a)";
  text += "\nAktiendatei " + base + ".WTR (V 3.xx) wird zu " + base +
          ".AKT (V 3.50a)";
  // Ends without a line break; successText adds it before the first progress line.
  text += "\n\nIndex-Datei laden fertig.\nDatenstruktur ändern";
  return text;
}

std::string progressLines(const std::vector<std::string>& names,
                          bool terminal) {
  std::string text;
  for (const std::string& name : names) {
    // The carriage return makes each name overwrite the one before; on a terminal the sequence
    // after it clears what a longer name left behind.
    text += "\r" + name;
    if (terminal) text += "\x1b[K";
  }
  return text;
}

// The names come twice, once for each pass. After the opening text, the single name "A" without a
// terminal gives "\n\rA fertig\nDaten konvertieren\n\rA fertig.\n\nSpeichern" and then the success
// line.
std::string successText(const std::string& base,
                        const std::vector<std::string>& names, bool terminal) {
  return textBeforePrices(base) + "\n" + progressLines(names, terminal) +
         texts::kFirstPassDone + progressLines(names, terminal) +
         " fertig.\n\nSpeichern" + texts::kSucceeded;
}

}  // namespace wtr::testing
