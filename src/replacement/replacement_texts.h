// The words of the replacement: its own failures, what it puts in front of
// a system's reason to say which of its steps failed ("Sicherung als
// DEPOT1.NDX.BAK: Verknüpfen: besteht schon"), and how long it tried.

#ifndef WTR_REPLACEMENT_REPLACEMENT_TEXTS_H_
#define WTR_REPLACEMENT_REPLACEMENT_TEXTS_H_

#include <string>
#include <string_view>

namespace wtr::replacement_texts {

// Keeping the replaced file: alone when its folder cannot be listed, then
// with the backup's name when the backup cannot be made ("Sicherung als
// NAME") or its name cannot be forced to disk ("Sicherung NAME").
inline constexpr std::string_view kBackup = "Sicherung";
inline constexpr std::string_view kBackupAs = "Sicherung als";
inline constexpr std::string_view kEveryNameTaken =
    "Sicherung: jeder gewählte Name wurde inzwischen belegt";

// A new file finished or committed out of turn.
inline constexpr std::string_view kNoNewFileOpen =
    "Abschließen: keine neue Datei offen";
inline constexpr std::string_view kNewFileStillOpen =
    "Abschließen: die neue Datei ist noch offen";

// After the reason of a call that another program held up every time:
// " (10 Versuche in 2,1 Sekunden)".
inline std::string tries(int count, int milliseconds) {
  const int tenths = (milliseconds + 50) / 100;
  return " (" + std::to_string(count) + " Versuche in " +
         std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) +
         " Sekunden)";
}

}  // namespace wtr::replacement_texts

#endif  // WTR_REPLACEMENT_REPLACEMENT_TEXTS_H_
