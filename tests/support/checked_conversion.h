// One conversion of arbitrary old files, run in memory, and everything that
// must hold after it whatever the files held and whatever the disk did: the
// fuzzer, the damaged-file sweeps and the replay of the fuzzer's inputs all
// check through here.
//
// A case is framed into one byte string for the fuzzer, little-endian:
//   0 old index length u16 | 2 WTR.CFG length u16, 0 for no WTR.CFG
//   | 4 kind of the failing call u8 (an Op; kOpCount or more for none)
//   | 5 its number among the calls of that kind u8, from 1 (0 for none)
//   | 6 flags u8: 1 the failure persists, 2 the console is a terminal
//   | 7 file size limit u16 in units of 16 bytes, 0 for the default
//   | 9 old index | WTR.CFG | old price file: the rest
// Lengths that run past the end are cut to what is there.

#ifndef WTR_TESTS_SUPPORT_CHECKED_CONVERSION_H_
#define WTR_TESTS_SUPPORT_CHECKED_CONVERSION_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/byte_image.h"
#include "support/faulty_file_system.h"
#include "support/memory_file_system.h"

namespace wtr::testing {

struct ConversionCase {
  // The files the run finds: KURS.IDX, KURS.WTR and maybe WTR.CFG.
  ByteVector idx;
  ByteVector wtr;
  std::optional<ByteVector> cfg;

  // One call that fails: the nth of its kind, counted over all files, and
  // with `persistent` every later one of that kind too.
  struct Fault {
    Op op;
    int nth;
    bool persistent;
  };
  std::optional<Fault> fault;

  // No file grows past this, as with a full disk.
  std::int64_t maxFileSize = MemoryFileSystem::kNoLimit;
  bool terminal = false;
};

// The limit of a framed case that gives none: room for a thousand rows of
// the smallest capacity, while a row far out (block numbers go up to 32765)
// does not cost a fuzzer run hundreds of megabytes.
inline constexpr std::int64_t kFramedDefaultLimit = 1 << 20;

ConversionCase caseFromBytes(const std::uint8_t* data, std::size_t size);
ByteVector bytesOfCase(const ConversionCase& c);

struct CheckedRun {
  int status = 0;
  std::string console;
  // What the run printed on standard error.
  std::string errors;
  // Every invariant that did not hold, in words; empty when all held.
  std::vector<std::string> violations;
};

// Runs the converter on `c` with the argument "kurs" and checks:
//  - the status is 0 or 1, the console ends with the success line or with
//    one of the known failures and "Programm abgebrochen.\n";
//  - with a disk that neither failed nor ran full, the run fails exactly
//    when the old index is short, of the wrong version or damaged, with
//    those messages;
//  - the old index and the old price file are unchanged;
//  - WTR.CFG is its old bytes or a complete new image, as the console says,
//    and no temporary file is left unless removing it failed;
//  - after success every byte of the new index, the AKT file and the depot
//    file (none without holdings) is what the reference computes;
//  - after a failure there is no new index unless writing it failed.
CheckedRun checkConversion(const ConversionCase& c);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_CHECKED_CONVERSION_H_
