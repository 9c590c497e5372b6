// Whole runs in folders whose backups are out of the ordinary: names of
// backups taken by folders, a write-protected backup, numbers past every
// integer type, a number whose successor makes too long a name, a file
// system without links, and files that another program holds for a moment.
// Nothing the user had is ever lost, and standard error says what happened.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/console_texts.h"
#include "support/conversion_runner.h"
#include "support/faulty_file_system.h"
#include "support/files.h"
#include "support/old_stock_file.h"
#include "support/system.h"

namespace wtr {
namespace {

using testing::ByteVector;
using testing::FaultyFileSystem;
using testing::Op;
using testing::TempDir;

// A folder after a first conversion of DEPOT1 (with holdings), in which the
// user then changed the AKT file and the new index.
class WorkedFolder {
 public:
  WorkedFolder() {
    testing::OldStockFile file;
    file.addStock("Aktie", 0, {{1990, 1, 2, 10.0f}}).i16(47, 5);
    file.writeTo(dir.path(), "DEPOT1");
    const auto first = testing::convertIn(dir.path(), {"depot1"});
    EXPECT_EQ(first.status, 0) << first.console;
    success = first.console;
    for (const char* name : {"DEPOT1.AKT", "DEPOT1.NDX"}) {
      converted[name] = testing::readFile(dir / name);
      worked[name] = converted[name];
      worked[name].push_back(0x77);
      testing::writeFile(dir / name, worked[name]);
    }
  }

  // Every file of the folder with its bytes; folders as "<Ordner>".
  std::map<std::string, ByteVector> contents() const {
    std::map<std::string, ByteVector> all;
    for (const std::string& name : testing::listFolder(dir.path())) {
      const std::string path = dir / name;
      all[name] = std::filesystem::is_directory(std::filesystem::path(path))
                      ? ByteVector{'<', 'O', '>'}
                      : testing::readFile(path);
    }
    return all;
  }

  TempDir dir;
  std::string success;
  std::map<std::string, ByteVector> converted;
  std::map<std::string, ByteVector> worked;
};

std::string kept(const std::string& name, const std::string& backup) {
  return "wtr3to35: das bisherige " + name + " bleibt als " + backup +
         " erhalten\n";
}

// Standard error without its lines on WTR.CFG, which the folders lack.
std::string afterConfig(const std::string& errors) {
  std::string rest;
  for (std::size_t start = 0; start < errors.size();) {
    const std::size_t end =
        std::min(errors.find('\n', start), errors.size()) + 1;
    const std::string line = errors.substr(start, end - start);
    if (line.find("WTR.CFG") == std::string::npos) rest += line;
    start = end;
  }
  return rest;
}

const std::string kDptSame =
    "wtr3to35: DEPOT1.DPT bleibt, wie sie ist: der neue Inhalt ist derselbe\n";

void makeFolder(const std::string& path) {
  std::filesystem::create_directory(std::filesystem::path(path));
}

TEST(Backups, AreNumberedPastFoldersAndWriteProtectedFilesOfTheirNames) {
  if (!testing::canWriteProtect()) {
    GTEST_SKIP() << "needs write-protected files, which "
                 << testing::systemName() << " does not have";
  }
  WorkedFolder folder;
  makeFolder(folder.dir / "DEPOT1.NDX.BAK");
  makeFolder(folder.dir / "depot1.ndx.2.bak");
  const ByteVector protectedBackup(64, 0xB1);
  testing::writeFile(folder.dir / "DEPOT1.AKT.BAK", protectedBackup);
  std::filesystem::permissions(
      std::filesystem::path(folder.dir / "DEPOT1.AKT.BAK"),
      std::filesystem::perms::owner_read | std::filesystem::perms::group_read);

  const auto run = testing::convertIn(folder.dir.path(), {"depot1"});

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, folder.success);
  EXPECT_EQ(afterConfig(run.errors),
            kept("DEPOT1.AKT", "DEPOT1.AKT.2.BAK") + kDptSame +
                kept("DEPOT1.NDX", "DEPOT1.NDX.3.BAK"));
  EXPECT_EQ(testing::readFile(folder.dir / "DEPOT1.AKT.2.BAK"),
            folder.worked["DEPOT1.AKT"]);
  EXPECT_EQ(testing::readFile(folder.dir / "DEPOT1.NDX.3.BAK"),
            folder.worked["DEPOT1.NDX"]);
  EXPECT_EQ(testing::readFile(folder.dir / "DEPOT1.AKT.BAK"), protectedBackup);
  EXPECT_TRUE(std::filesystem::is_directory(
      std::filesystem::path(folder.dir / "depot1.ndx.2.bak")));
  for (const auto& [name, bytes] : folder.converted) {
    EXPECT_EQ(testing::readFile(folder.dir / name), bytes) << name;
  }
}

TEST(Backups, TakeNumbersBeyondEveryIntegerType) {
  WorkedFolder folder;
  const ByteVector earlier(10, 0xB2);
  for (const char* name :
       {"DEPOT1.NDX.BAK", "DEPOT1.NDX.18446744073709551615.BAK",
        "DEPOT1.AKT.BAK", "DEPOT1.AKT.999999999999999999999999999999.BAK"}) {
    testing::writeFile(folder.dir / name, earlier);
  }

  const auto run = testing::convertIn(folder.dir.path(), {"depot1"});

  EXPECT_EQ(run.status, 0);
  const std::string akt = "DEPOT1.AKT.1000000000000000000000000000000.BAK";
  const std::string ndx = "DEPOT1.NDX.18446744073709551616.BAK";
  EXPECT_EQ(afterConfig(run.errors),
            kept("DEPOT1.AKT", akt) + kDptSame + kept("DEPOT1.NDX", ndx));
  EXPECT_EQ(testing::readFile(folder.dir / akt), folder.worked["DEPOT1.AKT"]);
  EXPECT_EQ(testing::readFile(folder.dir / ndx), folder.worked["DEPOT1.NDX"]);
}

// The number above the highest makes a name longer than the file system
// takes: that backup cannot be made, so nothing is replaced.
TEST(Backups, ABackupWhoseNameIsTooLongStopsTheRunAndChangesNothing) {
  WorkedFolder folder;
  testing::writeFile(folder.dir / "DEPOT1.NDX.BAK", {1});
  // 255 bytes, the longest name most file systems take.
  const std::string longest = "DEPOT1.NDX." + std::string(240, '9') + ".BAK";
  ASSERT_EQ(longest.size(), 255u);
  testing::writeFile(folder.dir / longest, {2});
  const auto before = folder.contents();

  const auto run = testing::convertIn(folder.dir.path(), {"depot1"});

  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.console.ends_with(
      "\nSpeichern" + testing::texts::cannotSaveIndex("DEPOT1.NDX") +
      testing::texts::kAborted))
      << run.console;
  const std::string next = "DEPOT1.NDX.1" + std::string(240, '0') + ".BAK";
  EXPECT_TRUE(
      afterConfig(run.errors)
          .starts_with("wtr3to35: DEPOT1.NDX: Sicherung als " + next + ": "))
      << run.errors;
  // The reason is the system's own; POSIX calls it so.
  if (testing::isPosixSystem()) {
    EXPECT_TRUE(run.errors.ends_with(": Dateiname zu lang\n")) << run.errors;
  }
  // The backup of the AKT file, made before, went again with the run.
  EXPECT_EQ(folder.contents(), before);
}

TEST(Backups, AreCopiesWithTheOriginalsPermissionsWhereLinksFail) {
  WorkedFolder folder;
  const auto mode = std::filesystem::perms::owner_read |
                    std::filesystem::perms::owner_write |
                    std::filesystem::perms::group_read;
  // Where files have permission bits, the copy takes the original's.
  const bool withModes = testing::canWriteProtect();
  if (withModes) {
    std::filesystem::permissions(
        std::filesystem::path(folder.dir / "DEPOT1.NDX"), mode);
  }
  const auto disk = newSystemFileSystem(folder.dir.path());
  FaultyFileSystem files(*disk);
  files.failAt(Op::kLink, 1, true);

  const auto run = testing::convertWith(files, {"depot1"});

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, folder.success);
  const auto copied = [](const std::string& backup) {
    return "wtr3to35: " + backup +
           " ist eine Kopie, da die Datei keinen zweiten Namen bekommen "
           "konnte: link: eingestreuter Fehler\n";
  };
  EXPECT_EQ(afterConfig(run.errors), copied("DEPOT1.AKT.BAK") +
                                         kept("DEPOT1.AKT", "DEPOT1.AKT.BAK") +
                                         kDptSame + copied("DEPOT1.NDX.BAK") +
                                         kept("DEPOT1.NDX", "DEPOT1.NDX.BAK"));
  for (const auto& [name, bytes] : folder.worked) {
    EXPECT_EQ(testing::readFile(folder.dir / (name + ".BAK")), bytes) << name;
  }
  // Windows keeps only a read-only attribute, which this mode lacks.
  if (withModes && testing::isPosixSystem()) {
    EXPECT_EQ(std::filesystem::status(
                  std::filesystem::path(folder.dir / "DEPOT1.NDX.BAK"))
                  .permissions(),
              mode);
  }
  EXPECT_EQ(files.calls(Op::kRenameNew), 2);
}

// A file that another program holds for a moment is renamed once it lets
// go; one held for longer stops the run, which then says how long it tried.
TEST(Backups, ARenameHeldUpIsTriedAgainForAboutTwoSeconds) {
  for (const bool forLong : {false, true}) {
    SCOPED_TRACE(forLong ? "for long" : "for a moment");
    WorkedFolder folder;
    const auto before = folder.contents();
    const auto disk = newSystemFileSystem(folder.dir.path());
    FaultyFileSystem files(*disk);
    files.failWith(Status::Code::kInUse);
    files.failOn("DEPOT1.NDX", Op::kRename, 1, forLong);

    const auto run = testing::convertWith(files, {"depot1"});

    if (!forLong) {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(files.pauses(), std::vector<int>{10});
      EXPECT_EQ(testing::readFile(folder.dir / "DEPOT1.NDX.BAK"),
                folder.worked["DEPOT1.NDX"]);
      continue;
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(
        run.console.ends_with(testing::texts::cannotSaveIndex("DEPOT1.NDX") +
                              testing::texts::kAborted));
    EXPECT_EQ(files.pauses().size(), 9u);
    EXPECT_EQ(afterConfig(run.errors),
              kept("DEPOT1.AKT", "DEPOT1.AKT.BAK") + kDptSame +
                  "wtr3to35: DEPOT1.NDX: rename: eingestreuter Fehler (10 "
                  "Versuche in 2,1 Sekunden)\n");
    // The AKT file went in place before; its backup keeps what it replaced.
    // The new index and everything else is as it was.
    auto expected = before;
    expected["DEPOT1.AKT"] = folder.converted["DEPOT1.AKT"];
    expected["DEPOT1.AKT.BAK"] = folder.worked["DEPOT1.AKT"];
    EXPECT_EQ(folder.contents(), expected);
  }
}

}  // namespace
}  // namespace wtr
