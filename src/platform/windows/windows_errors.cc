// The failures of Win32 calls as a Status with the system's reason in German
// words.

#include "platform/windows/windows_errors.h"

#include <string>
#include <utility>

namespace wtr {
namespace {

// Not named in every SDK's headers.
constexpr DWORD kErrorDiskQuotaExceeded = 1295;

// The system's reason for `error` in words.
std::string errorText(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return "Datei nicht gefunden";
    case ERROR_PATH_NOT_FOUND:
      return "Ordner nicht gefunden";
    case ERROR_INVALID_DRIVE:
      return "Laufwerk nicht gefunden";
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return "Netzwerkpfad nicht gefunden";
    case ERROR_ACCESS_DENIED:
      return "Zugriff verweigert";
    case ERROR_SHARING_VIOLATION:
      return "die Datei wird von einem anderen Programm benutzt";
    case ERROR_LOCK_VIOLATION:
      return "die Datei ist von einem anderen Programm gesperrt";
    case ERROR_USER_MAPPED_FILE:
      return "die Datei ist von einem anderen Programm in den Speicher "
             "geladen";
    case ERROR_DELETE_PENDING:
      return "die Datei wird gerade gelöscht";
    case ERROR_WRITE_PROTECT:
      return "der Datenträger ist schreibgeschützt";
    case ERROR_FILE_READ_ONLY:
      return "die Datei ist schreibgeschützt";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "kein Platz mehr auf dem Datenträger";
    case kErrorDiskQuotaExceeded:
      return "Speicherkontingent erschöpft";
    case ERROR_FILE_TOO_LARGE:
      return "die Datei wird zu groß";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
      return "ungültiger Dateiname";
    case ERROR_FILENAME_EXCED_RANGE:
      return "Dateiname zu lang";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return "besteht schon";
    case ERROR_NOT_SAME_DEVICE:
      return "liegt auf einem anderen Datenträger";
    case ERROR_TOO_MANY_OPEN_FILES:
      return "zu viele offene Dateien";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return "zu wenig Speicher";
    case ERROR_NOT_READY:
      return "das Laufwerk ist nicht bereit";
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
      return "Ein-/Ausgabefehler";
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_DEV_NOT_EXIST:
      return "die Netzwerkverbindung ist unterbrochen";
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
      return "vom Datenträger nicht unterstützt";
    case ERROR_NEGATIVE_SEEK:
      return "ungültige Position";
    case ERROR_INVALID_HANDLE:
      return "die Datei ist geschlossen";
    default:
      return "Systemfehler " + std::to_string(error);
  }
}

}  // namespace

Status failure(std::string_view what, DWORD error) {
  std::string reason = std::string(what) + ": " + errorText(error);
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return Status::notFound(std::move(reason));
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_READ_ONLY:
      return Status::readOnly(std::move(reason));
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case kErrorDiskQuotaExceeded:
    case ERROR_FILE_TOO_LARGE:
      return Status::noSpace(std::move(reason));
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return Status::exists(std::move(reason));
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return Status::inUse(std::move(reason));
    default:
      return Status::ioError(std::move(reason));
  }
}

Status lastFailure(std::string_view what) {
  return failure(what, ::GetLastError());
}

Status nameFailure(std::string_view what) {
  const DWORD error = ::GetLastError();
  if (error == ERROR_ACCESS_DENIED) {
    return Status::inUse(std::string(what) + ": " + errorText(error));
  }
  return failure(what, error);
}

Status failure(std::string_view what, std::string_view reason) {
  return Status::ioError(std::string(what) + ": " + std::string(reason));
}

}  // namespace wtr
