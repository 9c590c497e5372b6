// Files and folders for tests. Paths are UTF-8, on Windows too.

#ifndef WTR_TESTS_SUPPORT_FILES_H_
#define WTR_TESTS_SUPPORT_FILES_H_

#include <string>
#include <vector>

#include "support/byte_image.h"

namespace wtr::testing {

// A fresh, empty folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The path of `name` inside the folder.
  std::string operator/(const std::string& name) const {
    return path_ + "/" + name;
  }

 private:
  std::string path_;
};

// The path of `relative` in the source tree, such as "sample/BEISPIEL.IDX".
std::string sourcePath(const std::string& relative);

ByteVector readFile(const std::string& path);
void writeFile(const std::string& path, const ByteVector& bytes);
bool fileExists(const std::string& path);
// The names in `folder`, sorted.
std::vector<std::string> listFolder(const std::string& folder);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_FILES_H_
