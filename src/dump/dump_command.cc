#include "dump/dump_command.h"

#include <algorithm>
#include <optional>

#include "dump/csv_export.h"
#include "dump/show.h"
#include "dump/verify.h"

namespace wtr {
namespace {

constexpr const char* kHelp =
    "wtrdump zeigt, exportiert und prüft die Dateien einer Aktiendatei von\n"
    "Wertora, alt (3.xx) und neu (3.50a).\n"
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
    "  wtrdump --help | --version\n"
    "\n"
    "Exit-Status: 0 in Ordnung; 1 Datei nicht lesbar, beschädigt oder\n"
    "Unterschiede gefunden; 2 falscher Aufruf.\n";

constexpr const char* kVersion = "wtrdump für WTR Version 3.50a\n";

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

int runVerify(const std::vector<std::string>& args, FileSystem& files,
              Console& out, Console& err) {
  if (args.size() != 2 || args[1].starts_with("-")) {
    return usageError(err, "verify braucht genau eine BASIS.");
  }
  return verifyConversion(files, args[1], out, err);
}

}  // namespace

int runDump(const std::vector<std::string>& args, FileSystem& files,
            Console& out, Console& err) {
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    out.print(kHelp);
    return 0;
  }
  if (args.empty()) return usageError(err, "Befehl fehlt.");
  const std::string& command = args[0];
  if (command == "--version") {
    if (args.size() != 1) return usageError(err, "--version nimmt nichts.");
    out.print(kVersion);
    return 0;
  }
  if (command == "show") return runShow(args, files, out, err);
  if (command == "csv") return runCsv(args, files, out, err);
  if (command == "verify") return runVerify(args, files, out, err);
  return usageError(err, "unbekannter Befehl " + command + ".");
}

}  // namespace wtr
