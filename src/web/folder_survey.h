// What a folder holds for the converter: its stock files, old and new, with
// the size of each and what is missing or amiss, the files that are none of
// Wertora's, the backups and the temporary files that runs left, and the
// layout of its WTR.CFG. The page shows it before the user chooses what to
// convert, and again after a run.

#ifndef WTR_WEB_FOLDER_SURVEY_H_
#define WTR_WEB_FOLDER_SURVEY_H_

#include <cstddef>
#include <string>
#include <vector>

#include "base/status.h"
#include "config/config_file.h"
#include "conversion/cut_short.h"
#include "platform/file_system.h"

namespace wtr {

struct SurveyedStockFile {
  // The base name as the folder spells it (the name of its old index, or of
  // another of its files when that is missing), without the extension.
  std::string base;
  // Whether both old files, BASE.IDX and BASE.WTR, are there: it can be
  // converted.
  bool hasOldFiles = false;
  // Whether both new files, BASE.NDX and BASE.AKT, are there: it was
  // converted, and its report can be shown.
  bool hasNewFiles = false;
  // The files of the stock file that are missing, named as the converter
  // names them: the partner of a lone old file, the partner of a lone new
  // file when the old ones are missing, both old files when only a depot
  // file is there, and the depot file that a new index names.
  std::vector<std::string> missing;
  // Whether the base name the converter makes is longer than it can take.
  bool nameTooLong = false;
  // Whether its new files do not belong to one conversion (cut_short.h).
  bool incomplete = false;
  // The stocks and the dates of its price history, read from the old files
  // when they are there, else from the new ones.
  std::size_t stocks = 0;
  std::size_t dates = 0;
  // Why the numbers are missing, in wtrdump's words; ok when they are read.
  Status unreadable;
  // Each damage found in the files the numbers were read from, in
  // wtrdump's words; a missing depot file is no damage, it is missing.
  std::vector<std::string> damage;
};

// A backup that a run kept.
struct SurveyedBackup {
  std::string name;
  // The name of the file it keeps, as the backup spells it.
  std::string of;
};

struct FolderSurvey {
  // In byte order of their base names, upper-cased.
  std::vector<SurveyedStockFile> stockFiles;
  // Every name in the folder that is no file of Wertora (of no kind, no
  // backup of one, no temporary file of the converter), in byte order.
  std::vector<std::string> otherFiles;
  std::vector<SurveyedBackup> backups;
  std::vector<LeftTemporary> temporaries;
  // Whether a WTR.CFG is there (any letter case), and then its layout.
  bool hasConfig = false;
  ConfigConversion::Layout configLayout = ConfigConversion::Layout::kUnknown;
};

// Surveys the folder that holds `path` ("" or a name in it: the current
// folder). Fails only when the folder cannot be listed.
Status surveyFolder(FileSystem& files, const std::string& path,
                    FolderSurvey& survey);

}  // namespace wtr

#endif  // WTR_WEB_FOLDER_SURVEY_H_
