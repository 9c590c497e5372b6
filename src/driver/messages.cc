#include "driver/messages.h"

#include <cstdio>

#include "formats/akt_file.h"
#include "formats/cfg_file.h"
#include "formats/idx_file.h"
#include "formats/ndx_header.h"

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

std::string fileNotFound(std::string_view file, std::string_view reason,
                         std::string_view folder) {
  return "wtr3to35: " + std::string(file) + ": " + std::string(reason) +
         " (gesucht in " + std::string(folder) + ")\n";
}

std::string nameWithoutExtension(std::string_view base) {
  return "wtr3to35: Hinweis: Die Aktiendatei wird ohne Endung genannt, etwa: "
         "wtr3to35 " +
         std::string(base) + "\n";
}

std::string configLeftAlone(std::string_view why) {
  return "wtr3to35: WTR.CFG bleibt, wie sie ist: " + std::string(why) + "\n";
}

std::string configMissing(std::string_view folder) {
  return "wtr3to35: keine WTR.CFG in " + std::string(folder) +
         "; es gibt keine Einstellungen umzuwandeln\n";
}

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

namespace {

std::string num(std::int64_t n) { return std::to_string(n); }

std::string note(const std::string& text) {
  return "wtr3to35: Hinweis: " + text + "\n";
}

// "A", "A und B", "A, B und C", "A, B, C und 4 weitere": at most three
// names, so that a line stays readable.
std::string someNames(const std::vector<StockRef>& stocks) {
  constexpr std::size_t kShown = 3;
  std::string text;
  const std::size_t shown = stocks.size() > kShown + 1 ? kShown : stocks.size();
  for (std::size_t k = 0; k < shown; ++k) {
    if (k > 0) text += k + 1 == stocks.size() ? " und " : ", ";
    text += stocks[k].name;
  }
  if (shown < stocks.size()) {
    text += " und " + num(static_cast<int>(stocks.size() - shown)) + " weitere";
  }
  return text;
}

std::vector<StockRef> stocksOf(const std::vector<StockCount>& counts) {
  std::vector<StockRef> stocks;
  for (const StockCount& c : counts) stocks.push_back(c.stock);
  return stocks;
}

int sum(const std::vector<StockCount>& counts) {
  int total = 0;
  for (const StockCount& c : counts) total += c.count;
  return total;
}

std::string stocks(std::size_t n) {
  return num(static_cast<int>(n)) + (n == 1 ? " Aktie" : " Aktien");
}

std::string prices(int n) { return num(n) + (n == 1 ? " Kurs" : " Kurse"); }

}  // namespace

std::vector<std::string> notes(const LeftBehind& left,
                               const StockFileNames& names) {
  std::vector<std::string> lines;
  for (const LeftBehind::List& list : left.lists) {
    std::string text = "Liste " + num(list.number);
    text += list.name.empty() ? " hat keinen Namen"
                              : " (" + list.name + ") hat keinen Wert über 0";
    text += " und bekommt keinen Datensatz";
    if (!list.stocks.empty()) {
      text += "; " + stocks(list.stocks.size()) +
              (list.stocks.size() == 1 ? " verliert ihre" : " verlieren ihre") +
              " Liste: " + someNames(list.stocks);
    }
    lines.push_back(note(text));
  }
  if (!left.unknownLists.empty()) {
    lines.push_back(note(
        stocks(left.unknownLists.size()) +
        " mit einer Listennummer außerhalb von 0 bis 9 bleiben ohne Liste: " +
        someNames(left.unknownLists)));
  }
  if (!left.replacedPrices.empty()) {
    const int n = sum(left.replacedPrices);
    lines.push_back(note(prices(n) + (n == 1 ? " steht" : " stehen") +
                         " an einem Datum, das die Aktie schon hat, und " +
                         (n == 1 ? "ersetzt" : "ersetzen") +
                         " den früheren (bei " +
                         stocks(left.replacedPrices.size()) + ": " +
                         someNames(stocksOf(left.replacedPrices)) + ")"));
  }
  if (!left.zeroPrices.empty()) {
    const int n = sum(left.zeroPrices);
    lines.push_back(note(
        prices(n) + " von 0,0 " + (n == 1 ? "gilt" : "gelten") + " in " +
        names.akt + " als kein Kurs (bei " + stocks(left.zeroPrices.size()) +
        ": " + someNames(stocksOf(left.zeroPrices)) + ")"));
  }
  if (left.refusedDates > 0) {
    const int n = sum(left.droppedPrices);
    lines.push_back(
        note("Die Datumstabelle ist voll (" + num(kMaxDates) +
             " Daten): " + num(left.refusedDates) +
             (left.refusedDates == 1 ? " weiteres Datum" : " weitere Daten") +
             " mit " + prices(n) + (n == 1 ? " fehlt" : " fehlen") + " in " +
             names.akt + " (bei " + stocks(left.droppedPrices.size()) + ": " +
             someNames(stocksOf(left.droppedPrices)) + ")"));
  }
  for (const LeftBehind::SharedBlock& shared : left.sharedBlocks) {
    lines.push_back(note(someNames(shared.stocks) + " teilen Block " +
                         num(shared.block) + "; " + names.akt +
                         " hält in Zeile " + num(shared.row) +
                         " nur die Kurse von " + shared.stocks.back().name));
  }
  if (left.cutTextLength > 0) {
    lines.push_back(note("Der Text bei " + num(IdxHeader::kText442) + " in " +
                         names.oldIndex + " hat " + num(left.cutTextLength) +
                         " Zeichen; " + names.newIndex +
                         " hält nur die ersten " + num(left.keptTextLength)));
  }
  for (const LeftBehind::Category& category : left.categories) {
    lines.push_back(note(
        "Die Kategorie \"" + category.name +
        "\" hat keinen Platz in der vollen Kategorientabelle (" +
        num(NdxHeader::kLastCollectedCategory - NdxHeader::kFirstCategory + 1) +
        " Namen); " + stocks(category.stocks.size()) +
        (category.stocks.size() == 1 ? " bleibt" : " bleiben") +
        " ohne Kategorie: " + someNames(category.stocks)));
  }
  return lines;
}

std::string configTextCut(std::size_t offset, int length, int kept) {
  return note(std::string(kConfigFileName) + ": der Text bei " +
              num(static_cast<std::int64_t>(offset)) + " hat " + num(length) +
              " Zeichen; die neue Datei hält nur die ersten " + num(kept));
}

std::string consoleFailed(std::string_view reason) {
  return "wtr3to35: " + std::string(reason) + "\n";
}

std::string backupCopied(std::string_view backup, std::string_view why) {
  return "wtr3to35: " + std::string(backup) +
         " ist eine Kopie, da die Datei keinen zweiten Namen bekommen "
         "konnte: " +
         std::string(why) + "\n";
}

std::string fileUnchanged(std::string_view file) {
  return "wtr3to35: " + std::string(file) +
         " bleibt, wie sie ist: der neue Inhalt ist derselbe\n";
}

}  // namespace wtr::messages
