// Why a file cannot be read, or what is wrong with it, in wtrdump's words:
// the reasons that the readers of possibly damaged files put into their
// Status, and that wtrdump, the report and the page's survey show. The
// numbers in the texts are the limits of the formats.

#ifndef WTR_READING_REASONS_H_
#define WTR_READING_REASONS_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace wtr::reasons {

std::string cannotRead(std::string_view path);

// An old index.
std::string oldIndexTooShort(std::string_view path, std::int64_t size);
std::string oldIndexVersion(std::string_view path, int version);
std::string stockCountDamaged(std::string_view path, int stockCount);
std::string entriesPerBlockDamaged(std::string_view path, int entriesPerBlock);
std::string recordsMissing(std::string_view path, int stockCount,
                           int wholeRecords, std::int64_t size);
std::string blockNumberDamaged(std::string_view path, int stock,
                               std::string_view name, int blockNumber);
// An old price file that holds fewer prices than the index gives for
// `stocks` stocks.
std::string pricesMissing(std::string_view path, int stocks);
// An old index read by the converter's rules: the converter's own reason in
// brackets.
std::string cannotReadBecause(std::string_view path, std::string_view reason);
inline constexpr std::string_view kWrongVersion = "Falsche Version";
inline constexpr std::string_view kIndexDamaged = "Indexdatei beschädigt";

// A new index and its AKT file.
std::string notNewIndex(std::string_view path);
std::string recordCountDamaged(std::string_view path, int recordCount);
std::string newIndexCutShort(std::string_view path, int lastRecord);
std::string dateCountsDamaged(std::string_view indexPath, int count,
                              int capacity);
std::string dateTableCutShort(std::string_view path, std::int64_t size,
                              std::int64_t dateTableSize);
std::string columnDamaged(std::string_view path, int position, int column,
                          int count);
std::string rowsMissing(std::string_view path, int records);

// A depot file.
std::string notDepot(std::string_view path, std::int64_t size);
std::string holdingCountDamaged(std::string_view path, int entryCount);
std::string depotCutShort(std::string_view path, int entryCount,
                          std::int64_t size, std::int64_t needed);

// A configuration file.
std::string notConfig(std::string_view path);

// Why the report has no notes on what the conversion left behind: the old
// files are not beside the new ones, or they cannot be converted
// (`reason`).
std::string notesWithoutOldFiles(std::string_view oldIndex,
                                 std::string_view oldPrices);
std::string notesUnknown(std::string_view reason);

}  // namespace wtr::reasons

#endif  // WTR_READING_REASONS_H_
