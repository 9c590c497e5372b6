// wtrdump verify: proves that the new files of a converted stock file hold
// the data of its old files.

#ifndef WTR_VERIFY_VERIFY_H_
#define WTR_VERIFY_VERIFY_H_

#include <string>

#include "base/status.h"
#include "platform/file_system.h"

namespace wtr {

// The most differences shown one by one; the count covers them all.
inline constexpr int kShownDifferences = 1000;

// What verifyConversion found.
struct Verification {
  // What to show, line by line: a note for each piece of data that the
  // conversion cannot keep by its rules, a difference for each place where
  // the new files do not hold what they must, and a last line with the
  // counts checked (verify_lines.h).
  std::string text;
  int differences = 0;
};

// Derives from <base>.IDX and <base>.WTR what the conversion must have
// written, and compares <base>.NDX, <base>.AKT and (when some stock is held)
// <base>.DPT with it, byte for byte, field by field. `base` is taken as the
// converter takes it: its last component upper-cased. Fails, with wtrdump's
// reason, when the old files cannot be read or converted.
Status verifyConversion(FileSystem& files, const std::string& base,
                        Verification& result);

}  // namespace wtr

#endif  // WTR_VERIFY_VERIFY_H_
