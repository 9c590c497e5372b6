// The failures of POSIX calls as a Status with the system's reason in
// German words.

#include "platform/posix/posix_errors.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace wtr {
namespace {

// The system's reason for `error` in words.
std::string errorText(int error) {
  switch (error) {
    case ENOENT:
      return "Datei oder Ordner nicht gefunden";
    case ENOTDIR:
      return "ein Teil des Pfades ist kein Ordner";
    case EACCES:
      return "keine Berechtigung";
    case EPERM:
      return "nicht erlaubt";
    case EROFS:
      return "der Datenträger ist schreibgeschützt";
    case ENOSPC:
      return "kein Platz mehr auf dem Datenträger";
    case EDQUOT:
      return "Speicherkontingent erschöpft";
    case EFBIG:
      return "die Datei wird zu groß";
    case EIO:
      return "Ein-/Ausgabefehler";
    case EISDIR:
      return "ist ein Ordner";
    case ENAMETOOLONG:
      return "Dateiname zu lang";
    case EMFILE:
    case ENFILE:
      return "zu viele offene Dateien";
    case EEXIST:
      return "besteht schon";
    case EXDEV:
      return "liegt auf einem anderen Datenträger";
    case EBUSY:
    case ETXTBSY:
      return "wird benutzt";
    case ELOOP:
      return "zu viele symbolische Verknüpfungen";
    case ENOMEM:
      return "zu wenig Speicher";
    default:
      return "Systemfehler " + std::to_string(error) + " (" +
             std::strerror(error) + ")";
  }
}

}  // namespace

Status failure(std::string_view what, int error) {
  std::string reason = std::string(what) + ": " + errorText(error);
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return Status::notFound(std::move(reason));
    case EROFS:
      return Status::readOnly(std::move(reason));
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Status::noSpace(std::move(reason));
    case EEXIST:
      return Status::exists(std::move(reason));
    default:
      return Status::ioError(std::move(reason));
  }
}

Status lastFailure(std::string_view what) { return failure(what, errno); }

}  // namespace wtr
