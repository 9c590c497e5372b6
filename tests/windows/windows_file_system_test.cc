// The file system of Windows: the system's reasons in words, names in
// UTF-8 with either separator, long paths, the names Windows keeps for its
// devices, and files that another program holds open.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "replacement/replacement.h"
#include "support/byte_image.h"
#include "support/files.h"
#include "support/windows/windows_files.h"

namespace wtr {
namespace {

using testing::ByteVector;
using testing::TempDir;

using testing::wide;

using testing::bytesOf;

// A handle on `path` as another program would hold it, shared only as
// `share` says; closed at the end of its scope.
class Holder {
 public:
  // Opens for reading with OPEN_EXISTING, so the file must be there first. What `share` leaves
  // out, such as FILE_SHARE_DELETE, Windows refuses to others for as long as the handle is open. A
  // failed open is not reported here; it shows in holds().
  Holder(const std::string& path, DWORD share)
      : handle_(::CreateFileW(wide(path).c_str(), GENERIC_READ, share, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~Holder() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  // Asked by each user of a Holder before the call under test: without an open handle nothing
  // would stand in that call's way, and the test would check nothing.
  bool holds() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// Makes a new file at `path` as the converter does: beside it, renamed to it.
Status created(FileSystem& files, const std::string& path,
               std::unique_ptr<File>& file) {
  std::string temp;
  // `file` is still open when its name changes, so callers can write through it after the rename.
  // If the temporary cannot be made, the rename is skipped and that first failure is returned.
  Status status = files.createTemporary(path, temp, file);
  if (status.ok()) status = files.rename(temp, path);
  return status;
}

// Replaces the content through replaceFile and hands back the status alone; the details in
// `result` are dropped.
Status replaced(FileSystem& files, const std::string& path, ConstBytes bytes) {
  SingleReplacement result;
  return replaceFile(files, path, bytes, result);
}

using testing::setReadOnly;

// Runs each row in a fresh folder and compares both the code and the whole German text. The word
// before the colon names the step that failed, so one cause reads differently after "Öffnen" and
// after "Löschen".
TEST(WindowsFileSystem, GivesTheReasonOfEachFailureInWords) {
  using Code = Status::Code;
  struct Case {
    const char* what;
    // Prepares the folder; returns what must stay alive during the call.
    std::function<std::shared_ptr<void>(const TempDir&)> prepare;
    // Gets a file system rooted in the prepared folder, so the relative names in the rows are
    // looked up there.
    std::function<Status(FileSystem&)> call;
    Code code;
    std::string reason;
  };
  const auto nothing = [](const TempDir&) { return std::shared_ptr<void>(); };
  // The row that uses this asks for "a.ndx", so the refusal must also come when the name differs
  // from the file's in case.
  const auto readOnlyFile = [](const TempDir& dir) {
    testing::writeFile(dir / "A.NDX", bytesOf("alt"));
    setReadOnly(dir / "A.NDX");
    return std::shared_ptr<void>();
  };
  // The rows with two files ask for "b.ndx" while the folder has "B.NDX": a name counts as taken
  // even when it is spelled in another case.
  const auto twoFiles = [](const TempDir& dir) {
    testing::writeFile(dir / "A.NDX", bytesOf("a"));
    testing::writeFile(dir / "B.NDX", bytesOf("b"));
    return std::shared_ptr<void>();
  };
  // Shares the file for reading alone, so that replacing it meets a sharing violation.
  const auto heldFile = [](const TempDir& dir) {
    testing::writeFile(dir / "A.NDX", bytesOf("alt"));
    auto holder = std::make_shared<Holder>(dir / "A.NDX", FILE_SHARE_READ);
    EXPECT_TRUE(holder->holds());
    // The shared_ptr<void> still destroys a Holder at the end, so the handle stays open until the
    // loop below lets go of `kept`.
    return std::shared_ptr<void>(holder);
  };
  // Both are captured by reference in the rows and filled as output arguments, so they must
  // outlive `cases`.
  std::unique_ptr<File> file;
  std::string temp;
  const std::vector<Case> cases = {
      {"a missing file", nothing,
       [&](FileSystem& fs) { return fs.openForReading("FEHLT.IDX", file); },
       Code::kNotFound, "Öffnen: Datei nicht gefunden"},
      {"a missing folder", nothing,
       [&](FileSystem& fs) {
         // ORDNER is not made by any row, so the lookup fails at the folder and the reason must
         // say so instead of naming the file.
         return fs.openForReading("ORDNER/FEHLT.IDX", file);
       },
       Code::kNotFound, "Öffnen: Ordner nicht gefunden"},
      {"a missing file to remove", nothing,
       [&](FileSystem& fs) { return fs.remove("FEHLT.IDX"); }, Code::kNotFound,
       "Löschen: Datei nicht gefunden"},
      {"a missing file to link", nothing,
       [&](FileSystem& fs) { return fs.link("FEHLT", "FEHLT.BAK"); },
       Code::kNotFound, "Verknüpfen: Datei nicht gefunden"},
      {"a name taken for a link", twoFiles,
       [&](FileSystem& fs) { return fs.link("A.NDX", "b.ndx"); }, Code::kExists,
       "Verknüpfen: besteht schon"},
      {"a name taken for a new name", twoFiles,
       [&](FileSystem& fs) { return fs.renameNew("A.NDX", "b.ndx"); },
       Code::kExists, "Umbenennen: besteht schon"},
      {"a folder", nothing,
       [&](FileSystem& fs) { return fs.openForReading(".", file); },
       Code::kIOError, "Öffnen: ist ein Ordner"},
      {"a read-only file to replace", readOnlyFile,
       [&](FileSystem& fs) { return fs.createTemporary("a.ndx", temp, file); },
       Code::kReadOnly, "Ersetzen: die Datei ist schreibgeschützt"},
      {"a file another program holds", heldFile,
       [&](FileSystem& fs) { return fs.createTemporary("A.NDX", temp, file); },
       Code::kInUse,
       "Ersetzen: die Datei wird von einem anderen Programm benutzt"},
      {"a device name", nothing,
       [&](FileSystem& fs) { return fs.openForReading("CON.IDX", file); },
       Code::kIOError, "Öffnen: der Name ist einem Gerät vorbehalten"},
      {"a device name in any case", nothing,
       [&](FileSystem& fs) {
         // ORDNER is missing here too, yet the reason expected is the device name: that check has
         // to win over the missing folder.
         return fs.createTemporary("ORDNER/com1.ndx", temp, file);
       },
       Code::kIOError, "Anlegen: der Name ist einem Gerät vorbehalten"},
      {"a device name to replace", nothing,
       [&](FileSystem& fs) { return fs.createTemporary("Nul", temp, file); },
       Code::kIOError, "Anlegen: der Name ist einem Gerät vorbehalten"},
      {"a name that is no UTF-8", nothing,
       [&](FileSystem& fs) { return fs.openForReading("M\xFC.IDX", file); },
       Code::kIOError, "Öffnen: der Dateiname ist kein gültiges UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // Declared after `dir` and therefore destroyed before it, so a held file is closed by the time
    // the folder is cleaned up.
    const auto kept = c.prepare(dir);
    const auto files = newSystemFileSystem(dir.path());
    const Status status = c.call(*files);
    EXPECT_EQ(status.code(), c.code);
    EXPECT_EQ(status.reason(), c.reason);
    // `file` lives outside the loop. Should a call open a file against expectation, this closes it
    // before its folder goes, and the next row starts with none.
    file.reset();
  }
}

// The first list must be refused, the second holds near misses that must work. "NUL .IDX" gives
// "NUL " before the dot and "NUL" without the space, a device; "NULL.IDX" gives "NULL", which is
// none. COM\xC2\xB9 is COM with a superscript one, which Windows reserves like COM1.
TEST(WindowsFileSystem, DoesNotTakeNamesOfDevicesForFiles) {
  // Only the name before the first dot counts, and trailing spaces go.
  for (const char* name : {"CON", "prn.cfg", "Aux.NDX", "NUL .IDX", "COM9.AKT",
                           "lpt1", "COM0", "CONIN$", "COM\xC2\xB9.IDX"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    const auto files = newSystemFileSystem(dir.path());
    std::unique_ptr<File> file;
    EXPECT_EQ(created(*files, name, file).reason(),
              "Anlegen: der Name ist einem Gerät vorbehalten");
  }
  for (const char* name :
       {"CONSOLE", "NULL.IDX", "COM10", "LPT", "XCON", "AUX1"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    const auto files = newSystemFileSystem(dir.path());
    std::unique_ptr<File> file;
    // Covers the rename as well as the creation, since created() does both. `file` is the last one
    // declared, so it closes before the folder is removed.
    EXPECT_TRUE(created(*files, name, file).ok());
  }
}

TEST(WindowsFileSystem, TakesUtf8NamesAndBothSeparators) {
  TempDir dir;
  const std::string folder = "B\xC3\xB6rse \xC3\x84";         // "Börse Ä"
  const std::string name = "M\xC3\xBCller \xE2\x98\xBA.IDX";  // "Müller ☺.IDX"
  ASSERT_TRUE(std::filesystem::create_directory(wide(dir / folder)));
  const auto files = newSystemFileSystem(dir.path());

  std::unique_ptr<File> file;
  // Uses a slash below the root; the loop further down reads the same file by backslashes and by a
  // mix of both.
  ASSERT_TRUE(created(*files, folder + "/" + name, file).ok());
  ASSERT_TRUE(file->write(bytesOf("Kurse")).ok());
  ASSERT_TRUE(file->close().ok());

  // The system holds the name in UTF-16, as any other program sees it.
  EXPECT_EQ(testing::listFolder(dir / folder), std::vector<std::string>{name});
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(wide(dir.path())) /
                                      L"B\u00f6rse \u00c4" /
                                      L"M\u00fcller \u263a.IDX"));
  // A backslash separates as well, and an absolute path ignores the root.
  const auto elsewhere = newSystemFileSystem("C:\\nirgendwo");
  // The root of `elsewhere` is a different folder, so these opens can succeed only if the absolute
  // path is taken as it stands.
  for (const std::string& path : {dir.path() + "\\" + folder + "\\" + name,
                                  dir.path() + "/" + folder + "\\" + name}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(elsewhere->openForReading(path, file).ok());
    // The buffer is longer than the 5 bytes of "Kurse", so surplus content would show in `got`,
    // and the comparison takes just the bytes read.
    ByteVector bytes(10);
    std::size_t got = 0;
    ASSERT_TRUE(file->read(bytes, got).ok());
    EXPECT_EQ(ByteVector(bytes.begin(), bytes.begin() + got), bytesOf("Kurse"));
  }
}

TEST(WindowsFileSystem, WorksInAFolderPastTheClassicPathLimit) {
  TempDir dir;
  std::wstring longFolder = L"\\\\?\\" + wide(dir.path());
  std::replace(longFolder.begin(), longFolder.end(), L'/', L'\\');
  std::string folder = dir.path();
  // Each round adds 31 characters. From a path of 50 bytes, eight rounds give 298 and a ninth
  // gives 329, well past the classic limit of 260.
  while (folder.size() < 300) {
    folder += "\\Ein ziemlich langer Ordnername";
    longFolder += L"\\Ein ziemlich langer Ordnername";
    ASSERT_TRUE(::CreateDirectoryW(longFolder.c_str(), nullptr));
  }
  // Gets the folder without the prefix, unlike the calls of the test itself: coping with the
  // length is left to the file system under test.
  const auto files = newSystemFileSystem(folder);
  std::unique_ptr<File> file;
  ASSERT_TRUE(created(*files, "WTR.CFG", file).ok());
  ASSERT_TRUE(file->write(bytesOf("alt")).ok());
  ASSERT_TRUE(file->close().ok());
  ASSERT_TRUE(replaced(*files, "wtr.cfg", bytesOf("neu")).ok());
  // Made after the replacement, so this second name stands for the new content, while WTR.CFG.BAK
  // has the old one.
  ASSERT_TRUE(files->link("WTR.CFG", "WTR.CFG.2.BAK").ok());
  std::vector<std::string> names;
  // Takes the path of a file and lists the folder that file is in. The names are sorted
  // afterwards, so the comparison does not depend on their order.
  ASSERT_TRUE(files->listFolder("WTR.CFG", names).ok());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"WTR.CFG", "WTR.CFG.2.BAK",
                                             "WTR.CFG.BAK"}));

  for (const char* name : {"WTR.CFG", "WTR.CFG.2.BAK", "WTR.CFG.BAK"}) {
    ASSERT_TRUE(files->openForReading(name, file).ok()) << name;
    ByteVector bytes(10);
    std::size_t got = 0;
    ASSERT_TRUE(file->read(bytes, got).ok());
    EXPECT_EQ(ByteVector(bytes.begin(), bytes.begin() + got),
              bytesOf(std::string_view(name) == "WTR.CFG.BAK" ? "alt" : "neu"));
    // Closed before the removal, so that no open handle keeps the name in the folder and the
    // folders below can be removed.
    ASSERT_TRUE(file->close().ok());
    EXPECT_TRUE(files->remove(name).ok());
  }
  // The folders go here: not every remover takes paths that long.
  while (longFolder.size() > 4 + wide(dir.path()).size()) {
    EXPECT_TRUE(::RemoveDirectoryW(longFolder.c_str()));
    longFolder.resize(longFolder.rfind(L'\\'));
  }
}

TEST(WindowsFileSystem, AReplacedFileKeepsItsSpellingAndItsHiddenAttribute) {
  TempDir dir;
  testing::writeFile(dir / "wtr.cfg", bytesOf("alt"));
  ASSERT_TRUE(::SetFileAttributesW(wide(dir / "wtr.cfg").c_str(),
                                   FILE_ATTRIBUTE_HIDDEN));
  const auto files = newSystemFileSystem(dir.path());

  // Asks in upper case for a file spelled in lower case. The old spelling must win, also as the
  // stem of the backup, "wtr.cfg.BAK".
  ASSERT_TRUE(replaced(*files, "WTR.CFG", bytesOf("neu")).ok());

  EXPECT_EQ(testing::listFolder(dir.path()),
            (std::vector<std::string>{"wtr.cfg", "wtr.cfg.BAK"}));
  EXPECT_EQ(testing::readFile(dir / "wtr.cfg"), bytesOf("neu"));
  // The new content comes in a new file, which does not have the attribute by itself; it has to be
  // carried over from the old one.
  EXPECT_NE(::GetFileAttributesW(wide(dir / "wtr.cfg").c_str()) &
                FILE_ATTRIBUTE_HIDDEN,
            0u);
}

// Windows refuses to rename or remove a file while a handle on it does not share deletion, so this
// sequence works only if the file system opens its own files with that sharing.
TEST(WindowsFileSystem, ItsOwnOpenFilesNeverBlockARenameOrARemove) {
  TempDir dir;
  testing::writeFile(dir / "BASE.NDX", bytesOf("alt"));
  const auto files = newSystemFileSystem(dir.path());
  std::unique_ptr<File> reader;
  ASSERT_TRUE(files->openForReading("BASE.NDX", reader).ok());
  // A second name for the old data, which keeps it in the folder after BASE.ALT is removed below.
  ASSERT_TRUE(files->link("BASE.NDX", "BASE.NDX.BAK").ok());
  // The old file moves away while it is open for reading, and the new one
  // takes its name while it is still open for writing.
  ASSERT_TRUE(files->rename("BASE.NDX", "BASE.ALT").ok());
  std::string temp;
  std::unique_ptr<File> writer;
  ASSERT_TRUE(files->createTemporary("BASE.NDX", temp, writer).ok());
  ASSERT_TRUE(writer->write(bytesOf("neu")).ok());
  ASSERT_TRUE(files->rename(temp, "BASE.NDX").ok());
  ASSERT_TRUE(files->remove("BASE.ALT").ok());

  ByteVector bytes(10);
  std::size_t got = 0;
  // The file behind `reader` has been renamed and its new name removed, yet the handle must still
  // give the old bytes, not those of the new BASE.NDX.
  ASSERT_TRUE(reader->read(bytes, got).ok());
  EXPECT_EQ(ByteVector(bytes.begin(), bytes.begin() + got), bytesOf("alt"));
  // Both are closed before the folder is listed, since a removed file can keep its name until its
  // last handle is closed.
  ASSERT_TRUE(writer->close().ok());
  ASSERT_TRUE(reader->close().ok());
  EXPECT_EQ(testing::listFolder(dir.path()),
            (std::vector<std::string>{"BASE.NDX", "BASE.NDX.BAK"}));
  EXPECT_EQ(testing::readFile(dir / "BASE.NDX"), bytesOf("neu"));
  EXPECT_EQ(testing::readFile(dir / "BASE.NDX.BAK"), bytesOf("alt"));
}

TEST(WindowsFileSystem, RefusesToReplaceAFileHeldWithoutSharedDelete) {
  // Another program reads the file and lets others read and write it, but
  // not delete it: a rename over it must fail, and leave it whole.
  TempDir dir;
  testing::writeFile(dir / "WTR.CFG", bytesOf("alt"));
  const Holder holder(dir / "WTR.CFG", FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_TRUE(holder.holds());
  const auto files = newSystemFileSystem(dir.path());

  const Status status = replaced(*files, "WTR.CFG", bytesOf("neu"));

  // Windows may report the same obstacle as a sharing violation or as denied access, so either
  // code passes, with either text.
  EXPECT_TRUE(status.code() == Status::Code::kInUse ||
              status.code() == Status::Code::kIOError);
  EXPECT_TRUE(status.reason() == "Ersetzen: Zugriff verweigert" ||
              status.reason() ==
                  "Ersetzen: die Datei wird von einem anderen Programm "
                  "benutzt")
      << status.reason();
  // Works while `holder` is still open, because it shares reading. The listing after it shows that
  // neither a temporary file nor a backup stays behind.
  EXPECT_EQ(testing::readFile(dir / "WTR.CFG"), bytesOf("alt"));
  EXPECT_EQ(testing::listFolder(dir.path()),
            std::vector<std::string>{"WTR.CFG"});
}

// The system's file system, where another program opens each new file just
// before it is renamed, as a virus scanner does, and lets go of it after
// `holdFor` milliseconds.
class ScannedFileSystem final : public FileSystem {
 public:
  ScannedFileSystem(const std::string& folder, int holdFor)
      : folder_(folder),
        holdFor_(holdFor),
        inner_(newSystemFileSystem(folder)) {}
  // Waits for each scanner to close its handle. A std::thread destroyed without a join ends the
  // program, and the folder could not be cleaned up while a file in it is held.
  ~ScannedFileSystem() override {
    for (std::thread& scanner : scanners_) scanner.join();
  }

  Status openForReading(const std::string& path,
                        std::unique_ptr<File>& file) override {
    return inner_->openForReading(path, file);
  }
  bool matchFile(const std::string& path, std::string& name) override {
    return inner_->matchFile(path, name);
  }
  Status listFolder(const std::string& path,
                    std::vector<std::string>& names) override {
    return inner_->listFolder(path, names);
  }
  Status createTemporary(const std::string& nearPath, std::string& tempPath,
                         std::unique_ptr<File>& file) override {
    return inner_->createTemporary(nearPath, tempPath, file);
  }
  Status link(const std::string& path, const std::string& newPath) override {
    return inner_->link(path, newPath);
  }
  // Opens the file on the first rename from a given name, then passes the rename on. The handle is
  // opened here and not in the thread, so it is sure to be in place when the rename runs.
  Status rename(const std::string& from, const std::string& to) override {
    // insert() reports true for a new name only, so a second try at the same rename is not scanned
    // again. Otherwise each try would bring a new handle, and waiting could never help.
    if (scanned_.insert(from).second) {
      // Read, and shared for reading and writing, but not for deleting.
      const HANDLE scan =
          ::CreateFileW(wide(folder_ + "/" + from).c_str(), GENERIC_READ,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      EXPECT_NE(scan, INVALID_HANDLE_VALUE);
      // Takes copies of the handle and the time, so the thread does not touch this object while
      // the calling thread goes on using it.
      scanners_.emplace_back([scan, holdFor = holdFor_] {
        ::Sleep(static_cast<DWORD>(holdFor));
        ::CloseHandle(scan);
      });
    }
    const Status status = inner_->rename(from, to);
    // Keeps a copy for the tests and still returns the failure unchanged, so the caller reacts to
    // it as it would without the scanner.
    if (!status.ok()) refusals_.push_back(status);
    return status;
  }
  Status renameNew(const std::string& from, const std::string& to) override {
    return inner_->renameNew(from, to);
  }
  Status remove(const std::string& path) override {
    return inner_->remove(path);
  }
  Status syncDirectory(const std::string& path) override {
    return inner_->syncDirectory(path);
  }
  // A real pause, not a simulated one: the scanner's hold runs on the clock, so the retries must
  // take time as well.
  void pause(int milliseconds) override { inner_->pause(milliseconds); }

  // The failures of the renames while the scanner held their file.
  const std::vector<Status>& refusals() const { return refusals_; }

 private:
  // Put before `from` with a slash to open the scanned file, so renames have to use paths relative
  // to this folder.
  std::string folder_;
  int holdFor_;
  std::unique_ptr<FileSystem> inner_;
  std::set<std::string> scanned_;
  std::vector<std::thread> scanners_;
  std::vector<Status> refusals_;
};

TEST(WindowsFileSystem, WaitsForAProgramThatHoldsANewFileForAMoment) {
  TempDir dir;
  testing::writeFile(dir / "WTR.CFG", bytesOf("alt"));
  // 300 milliseconds is well within the 2.1 seconds of trying that the next test expects, so a
  // later try must succeed.
  ScannedFileSystem files(dir.path(), 300);

  const Status status = replaced(files, "WTR.CFG", bytesOf("neu"));

  EXPECT_TRUE(status.ok()) << status.reason();
  // Shows that the scanner really got in the way; without a refusal the success above would say
  // nothing about waiting.
  ASSERT_FALSE(files.refusals().empty());
  EXPECT_EQ(files.refusals().front().code(), Status::Code::kInUse);
  EXPECT_EQ(testing::readFile(dir / "WTR.CFG"), bytesOf("neu"));
  EXPECT_EQ(testing::readFile(dir / "WTR.CFG.BAK"), bytesOf("alt"));
}

TEST(WindowsFileSystem, GivesUpOnAProgramThatHoldsANewFileForLong) {
  TempDir dir;
  testing::writeFile(dir / "WTR.CFG", bytesOf("alt"));
  {
    // 3000 milliseconds outlasts the 2.1 seconds of trying. The inner scope ends with the join in
    // the destructor, so the file has been let go before the folder is checked below.
    ScannedFileSystem files(dir.path(), 3000);

    const Status status = replaced(files, "WTR.CFG", bytesOf("neu"));

    EXPECT_EQ(status.code(), Status::Code::kInUse);
    // The reason must end with the number of tries and the time spent, with a German decimal
    // comma.
    EXPECT_TRUE(status.reason().ends_with("(10 Versuche in 2,1 Sekunden)"))
        << status.reason();
  }
  // The file is as it was and has no backup; the new one, which the other
  // program held until after the run gave up, may be left.
  EXPECT_EQ(testing::readFile(dir / "WTR.CFG"), bytesOf("alt"));
  // A name such as WTR.CFG.BAK fails here: a run that gave up must not leave a backup.
  for (const std::string& name : testing::listFolder(dir.path())) {
    EXPECT_TRUE(name == "WTR.CFG" || name.ends_with(".tmp")) << name;
  }
}

}  // namespace
}  // namespace wtr
