// The price files in whole runs of the converter: what the console says
// when the old price file cannot be read or the AKT file cannot be written,
// that nothing is left behind then, that a write-protected old price file
// converts, and how stock names show on the progress lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/conversion_runner.h"
#include "support/faulty_file_system.h"
#include "support/files.h"
#include "support/old_stock_file.h"
#include "support/system.h"

namespace wtr {
namespace {

using testing::convertIn;
using testing::OldStockFile;
using testing::Op;
using testing::readFile;
using testing::successText;
using testing::TempDir;
using testing::textBeforePrices;

// Two stocks, "Erste" in block 0 and "Zweite" in block 1, one price each,
// as KURS in `dir`, converted while call `nth` of kind `op` on `file` fails.
testing::RunOutcome convertTwoStocksFailing(const TempDir& dir,
                                            const std::string& file, Op op,
                                            int nth) {
  OldStockFile old(10);
  old.addStock("Erste", 0, {{1990, 1, 2, 1.0f}});
  old.addStock("Zweite", 1, {{1990, 1, 3, 2.0f}});
  old.writeTo(dir.path(), "KURS");
  const auto disk = newSystemFileSystem(dir.path());
  testing::FaultyFileSystem files(*disk);
  files.failOn(file, op, nth);
  return testing::convertWith(files, {"kurs"});
}

// Two stocks, no list: the AKT file is written as the row of "Erste" (when
// the row of "Zweite" starts), the row of "Zweite" (when row 0 starts), row 0
// (when the files are closed), then the date table.
struct WriteFailure {
  testing::Op op;
  int nth;
  std::string progress;  // of the second pass, up to the failure
  std::string message;
};

TEST(PriceFilesRun, AbortsWhenARowOrTheDateTableCannotBeWritten) {
  using testing::Op;
  const std::string row = "\nFehler beim Speichern von KURS.AKT\n";
  const std::string table = "Fehler beim Speichern von KURS.AKT\n";
  const std::vector<WriteFailure> cases = {
      {Op::kWrite, 1, "\rErste", row},
      {Op::kWrite, 2, "\rErste\rZweite", row},
      {Op::kWrite, 3, "\rErste\rZweite", row},
      {Op::kWrite, 4, "\rErste\rZweite", table},
      {Op::kSeek, 1, "\rErste", row},
      {Op::kSeek, 3, "\rErste\rZweite", row},
      {Op::kSeek, 4, "\rErste\rZweite", table},
      {Op::kClose, 1, "\rErste\rZweite", table},
  };
  for (const WriteFailure& c : cases) {
    SCOPED_TRACE(::testing::Message() << testing::opName(c.op) << " " << c.nth);
    TempDir dir;
    const auto outcome = convertTwoStocksFailing(dir, "KURS.AKT", c.op, c.nth);

    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.console,
              testing::textBeforePrices("KURS") + "\n\rErste\rZweite" +
                  " fertig\nDaten konvertieren\n" + c.progress + c.message +
                  "Programm abgebrochen.\n");
    // Standard error says why; no new file is left, not even in part.
    EXPECT_TRUE(outcome.errors.ends_with(
        "wtr3to35: KURS.AKT: " + std::string(testing::opName(c.op)) +
        ": eingestreuter Fehler\n"))
        << outcome.errors;
    EXPECT_EQ(testing::listFolder(dir.path()),
              (std::vector<std::string>{"KURS.IDX", "KURS.WTR"}));
  }
}

TEST(PriceFilesRun, AbortsWhenTheAktFileCannotBeCreated) {
  TempDir dir;
  OldStockFile old(10);
  old.addStock("Erste", 0, {{1990, 1, 2, 1.0f}});
  old.writeTo(dir.path(), "KURS");
  const auto diskSystem = newSystemFileSystem(dir.path());
  FileSystem& disk = *diskSystem;
  testing::FaultyFileSystem files(disk);
  files.failOn("KURS.AKT", testing::Op::kCreateTemporary, 1);

  const auto outcome = testing::convertWith(files, {"KURS"});

  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.console, testing::textBeforePrices("KURS") +
                                 "\nFehler beim Schreiben von KURS.AKT.\n"
                                 "Programm abgebrochen.\n");
  EXPECT_EQ(testing::listFolder(dir.path()),
            (std::vector<std::string>{"KURS.IDX", "KURS.WTR"}));
}

TEST(PriceFilesRun, AbortsWhenTheOldPriceFileCannotBeRead) {
  const std::string failure =
      "\nFehler: Kann KURS.WTR nicht lesen.\nProgramm abgebrochen.\n";
  struct Case {
    Op op;
    int nth;
    std::string before;  // what the price step printed before the failure
  };
  const std::vector<Case> cases = {
      {Op::kRead, 1, "\n"},
      {Op::kRead, 2, "\n\rErste"},
      {Op::kRead, 3, "\n\rErste\rZweite fertig\nDaten konvertieren\n"},
      {Op::kSeek, 1, "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << testing::opName(c.op) << " " << c.nth);
    TempDir dir;
    const auto outcome = convertTwoStocksFailing(dir, "KURS.WTR", c.op, c.nth);

    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.console, textBeforePrices("KURS") + c.before + failure);
    EXPECT_FALSE(testing::fileExists(dir / "KURS.NDX"));
  }
}

TEST(PriceFilesRun, AbortsWithoutTheOldPriceFileBeforeCreatingTheAktFile) {
  TempDir dir;
  OldStockFile old(10);
  old.addStock("Erste", 0, {{1990, 1, 2, 1.0f}});
  testing::writeFile(dir / "KURS.IDX", old.indexBytes());

  const auto outcome = convertIn(dir.path(), {"KURS"});

  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(
      outcome.console,
      textBeforePrices("KURS") +
          "\nFehler: Kann KURS.WTR nicht lesen.\nProgramm abgebrochen.\n");
  EXPECT_EQ(testing::listFolder(dir.path()),
            std::vector<std::string>{"KURS.IDX"});
}

TEST(PriceFilesRun, ConvertsAWriteProtectedOldPriceFileWithoutWritingIt) {
  if (!testing::canWriteProtect()) {
    GTEST_SKIP() << "needs write-protected files, which "
                 << testing::systemName() << " does not have";
  }
  TempDir dir;
  OldStockFile old(10);
  old.addStock("Erste", 0, {{1990, 1, 2, 1.0f}});
  old.writeTo(dir.path(), "KURS");
  std::filesystem::permissions(dir / "KURS.WTR", std::filesystem::perms(0444));
  const auto diskSystem = newSystemFileSystem(dir.path());
  FileSystem& disk = *diskSystem;
  testing::FaultyFileSystem files(disk);

  const auto outcome = testing::convertWith(files, {"KURS"});

  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.console, successText("KURS", {"Erste"}));
  // Only ever opened for reading (as root, 0444 alone would not stop a
  // write).
  EXPECT_EQ(files.calls("KURS.WTR", Op::kCreateTemporary), 0);
  EXPECT_EQ(files.calls("KURS.WTR", Op::kWrite), 0);
  EXPECT_EQ(readFile(dir / "KURS.WTR"), old.priceBytes());
  testing::expectVerified(disk, "KURS");
}

TEST(PriceFilesRun, ShowsNamesInCodePage437AsUtf8WithoutControlCharacters) {
  TempDir dir;
  OldStockFile old(10);
  old.addStock("M\x81nchen", 0, {{1990, 1, 2, 1.0f}});
  old.addStock("100% %s %d", 1);
  old.addStock("\x01\x1b[2J\x7f", 2);
  old.addStock("\x0d\x0a\x07\x08\x09\x1f", 3);
  // A name that fills its 15 bytes ends there, not in the idCode behind it.
  old.addStock("ABCDEFGHIJKLMNO", 4).text(19, "XYZ");
  old.writeTo(dir.path(), "KURS");
  const std::vector<std::string> shown = {"München", "100% %s %d", "☺←[2J⌂",
                                          "♪◙•◘○▼", "ABCDEFGHIJKLMNO"};

  const auto plain = convertIn(dir.path(), {"KURS"});
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.console, successText("KURS", shown));

  const auto terminal = convertIn(dir.path(), {"KURS"}, /*terminal=*/true);
  EXPECT_EQ(terminal.status, 0);
  EXPECT_EQ(terminal.console, successText("KURS", shown, /*terminal=*/true));
}

}  // namespace
}  // namespace wtr
