// wtrdump on arbitrary files, run in memory, and what must hold whatever the
// files hold: the dump fuzzer and the replay of its inputs check through
// here.
//
// A case is framed into one byte string, little-endian: six lengths u16, of
// KURS.IDX, KURS.WTR, KURS.NDX, KURS.AKT, KURS.DPT and WTR.CFG, 0xFFFF for a
// file that is not there; then the files in that order. Lengths that run
// past the end are cut to what is there.

#ifndef WTR_TESTS_SUPPORT_CHECKED_DUMP_H_
#define WTR_TESTS_SUPPORT_CHECKED_DUMP_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/byte_image.h"

namespace wtr::testing {

// The files of a case, in the order of the framing.
inline constexpr std::array<const char*, 6> kDumpFileNames = {
    "KURS.IDX", "KURS.WTR", "KURS.NDX", "KURS.AKT", "KURS.DPT", "WTR.CFG"};

using DumpCase = std::array<std::optional<ByteVector>, 6>;

DumpCase dumpCaseFromBytes(const std::uint8_t* data, std::size_t size);
ByteVector bytesOfDumpCase(const DumpCase& c);

// Runs `wtrdump show` on every file of `c`, `csv` in both forms, `verify`,
// and `chart` and `report` on the new and the old files, and returns every
// rule that did not hold, in words: the status is 0 or 1, standard output is
// valid UTF-8, a chart or page holds no markup taken from a file, a status
// of 1 comes with a message, and no file is changed or made.
std::vector<std::string> checkDump(const DumpCase& c);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_CHECKED_DUMP_H_
