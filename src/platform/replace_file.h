// Replacing a file so that it is either its old self or completely new,
// whatever fails on the way.

#ifndef WTR_PLATFORM_REPLACE_FILE_H_
#define WTR_PLATFORM_REPLACE_FILE_H_

#include <string>

#include "formats/coding.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace wtr {

// Replaces the file at `path` with `contents`: the contents go to a
// temporary file in the same folder, are forced to disk, and the temporary
// file is renamed over `path`; then the folder is forced to disk. On failure
// the file at `path` keeps its old bytes and the temporary file is removed.
Status replaceFile(FileSystem& files, const std::string& path,
                   ConstBytes contents);

}  // namespace wtr

#endif  // WTR_PLATFORM_REPLACE_FILE_H_
