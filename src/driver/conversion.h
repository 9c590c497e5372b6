// One run of the converter, from the banner to "erfolgreich beendet".

#ifndef WTR_DRIVER_CONVERSION_H_
#define WTR_DRIVER_CONVERSION_H_

#include <functional>
#include <string>
#include <vector>

#include "conversion/conversion_run.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace wtr {

// Converts the stock file named by the first of `args` (the command-line
// arguments after the program name; further ones are ignored) and the
// configuration file WTR.CFG, showing its progress and its messages on
// `out`, and on `errors` the system's reasons, the backups kept and the
// files left as they were. A first argument of -h, --help or /? shows the
// usage, --version the banner alone; neither touches a file.
//
// The new files BASE.AKT, BASE.DPT and BASE.NDX are put in place together
// at the end, each file they replace kept under a backup's name of its own
// (replacement.h), each file they would not change left as it is; after an
// abort every one of them is as it was. Returns the exit status: 0 after
// success, 1 after every abort, 2 after a conversion whose old files lacked
// data.
int runConversion(const std::vector<std::string>& args, FileSystem& files,
                  Console& out, Console& errors);

// The same, and `ended` is given the outcome of the conversion once its
// messages are shown (not after --help or --version, nor when memory ran
// out): for a caller that tells the user more than the console does.
int runConversion(const std::vector<std::string>& args, FileSystem& files,
                  Console& out, Console& errors,
                  const std::function<void(const ConversionRun&)>& ended);

}  // namespace wtr

#endif  // WTR_DRIVER_CONVERSION_H_
