// The failures of Win32 calls as a Status with the system's reason in German
// words.

#include "platform/windows/windows_errors.h"

#include <string>

#include "platform/system_failure.h"
#include "platform/system_texts.h"

namespace wtr {
namespace {

namespace texts = system_texts;

// Not named in every SDK's headers.
constexpr DWORD kErrorDiskQuotaExceeded = 1295;

// Each row gives an error code its words and, in some rows, the Status maker that sets its kind;
// rows that stop after the words name no kind. Several codes may share one text, as both disk-full
// codes do. ERROR_ACCESS_DENIED names no kind on purpose of scope: a kind set here would reach
// every caller of failure() and lastFailure(), opening and deleting included, while nameFailure()
// needs it for renames and links alone.
constexpr KnownFailure<DWORD> kKnown[] = {
    {ERROR_FILE_NOT_FOUND, texts::kFileNotFound, &Status::notFound},
    {ERROR_PATH_NOT_FOUND, texts::kFolderNotFound, &Status::notFound},
    {ERROR_INVALID_DRIVE, texts::kDriveNotFound, &Status::notFound},
    {ERROR_BAD_NETPATH, texts::kNetworkPathNotFound, &Status::notFound},
    {ERROR_BAD_NET_NAME, texts::kNetworkPathNotFound, &Status::notFound},
    {ERROR_ACCESS_DENIED, texts::kAccessDenied},
    {ERROR_SHARING_VIOLATION, texts::kUsedByOtherProgram, &Status::inUse},
    {ERROR_LOCK_VIOLATION, texts::kLockedByOtherProgram, &Status::inUse},
    {ERROR_USER_MAPPED_FILE, texts::kMappedByOtherProgram},
    {ERROR_DELETE_PENDING, texts::kBeingDeleted},
    {ERROR_WRITE_PROTECT, texts::kDiskWriteProtected, &Status::readOnly},
    {ERROR_FILE_READ_ONLY, texts::kFileWriteProtected, &Status::readOnly},
    {ERROR_DISK_FULL, texts::kNoSpace, &Status::noSpace},
    {ERROR_HANDLE_DISK_FULL, texts::kNoSpace, &Status::noSpace},
    {kErrorDiskQuotaExceeded, texts::kQuotaExceeded, &Status::noSpace},
    {ERROR_FILE_TOO_LARGE, texts::kFileTooLarge, &Status::noSpace},
    {ERROR_INVALID_NAME, texts::kInvalidName},
    {ERROR_BAD_PATHNAME, texts::kInvalidName},
    {ERROR_DIRECTORY, texts::kInvalidName},
    {ERROR_FILENAME_EXCED_RANGE, texts::kNameTooLong},
    {ERROR_FILE_EXISTS, texts::kExists, &Status::exists},
    {ERROR_ALREADY_EXISTS, texts::kExists, &Status::exists},
    {ERROR_NOT_SAME_DEVICE, texts::kOtherDisk},
    {ERROR_TOO_MANY_OPEN_FILES, texts::kTooManyOpenFiles},
    {ERROR_NOT_ENOUGH_MEMORY, texts::kOutOfMemory},
    {ERROR_OUTOFMEMORY, texts::kOutOfMemory},
    {ERROR_NOT_READY, texts::kDriveNotReady},
    {ERROR_CRC, texts::kInputOutput},
    {ERROR_READ_FAULT, texts::kInputOutput},
    {ERROR_WRITE_FAULT, texts::kInputOutput},
    {ERROR_GEN_FAILURE, texts::kInputOutput},
    {ERROR_IO_DEVICE, texts::kInputOutput},
    {ERROR_NETNAME_DELETED, texts::kNetworkLost},
    {ERROR_UNEXP_NET_ERR, texts::kNetworkLost},
    {ERROR_DEV_NOT_EXIST, texts::kNetworkLost},
    {ERROR_NOT_SUPPORTED, texts::kNotSupported},
    {ERROR_INVALID_FUNCTION, texts::kNotSupported},
    {ERROR_NEGATIVE_SEEK, texts::kBadPosition},
    {ERROR_INVALID_HANDLE, texts::kClosed},
};

}  // namespace

// Takes the code as an argument for callers that saved it before a cleanup call, or that have none
// from the system: a write that succeeds with 0 bytes passes ERROR_DISK_FULL and so gets kNoSpace
// with Status::noSpace.
Status failure(std::string_view what, DWORD error) {
  // The text made from the bare number is built on every call, also for codes that kKnown lists.
  return systemFailure(what, error, kKnown, texts::systemError(error));
}

// Must run before any other Win32 call on the thread, such as CloseHandle, which may overwrite the
// error.
Status lastFailure(std::string_view what) {
  return failure(what, ::GetLastError());
}

Status nameFailure(std::string_view what) {
  // Read once and first, so that the test and the report below see the same code.
  const DWORD error = ::GetLastError();
  if (error == ERROR_ACCESS_DENIED) {
    // Bypasses kKnown, keeping its words for this code but adding the kind.
    return Status::inUse(failureReason(what, texts::kAccessDenied));
  }
  // ERROR_SHARING_VIOLATION comes through here and gets Status::inUse from its row.
  return failure(what, error);
}

}  // namespace wtr
