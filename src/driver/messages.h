// The converter's console texts, byte for byte as the old program printed
// them, in one place.
//
// Their quirks are meant and must be kept: most texts begin with a line
// break and several end without one, so that the next text (often
// " fertig.\n") completes the line; " fertig\n" after the configuration has
// no full stop, unlike the others; some error messages end with a full stop
// and some do not ("Fehler beim Speichern von BASE.AKT"); the message of the
// new index begins without a line break; and the date table's message is
// the row's message without its leading line break.

#ifndef WTR_DRIVER_MESSAGES_H_
#define WTR_DRIVER_MESSAGES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/version.h"
#include "conversion/failure.h"
#include "formats/file_names.h"
#include "index/old_index.h"

namespace wtr::messages {

std::string banner();
inline constexpr std::string_view kUsage =
    "\n\nAufruf:\nWTR3TO35 aktien-datei\n\n";
inline constexpr std::string_view kAborted = "Programm abgebrochen.\n";
inline constexpr std::string_view kOutOfMemory =
    "\nFehler: Zuwenig Speicher frei.\n";

// The configuration step: the first line, then one of the two endings; a
// file in another layout gets the ending alone.
inline constexpr std::string_view kConfigConverting =
    "\nKonfigurationsfile WTR.CFG konvertieren";
inline constexpr std::string_view kConfigDone = " fertig\n";
inline constexpr std::string_view kConfigFailed = " fehlgeschlagen\n";

inline constexpr std::string_view kNameTooLong =
    "\nFehler: Dateiname zu lang.\n";

// The two lines that say which files become which.
std::string announcement(const StockFileNames& names);

inline constexpr std::string_view kLoadingIndex = "\n\nIndex-Datei laden";
// Why an old index that could be read is refused, before cannotRead: the
// wrong version, or counts and block numbers that do not fit the tables;
// nothing for a file shorter than its header.
std::string_view oldIndexRefused(OldIndexFindings::Problem problem);
inline constexpr std::string_view kIndexLoaded =
    " fertig.\nDatenstruktur ändern";

// The price passes: a line break that ends "Datenstruktur ändern", each
// stock's name on one progress line per pass, and between the passes the
// end of the first line and the title of the second.
inline constexpr std::string_view kPassesStarting = "\n";
// Back to the start of the line, the name (UTF-8), and on a terminal the
// sequence that clears the rest of the line.
std::string progressLine(std::string_view name, bool terminal);
inline constexpr std::string_view kFirstPassDone =
    " fertig\nDaten konvertieren\n";

inline constexpr std::string_view kConverted = " fertig.\n";
inline constexpr std::string_view kSaving = "\nSpeichern";
inline constexpr std::string_view kSaved = " fertig.\n";

// The message of a conversion that stopped at `failure`, before kAborted.
std::string failed(const Failure& failure, const StockFileNames& names);

// What damaged old files lacked: the records of stocks that the old index
// does not hold whole, and the prices that the old price file does not
// deliver. They come after "Speichern fertig." and make the last line the
// one with warnings.
std::string indexTooShort(std::string_view baseName, int missingRecords,
                          int stockCount);
std::string pricesTooShort(std::string_view baseName, int missingPrices,
                           int stocks);
inline constexpr std::string_view kSucceeded =
    "\nWTR3TO35 erfolgreich beendet.\n";
inline constexpr std::string_view kSucceededWithWarnings =
    "\nWTR3TO35 mit Warnungen beendet.\n";

// Lines on standard error, beside the texts above: the system's reason for
// a failed file operation, why WTR.CFG is left as it is, each backup (and
// why it is a copy, when it is one), and each file that a run leaves as it
// is because its new bytes would be the same.
std::string fileFailed(std::string_view file, std::string_view reason);
// A file that is not there, with the folder where it was looked for.
std::string fileNotFound(std::string_view file, std::string_view reason,
                         std::string_view folder);
// The argument named a file: what to give instead.
std::string nameWithoutExtension(std::string_view base);
// What an old index that is refused holds instead: fewer bytes than its
// header, the version mark of a new index, or another version.
std::string indexShorterThanHeader(std::string_view file, std::int64_t size);
std::string newIndexGivenAsOld(const StockFileNames& names);
std::string otherVersion(std::string_view file, int version);
// No old index, but the new files are there.
std::string convertedAlready(const StockFileNames& names);
std::string configLeftAlone(std::string_view why);
std::string configMissing(std::string_view folder);
std::string configTooShort(std::int64_t size);
std::string configAlreadyNew();
std::string configOtherLayout(int formatId);
std::string backupKept(std::string_view file, std::string_view backup);
// A note on what the conversion's rules left behind (left_behind_notes.h),
// or a hint.
std::string note(std::string_view text);

// A temporary file that a run cut short left in the folder, and what it
// holds (nothing: what it holds is incomplete or unknown).
std::string leftTemporary(std::string_view name, std::optional<FileKind> holds);
// A text of WTR.CFG longer than its field in the new layout.
std::string configTextCut(std::size_t offset, int length, int kept);

// Standard output could not show all of the texts above.
std::string consoleFailed(std::string_view reason);
std::string backupCopied(std::string_view backup, std::string_view why);
std::string fileUnchanged(std::string_view file);

}  // namespace wtr::messages

#endif  // WTR_DRIVER_MESSAGES_H_
