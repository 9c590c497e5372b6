#include "driver/conversion.h"

#include <memory>
#include <new>

#include "config/config_file.h"
#include "depot/depot_file.h"
#include "driver/abort.h"
#include "index/list_records.h"
#include "index/new_index.h"
#include "index/old_index.h"
#include "index/stock_records.h"
#include "prices/akt_file.h"
#include "prices/price_history.h"
#include "prices/price_passes.h"

namespace wtr {
namespace {

constexpr const char* kVersion = "3.50a";

// Every table and image of one run, reserved once, zero-filled, and kept to
// the end: every field that no step sets is 0 in the output.
struct Tables {
  ConfigImages config;
  OldIndex oldIndex;
  NewIndex newIndex;
  Depot depot;
  PriceHistory prices{newIndex.header};
};

std::unique_ptr<Tables> reserveTables() {
  try {
    // Every member zero-fills itself where that is needed; the buffers that
    // are always written before they are read are left as they come.
    return std::unique_ptr<Tables>(new Tables);
  } catch (const std::bad_alloc&) {
    abortRun("\nFehler: Zuwenig Speicher frei.\n");
  }
}

// initNewHeaders: the new index header, its category table, the depot header
// and the depot name. Runs once the old index is read and accepted.
void initNewHeaders(Tables& run, const std::string& baseName) {
  initIndexHeader(run.oldIndex.header, run.newIndex.header);
  collectCategories(run.oldIndex, run.newIndex.header);
  initDepotHeader(run.oldIndex.header, baseName, run.depot,
                  run.newIndex.header);
}

}  // namespace

std::string makeBaseName(const std::string& argument) {
  std::string name = argument;
  const auto separator = name.find_last_of("/\\");
  const std::size_t start = separator == std::string::npos ? 0 : separator + 1;
  for (std::size_t i = start; i < name.size(); ++i) {
    if (name[i] >= 'a' && name[i] <= 'z') name[i] = name[i] - 'a' + 'A';
  }
  return name;
}

int runConversion(const std::vector<std::string>& args, FileSystem& files,
                  Console& console) {
  console.print(std::string("\nWTR3TO35 für WTR Version ") + kVersion +
                "\nWTR3TO35 konvertiert Aktiendateien für Wertora Version "
                "3.xx nach " +
                kVersion + "\n");
  try {
    if (args.empty()) abortRun("\n\nAufruf:\nWTR3TO35 aktien-datei\n\n");
    const std::unique_ptr<Tables> run = reserveTables();

    // The configuration comes first and never stops the run.
    convertConfig(files, console, run->config);

    const std::string baseName = makeBaseName(args[0]);
    if (baseName.size() > kMaxBaseNameLength) {
      abortRun("\nFehler: Dateiname zu lang.\n");
    }
    const std::string oldIndexName = baseName + ".IDX";
    const std::string newIndexName = baseName + ".NDX";
    console.print("\nAktiendatei " + oldIndexName + " (V 3.xx) wird zu " +
                  newIndexName + " (V " + kVersion + ")");
    console.print("\nAktiendatei " + baseName + ".WTR (V 3.xx) wird zu " +
                  baseName + ".AKT (V " + kVersion + ")");

    console.print("\n\nIndex-Datei laden");
    if (!readOldIndex(files, console, oldIndexName, run->oldIndex)) {
      abortRun("\nFehler: Kann " + oldIndexName + " nicht lesen.\n");
    }
    console.print(" fertig.\nDatenstruktur ändern");

    initNewHeaders(*run, baseName);
    for (int i = 0; i < run->oldIndex.stockCount(); ++i) {
      convertStock(i, run->oldIndex, run->newIndex, run->depot);
    }

    openPriceFiles(files, baseName, run->prices.files);
    convertPrices(run->prices, run->oldIndex, run->newIndex.slots, console);
    addListRecords(run->oldIndex, run->newIndex, run->prices);
    closePriceFiles(run->prices, run->newIndex.slots);

    console.print(" fertig.\n");
    console.print("\nSpeichern");
    // The depot comes first: without holdings it empties the depot name, and
    // that must reach the new index.
    writeDepotFile(files, baseName, run->depot, run->newIndex.header);
    if (!writeNewIndex(files, newIndexName, run->newIndex)) {
      abortRun("Fehler: Kann " + newIndexName + " nicht speichern\n");
    }
    console.print(" fertig.\n\nWTR3TO35 erfolgreich beendet.\n");
    return 0;
  } catch (const RunAborted& abort) {
    console.print(abort.message);
    console.print("Programm abgebrochen.\n");
    return 1;
  } catch (const std::bad_alloc&) {
    // Memory ran out after the tables were reserved: the run ends as when
    // they cannot be had, not with a crash.
    console.print("\nFehler: Zuwenig Speicher frei.\nProgramm abgebrochen.\n");
    return 1;
  }
}

}  // namespace wtr
