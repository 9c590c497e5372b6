#include "dump/dump_command.h"

#include <algorithm>
#include <optional>

#include "base/version.h"
#include "dump/csv_export.h"
#include "dump/price_chart.h"
#include "dump/report_page.h"
#include "dump/report_reading.h"
#include "dump/show.h"
#include "dump/verify.h"

namespace wtr {
namespace {

const std::string kHelp =
    "wtrdump zeigt, exportiert und prüft die Dateien einer Aktiendatei von\n"
    "Wertora, alt (3.xx) und neu (" +
    std::string(kVersion) +
    ").\n"
    "\n"
    "Aufruf:\n"
    "  wtrdump show DATEI...\n"
    "      Zeigt jede DATEI lesbar an, erkannt an ihrer Endung: .IDX, .WTR\n"
    "      (über die .IDX daneben), .NDX, .AKT (über die .NDX daneben), .DPT\n"
    "      und WTR.CFG im alten oder neuen Format.\n"
    "  wtrdump csv [--sep Z] [--decimal-comma] BASIS\n"
    "      Schreibt die Kurse aus BASIS.NDX und BASIS.AKT als CSV auf die\n"
    "      Standardausgabe: eine Zeile je Datum, älteste zuerst, eine Spalte\n"
    "      je Aktie und Liste. --sep ';' --decimal-comma gibt die Form, die\n"
    "      deutsche Tabellenkalkulationen direkt öffnen.\n"
    "  wtrdump verify BASIS\n"
    "      Prüft nach einer Konvertierung, dass BASIS.NDX, BASIS.AKT und\n"
    "      BASIS.DPT die Daten aus BASIS.IDX und BASIS.WTR halten.\n"
    "  wtrdump chart [--old] BASIS [NAME...]\n"
    "      Schreibt den Kursverlauf der genannten Aktien (Name oder Kennung;\n"
    "      ohne NAME aller Aktien mit Kursen) als SVG-Bild auf die\n"
    "      Standardausgabe.\n"
    "  wtrdump report [--old] BASIS\n"
    "      Schreibt eine HTML-Seite über die Aktiendatei auf die\n"
    "      Standardausgabe: Zahlen, Kursverläufe, Aktien, Bestände, Listen\n"
    "      und Kategorien; ein Browser öffnet sie ohne Netz.\n"
    "      --old liest BASIS.IDX und BASIS.WTR statt der neuen Dateien.\n"
    "  wtrdump --help | --version\n"
    "\n"
    "Exit-Status: 0 in Ordnung; 1 Datei nicht lesbar, beschädigt oder\n"
    "Unterschiede gefunden; 2 falscher Aufruf.\n";

const std::string kVersionLine =
    "wtrdump für WTR Version " + std::string(kVersion) + "\n";

int usageError(Console& err, const std::string& message) {
  err.print("wtrdump: " + message + "\nHilfe: wtrdump --help\n");
  return 2;
}

int runShow(const std::vector<std::string>& args, FileSystem& files,
            Console& out, Console& err) {
  const std::vector<std::string> paths(args.begin() + 1, args.end());
  if (paths.empty()) return usageError(err, "show braucht eine Datei.");
  for (const std::string& path : paths) {
    if (path.starts_with("-")) {
      return usageError(err, "unbekannte Option " + path + ".");
    }
    if (!fileKindOf(path)) {
      return usageError(err, "Dateiart von " + path +
                                 " nicht erkannt (.IDX, .WTR, .NDX, .AKT,"
                                 " .DPT oder .CFG).");
    }
  }
  return showFiles(files, paths, out, err);
}

int runCsv(const std::vector<std::string>& args, FileSystem& files,
           Console& out, Console& err) {
  CsvOptions options;
  std::optional<std::string> base;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::optional<std::string> separator;
    if (arg == "--decimal-comma") {
      options.decimalComma = true;
    } else if (arg == "--sep") {
      if (i + 1 == args.size())
        return usageError(err, "--sep braucht ein Zeichen.");
      separator = args[++i];
    } else if (arg.starts_with("--sep=")) {
      separator = arg.substr(6);
    } else if (arg.starts_with("-")) {
      return usageError(err, "unbekannte Option " + arg + ".");
    } else if (base) {
      return usageError(err, "csv nimmt nur eine BASIS.");
    } else {
      base = arg;
    }
    if (separator) {
      if (separator->size() != 1 ||
          std::string_view("\"\r\n").find((*separator)[0]) !=
              std::string_view::npos) {
        return usageError(err,
                          "--sep braucht ein einzelnes Zeichen außer "
                          "Anführungszeichen und Zeilenende.");
      }
      options.separator = (*separator)[0];
    }
  }
  if (!base) return usageError(err, "csv braucht eine BASIS.");
  return exportCsv(files, *base, options, out, err);
}

// chart and report: --old and the base, for chart also stock names.
struct PictureArguments {
  bool oldFiles = false;
  std::optional<std::string> base;
  std::vector<std::string> names;
};

std::optional<PictureArguments> pictureArguments(
    const std::vector<std::string>& args, bool namesAllowed, Console& err,
    int& status) {
  PictureArguments parsed;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--old") {
      parsed.oldFiles = true;
    } else if (arg.starts_with("-")) {
      status = usageError(err, "unbekannte Option " + arg + ".");
      return std::nullopt;
    } else if (!parsed.base) {
      parsed.base = arg;
    } else if (namesAllowed) {
      parsed.names.push_back(arg);
    } else {
      status = usageError(err, args[0] + " nimmt nur eine BASIS.");
      return std::nullopt;
    }
  }
  if (!parsed.base) {
    status = usageError(err, args[0] + " braucht eine BASIS.");
    return std::nullopt;
  }
  return parsed;
}

// Reads the stock file; 0 when all is well, 1 when it is damaged (each
// damage on `err`) and -1 when there is nothing to show.
int readPictureData(FileSystem& files, const PictureArguments& parsed,
                    ReportData& data, Console& err) {
  if (Failure failure =
          readReportData(files, *parsed.base, parsed.oldFiles, data)) {
    err.print("Fehler: " + *failure + "\n");
    return -1;
  }
  for (const std::string& damage : data.damage) {
    err.print("Fehler: " + damage + "\n");
  }
  return data.damage.empty() ? 0 : 1;
}

int runChart(const std::vector<std::string>& args, FileSystem& files,
             Console& out, Console& err) {
  int status = 0;
  const auto parsed = pictureArguments(args, true, err, status);
  if (!parsed) return status;
  ReportData data;
  status = readPictureData(files, *parsed, data, err);
  if (status < 0) return 1;
  const StockSelection selection = selectStocks(data, parsed->names);
  for (const std::string& name : selection.unknown) {
    err.print("Fehler: Keine Aktie heißt " + name +
              " oder hat diese Kennung.\n");
    status = 1;
  }
  out.print(renderPriceChart(data, selection.stocks));
  return status;
}

int runReport(const std::vector<std::string>& args, FileSystem& files,
              Console& out, Console& err) {
  int status = 0;
  const auto parsed = pictureArguments(args, false, err, status);
  if (!parsed) return status;
  ReportData data;
  status = readPictureData(files, *parsed, data, err);
  if (status < 0) return 1;
  out.print(renderReportPage(data));
  return status;
}

int runVerify(const std::vector<std::string>& args, FileSystem& files,
              Console& out, Console& err) {
  if (args.size() != 2 || args[1].starts_with("-")) {
    return usageError(err, "verify braucht genau eine BASIS.");
  }
  return verifyConversion(files, args[1], out, err);
}

int dispatch(const std::vector<std::string>& args, FileSystem& files,
             Console& out, Console& err) {
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    out.print(kHelp);
    return 0;
  }
  if (args.empty()) return usageError(err, "Befehl fehlt.");
  const std::string& command = args[0];
  if (command == "--version") {
    if (args.size() != 1) return usageError(err, "--version nimmt nichts.");
    out.print(kVersionLine);
    return 0;
  }
  if (command == "show") return runShow(args, files, out, err);
  if (command == "csv") return runCsv(args, files, out, err);
  if (command == "verify") return runVerify(args, files, out, err);
  if (command == "chart") return runChart(args, files, out, err);
  if (command == "report") return runReport(args, files, out, err);
  return usageError(err, "unbekannter Befehl " + command + ".");
}

}  // namespace

int runDump(const std::vector<std::string>& args, FileSystem& files,
            Console& out, Console& err) {
  const int status = dispatch(args, files, out, err);
  // What wtrdump writes is its product: output that did not arrive whole is
  // a failure, whatever the command found.
  const Status written = out.flush();
  if (!written.ok()) {
    err.print("wtrdump: " + written.reason() + "\n");
    return 1;
  }
  return status;
}

}  // namespace wtr
