#include "web/folder_survey.h"

#include <algorithm>
#include <map>
#include <optional>

#include "base/ascii.h"
#include "base/paths.h"
#include "formats/file_names.h"
#include "reading/report_reading.h"
#include "replacement/backup_names.h"
#include "report/report_data.h"

namespace wtr {
namespace {

// The files of one base name found in the folder: each kind's name as the
// folder spells it, empty where there is none.
struct FoundFiles {
  std::string stem;
  std::string names[6];

  std::string& of(FileKind kind) { return names[static_cast<int>(kind)]; }
  bool has(FileKind kind) const {
    return !names[static_cast<int>(kind)].empty();
  }
};

// Whether `name` is a backup of a file of Wertora: NAME.BAK or NAME.n.BAK,
// NAME a name of one of the kinds; `of` is NAME.
bool isBackup(const std::string& name, std::string& of) {
  const BackupEnd end = backupEndOf(name);
  if (end.length == 0) return false;
  of = name.substr(0, name.size() - end.length);
  const std::optional<NamedFile> named = nameFile(of);
  return named && !named->stem.empty();
}

// Which files of `found` are missing, by the names the converter gives
// them: what is needed to convert it, or, without the old files, to show
// its new ones.
std::vector<std::string> missingFiles(const FoundFiles& found,
                                      const StockFileNames& names,
                                      bool depotNamed) {
  std::vector<std::string> missing;
  const auto need = [&](FileKind kind) {
    if (!found.has(kind)) missing.push_back(names.of(kind));
  };
  const bool old =
      found.has(FileKind::kOldIndex) || found.has(FileKind::kOldPrices);
  const bool anyNew =
      found.has(FileKind::kNewIndex) || found.has(FileKind::kAkt);
  if (old || !anyNew) {
    need(FileKind::kOldIndex);
    need(FileKind::kOldPrices);
  }
  if (anyNew) {
    need(FileKind::kNewIndex);
    need(FileKind::kAkt);
  }
  if (depotNamed) need(FileKind::kDepot);
  return missing;
}

}  // namespace

Status surveyFolder(FileSystem& files, const std::string& path,
                    FolderSurvey& survey) {
  survey = FolderSurvey();
  std::vector<std::string> names;
  Status status = files.listFolder(path, names);
  if (!status.ok()) return status;
  std::sort(names.begin(), names.end());
  const std::string folder(folderPart(path));

  std::map<std::string, FoundFiles> bases;
  for (const std::string& name : names) {
    std::string of;
    if (equalIgnoringAsciiCase(name, kConfigFileName)) {
      survey.hasConfig = true;
    } else if (isTemporaryName(name)) {
      // Listed below, with what each holds.
    } else if (isBackup(name, of)) {
      survey.backups.push_back({name, of});
    } else if (const std::optional<NamedFile> named = nameFile(name);
               named && !named->stem.empty()) {
      // Grouped by the base name the converter makes of the stem.
      FoundFiles& found = bases[named->base];
      if (found.stem.empty() || named->kind == FileKind::kOldIndex) {
        found.stem = named->stem;
      }
      if (!found.has(named->kind)) found.of(named->kind) = name;
    } else {
      survey.otherFiles.push_back(name);
    }
  }
  survey.temporaries = findLeftTemporaries(files, folder, names);

  for (auto& [upper, found] : bases) {
    SurveyedStockFile stockFile;
    stockFile.base = found.stem;
    stockFile.hasOldFiles =
        found.has(FileKind::kOldIndex) && found.has(FileKind::kOldPrices);
    stockFile.hasNewFiles =
        found.has(FileKind::kNewIndex) && found.has(FileKind::kAkt);
    stockFile.nameTooLong = upper.size() > kMaxBaseNameLength;
    const StockFileNames named(upper);
    if (found.has(FileKind::kAkt)) {
      stockFile.incomplete = !convertedWhole(
          files, folder + found.of(FileKind::kNewIndex),
          folder + found.of(FileKind::kAkt), survey.temporaries);
    }
    bool depotNamed = false;
    if (stockFile.hasOldFiles || stockFile.hasNewFiles) {
      ReportData data;
      stockFile.unreadable = readReportData(files, folder + stockFile.base,
                                            stockFile.hasOldFiles, data);
      if (stockFile.unreadable.ok()) {
        stockFile.stocks = data.stocks.size();
        stockFile.dates = data.dates.size();
        // A new index that names a depot file that is not there: the file
        // is missing, which the reading calls damage.
        const std::string& depot = named.depot;
        for (const std::string& damage : data.damage) {
          if (!stockFile.hasOldFiles && !found.has(FileKind::kDepot) &&
              damage.find(depot) != std::string::npos) {
            depotNamed = true;
          } else {
            stockFile.damage.push_back(damage);
          }
        }
      }
    }
    stockFile.missing = missingFiles(found, named, depotNamed);
    survey.stockFiles.push_back(std::move(stockFile));
  }

  if (survey.hasConfig) {
    CfgOld cfgOld;
    std::size_t got = 0;
    int formatId = 0;
    // A WTR.CFG that cannot be read keeps the unknown layout.
    if (readOldConfig(files, cfgOld, got).ok()) {
      survey.configLayout = configLayout(cfgOld, got, formatId);
    }
  }
  return Status();
}

}  // namespace wtr
