// Where a conversion stopped: named once, where it happens, and carried as
// one value up to the program that tells the user.

#ifndef WTR_CONVERSION_FAILURE_H_
#define WTR_CONVERSION_FAILURE_H_

#include "base/status.h"
#include "formats/file_names.h"

namespace wtr {

struct Failure {
  enum class Step {
    // Forming the names: the base name is too long for the files' names.
    // `file` is the old index, the first name formed from it.
    kName,
    // Opening or reading `file`, or accepting the old index.
    kRead,
    // Creating the new `file`.
    kCreate,
    // Writing the new `file`, or putting it in place.
    kWrite,
    // Completing the new `file` once written: for the AKT file its date
    // table, which goes last.
    kComplete,
  };
  Step step = Step::kRead;
  FileKind file = FileKind::kOldIndex;
  Status status;
};

}  // namespace wtr

#endif  // WTR_CONVERSION_FAILURE_H_
