#include "platform/web/web_errors.h"

#include <utility>

#include "platform/web/web_imports.h"

namespace wtr {

std::string takePending() {
  const std::int32_t length = wtrPendingLength();
  if (length <= 0) return std::string();
  std::string text(static_cast<std::size_t>(length), '\0');
  wtrTakePending(text.data());
  return text;
}

Status lastWebFailure(std::string_view what) {
  const std::string pending = takePending();
  const std::size_t newline = pending.find('\n');
  const std::string_view name = std::string_view(pending).substr(0, newline);
  const std::string message = newline == std::string::npos
                                  ? std::string()
                                  : pending.substr(newline + 1);
  std::string reason = std::string(what) + ": ";
  // The names of the exceptions that the File System Access calls throw.
  if (name == "NotFoundError") {
    return Status::notFound(reason + "Datei oder Ordner nicht gefunden");
  }
  if (name == "ExistsError") return Status::exists(reason + "besteht schon");
  if (name == "TypeMismatchError") {
    return Status::ioError(reason + "ist ein Ordner oder keine Datei");
  }
  if (name == "NotAllowedError" || name == "SecurityError") {
    return Status::readOnly(reason + "der Browser erlaubt es nicht");
  }
  if (name == "NoModificationAllowedError") {
    // Another tab or program holds the file open for writing; the same call
    // may succeed a little later.
    return Status::inUse(reason + "wird benutzt");
  }
  if (name == "QuotaExceededError") {
    return Status::noSpace(reason + "kein Platz mehr auf dem Datenträger");
  }
  if (name == "InvalidModificationError") {
    return Status::ioError(reason + "der Browser kann es hier nicht");
  }
  if (name == "NotReadableError") {
    return Status::ioError(reason +
                           "die Datei wurde inzwischen geändert oder ist "
                           "nicht lesbar");
  }
  reason +=
      name.empty() ? std::string("unbekannter Fehler") : std::string(name);
  if (!message.empty()) reason += " (" + message + ")";
  return Status::ioError(std::move(reason));
}

}  // namespace wtr
