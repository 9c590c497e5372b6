// The words of the system layers, one table for every system: what was
// done and why it failed, told as "Schreiben: kein Platz mehr auf dem
// Datenträger". Each system keeps only the mapping from its own failure
// codes (errno, Win32 errors, the browser's exceptions) to these reasons and
// the kind of failure (system_failure.h); where a system can say more, its
// own reasons stand here too, marked with its name.

#ifndef WTR_PLATFORM_SYSTEM_TEXTS_H_
#define WTR_PLATFORM_SYSTEM_TEXTS_H_

#include <string>
#include <string_view>

namespace wtr::system_texts {

// What was done.
inline constexpr std::string_view kOpen = "Öffnen";
inline constexpr std::string_view kCreate = "Anlegen";
inline constexpr std::string_view kReplace = "Ersetzen";
inline constexpr std::string_view kSize = "Größe bestimmen";
inline constexpr std::string_view kSeek = "Positionieren";
inline constexpr std::string_view kRead = "Lesen";
inline constexpr std::string_view kWrite = "Schreiben";
inline constexpr std::string_view kSync = "Auf den Datenträger schreiben";
inline constexpr std::string_view kClose = "Schließen";
inline constexpr std::string_view kSetPermissions = "Rechte setzen";
inline constexpr std::string_view kListFolder = "Ordner lesen";
inline constexpr std::string_view kOpenFolder = "Ordner öffnen";
inline constexpr std::string_view kSyncFolder =
    "Ordner auf den Datenträger schreiben";
inline constexpr std::string_view kCloseFolder = "Ordner schließen";
inline constexpr std::string_view kLink = "Verknüpfen";
inline constexpr std::string_view kRename = "Umbenennen";
inline constexpr std::string_view kRemove = "Löschen";
// Standard output or standard error.
inline constexpr std::string_view kOutput = "Ausgabe";

// Why it failed, in the words of every system that can tell it.
inline constexpr std::string_view kNotFound =
    "Datei oder Ordner nicht gefunden";
inline constexpr std::string_view kExists = "besteht schon";
inline constexpr std::string_view kIsFolder = "ist ein Ordner";
inline constexpr std::string_view kInUse = "wird benutzt";
inline constexpr std::string_view kNoSpace =
    "kein Platz mehr auf dem Datenträger";
inline constexpr std::string_view kQuotaExceeded =
    "Speicherkontingent erschöpft";
inline constexpr std::string_view kFileTooLarge = "die Datei wird zu groß";
inline constexpr std::string_view kDiskWriteProtected =
    "der Datenträger ist schreibgeschützt";
inline constexpr std::string_view kFileWriteProtected =
    "die Datei ist schreibgeschützt";
inline constexpr std::string_view kNameTooLong = "Dateiname zu lang";
inline constexpr std::string_view kOtherDisk =
    "liegt auf einem anderen Datenträger";
inline constexpr std::string_view kTooManyOpenFiles = "zu viele offene Dateien";
inline constexpr std::string_view kOutOfMemory = "zu wenig Speicher";
inline constexpr std::string_view kInputOutput = "Ein-/Ausgabefehler";
// A file used after it was closed, a seek before its start, a write into a
// file opened for reading: mistakes of the program, on every system.
inline constexpr std::string_view kClosed = "die Datei ist geschlossen";
inline constexpr std::string_view kBadPosition = "ungültige Position";
inline constexpr std::string_view kOpenForReading =
    "die Datei ist nur zum Lesen geöffnet";

// POSIX.
inline constexpr std::string_view kPathNotFolder =
    "ein Teil des Pfades ist kein Ordner";
inline constexpr std::string_view kNoPermission = "keine Berechtigung";
inline constexpr std::string_view kNotPermitted = "nicht erlaubt";
inline constexpr std::string_view kLinkLoop =
    "zu viele symbolische Verknüpfungen";

// Windows, which tells files, folders, drives and network paths apart, and
// names the other program that holds a file.
inline constexpr std::string_view kFileNotFound = "Datei nicht gefunden";
inline constexpr std::string_view kFolderNotFound = "Ordner nicht gefunden";
inline constexpr std::string_view kDriveNotFound = "Laufwerk nicht gefunden";
inline constexpr std::string_view kNetworkPathNotFound =
    "Netzwerkpfad nicht gefunden";
inline constexpr std::string_view kAccessDenied = "Zugriff verweigert";
inline constexpr std::string_view kUsedByOtherProgram =
    "die Datei wird von einem anderen Programm benutzt";
inline constexpr std::string_view kLockedByOtherProgram =
    "die Datei ist von einem anderen Programm gesperrt";
inline constexpr std::string_view kMappedByOtherProgram =
    "die Datei ist von einem anderen Programm in den Speicher geladen";
inline constexpr std::string_view kBeingDeleted =
    "die Datei wird gerade gelöscht";
inline constexpr std::string_view kInvalidName = "ungültiger Dateiname";
inline constexpr std::string_view kDeviceName =
    "der Name ist einem Gerät vorbehalten";
inline constexpr std::string_view kNotUtf8 =
    "der Dateiname ist kein gültiges UTF-8";
inline constexpr std::string_view kNotAFile = "ist keine Datei";
inline constexpr std::string_view kDriveNotReady =
    "das Laufwerk ist nicht bereit";
inline constexpr std::string_view kNetworkLost =
    "die Netzwerkverbindung ist unterbrochen";
inline constexpr std::string_view kNotSupported =
    "vom Datenträger nicht unterstützt";

// The browser.
inline constexpr std::string_view kFolderOrNoFile =
    "ist ein Ordner oder keine Datei";
inline constexpr std::string_view kBrowserForbids =
    "der Browser erlaubt es nicht";
inline constexpr std::string_view kBrowserCannot =
    "der Browser kann es hier nicht";
inline constexpr std::string_view kChangedOrUnreadable =
    "die Datei wurde inzwischen geändert oder ist nicht lesbar";
inline constexpr std::string_view kNoSecondNames =
    "der Browser kennt keine zweiten Namen für eine Datei";
inline constexpr std::string_view kUnknownFailure = "unbekannter Fehler";

// A failure code that none of the reasons above fits: "Systemfehler 1234".
inline std::string systemError(long long code) {
  return "Systemfehler " + std::to_string(code);
}

// The prompt of a console window that closes with the program.
inline constexpr std::string_view kPressEnterToClose =
    "\nZum Schließen des Fensters die Eingabetaste drücken.";

}  // namespace wtr::system_texts

#endif  // WTR_PLATFORM_SYSTEM_TEXTS_H_
