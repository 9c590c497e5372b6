// Reading a stock file into what wtrdump chart and wtrdump report show: the
// new files (BASE.NDX, BASE.AKT, BASE.DPT) or the old ones (BASE.IDX,
// BASE.WTR), through the same readers as the rest of wtrdump.

#ifndef WTR_READING_REPORT_READING_H_
#define WTR_READING_REPORT_READING_H_

#include <string>

#include "base/status.h"
#include "platform/file_system.h"
#include "report/report_data.h"

namespace wtr {

// Reads the stock file of `base` (its last component upper-cased, as the
// converter names the files) into `data`: with `oldFiles` the old index and
// price file, otherwise the new files. What can be read is read, and each
// damage found goes into data.damage. Fails, with wtrdump's reason, only
// when the index cannot be read or is not one, so that there is nothing to
// show.
// data.currency is that of the configuration file WTR.CFG in the folder of
// the stock file when it is in the new layout and names one, otherwise the
// one the conversion gives every configuration (an old or absent file is
// converted to it).
Status readReportData(FileSystem& files, const std::string& base, bool oldFiles,
                      ReportData& data);

// Converts the old files of `base` once more in memory, as wtrdump verify
// does, and puts what the conversion's rules leave behind into data.notes,
// in the texts verify gives its notes; what the old files lacked (records,
// prices) goes into data.damage, unless `oldFilesRead` says that the report
// shows the old files, whose reading names it already. Without the old
// files, or when they cannot be converted, data.notes stays unset and
// data.notesMissing says why: the new files alone do not tell what the old
// ones held.
void readConversionNotes(FileSystem& files, const std::string& base,
                         bool oldFilesRead, ReportData& data);

}  // namespace wtr

#endif  // WTR_READING_REPORT_READING_H_
