// The files of a POSIX system: each failure with its kind and its reason in
// words, as a message shows them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/posix/posix_errors.h"
#include "support/files.h"

namespace wtr {
namespace {

using Code = Status::Code;
using testing::ByteVector;
using testing::TempDir;

using testing::bytesOf;

TEST(PosixFileSystem, GivesTheReasonOfEachFailureInWords) {
  // `call` makes the failure and returns its status. It gets the folder as well, for cases that
  // must change a file past the file system.
  struct Case {
    const char* what;
    std::function<Status(FileSystem&, const TempDir&)> call;
    Code code;
    std::string reason;
  };
  // The calls below capture these two by reference and share them, so they are declared outside
  // the table and must outlive it.
  std::unique_ptr<File> file;
  std::string temp;
  const std::vector<Case> cases = {
      {"a missing file",
       [&](FileSystem& fs, const TempDir&) {
         return fs.openForReading("FEHLT.IDX", file);
       },
       Code::kNotFound, "Öffnen: Datei oder Ordner nicht gefunden"},
      {"a file taken for a folder",
       [&](FileSystem& fs, const TempDir&) {
         // A.NDX is a regular file, so the path breaks at its first part. The code is the same as
         // for a missing file; only the reason tells them apart.
         return fs.openForReading("A.NDX/FEHLT.IDX", file);
       },
       Code::kNotFound, "Öffnen: ein Teil des Pfades ist kein Ordner"},
      {"a missing file to remove",
       [&](FileSystem& fs, const TempDir&) { return fs.remove("FEHLT.IDX"); },
       Code::kNotFound, "Löschen: Datei oder Ordner nicht gefunden"},
      {"a name taken for a link",
       [&](FileSystem& fs, const TempDir&) {
         return fs.link("A.NDX", "B.NDX");
       },
       Code::kExists, "Verknüpfen: besteht schon"},
      {"a name taken for a new name",
       [&](FileSystem& fs, const TempDir&) {
         return fs.renameNew("A.NDX", "B.NDX");
       },
       Code::kExists, "Umbenennen: besteht schon"},
      {"a folder read as a file",
       [&](FileSystem& fs, const TempDir&) {
         // A POSIX system may open a folder for reading and refuse only the read, so the call goes
         // on to read(). The expected reason therefore names reading, not opening.
         Status status = fs.openForReading(".", file);
         ByteVector buffer(4);
         std::size_t got = 0;
         return status.ok() ? file->read(buffer, got) : status;
       },
       Code::kIOError, "Lesen: ist ein Ordner"},
      {"a write-protected file to replace",
       [&](FileSystem& fs, const TempDir& dir) {
         // A POSIX rename does not look at the mode of the file it replaces, so the refusal has to
         // come from createTemporary(). The lower-case name must also find A.NDX.
         EXPECT_EQ(::chmod((dir / "A.NDX").c_str(), 0444), 0);
         return fs.createTemporary("a.ndx", temp, file);
       },
       Code::kReadOnly, "Ersetzen: die Datei ist schreibgeschützt"},
      {"a seek before the start",
       [&](FileSystem& fs, const TempDir&) {
         Status status = fs.openForReading("A.NDX", file);
         return status.ok() ? file->seek(-1) : status;
       },
       Code::kIOError, "Positionieren: ungültige Position"},
      {"a file closed twice",
       [&](FileSystem& fs, const TempDir&) {
         Status status = fs.openForReading("A.NDX", file);
         // The first close has to succeed to reach the second. If an earlier step fails, its own
         // status is returned and the comparison of the reason shows which step it was.
         if (status.ok()) status = file->close();
         return status.ok() ? file->close() : status;
       },
       Code::kIOError, "Schließen: die Datei ist geschlossen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    testing::writeFile(dir / "A.NDX", bytesOf("a"));
    testing::writeFile(dir / "B.NDX", bytesOf("b"));
    const auto files = newSystemFileSystem(dir.path());
    const Status status = c.call(*files, dir);
    EXPECT_EQ(status.code(), c.code);
    EXPECT_EQ(status.reason(), c.reason);
    // `file` outlives this round, while `files` and `dir` end with it, so the handle is let go
    // before the folder is.
    file.reset();
  }
}

TEST(PosixFileSystem, NamesTheSystemErrorItHasNoWordsFor) {
  const Status status = failure("Lesen", EINVAL);
  EXPECT_EQ(status.code(), Code::kIOError);
  // Only the start is compared, up to the opening parenthesis, which leaves the text after it free
  // to differ between systems.
  EXPECT_TRUE(status.reason().starts_with("Lesen: Systemfehler " +
                                          std::to_string(EINVAL) + " ("))
      << status.reason();
}

}  // namespace
}  // namespace wtr
