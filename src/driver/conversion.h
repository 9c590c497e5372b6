// One run of the converter, from the banner to "erfolgreich beendet".

#ifndef WTR_DRIVER_CONVERSION_H_
#define WTR_DRIVER_CONVERSION_H_

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"

namespace wtr {

// Converts the stock file named by the first of `args` (the command-line
// arguments after the program name; further ones are ignored) and the
// configuration file WTR.CFG, showing its progress and its messages on
// `console`. Returns the exit status: 0 after success, 1 after every abort.
int runConversion(const std::vector<std::string>& args, FileSystem& files,
                  Console& console);

}  // namespace wtr

#endif  // WTR_DRIVER_CONVERSION_H_
