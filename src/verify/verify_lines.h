// The lines of wtrdump verify: a note on what the conversion's rules leave
// behind, a difference and the place it was found at, and the last line
// with the counts checked.

#ifndef WTR_VERIFY_VERIFY_LINES_H_
#define WTR_VERIFY_VERIFY_LINES_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace wtr::verify_lines {

std::string noteLine(std::string_view note);
std::string differenceLine(std::string_view difference);
std::string unshownDifferences(int count);
std::string verifySummary(int stocks, int listRecords, int dates,
                          int entriesRead, std::string_view oldPrices,
                          int pricesKept, std::string_view akt, int holdings,
                          int differences, int notes);

// The places of differences.
std::string sizeDiffers(std::string_view path, std::int64_t expected,
                        std::int64_t found);
std::string unreadableFile(std::string_view path);
std::string depotMissing(std::string_view path, int holdings);
std::string headerPlace(std::string_view path, std::string_view field);
std::string recordLabel(int slot, std::string_view name);
// A stock record: its slot and its stock ("Aktie 3 (Name)").
std::string stockRecordLabel(int slot, std::string_view stock);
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

}  // namespace wtr::verify_lines

#endif  // WTR_VERIFY_VERIFY_LINES_H_
