// The bundled sample and the files that earlier runs leave beside it, for
// the tests that run the converter over every call it makes.

#ifndef WTR_TESTS_SUPPORT_SAMPLE_FILES_H_
#define WTR_TESTS_SUPPORT_SAMPLE_FILES_H_

#include <map>
#include <string>
#include <vector>

#include "support/byte_image.h"

namespace wtr::testing {

// Files by name.
using Files = std::map<std::string, ByteVector>;

// The bundled sample: BEISPIEL.IDX, BEISPIEL.WTR and WTR.CFG in the old
// layout.
const Files& sampleFiles();

// The files of an earlier conversion of the sample, different from what a
// run writes.
extern const Files kEarlierOutputs;
// Backups of such files, named in any letter case.
extern const Files kEarlierBackups;

// The files that a run in the sample's folder replaces.
extern const std::vector<std::string> kReplacedFiles;

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_SAMPLE_FILES_H_
