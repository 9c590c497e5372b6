// The names of the files of a stock file, formed from its base name.
//
// The base name is the command-line argument with its last component (after
// the last '/' or '\') upper-cased, a to z only; a folder in front stays
// exactly as typed, since an upper-cased folder does not exist on a
// case-sensitive file system. No extension is stripped or added: an argument
// "aktien.idx" names AKTIEN.IDX.IDX.

#ifndef WTR_FORMATS_FILE_NAMES_H_
#define WTR_FORMATS_FILE_NAMES_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "base/ascii.h"
#include "base/paths.h"

namespace wtr {

// The longest base name: every file name formed from it, and its copy in the
// new index, must fit 128 bytes with the terminator.
inline constexpr std::size_t kMaxBaseNameLength = 123;

// The configuration file, in the folder the converter is started from.
inline constexpr const char* kConfigFileName = "WTR.CFG";

// `argument` with its last component upper-cased.
std::string makeBaseName(std::string_view argument);

// The files of the stock file of `baseName`.
struct StockFileNames {
  explicit StockFileNames(const std::string& baseName)
      : base(baseName),
        oldIndex(baseName + ".IDX"),
        oldPrices(baseName + ".WTR"),
        newIndex(baseName + ".NDX"),
        akt(baseName + ".AKT"),
        depot(baseName + ".DPT") {}

  std::string base;
  std::string oldIndex;
  std::string oldPrices;
  std::string newIndex;
  std::string akt;
  std::string depot;
};

// `path` with its extension (from the last '.' of its last component)
// put to `extension`, which includes the dot.
std::string withExtension(std::string_view path, std::string_view extension);

// The extension of `path` with its dot, upper-cased; empty when it has none.
std::string extensionOf(std::string_view path);

}  // namespace wtr

#endif  // WTR_FORMATS_FILE_NAMES_H_
