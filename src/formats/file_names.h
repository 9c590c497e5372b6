// The names of the files of a stock file: the one table of their kinds and
// extensions, the base name formed from what the user typed, and the kind
// and base name of a file's name. The converter, wtrdump and the page's
// survey of a folder all ask here.
//
// The base name is the command-line argument with its last component (after
// the last '/' or '\') upper-cased, a to z only; a folder in front stays
// exactly as typed, since an upper-cased folder does not exist on a
// case-sensitive file system. No extension is stripped or added: an argument
// "aktien.idx" names AKTIEN.IDX.IDX.

#ifndef WTR_FORMATS_FILE_NAMES_H_
#define WTR_FORMATS_FILE_NAMES_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wtr {

// The longest base name: every file name formed from it, and its copy in the
// new index, must fit 128 bytes with the terminator.
inline constexpr std::size_t kMaxBaseNameLength = 123;

// The configuration file, in the folder the converter is started from.
inline constexpr const char* kConfigFileName = "WTR.CFG";

// Every kind of file the programs know. The five of a stock file are named
// BASE + their extension; the configuration file is WTR.CFG.
enum class FileKind { kOldIndex, kOldPrices, kNewIndex, kAkt, kDepot, kConfig };

// The extension of `kind`, with its dot and upper-cased: ".IDX", ".CFG".
std::string_view extensionOf(FileKind kind);

// `argument` with its last component upper-cased.
std::string makeBaseName(std::string_view argument);

// The files of the stock file of `baseName`.
struct StockFileNames {
  explicit StockFileNames(const std::string& baseName);

  // The name of the file of `kind` (not kConfig).
  const std::string& of(FileKind kind) const;

  std::string base;
  std::string oldIndex;
  std::string oldPrices;
  std::string newIndex;
  std::string akt;
  std::string depot;
};

// A file's name read by the table of kinds.
struct NamedFile {
  FileKind kind;
  // The name without its extension, folder included, as it is spelled.
  std::string stem;
  // The base name the converter makes of the stem (makeBaseName).
  std::string base;
};

// The kind of the file `path` by its extension in any letter case, with its
// stem and base name; nothing for an extension of no kind.
std::optional<NamedFile> nameFile(std::string_view path);

// `path` with its extension (from the last '.' of its last component)
// put to `extension`, which includes the dot.
std::string withExtension(std::string_view path, std::string_view extension);

// The extension of `path` with its dot, upper-cased; empty when it has none.
std::string extensionOf(std::string_view path);

}  // namespace wtr

#endif  // WTR_FORMATS_FILE_NAMES_H_
