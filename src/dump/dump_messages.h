// Why a task of wtrdump failed, and its warnings: every such message in one
// place. The command prints a failure as "Fehler: " + message + "\n" on
// standard error and ends with exit status 1 (show goes on with its next
// file).

#ifndef WTR_DUMP_DUMP_MESSAGES_H_
#define WTR_DUMP_DUMP_MESSAGES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wtr {

// The message of a task that failed; none when it did not.
using Failure = std::optional<std::string>;

namespace dump_messages {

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
// What verify, reading the old index by the converter's rules, says: the
// converter's own reason in brackets ("Falsche Version").
std::string cannotReadBecause(std::string_view path, std::string_view reason);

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
// csv goes on without the row of a record, with a warning.
std::string rowMissingWarning(int slot, std::string_view name, int row,
                              std::string_view aktPath);

// A depot file.
std::string notDepot(std::string_view path, std::int64_t size);
std::string holdingCountDamaged(std::string_view path, int entryCount);
std::string depotCutShort(std::string_view path, int entryCount,
                          std::int64_t size, std::int64_t needed);

// A configuration file.
std::string notConfig(std::string_view path);

}  // namespace dump_messages
}  // namespace wtr

#endif  // WTR_DUMP_DUMP_MESSAGES_H_
