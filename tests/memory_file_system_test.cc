// The in-memory file system against the real one: the same calls must give
// the same results and leave the same files.

#include "support/memory_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "support/files.h"
#include "support/system.h"

namespace wtr {
namespace {

using testing::ByteVector;
using testing::MemoryFileSystem;
using testing::TempDir;

using testing::bytesOf;

// The file opened for reading, or nullptr.
std::unique_ptr<File> opened(FileSystem& files, const std::string& path) {
  // Any failure to open gives the same nullptr, whatever its kind. OperationLog::read() writes
  // "null" for it, so a refused open is compared between the two systems like any other result.
  std::unique_ptr<File> file;
  if (!files.openForReading(path, file).ok()) return nullptr;
  return file;
}

// A new file, made beside `path` and renamed to it at once, or nullptr.
std::unique_ptr<File> created(FileSystem& files, const std::string& path) {
  std::unique_ptr<File> file;
  std::string temp;
  // The rename runs only when the temporary file was made. The handle stays open across it, so
  // what the caller writes afterwards lands in the file now named `path`. When the rename fails,
  // the temporary file stays in the folder and shows up in the final comparison.
  if (!files.createTemporary(path, temp, file).ok() ||
      !files.rename(temp, path).ok()) {
    return nullptr;
  }
  return file;
}

// Writes a file through `files`.
void put(FileSystem& files, const std::string& path, std::string_view text) {
  std::unique_ptr<File> file = created(files, path);
  // An ASSERT leaves only this function. The script that called put() goes on, with the failure
  // already recorded.
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->write(bytesOf(text)).ok());
  ASSERT_TRUE(file->close().ok());
}

// What every call returned, in order; temporary names are left out, as they
// differ between the two file systems. Chained << calls run left to right.
class OperationLog {
 public:
  OperationLog& operator<<(bool ok) {
    text_ += ok ? "T " : "F ";
    return *this;
  }
  // Success, a missing file, or another failure.
  OperationLog& operator<<(const Status& status) {
    // Only a missing file has a letter of its own. A name that is taken gives "F" like any other
    // failure, so a scenario that cares must log a comparison of the code as well.
    text_ += status.ok()                                ? "T "
             : status.code() == Status::Code::kNotFound ? "N "
                                                        : "F ";
    return *this;
  }
  // What a read into `buffer` gave: its count and its bytes.
  OperationLog& read(File* file, std::size_t n) {
    if (file == nullptr) {
      text_ += "null ";
      return *this;
    }
    // Only the first `got` bytes are logged, never the dots behind them. Reading 3 bytes of
    // "hello" logs "T 3:104,101,108, ": the status, the count, then each byte as a number, so
    // zeros and control characters stay visible in a failure message.
    ByteVector buffer(n, '.');
    std::size_t got = 0;
    const Status status = file->read(buffer, got);
    *this << status;
    text_ += std::to_string(got) + ":";
    for (std::size_t k = 0; k < got; ++k) {
      text_ += std::to_string(buffer[k]) + ",";
    }
    text_ += " ";
    return *this;
  }
  OperationLog& size(File& file) {
    // The start value is one no real size can have, so a call that fails without setting it cannot
    // pass for an empty file.
    std::int64_t bytes = -1;
    *this << file.size(bytes);
    text_ += std::to_string(bytes) + " ";
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

using Script = std::function<void(FileSystem&, OperationLog&)>;

// Every file of a folder with its contents.
using Listing = std::map<std::string, ByteVector>;

// The defaults let a scenario stop after its script. One that sets `posixOnly` but needs no files
// beforehand must still give an empty `before`, as the members are filled in order.
struct Scenario {
  const char* what;
  Script script;
  // Files placed before the script runs, past the file system.
  Listing before = {};
  // What the scenario needs of POSIX semantics, which Windows does not
  // have; nullptr when it holds for every system.
  const char* posixOnly = nullptr;
};

// Each script runs twice, first on the disk and then in memory, so it must keep nothing between
// runs. A script states no expected values; whatever it logs is expected to be equal on both
// sides.
const std::vector<Scenario> kScenarios = {
    {"a file renamed over another while open is written under the name",
     [](FileSystem& fs, OperationLog& log) {
       // The second file takes the name from the first. Asking for 20 bytes where 3 were written
       // would show any digit left over from the old contents.
       put(fs, "A", "0123456789");
       auto file = created(fs, "A");
       log << file->write(bytesOf("xyz"));
       log.read(opened(fs, "A").get(), 20);
     }},
    {"a write after a seek past the end fills with zeros",
     [](FileSystem& fs, OperationLog& log) {
       auto file = created(fs, "B");
       // "xy" fills bytes 0 and 1 and "z" goes to byte 6, which makes 7 bytes with zeros at 2 to
       // 5. Reading 3 from position 1 then gives "y" and two zeros.
       log << file->write(bytesOf("xy")) << file->seek(6)
           << file->write(bytesOf("z")) << file->seek(1);
       log.read(file.get(), 3).size(*file);
       log << file->seek(100);
       log.read(file.get(), 3).size(*file);
       log << file->seek(-1) << file->close();
     }},
    {"a seek past the end alone does not extend",
     [](FileSystem& fs, OperationLog& log) {
       auto file = created(fs, "C");
       log << file->seek(50);
       log.size(*file) << file->close();
       log.read(opened(fs, "C").get(), 10);
     }},
    {"a read returns what is there, then nothing",
     [](FileSystem& fs, OperationLog& log) {
       put(fs, "D", "hello");
       auto file = opened(fs, "D");
       log.read(file.get(), 3).read(file.get(), 8).read(file.get(), 8);
     }},
    {"a file opened for reading cannot be written",
     [](FileSystem& fs, OperationLog& log) {
       put(fs, "E", "abc");
       auto file = opened(fs, "E");
       // The second close is logged too, so both systems must agree on what closing a closed file
       // returns.
       log << file->write(bytesOf("x")) << file->sync() << file->close()
           << file->close();
     }},
    {"a missing file cannot be opened, linked, renamed or removed",
     [](FileSystem& fs, OperationLog& log) {
       std::unique_ptr<File> file;
       log << fs.openForReading("missing", file)
           << fs.link("missing", "missing.BAK") << fs.rename("missing", "other")
           << fs.renameNew("missing", "other") << fs.remove("missing");
     }},
    {"a link keeps the bytes when the original is replaced",
     [](FileSystem& fs, OperationLog& log) {
       put(fs, "X", "first");
       // The source is given as "x" although the file was made as "X", so the link also depends on
       // matching names up to letter case.
       log << fs.link("x", "X.BAK");
       put(fs, "new", "second");
       log << fs.rename("new", "X");
       log.read(opened(fs, "X.BAK").get(), 10).read(opened(fs, "X").get(), 10);
     }},
    {"link and renameNew refuse a name that is taken, and replace nothing",
     [](FileSystem& fs, OperationLog& log) {
       put(fs, "A", "a");
       put(fs, "B", "b");
       // The statuses are kept in variables because the log alone would show a taken name as a
       // plain "F"; the code is compared separately.
       const Status linked = fs.link("A", "B");
       const Status renamed = fs.renameNew("A", "B");
       log << linked << (linked.code() == Status::Code::kExists) << renamed
           << (renamed.code() == Status::Code::kExists);
       log << fs.renameNew("A", "C");
       log.read(opened(fs, "B").get(), 5).read(opened(fs, "C").get(), 5);
       // "A" became "C" above, so this open finds nothing and logs "null".
       log.read(opened(fs, "A").get(), 5);
     }},
    {"a listing names every file of the folder once",
     [](FileSystem& fs, OperationLog& log) {
       put(fs, "Eins", "1");
       put(fs, "zwei.BAK", "2");
       std::vector<std::string> names;
       log << fs.listFolder("Eins", names);
       // The order of a listing may differ between the systems, so it is sorted first. In byte
       // order "E" comes before "z".
       std::sort(names.begin(), names.end());
       log << (names == std::vector<std::string>{"Eins", "zwei.BAK"});
     }},
    {"rename replaces its target in one step",
     [](FileSystem& fs, OperationLog& log) {
       put(fs, "F", "new");
       put(fs, "G", "old contents");
       auto reader = opened(fs, "G");
       log << fs.rename("F", "G");
       // A file open under the old name keeps the old contents.
       log.read(reader.get(), 20).read(opened(fs, "G").get(), 20);
     },
     {},
     "a rename over an open file"},
    {"remove takes the name, not an open file's contents",
     [](FileSystem& fs, OperationLog& log) {
       put(fs, "H", "kept");
       auto reader = opened(fs, "H");
       // The second remove shows whether the name is gone at once, while `reader` still holds the
       // file open.
       log << fs.remove("H") << fs.remove("H");
       log.read(reader.get(), 10);
     },
     {},
     "a name that is gone at once when its open file is removed"},
    {"a temporary file is new, empty and beside its near path",
     [](FileSystem& fs, OperationLog& log) {
       put(fs, "WTR.CFG", "config");
       std::string first;
       std::string second;
       std::unique_ptr<File> a;
       std::unique_ptr<File> b;
       // The names themselves would differ between the systems, so only a comparison of them is
       // logged. It may stand in the same chain because both calls have filled in their names by
       // the time it is evaluated.
       log << fs.createTemporary("WTR.CFG", first, a)
           << fs.createTemporary("WTR.CFG", second, b)
           << (first != second && first.find('/') == std::string::npos);
       log.read(a.get(), 5);
       // One temporary file is removed and the other renamed over WTR.CFG, so the final listing
       // should hold just WTR.CFG with "tmp".
       log << a->write(bytesOf("tmp")) << a->sync() << a->close()
           << fs.remove(second) << fs.rename(first, "WTR.CFG");
     }},
    {"names match up to letter case, the first in byte order",
     [](FileSystem& fs, OperationLog& log) {
       // Neither file has exactly this name. "K" comes before "k" in byte order, so "Kurs.idx" is
       // the match and "mixed" is read.
       log.read(opened(fs, "KURS.IDX").get(), 10);
       std::string name;
       log << fs.matchFile("KURS.IDX", name) << (name == "Kurs.idx")
           << fs.matchFile("KURS.NDX", name);
       put(fs, "t", "renamed");
       // The target and the name read next are both spelled unlike either file placed before, so
       // both are found by matching. The read shows which file the rename replaced.
       log << fs.rename("t", "kURS.IDx");
       log.read(opened(fs, "kurs.idx").get(), 10);
     },
     {{"kurs.IDX", bytesOf("lower")}, {"Kurs.idx", bytesOf("mixed")}},
     "two names in one folder that differ only in letter case"},
    {"an exact name wins over a match up to letter case",
     [](FileSystem& fs, OperationLog& log) {
       log.read(opened(fs, "kurs.idx").get(), 10);
       // The first remove takes the exact name. The second has no exact match left and falls back
       // to "kurs.idx", which leaves the folder empty.
       log << fs.remove("KURS.IDX") << fs.remove("KURS.idx");
     },
     {{"KURS.IDX", bytesOf("upper")}, {"kurs.idx", bytesOf("lower")}},
     "two names in one folder that differ only in letter case"},
};

// The temporary files of a listing go under one common name.

std::string listingName(const std::string& name) {
  // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
  // Temporary files share one key in a Listing, and emplace() keeps the first of them.
  return name.rfind("wtr3to35-", 0) == 0 ? "<temporary>" : name;
}

// Both systems start from the same files and run the same script. The logs are compared first,
// then the names and bytes left behind, which also catches differences no call reported.
void expectTheSameAsOnDisk(const Scenario& scenario) {
  SCOPED_TRACE(scenario.what);
  TempDir dir;
  const auto diskSystem = newSystemFileSystem(dir.path());
  FileSystem& disk = *diskSystem;
  MemoryFileSystem memory;
  for (const auto& [name, bytes] : scenario.before) {
    testing::writeFile(dir / name, bytes);
    memory.setFile(name, bytes);
  }

  OperationLog onDisk;
  scenario.script(disk, onDisk);
  OperationLog inMemory;
  scenario.script(memory, inMemory);
  EXPECT_EQ(inMemory.text(), onDisk.text());

  Listing diskFiles;
  // The folder is read with the test helpers and not through `disk`, so the system under
  // comparison does not report on itself.
  for (const std::string& name : testing::listFolder(dir.path())) {
    diskFiles.emplace(listingName(name), testing::readFile(dir / name));
  }
  Listing memoryFiles;
  for (const std::string& name : memory.names()) {
    memoryFiles.emplace(listingName(name), *memory.file(name));
  }
  EXPECT_EQ(memoryFiles, diskFiles);
}

TEST(MemoryFileSystem, BehavesAsTheRealFileSystem) {
  for (const Scenario& scenario : kScenarios) {
    if (scenario.posixOnly == nullptr) expectTheSameAsOnDisk(scenario);
  }
}

TEST(MemoryFileSystem, BehavesAsTheRealFileSystemWithPosixSemantics) {
  std::string needed;
  for (const Scenario& scenario : kScenarios) {
    if (scenario.posixOnly == nullptr) continue;
    if (testing::isPosixSystem()) expectTheSameAsOnDisk(scenario);
    // The reasons are gathered on every system, joined by "; ", and used only in the skip message.
    // Scenarios with the same reason add it once each.
    needed += std::string(needed.empty() ? "" : "; ") + scenario.posixOnly;
  }
  if (!testing::isPosixSystem()) {
    GTEST_SKIP() << "needs what " << testing::systemName()
                 << " does not have: " << needed;
  }
}

TEST(MemoryFileSystem, WritesUpToTheSizeLimitThenFails) {
  MemoryFileSystem memory(10);
  auto file = created(memory, "A");
  EXPECT_TRUE(file->write(bytesOf("012345")).ok());
  // Six bytes are in the file and the limit is 10, so of these six only "6789" fits. The write
  // stores that part and still fails. After it a single byte is refused, while an empty write
  // succeeds even on a full file.
  EXPECT_FALSE(file->write(bytesOf("6789ab")).ok());
  EXPECT_EQ(memory.file("A"), bytesOf("0123456789"));
  EXPECT_FALSE(file->write(bytesOf("c")).ok());
  EXPECT_TRUE(file->write({}).ok());

  // A write that starts at or past the limit writes nothing.
  auto other = created(memory, "B");
  EXPECT_TRUE(other->seek(10).ok());
  EXPECT_FALSE(other->write(bytesOf("x")).ok());
  EXPECT_EQ(memory.file("B"), ByteVector{});
  // One that starts below it fills the stretch before it with zeros.
  EXPECT_TRUE(other->seek(8).ok());
  // The zeros take bytes 0 to 7 and "xy" bytes 8 and 9; "z" would be the eleventh byte. "A" is
  // already full at this point, so the limit counts for each file by itself.
  EXPECT_FALSE(other->write(bytesOf("xyz")).ok());
  EXPECT_EQ(memory.file("B"), bytesOf(std::string(8, '\0') + "xy"));
}

}  // namespace
}  // namespace wtr
