#include "platform/web/web_errors.h"

#include "platform/system_failure.h"
#include "platform/system_texts.h"
#include "platform/web/web_imports.h"

namespace wtr {
namespace {

namespace texts = system_texts;

// The names of the exceptions that the File System Access calls throw, and
// "ExistsError", which the page's own calls throw.
constexpr KnownFailure<std::string_view> kKnown[] = {
    {"NotFoundError", texts::kNotFound, &Status::notFound},
    {"ExistsError", texts::kExists, &Status::exists},
    {"TypeMismatchError", texts::kFolderOrNoFile},
    {"NotAllowedError", texts::kBrowserForbids, &Status::readOnly},
    {"SecurityError", texts::kBrowserForbids, &Status::readOnly},
    // Another tab or program holds the file open for writing; the same call
    // may succeed a little later.
    {"NoModificationAllowedError", texts::kInUse, &Status::inUse},
    {"QuotaExceededError", texts::kNoSpace, &Status::noSpace},
    {"InvalidModificationError", texts::kBrowserCannot},
    {"NotReadableError", texts::kChangedOrUnreadable},
};

}  // namespace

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
  std::string other =
      name.empty() ? std::string(texts::kUnknownFailure) : std::string(name);
  if (newline != std::string::npos && newline + 1 < pending.size()) {
    other += " (" + pending.substr(newline + 1) + ")";
  }
  return systemFailure(what, name, kKnown, other);
}

}  // namespace wtr
