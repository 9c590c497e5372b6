// wtrdump verify: proves that the new files of a converted stock file hold
// the data of its old files.

#ifndef WTR_VERIFY_VERIFY_H_
#define WTR_VERIFY_VERIFY_H_

#include <string>

#include "platform/console.h"
#include "platform/file_system.h"

namespace wtr {

// The most differences shown one by one; the count covers them all.
inline constexpr int kShownDifferences = 1000;

// Derives from <base>.IDX and <base>.WTR what the conversion must have
// written, and compares <base>.NDX, <base>.AKT and (when some stock is held)
// <base>.DPT with it, byte for byte, field by field. Prints on `out` one
// "Hinweis: " line for each piece of data that the conversion cannot keep by
// its rules (a full date table, stocks sharing a block, ...), one
// "Unterschied: " line naming the place of each difference, and a last line
// with the counts checked. `base` is taken as the converter takes it: its
// last component upper-cased.
//
// Returns 0 when the new files hold what they must, 1 when they differ or
// the old files cannot be read (a message on `err`).
int verifyConversion(FileSystem& files, const std::string& base, Console& out,
                     Console& err);

}  // namespace wtr

#endif  // WTR_VERIFY_VERIFY_H_
