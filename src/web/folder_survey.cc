#include "web/folder_survey.h"

#include <algorithm>
#include <map>
#include <optional>

#include "base/ascii.h"
#include "base/paths.h"
#include "formats/file_names.h"
#include "reading/report_reading.h"
#include "report/report_data.h"

namespace wtr {
namespace {

// The files of one base name found in the folder, by upper-cased extension.
struct FoundFiles {
  std::string oldIndexName;
  std::string newIndexName;
  bool oldPrices = false;
  bool akt = false;
};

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
    if (equalIgnoringAsciiCase(name, kConfigFileName)) {
      survey.hasConfig = true;
      continue;
    }
    const std::optional<NamedFile> named = nameFile(name);
    if (!named || named->stem.empty()) continue;
    // Grouped by the base name the converter makes of the stem.
    FoundFiles& found = bases[named->base];
    switch (named->kind) {
      case FileKind::kOldIndex:
        if (found.oldIndexName.empty()) found.oldIndexName = named->stem;
        break;
      case FileKind::kNewIndex:
        if (found.newIndexName.empty()) found.newIndexName = named->stem;
        break;
      case FileKind::kOldPrices:
        found.oldPrices = true;
        break;
      case FileKind::kAkt:
        found.akt = true;
        break;
      case FileKind::kDepot:
      case FileKind::kConfig:
        break;
    }
  }

  for (const auto& [upper, found] : bases) {
    SurveyedStockFile stockFile;
    stockFile.hasOldFiles = !found.oldIndexName.empty() && found.oldPrices;
    stockFile.hasNewFiles = !found.newIndexName.empty() && found.akt;
    if (!stockFile.hasOldFiles && !stockFile.hasNewFiles) continue;
    stockFile.base =
        stockFile.hasOldFiles ? found.oldIndexName : found.newIndexName;
    ReportData data;
    stockFile.unreadable = readReportData(files, folder + stockFile.base,
                                          stockFile.hasOldFiles, data);
    if (stockFile.unreadable.ok()) {
      stockFile.stocks = data.stocks.size();
      stockFile.dates = data.dates.size();
      stockFile.damage = std::move(data.damage);
    }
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
