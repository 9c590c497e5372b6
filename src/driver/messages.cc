#include "driver/messages.h"

#include <cstdio>

#include "formats/cfg_file.h"

namespace wtr::messages {

std::string banner() {
  return "\nWTR3TO35 für WTR Version " + std::string(kVersion) +
         "\nWTR3TO35 konvertiert Aktiendateien für Wertora Version 3.xx nach " +
         std::string(kVersion) + "\n";
}

std::string announcement(const StockFileNames& names) {
  return "\nAktiendatei " + names.oldIndex + " (V 3.xx) wird zu " +
         names.newIndex + " (V " + std::string(kVersion) + ")" +
         "\nAktiendatei " + names.oldPrices + " (V 3.xx) wird zu " + names.akt +
         " (V " + std::string(kVersion) + ")";
}

std::string_view oldIndexRefused(OldIndexFindings::Problem problem) {
  using Problem = OldIndexFindings::Problem;
  switch (problem) {
    case Problem::kWrongVersion:
      return "\nFehler: Falsche Version\n";
    case Problem::kStockCount:
    case Problem::kEntriesPerBlock:
    case Problem::kBlockNumber:
      return "\nFehler: Indexdatei beschädigt\n";
    case Problem::kNone:
    case Problem::kTooShort:
      break;
  }
  return "";
}

std::string cannotRead(std::string_view file) {
  return "\nFehler: Kann " + std::string(file) + " nicht lesen.\n";
}

std::string progressLine(std::string_view name, bool terminal) {
  std::string line = "\r";
  line += name;
  if (terminal) line += "\x1b[K";
  return line;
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

std::string indexTooShort(std::string_view baseName, int missingRecords,
                          int stockCount) {
  return "\nWarnung: " + std::string(baseName) +
         ".IDX ist zu kurz. Aktien ohne Datensatz: " +
         std::to_string(missingRecords) + " von " + std::to_string(stockCount) +
         ".\n";
}

std::string pricesTooShort(std::string_view baseName, int missingPrices,
                           int stocks) {
  return "\nWarnung: " + std::string(baseName) +
         ".WTR ist zu kurz. Fehlende Kurse: " + std::to_string(missingPrices) +
         " (bei " + std::to_string(stocks) + " Aktien).\n";
}

std::string fileFailed(std::string_view file, std::string_view reason) {
  return "wtr3to35: " + std::string(file) + ": " + std::string(reason) + "\n";
}

std::string configLeftAlone(std::string_view why) {
  return "wtr3to35: WTR.CFG bleibt, wie sie ist: " + std::string(why) + "\n";
}

std::string configMissing() { return configLeftAlone("nicht vorhanden"); }

std::string configTooShort(std::int64_t size) {
  return configLeftAlone(std::to_string(size) + " Bytes, das alte Format hat " +
                         std::to_string(CfgOld::kSize));
}

std::string configAlreadyNew() {
  char id[8];
  std::snprintf(id, sizeof id, "0x%04X", CfgNew::kFormatIdValue);
  return configLeftAlone("schon im neuen Format (" + std::string(id) + ")");
}

std::string configOtherLayout(int formatId) {
  return configLeftAlone("nicht im alten Format (Kennung " +
                         std::to_string(formatId) + " statt " +
                         std::to_string(CfgOld::kFormatIdValue) + ")");
}

std::string backupKept(std::string_view file, std::string_view backup) {
  return "wtr3to35: das bisherige " + std::string(file) + " bleibt als " +
         std::string(backup) + " erhalten\n";
}

std::string consoleFailed(std::string_view reason) {
  return "wtr3to35: " + std::string(reason) + "\n";
}

}  // namespace wtr::messages
