// What a folder holds for the converter: its stock files, old and new, with
// the size of each, and the layout of its WTR.CFG. The page shows it before
// the user chooses what to convert.

#ifndef WTR_WEB_FOLDER_SURVEY_H_
#define WTR_WEB_FOLDER_SURVEY_H_

#include <cstddef>
#include <string>
#include <vector>

#include "base/status.h"
#include "config/config_file.h"
#include "platform/file_system.h"

namespace wtr {

struct SurveyedStockFile {
  // The base name as the folder spells it (the name of its old index, or of
  // its new index when the old files are missing), without the extension.
  std::string base;
  // Whether both old files, BASE.IDX and BASE.WTR, are there: it can be
  // converted.
  bool hasOldFiles = false;
  // Whether both new files, BASE.NDX and BASE.AKT, are there: it was
  // converted, and its report can be shown.
  bool hasNewFiles = false;
  // The stocks and the dates of its price history, read from the old files
  // when they are there, else from the new ones.
  std::size_t stocks = 0;
  std::size_t dates = 0;
  // Why the numbers are missing, in wtrdump's words; ok when they are read.
  Status unreadable;
  // Each damage found in the files the numbers were read from, in
  // wtrdump's words.
  std::vector<std::string> damage;
};

struct FolderSurvey {
  // In byte order of their base names, upper-cased.
  std::vector<SurveyedStockFile> stockFiles;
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
