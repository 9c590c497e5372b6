// The replacement of files on its own: files that are left because nothing
// changed, backups that are copies, and calls that another program holds up
// for a moment.

#include "replacement/replacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "support/faulty_file_system.h"
#include "support/memory_file_system.h"

namespace wtr {
namespace {

using testing::ByteVector;
using testing::FaultyFileSystem;
using testing::MemoryFileSystem;
using testing::Op;

using testing::bytesOf;

// Replaces `path` in `files` with `text`.
Status replaceWith(FileSystem& files, const std::string& path,
                   std::string_view text, SingleReplacement& result) {
  return replaceFile(files, path, bytesOf(text), result);
}

TEST(Replacement, KeepsEveryReplacedFileUnderANewNameAndLeavesEqualOnes) {
  // A.NDX, B.AKT and C.DPT stand in the folder already, D.NDX does not, so one commit goes through
  // all three outcomes.
  MemoryFileSystem memory;
  memory.setFile("A.NDX", bytesOf("alt"));
  // The lower-case name takes A.NDX.BAK too, since names are compared without regard to case; that
  // is why the backup of A.NDX is expected further down as A.NDX.2.BAK.
  memory.setFile("a.ndx.bak", bytesOf("erste Sicherung"));
  memory.setFile("B.AKT", bytesOf("gleich"));
  memory.setFile("C.DPT", bytesOf("anders"));
  FaultyFileSystem files(memory);
  Replacement replacement(files, {"A.NDX", "B.AKT", "C.DPT", "D.NDX"});
  // The targets are opened in another order than the constructor was given. The outcomes follow
  // the order of opening, so outcomes[0] is B.AKT and outcomes[3] is A.NDX.
  for (const auto& [target, text] :
       std::vector<std::pair<std::string, std::string>>{{"B.AKT", "gleich"},
                                                        {"C.DPT", "andere"},
                                                        {"D.NDX", "neu"},
                                                        {"A.NDX", "neu"}}) {
    File* file = nullptr;
    ASSERT_TRUE(replacement.open(target, file).ok());
    ASSERT_TRUE(file->write(bytesOf(text)).ok());
    // finish compares and closes the new file, so everything has to be written before it, and
    // commit needs it done for every target.
    ASSERT_TRUE(replacement.finish(target).ok());
  }
  std::size_t failed = 0;
  ASSERT_TRUE(replacement.commit(failed).ok());

  using Kind = ReplacedFile::Kind;
  const std::vector<ReplacedFile>& outcomes = replacement.outcomes();
  ASSERT_EQ(outcomes.size(), 4u);
  EXPECT_EQ(outcomes[0].kind, Kind::kUnchanged);
  EXPECT_EQ(outcomes[1].kind, Kind::kReplaced);
  EXPECT_EQ(outcomes[1].backup, "C.DPT.BAK");
  EXPECT_EQ(outcomes[2].kind, Kind::kCreated);
  EXPECT_EQ(outcomes[3].kind, Kind::kReplaced);
  EXPECT_EQ(outcomes[3].backup, "A.NDX.2.BAK");
  // An ok linkFailure says that the backup is a second name of the old file and not a copy.
  EXPECT_TRUE(outcomes[3].linkFailure.ok());
  // The whole folder is compared, which also shows that no temporary file is left and that B.AKT,
  // being unchanged, got no backup.
  EXPECT_EQ(memory.names(),
            (std::vector<std::string>{"A.NDX", "A.NDX.2.BAK", "B.AKT", "C.DPT",
                                      "C.DPT.BAK", "D.NDX", "a.ndx.bak"}));
  EXPECT_EQ(memory.file("A.NDX.2.BAK"), bytesOf("alt"));
  EXPECT_EQ(memory.file("a.ndx.bak"), bytesOf("erste Sicherung"));
  EXPECT_EQ(memory.file("C.DPT.BAK"), bytesOf("anders"));
  // The file left as it was is neither forced to disk nor renamed over; the
  // others are forced, since there were files before.
  EXPECT_EQ(files.calls("B.AKT", Op::kSync), 0);
  EXPECT_EQ(files.calls("B.AKT", Op::kRename), 0);
  // D.NDX had no file to lose, but it is forced to disk all the same: one existing target among
  // those named to the constructor is enough for all of them.
  EXPECT_EQ(files.calls("D.NDX", Op::kSync), 1);
  EXPECT_EQ(files.calls("A.NDX", Op::kSync), 1);
  // The backups' names are forced to disk before the first rename.
  const auto& log = files.log();
  const auto firstRename =
      std::find_if(log.begin(), log.end(),
                   [](const auto& call) { return call.op == Op::kRename; });
  // The search ends before the first rename, so the second forcing of the folder, which follows
  // the renames, cannot satisfy it.
  EXPECT_TRUE(std::any_of(log.begin(), firstRename, [](const auto& call) {
    return call.op == Op::kSyncDirectory;
  }));
}

TEST(Replacement, AFirstConversionIsNotForcedToDisk) {
  MemoryFileSystem memory;
  FaultyFileSystem files(memory);
  // None of the targets exists, so a crash could cost only new files. A.NDX is named but never
  // opened, and the commit deals with A.AKT alone.
  Replacement replacement(files, {"A.NDX", "A.AKT"});
  File* file = nullptr;
  ASSERT_TRUE(replacement.open("A.AKT", file).ok());
  ASSERT_TRUE(replacement.finish("A.AKT").ok());
  std::size_t failed = 0;
  ASSERT_TRUE(replacement.commit(failed).ok());
  EXPECT_EQ(files.calls(Op::kSync), 0);
  // Without a replaced file there is no backup whose name would have to outlast a crash, so the
  // folder is not forced either.
  EXPECT_EQ(files.calls(Op::kSyncDirectory), 0);
  EXPECT_EQ(memory.names(), std::vector<std::string>{"A.AKT"});
}

// Old and new bytes are equal here, but when the comparison fails nobody can know that. Taking the
// file as changed costs one needless backup; taking it as equal could lose the new contents.
TEST(Replacement, AFileThatCannotBeComparedCountsAsChanged) {
  for (const Op op : {Op::kOpenForReading, Op::kSize, Op::kRead}) {
    SCOPED_TRACE(testing::opName(op));
    MemoryFileSystem memory;
    memory.setFile("WTR.CFG", bytesOf("gleich"));
    FaultyFileSystem files(memory);
    // Links still work, so the backup is made as a second name and does not depend on the reading
    // that fails.
    files.failAt(op, 1, true);
    SingleReplacement result;
    ASSERT_TRUE(replaceWith(files, "WTR.CFG", "gleich", result).ok());
    EXPECT_EQ(result.file.kind, ReplacedFile::Kind::kReplaced);
    EXPECT_EQ(memory.file("WTR.CFG.BAK"), bytesOf("gleich"));
  }
}

TEST(Replacement, WithoutLinksTheBackupIsACopyAndSaysWhy) {
  MemoryFileSystem memory;
  memory.setFile("WTR.CFG", bytesOf("alt"));
  FaultyFileSystem files(memory);
  // With every link failing, a second name is impossible and the backup has to be a copy.
  files.failAt(Op::kLink, 1, true);
  SingleReplacement result;
  ASSERT_TRUE(replaceWith(files, "WTR.CFG", "neu", result).ok());
  EXPECT_EQ(result.file.kind, ReplacedFile::Kind::kReplaced);
  EXPECT_EQ(result.file.backup, "WTR.CFG.BAK");
  EXPECT_EQ(result.file.linkFailure.reason(), "link: eingestreuter Fehler");
  EXPECT_EQ(memory.names(),
            (std::vector<std::string>{"WTR.CFG", "WTR.CFG.BAK"}));
  EXPECT_EQ(memory.file("WTR.CFG.BAK"), bytesOf("alt"));
  // The copy is forced to disk before it takes the backup's name, which
  // it takes without replacing anything.
  EXPECT_EQ(files.calls(Op::kRenameNew), 1);
  // One call is for the new file, the other for the copy. A link would need no second one, as it
  // adds no new contents.
  EXPECT_EQ(files.calls(Op::kSync), 2);
}

// A backup that cannot be made stops the replacement: the file stays as it
// was, and no backup and no temporary file is left.
TEST(Replacement, ABackupThatCannotBeMadeChangesNothing) {
  const struct {
    const char* what;
    Op op;
    // Which call of `op` fails. For createTemporary it is the second, because the first makes the
    // new file itself and only the next one makes the copy.
    int nth;
    std::string reason;
  } cases[] = {
      {"the folder cannot be listed", Op::kListFolder, 1,
       "Sicherung: listFolder: eingestreuter Fehler"},
      {"the copy cannot be created", Op::kCreateTemporary, 2,
       "Sicherung als WTR.CFG.BAK: createTemporary: eingestreuter Fehler"},
      {"the copy cannot take its name", Op::kRenameNew, 1,
       "Sicherung als WTR.CFG.BAK: renameNew: eingestreuter Fehler"},
      {"its name cannot be forced to disk", Op::kSyncDirectory, 1,
       "Sicherung WTR.CFG.BAK: syncDirectory: eingestreuter Fehler"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem memory;
    memory.setFile("WTR.CFG", bytesOf("alt"));
    FaultyFileSystem noLinks(memory);
    // Two layers inject two independent faults: the inner one refuses every link, which forces the
    // backup to be a copy, and the outer one fails the single step of the case.
    noLinks.failAt(Op::kLink, 1, true);
    // The cast selects the constructor that wraps a file system; without it, overload resolution
    // would prefer the copy constructor.
    FaultyFileSystem files(static_cast<FileSystem&>(noLinks));
    files.failAt(c.op, c.nth);
    SingleReplacement result;
    const Status status = replaceWith(files, "WTR.CFG", "neu", result);
    EXPECT_EQ(status.reason(), c.reason);
    // In the last case the copy already bears its final name when the folder cannot be forced to
    // disk, so here the finished backup has to be removed as well.
    EXPECT_EQ(memory.names(), std::vector<std::string>{"WTR.CFG"});
    EXPECT_EQ(memory.file("WTR.CFG"), bytesOf("alt"));
  }
}

TEST(Replacement, ANameTakenMeanwhileIsChosenAgain) {
  MemoryFileSystem memory;
  memory.setFile("WTR.CFG", bytesOf("alt"));
  FaultyFileSystem files(memory);
  files.failWith(Status::Code::kExists);
  // The first link belongs to the first replacement and succeeds as WTR.CFG.BAK. The second one,
  // in the next replacement, is told that its name exists.
  files.failAt(Op::kLink, 2);
  SingleReplacement result;
  ASSERT_TRUE(replaceWith(files, "WTR.CFG", "neu", result).ok());
  ASSERT_TRUE(replaceWith(files, "WTR.CFG", "neuer", result).ok());
  EXPECT_EQ(result.file.backup, "WTR.CFG.2.BAK");
  // One listing for the first replacement and two for the second, which looks at the folder again
  // before it chooses a name. The injected failure creates no file, so the new choice is
  // WTR.CFG.2.BAK once more.
  EXPECT_EQ(files.calls(Op::kListFolder), 3);

  // Never one free: the backup cannot be made.
  files.failAt(Op::kLink, 1, true);
  const Status status = replaceWith(files, "WTR.CFG", "am neuesten", result);
  // A taken name does not count as a lack of links: falling back to a copy would have let this
  // replacement succeed.
  EXPECT_EQ(status.code(), Status::Code::kExists);
  EXPECT_EQ(memory.file("WTR.CFG"), bytesOf("neuer"));
}

// A rename or a link that another program holds up is tried again, after
// waits that double up to half a second, for about two seconds in all.
TEST(Replacement, RetriesARenameOrALinkThatIsHeldUpForAMoment) {
  for (const Op op : {Op::kRename, Op::kLink}) {
    SCOPED_TRACE(testing::opName(op));
    MemoryFileSystem memory;
    memory.setFile("WTR.CFG", bytesOf("alt"));
    FaultyFileSystem held(memory);
    held.failWith(Status::Code::kInUse);
    held.failAt(op, 1);
    // Each layer fails its own first call. The first attempt stops at the outer layer, the second
    // passes it and stops at the inner one, and the third succeeds, which makes two pauses of 10
    // and 20 milliseconds.
    FaultyFileSystem files(static_cast<FileSystem&>(held));
    files.failWith(Status::Code::kInUse);
    files.failAt(op, 1);

    SingleReplacement result;
    ASSERT_TRUE(replaceWith(files, "WTR.CFG", "neu", result).ok());
    EXPECT_EQ(files.pauses(), (std::vector<int>{10, 20}));
    EXPECT_EQ(memory.file("WTR.CFG"), bytesOf("neu"));
    EXPECT_EQ(memory.file("WTR.CFG.BAK"), bytesOf("alt"));
    // A link that was merely held up is repeated until it works and is not replaced by a copy.
    EXPECT_TRUE(result.file.linkFailure.ok());
  }
}

TEST(Replacement, GivesUpOnARenameHeldUpForLong) {
  MemoryFileSystem memory;
  memory.setFile("WTR.CFG", bytesOf("alt"));
  FaultyFileSystem files(memory);
  files.failWith(Status::Code::kInUse);
  files.failAt(Op::kRename, 1, true);

  SingleReplacement result;
  const Status status = replaceWith(files, "WTR.CFG", "neu", result);

  EXPECT_EQ(status.code(), Status::Code::kInUse);
  // The 2130 milliseconds of waiting are rounded to tenths: (2130 + 50) / 100 = 21, written as
  // 2,1.
  EXPECT_EQ(status.reason(),
            "rename: eingestreuter Fehler (10 Versuche in 2,1 Sekunden)");
  // The waits double from 10 to 320, and the next would be 640 but is capped at 500. Ten attempts
  // have nine waits between them, as none follows the last.
  const std::vector<int> expected = {10, 20, 40, 80, 160, 320, 500, 500, 500};
  EXPECT_EQ(files.pauses(), expected);
  EXPECT_EQ(files.calls(Op::kRename), 10);
  EXPECT_EQ(std::accumulate(expected.begin(), expected.end(), 0), 2130);
  // The backup made for the rename goes again; the file is as it was.
  EXPECT_EQ(memory.names(), std::vector<std::string>{"WTR.CFG"});
  EXPECT_EQ(memory.file("WTR.CFG"), bytesOf("alt"));
}

TEST(Replacement, DoesNotRetryOtherFailures) {
  MemoryFileSystem memory;
  memory.setFile("WTR.CFG", bytesOf("alt"));
  FaultyFileSystem files(memory);
  // No failWith here: the injected failure keeps its default code, which is not kInUse, so one
  // attempt has to be enough.
  files.failAt(Op::kRename, 1, true);
  SingleReplacement result;
  EXPECT_FALSE(replaceWith(files, "WTR.CFG", "neu", result).ok());
  EXPECT_EQ(files.calls(Op::kRename), 1);
  EXPECT_TRUE(files.pauses().empty());
}

}  // namespace
}  // namespace wtr
