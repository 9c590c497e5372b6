// Every text of wtrdump besides its listings, in one place: the help and
// the usage errors, why a file cannot be read or shown, the warnings, and
// what verify reports. A failure reaches the user as "Fehler: " + reason on
// standard error; the numbers in the texts are the limits of the formats.

#ifndef WTR_INSPECT_MESSAGES_H_
#define WTR_INSPECT_MESSAGES_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace wtr::dump_messages {

// The command line.
std::string help();
std::string versionLine();
// A call that wtrdump cannot carry out, on standard error (exit status 2).
std::string usageError(std::string_view what);
inline constexpr std::string_view kNoCommand = "Befehl fehlt.";
std::string unknownCommand(std::string_view command);
inline constexpr std::string_view kVersionTakesNothing =
    "--version nimmt nichts.";
std::string unknownOption(std::string_view option);
inline constexpr std::string_view kShowNeedsFile = "show braucht eine Datei.";
std::string unknownKind(std::string_view path);
inline constexpr std::string_view kSepNeedsCharacter =
    "--sep braucht ein Zeichen.";
inline constexpr std::string_view kSepBadCharacter =
    "--sep braucht ein einzelnes Zeichen außer Anführungszeichen und "
    "Zeilenende.";
std::string needsBase(std::string_view command);
std::string takesOneBase(std::string_view command);
inline constexpr std::string_view kVerifyNeedsOneBase =
    "verify braucht genau eine BASIS.";

// A failure or damage on standard error, with `reason` from below.
std::string errorLine(std::string_view reason);
// Standard output could not take the whole output (exit status 1).
std::string outputFailed(std::string_view reason);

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

// chart: a name that matches no stock.
std::string unknownStock(std::string_view name);

// verify: a note on data the conversion cannot keep by its rules, a
// difference, and the last line.
std::string noteLine(std::string_view note);
std::string differenceLine(std::string_view difference);
std::string unshownDifferences(int count);
std::string verifySummary(int stocks, int listRecords, int dates,
                          int entriesRead, std::string_view oldPrices,
                          int pricesKept, std::string_view akt, int holdings,
                          int differences, int notes);

// The notes.
// Why the report has no notes: the old files are not beside the new ones,
// or they cannot be converted (`reason`).
std::string notesWithoutOldFiles(std::string_view oldIndex,
                                 std::string_view oldPrices);
std::string notesUnknown(std::string_view reason);

// The places of differences.
std::string sizeDiffers(std::string_view path, std::int64_t expected,
                        std::int64_t found);
std::string unreadableFile(std::string_view path);
std::string depotMissing(std::string_view path, int holdings);
std::string headerPlace(std::string_view path, std::string_view field);
std::string recordLabel(int slot, std::string_view name);
std::string recordPlace(std::string_view path, std::string_view record,
                        std::string_view field);
std::string dateEntryPlace(std::string_view path, int position, bool used,
                           std::string_view field);
std::string columnLabel(std::string_view date, int column);
std::string columnWithoutDate(int column);
std::string rowLabel(int row, std::string_view record);
std::string rowWithoutRecord(int row);
std::string valuePlace(std::string_view path, std::string_view row,
                       std::string_view column, std::string_view values);
std::string holdingLabel(int entry, std::string_view name);
// "erwartet X, gefunden Y"
std::string expectedFound(std::string_view expected, std::string_view found);

}  // namespace wtr::dump_messages

#endif  // WTR_INSPECT_MESSAGES_H_
