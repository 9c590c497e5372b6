// The failures of POSIX calls as a Status with the system's reason in
// German words.

#include "platform/posix/posix_errors.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/system_failure.h"
#include "platform/system_texts.h"

namespace wtr {
namespace {

namespace texts = system_texts;

constexpr KnownFailure<int> kKnown[] = {
    {ENOENT, texts::kNotFound, &Status::notFound},
    {ENOTDIR, texts::kPathNotFolder, &Status::notFound},
    {EACCES, texts::kNoPermission},
    {EPERM, texts::kNotPermitted},
    {EROFS, texts::kDiskWriteProtected, &Status::readOnly},
    {ENOSPC, texts::kNoSpace, &Status::noSpace},
    {EDQUOT, texts::kQuotaExceeded, &Status::noSpace},
    {EFBIG, texts::kFileTooLarge, &Status::noSpace},
    {EIO, texts::kInputOutput},
    {EISDIR, texts::kIsFolder},
    {ENAMETOOLONG, texts::kNameTooLong},
    {EMFILE, texts::kTooManyOpenFiles},
    {ENFILE, texts::kTooManyOpenFiles},
    {EEXIST, texts::kExists, &Status::exists},
    {EXDEV, texts::kOtherDisk},
    // A mount point, or a program running from the file: no hold of a
    // moment, so no kInUse.
    {EBUSY, texts::kInUse},
    {ETXTBSY, texts::kInUse},
    {ELOOP, texts::kLinkLoop},
    {ENOMEM, texts::kOutOfMemory},
};

}  // namespace

Status failure(std::string_view what, int error) {
  return systemFailure(
      what, error, kKnown,
      texts::systemError(error) + " (" + std::strerror(error) + ")");
}

Status lastFailure(std::string_view what) { return failure(what, errno); }

}  // namespace wtr
