#include "support/conversion_runner.h"

#include "driver/conversion.h"
#include "platform/console.h"

namespace wtr::testing {

const char* const kBanner =
    "\nWTR3TO35 für WTR Version 3.50a"
    "\nWTR3TO35 konvertiert Aktiendateien für Wertora Version 3.xx nach "
    "3.50a\n";

RunOutcome convertWith(FileSystem& files, const std::vector<std::string>& args,
                       bool terminal) {
  StringConsole console(terminal);
  const int status = runConversion(args, files, console);
  return {status, console.text()};
}

std::string textBeforePrices(const std::string& base) {
  std::string text = kBanner;
  text += "\nAktiendatei " + base + ".IDX (V 3.xx) wird zu " + base +
          ".NDX (V 3.50a)";
  text += "\nAktiendatei " + base + ".WTR (V 3.xx) wird zu " + base +
          ".AKT (V 3.50a)";
  text += "\n\nIndex-Datei laden fertig.\nDatenstruktur ändern";
  return text;
}

std::string progressLines(const std::vector<std::string>& names,
                          bool terminal) {
  std::string text;
  for (const std::string& name : names) {
    text += "\r" + name;
    if (terminal) text += "\x1b[K";
  }
  return text;
}

std::string successText(const std::string& base,
                        const std::vector<std::string>& names, bool terminal) {
  return textBeforePrices(base) + "\n" + progressLines(names, terminal) +
         " fertig\nDaten konvertieren\n" + progressLines(names, terminal) +
         " fertig.\n\nSpeichern fertig.\n\nWTR3TO35 erfolgreich beendet.\n";
}

}  // namespace wtr::testing
