/*
 * Loads the sample from the source tree on the first call and keeps it for the rest of the
 * program, beside constant tables of filler files that each repeat one byte value.
 */
#include "support/sample_files.h"

#include "support/files.h"

namespace wtr::testing {

const Files& sampleFiles() {
  static const Files files = [] {
    Files read;
    for (const char* name : {"BEISPIEL.IDX", "BEISPIEL.WTR", "WTR.CFG"}) {
      read[name] = readFile(std::string(WTR_SOURCE_DIR) + "/sample/" + name);
    }
    return read;
  }();
  return files;
}

const Files kEarlierOutputs = {{"BEISPIEL.AKT", ByteVector(5000, 0xA1)},
                               {"BEISPIEL.DPT", ByteVector(500, 0xD1)},
                               {"BEISPIEL.NDX", ByteVector(846, 0x41)}};

// Length and fill byte differ from entry to entry, here and in kEarlierOutputs, so the bytes alone
// tell which file they came from.
const Files kEarlierBackups = {{"BEISPIEL.AKT.BAK", ByteVector(4000, 0xA2)},
                               {"beispiel.dpt.bak", ByteVector(400, 0xD2)},
                               {"BEISPIEL.NDX.BAK", ByteVector(596, 0x42)},
                               {"beispiel.ndx.7.bak", ByteVector(597, 0x43)},
                               {"Wtr.Cfg.Bak", ByteVector(1013, 0xC2)}};

const std::vector<std::string> kReplacedFiles = {"BEISPIEL.AKT", "BEISPIEL.DPT",
                                                 "BEISPIEL.NDX", "WTR.CFG"};

}  // namespace wtr::testing
