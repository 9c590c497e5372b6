#include "driver/messages.h"

namespace wtr::messages {

std::string banner() {
  return "\nWTR3TO35 für WTR Version " + std::string(kVersion) +
         "\nWTR3TO35 konvertiert Aktiendateien für Wertora Version 3.xx nach " +
         std::string(kVersion) + "\n";
}

std::string announcement(const StockFileNames& names) {
  return "\nAktiendatei " + names.oldIndex + " (V 3.xx) wird zu " +
         names.newIndex + " (V " + std::string(kVersion) + ")" +
         "\nAktiendatei " + names.oldPrices + " (V 3.xx) wird zu " +
         names.akt + " (V " + std::string(kVersion) + ")";
}

std::string cannotRead(std::string_view file) {
  return "\nFehler: Kann " + std::string(file) + " nicht lesen.\n";
}

std::string progressLine(std::string_view name, bool terminal) {
  return "\r" + std::string(name) + (terminal ? "\x1b[K" : "");
}

std::string cannotWrite(std::string_view file) {
  return "\nFehler beim Schreiben von " + std::string(file) + ".\n";
}

std::string rowNotSaved(std::string_view baseName) {
  return "\n" + dateTableNotSaved(baseName);
}

std::string dateTableNotSaved(std::string_view baseName) {
  return "Fehler beim Speichern von " + std::string(baseName) + ".AKT\n";
}

std::string cannotSaveIndex(std::string_view file) {
  return "Fehler: Kann " + std::string(file) + " nicht speichern\n";
}

}  // namespace wtr::messages
