// Console text and exit status of whole runs, compared in full.

#include "driver/conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include "formats/file_names.h"
#include "support/conversion_runner.h"
#include "support/dump_runner.h"
#include "support/failing_console.h"
#include "support/files.h"
#include "support/old_stock_file.h"
#include "support/system.h"

namespace wtr {
namespace {

using testing::ByteVector;
using testing::convertIn;
using testing::kBanner;
using testing::OldStockFile;
using testing::TempDir;

// Everything a run prints up to and including "Index-Datei laden".
std::string upToIndexLoad(const std::string& base) {
  // The text has no WTR.CFG line between the banner and the file names, so it fits only runs in a
  // folder without that file. `base` must be given as the run prints it, with its last path
  // component already in upper case.
  return std::string(kBanner) + "\nAktiendatei " + base +
         ".IDX (V 3.xx) wird zu " + base + ".NDX (V 3.50a)" + "\nAktiendatei " +
         base + ".WTR (V 3.xx) wird zu " + base + ".AKT (V 3.50a)" +
         "\n\nIndex-Datei laden";
}

// These two lines close the console output of a run that fails on the index. Where there is a more
// precise cause, such as "Falsche Version", it is printed before them.
std::string cannotRead(const std::string& base) {
  return "\nFehler: Kann " + base +
         ".IDX nicht lesen.\nProgramm abgebrochen.\n";
}

// The status is 1 here, although --help shows a usage text with status 0: a run without its
// argument counts as an abort.
TEST(Conversion, WithoutArgumentShowsTheUsageAndTouchesNothing) {
  TempDir dir;
  ByteVector oldConfig(1013, 0);
  // With 1013 bytes and 27 in front this is a WTR.CFG that a run would convert. Finding it
  // unchanged therefore shows that the run stopped before the configuration step, not that it had
  // nothing to convert.
  oldConfig[0] = 27;
  testing::writeFile(dir / "WTR.CFG", oldConfig);

  const auto outcome = convertIn(dir.path(), {});

  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.console, std::string(kBanner) +
                                 "\n\nAufruf:\nWTR3TO35 aktien-datei\n\n"
                                 "Programm abgebrochen.\n");
  EXPECT_EQ(testing::readFile(dir / "WTR.CFG"), oldConfig);
  EXPECT_EQ(testing::listFolder(dir.path()),
            std::vector<std::string>{"WTR.CFG"});
}

// An old index that the run rejects, with what the run prints after
// "Index-Datei laden", and on standard error after the line on the missing
// WTR.CFG (for a missing index, which each system words its own way: "-").
struct BadIndex {
  const char* what;
  // A null function leaves the folder without an index, whereas a function that returns no bytes
  // gives an index file of length 0. The two cases fail with different reasons.
  std::function<ByteVector()> index;  // nullopt-like: empty means no file
  // Empty where the console gives no cause of its own and goes straight on to "Kann ... nicht
  // lesen"; the reason is then on standard error alone.
  std::string message;
  std::string errors;
};

// Builds an index of two stocks in blocks 0 and 1 and lets `change` spoil it just before the bytes
// are taken, so what `change` writes wins over what the builder set. Both `stocks[0]` and
// `stocks[1]` exist for it to alter.
ByteVector indexWith(std::function<void(OldStockFile&)> change) {
  OldStockFile file;
  file.addStock("Erste", 0);
  file.addStock("Zweite", 1);
  change(file);
  return file.indexBytes();
}

// Each case gets a folder of its own and is compared in full on both outputs. The cases also fix
// the order of the checks: size first, then version, then the ranges of the counts and block
// numbers. The 659 zero bytes, for example, hold version 0 as well, but only their size is
// reported.
TEST(Conversion, RejectsAMissingShortWrongOrDamagedIndex) {
  const std::string damaged = "\nFehler: Indexdatei beschädigt\n";
  const std::string version = "\nFehler: Falsche Version\n";
  const std::string version23 = "wtr3to35: DEPOT1.IDX: Version 23 statt 24\n";
  const std::vector<BadIndex> cases = {
      {"missing", nullptr, "", "-"},
      {"empty", [] { return ByteVector(); }, "",
       "wtr3to35: DEPOT1.IDX: 0 Bytes; der Kopf einer alten Indexdatei allein "
       "hat 660\n"},
      {"659 bytes", [] { return ByteVector(659, 0); }, "",
       "wtr3to35: DEPOT1.IDX: 659 Bytes; der Kopf einer alten Indexdatei "
       "allein hat 660\n"},
      {"659 bytes of a valid header",
       [] {
         // One byte short of the 660 of a header, though everything up to there is valid: the
         // length alone must be enough for the rejection.
         ByteVector bytes = OldStockFile().indexBytes();
         bytes.resize(659);
         return bytes;
       },
       "",
       "wtr3to35: DEPOT1.IDX: 659 Bytes; der Kopf einer alten Indexdatei "
       "allein hat 660\n"},
      {"version 23",
       [] { return indexWith([](auto& f) { f.header.i16(440, 23); }); },
       version, version23},
      {"version 25",
       [] { return indexWith([](auto& f) { f.header.i16(440, 25); }); },
       version, "wtr3to35: DEPOT1.IDX: Version 25 statt 24\n"},
      {"a new index under the old index's name",
       [] {
         // The header of a new index (0x350A first), with its two reserved
         // records.
         ByteVector bytes(596 + 2 * 250, 0);
         // The low byte comes first, so 0x0A, 0x35 reads as 0x350A. At 1096 bytes the file passes
         // the size check, and the zeros at offset 440 are not version 24, so the console says
         // "Falsche Version". Standard error must give the hint about a converted file instead of
         // "Version 0 statt 24".
         bytes[0] = 0x0A;
         bytes[1] = 0x35;
         return bytes;
       },
       version,
       "wtr3to35: Hinweis: DEPOT1.IDX ist schon eine Indexdatei von Version "
       "3.50a, also schon umgewandelt; wtr3to35 braucht die Dateien von "
       "Version 3.xx, DEPOT1.IDX und DEPOT1.WTR\n"},
      {"stockCount -1",
       [] { return indexWith([](auto& f) { f.header.i16(0, -1); }); }, damaged,
       ""},
      {"stockCount 313",
       [] { return indexWith([](auto& f) { f.header.i16(0, 313); }); }, damaged,
       ""},
      {"entriesPerBlock -1",
       [] { return indexWith([](auto& f) { f.header.i16(2, -1); }); }, damaged,
       ""},
      {"entriesPerBlock 2002",
       [] { return indexWith([](auto& f) { f.header.i16(2, 2002); }); },
       damaged, ""},
      {"blockNumber -1",
       [] { return indexWith([](auto& f) { f.stocks[1].i16(0, -1); }); },
       damaged, ""},
      {"blockNumber 32766",
       [] { return indexWith([](auto& f) { f.stocks[0].i16(0, 32766); }); },
       damaged, ""},
      {"wrong version and damaged: the version speaks",
       [] {
         // Both faults are present at once: version 3 instead of 24, and 400 stocks where 313 are
         // already too many. Only the version may be reported, since the other fields mean nothing
         // in a layout of another version.
         return indexWith([](auto& f) {
           f.header.i16(440, 3);
           f.header.i16(0, 400);
         });
       },
       version, "wtr3to35: DEPOT1.IDX: Version 3 statt 24\n"},
  };
  for (const BadIndex& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    if (c.index) testing::writeFile(dir / "DEPOT1.IDX", c.index());
    // The price file is there, though empty, so that the index is the only one of the two old
    // files that can be found missing.
    testing::writeFile(dir / "DEPOT1.WTR", {});

    const auto outcome = convertIn(dir.path(), {"depot1"});

    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.console,
              upToIndexLoad("DEPOT1") + c.message + cannotRead("DEPOT1"));
    // Drops the first line, the one about the missing WTR.CFG, which names a folder that differs
    // from run to run. If there were no line break, `npos + 1` would wrap to 0 and the whole text
    // would be compared.
    const std::string errors =
        outcome.errors.substr(outcome.errors.find('\n') + 1);
    if (c.errors != "-") {
      EXPECT_EQ(errors, c.errors);
    }
    // An abort at the index must leave neither of the new files behind, not even an empty one.
    EXPECT_FALSE(testing::fileExists(dir / "DEPOT1.NDX"));
    EXPECT_FALSE(testing::fileExists(dir / "DEPOT1.AKT"));
  }
}

// The arguments name files that exist in the folder, but the run takes them as base names and so
// looks for a file such as BEISPIEL.IDX.IDX. The test checks the line with the reason and, where
// the ending is one of a stock file, the hint that follows it.
TEST(Conversion, SaysWhereItLookedAndWhatToTypeForAFileName) {
  TempDir dir;
  testing::copySample(dir.path());
  // The folder that a line names, which must be the test's folder (each
  // system writes it in its own form, and words its reason its own way).
  auto namesTheFolder = [&](const std::string& line) {
    // Takes what stands between " in " and the next ";" or ")". From "keine WTR.CFG in /tmp/x; es
    // gibt ..." that is "/tmp/x"; the 4 added below skips " in " itself.
    const std::size_t start = line.find(" in ");
    const std::size_t end = line.find_first_of(";)", start);
    if (start == std::string::npos || end == std::string::npos) return false;
    std::error_code error;
    // Asks whether both paths lead to the same folder, so differences in spelling do not matter.
    // With the error code, a path that does not exist gives false instead of an exception.
    return std::filesystem::equivalent(line.substr(start + 4, end - start - 4),
                                       dir.path(), error);
  };
  auto lastLine = [](const std::string& text) {
    // The search starts before the final line break, which would otherwise be found first and
    // leave an empty line. For "a\nb\n" it starts at index 2, finds the break at 1 and returns
    // "b\n", with its line break kept. A text of one line is returned whole.
    const std::size_t start = text.rfind('\n', text.size() - 2);
    return text.substr(start == std::string::npos ? 0 : start + 1);
  };
  const std::string hint =
      "wtr3to35: Hinweis: Die Aktiendatei wird ohne Endung genannt, etwa: "
      "wtr3to35 ";
  struct Case {
    const char* argument;
    std::string hint;  // the last line on standard error; none: not found
  };
  const std::vector<Case> cases = {
      {"beispiel.idx", hint + "beispiel\n"},
      {"Beispiel.Wtr", hint + "Beispiel\n"},
      {"BEISPIEL.NDX", hint + "BEISPIEL\n"},
      {"beispiel.akt", hint + "beispiel\n"},
      // Not the name of a file of a stock file: no hint.
      {"beispiel.txt", ""},
      {"fehlt", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    const auto outcome = convertIn(dir.path(), {c.argument});
    EXPECT_EQ(outcome.status, 1);
    std::string missing = outcome.errors;
    // The hint comes after the line with the reason, so it is checked and cut off first;
    // `lastLine` then finds the reason in every case. The hint repeats the letters as typed,
    // "Beispiel" for "Beispiel.Wtr", while the reason names the upper-case base.
    if (!c.hint.empty()) {
      EXPECT_TRUE(outcome.errors.ends_with(c.hint)) << outcome.errors;
      missing.resize(missing.size() - c.hint.size());
    }
    const std::string line = lastLine(missing);
    EXPECT_TRUE(line.starts_with("wtr3to35: " + makeBaseName(c.argument) +
                                 ".IDX: Öffnen: "))
        << line;
    EXPECT_TRUE(namesTheFolder(line)) << line;
  }
  // The missing WTR.CFG, with the folder where it was looked for.
  std::filesystem::remove(dir / "WTR.CFG");
  const auto outcome = convertIn(dir.path(), {"beispiel"});
  // A missing WTR.CFG is worth a line on standard error but is no failure: the status stays 0.
  EXPECT_EQ(outcome.status, 0);
  const std::string first = outcome.errors.substr(0, outcome.errors.find('\n'));
  EXPECT_TRUE(first.starts_with("wtr3to35: keine WTR.CFG in ")) << first;
  EXPECT_TRUE(first.ends_with("; es gibt keine Einstellungen umzuwandeln"))
      << first;
  EXPECT_TRUE(namesTheFolder(first)) << first;
  // The whole of standard error is the line on WTR.CFG followed by the notes that the sample
  // itself gives rise to, so no further message can slip in unnoticed.
  EXPECT_EQ(outcome.errors, first + "\n" + testing::texts::kSampleNotes);
}

// A WTR.CFG that is not of the old layout is left as it is, and standard
// error says why, in one line; the stock file converts as always.
TEST(Conversion, SaysWhyItLeavesAWtrCfgOfAnotherLayoutAsItIs) {
  struct Case {
    const char* what;
    ByteVector config;
    // False for the file of the wrong size, after which the console goes from the banner straight
    // to the file names.
    bool endsTheLine;  // whether " fertig\n" follows the banner
    std::string line;
  };
  ByteVector newLayout(1024, 0);
  // Bytes 0 and 1 are 0x00 and 0x35, low byte first, which makes the 0x3500 that the message
  // quotes.
  newLayout[1] = 0x35;
  ByteVector other(1013, 0);
  // The size is that of the old layout and only the first byte is wrong, so this case reaches the
  // check of the identifier. The 100 zero bytes of the first case have a wrong identifier too, but
  // there the size is reported.
  other[0] = 5;
  const std::vector<Case> cases = {
      {"too short", ByteVector(100, 0), false,
       "wtr3to35: WTR.CFG bleibt, wie sie ist: 100 Bytes, das alte Format hat "
       "1013\n"},
      {"new layout", newLayout, true,
       "wtr3to35: WTR.CFG bleibt, wie sie ist: schon im neuen Format "
       "(0x3500)\n"},
      {"another layout", other, true,
       "wtr3to35: WTR.CFG bleibt, wie sie ist: nicht im alten Format (Kennung "
       "5 statt 27)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    testing::copySample(dir.path());
    testing::writeFile(dir / "WTR.CFG", c.config);

    const auto outcome = convertIn(dir.path(), {"beispiel"});

    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.console.starts_with(std::string(kBanner) +
                                          (c.endsTheLine ? " fertig\n" : "") +
                                          "\nAktiendatei BEISPIEL.IDX"),
              true)
        << outcome.console;
    // Compared in full, so a line about a backup of WTR.CFG would fail the test: a file that stays
    // as it is gets no backup.
    EXPECT_EQ(outcome.errors, c.line + testing::texts::kSampleNotes);
    EXPECT_EQ(testing::readFile(dir / "WTR.CFG"), c.config);
  }
}

// A folder whose old files were replaced by the new ones: the run says that
// the stock file is converted already, and which files it wants.
TEST(Conversion, SaysThatAFolderWithOnlyTheNewFilesIsConvertedAlready) {
  TempDir dir;
  testing::copySample(dir.path());
  // Everything below depends on the new files being there, so a failed first run ends the test
  // here.
  ASSERT_EQ(convertIn(dir.path(), {"beispiel"}).status, 0);
  for (const char* old : {"BEISPIEL.IDX", "BEISPIEL.WTR"}) {
    std::filesystem::remove(dir / old);
  }

  const auto outcome = convertIn(dir.path(), {"beispiel"});

  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(outcome.errors.ends_with(
      "wtr3to35: Hinweis: BEISPIEL.NDX und BEISPIEL.AKT sind von Version "
      "3.50a: diese Aktiendatei ist schon umgewandelt; wtr3to35 braucht die "
      "Dateien von Version 3.xx, BEISPIEL.IDX und BEISPIEL.WTR\n"))
      << outcome.errors;
}

TEST(Conversion, NamesTheTemporaryFilesThatARunCutShortLeft) {
  TempDir dir;
  testing::copySample(dir.path());
  ASSERT_EQ(convertIn(dir.path(), {"beispiel"}).status, 0);
  // Two leftovers under the names of temporary files: a complete new index, and one that is cut
  // short below. The run must tell them apart by their contents, because the names differ only in
  // a number.
  std::filesystem::copy_file(dir / "BEISPIEL.NDX", dir / "wtr3to35-77-2.tmp");
  std::filesystem::copy_file(dir / "BEISPIEL.NDX", dir / "wtr3to35-77-3.tmp");
  // A new index has a header of 596 bytes and records of 250. At 700 bytes the file ends 104 bytes
  // into its first record, so it is recognisable as an index but incomplete.
  std::filesystem::resize_file(dir / "wtr3to35-77-3.tmp", 700);

  const auto outcome = convertIn(dir.path(), {"beispiel"});

  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(outcome.errors.ends_with(
      "wtr3to35: Hinweis: wtr3to35-77-2.tmp ist von einem abgebrochenen Lauf "
      "übrig (es enthält einen neuen Index); nach einer erfolgreichen "
      "Umwandlung kann es gelöscht werden\n"
      "wtr3to35: Hinweis: wtr3to35-77-3.tmp ist von einem abgebrochenen Lauf "
      "übrig (sein Inhalt ist unvollständig); nach einer erfolgreichen "
      "Umwandlung kann es gelöscht werden\n"))
      << outcome.errors;
}

// The counterpart to the rejected values 2002 and 32766: 2001 entries per block and the block
// numbers 32765 and 0 are the last ones allowed. The stocks are listed in the order of the index,
// not of their blocks, so "Hoch" comes before "Null".
TEST(Conversion, AcceptsTheLimitsOfTheDamageChecks) {
  TempDir dir;
  OldStockFile file(2001);
  file.addStock("Hoch", 32765);
  file.addStock("Null", 0);
  file.writeTo(dir.path(), "GRENZE");

  const auto outcome = convertIn(dir.path(), {"GRENZE"});

  EXPECT_EQ(outcome.status, 0) << outcome.console;
  EXPECT_EQ(outcome.console, testing::successText("GRENZE", {"Hoch", "Null"}));
}

TEST(Conversion, RefusesABaseNameOfMoreThan123Bytes) {
  TempDir dir;
  const std::string longest(123, 'a');
  const std::string tooLong(124, 'a');

  // The length is checked before any file name is shown, so the error follows the banner directly.
  const auto refused = convertIn(dir.path(), {tooLong});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.console, std::string(kBanner) +
                                 "\nFehler: Dateiname zu lang.\n"
                                 "Programm abgebrochen.\n");

  // No such file exists, so this run fails as well, but only at loading the index. Getting that
  // far is what shows that 123 bytes are accepted.
  const auto accepted = convertIn(dir.path(), {longest});
  const std::string base(123, 'A');
  EXPECT_EQ(accepted.console, upToIndexLoad(base) + cannotRead(base));
}

// The ending stays part of the base name, so the index looked for is AKTIEN.IDX.IDX. The two
// further arguments leave no trace in the output.
TEST(Conversion, TakesTheArgumentAsTheBaseWithoutStrippingAnything) {
  TempDir dir;
  const auto outcome = convertIn(dir.path(), {"aktien.idx", "more", "args"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.console,
            upToIndexLoad("AKTIEN.IDX") + cannotRead("AKTIEN.IDX"));
}

TEST(Conversion, UpperCasesOnlyTheLastPathComponent) {
  EXPECT_EQ(makeBaseName("daten/depot1"), "daten/DEPOT1");
  EXPECT_EQ(makeBaseName("C:\\wtr\\depot1"), "C:\\wtr\\DEPOT1");
  // Both kinds of slash separate components, whatever the system, and the last one of either kind
  // decides where upper case begins.
  EXPECT_EQ(makeBaseName("a/b\\c.d"), "a/b\\C.D");
  // The literal is split because a hexadecimal escape takes in every hexadecimal digit that
  // follows: "\x81ber" would read "b" and "e" as part of the number. The byte 0x81 itself must
  // come through unchanged; only the letters after it change.
  EXPECT_EQ(makeBaseName("\x81"
                         "ber"),
            "\x81"
            "BER");

  TempDir dir;
  std::filesystem::create_directory(dir / "daten");
  OldStockFile file;
  file.addStock("Aktie", 0, {{1990, 1, 2, 10.0f}});
  // The old files lie in a subfolder, and the new ones must appear beside them, not in the folder
  // where the run was started.
  file.writeTo(dir / "daten", "DEPOT1");

  const auto outcome = convertIn(dir.path(), {"daten/depot1"});

  EXPECT_EQ(outcome.status, 0) << outcome.console;
  EXPECT_EQ(outcome.console, testing::successText("daten/DEPOT1", {"Aktie"}));
  EXPECT_TRUE(testing::fileExists(dir / "daten/DEPOT1.NDX"));
  EXPECT_TRUE(testing::fileExists(dir / "daten/DEPOT1.AKT"));
}

TEST(Conversion, FindsLowerCaseFilesAndReplacesThemInPlace) {
  TempDir dir;
  OldStockFile file;
  file.addStock("Aktie", 0, {{1990, 1, 2, 10.0f}});
  file.writeTo(dir.path(), "depot1");
  // The three bytes are no index at all. Whatever stands in a target's place is kept as a backup,
  // without regard to its contents.
  testing::writeFile(dir / "Depot1.ndx", ByteVector(3, 0xEE));

  const auto outcome = convertIn(dir.path(), {"depot1"});

  EXPECT_EQ(outcome.status, 0) << outcome.console;
  EXPECT_EQ(outcome.console, testing::successText("DEPOT1", {"Aktie"}));
  // The old new index was replaced under its own name and kept under it
  // with ".BAK" appended; the AKT file is new.
  EXPECT_EQ(
      testing::listFolder(dir.path()),
      (std::vector<std::string>{"DEPOT1.AKT", "Depot1.ndx", "Depot1.ndx.BAK",
                                "depot1.IDX", "depot1.WTR"}));
  // A header of 596 bytes and three records of 250: two reserved ones and the one stock.
  EXPECT_EQ(testing::readFile(dir / "Depot1.ndx").size(), 596u + 3 * 250);
  EXPECT_EQ(testing::readFile(dir / "Depot1.ndx.BAK"), ByteVector(3, 0xEE));
}

TEST(Conversion, ShowsProgressWithEscapeSequencesOnlyOnATerminal) {
  TempDir dir;
  OldStockFile file;
  // In the DOS character set 0x84 is "ä" and 0x01 shows as a smiling face, so the expected text
  // has both as Unicode characters.
  file.addStock("B\x84r \x01", 0, {{1990, 1, 2, 10.0f}});
  file.writeTo(dir.path(), "T");

  const auto outcome = convertIn(dir.path(), {"T"}, /*terminal=*/true);

  // On a terminal each name is written over the one before: "\r" goes back to the start of the
  // line and "\x1b[K" clears the rest, so that a shorter name leaves nothing of a longer one. The
  // first step ends with " fertig", the second with " fertig." and a full stop.
  EXPECT_NE(
      outcome.console.find("\nDatenstruktur ändern\n\rBär ☺\x1b[K fertig\n"
                           "Daten konvertieren\n\rBär ☺\x1b[K fertig.\n"),
      std::string::npos)
      << outcome.console;
}

TEST(Conversion, NamesAConsoleItCouldNotWriteAndKeepsItsStatus) {
  // The converter's product is its files: they are converted and the status
  // is the conversion's; standard error names the lost console text last.
  TempDir dir;
  OldStockFile file;
  file.addStock("Erste", 0, {{1990, 1, 2, 10.0f}});
  file.writeTo(dir.path(), "T");
  // The run is started directly here, because this test has to hand over a console of its own, one
  // that fails.
  const auto disk = newSystemFileSystem(dir.path());
  testing::FailingConsole out;
  StringConsole errors;

  EXPECT_EQ(runConversion({"t"}, *disk, out, errors), 0);

  EXPECT_TRUE(errors.text().ends_with(
      "wtr3to35: " + std::string(testing::kConsoleFull) + "\n"))
      << errors.text();
  // The status alone could hide a conversion that stopped when the console did, so the files on
  // the disk are checked too.
  testing::expectVerified(*disk, "T");
}

TEST(Conversion, AnswersHelpAndVersionWithoutTouchingAFile) {
  const std::string usage = std::string(kBanner) + testing::texts::kUsage;
  const struct {
    const char* argument;
    std::string console;
  } cases[] = {
      {"-h", usage}, {"--help", usage}, {"/?", usage}, {"--version", kBanner}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    TempDir dir;
    ByteVector oldConfig(1013, 0);
    // A configuration that a run would convert, so that an option which went on to the conversion
    // would show in the file or in the listing.
    oldConfig[0] = 27;
    testing::writeFile(dir / "WTR.CFG", oldConfig);
    const auto files = newSystemFileSystem(dir.path());

    const auto outcome = testing::convertWith(*files, {c.argument});

    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.console, c.console);
    // Without a conversion there is nothing to report, not even a line about WTR.CFG.
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(testing::readFile(dir / "WTR.CFG"), oldConfig);
    EXPECT_EQ(testing::listFolder(dir.path()),
              std::vector<std::string>{"WTR.CFG"});
  }
}

// Old files that lack data still convert, but the run says what is missing
// and ends with warnings and status 2.
TEST(Conversion, WarnsOfWhatCutShortOldFilesLack) {
  // Ten entries of 8 bytes make a block of 80. "Erste" fills 6 entries of block 0, "Zweite" 4 of
  // block 1 and "Dritte" 3 of block 2.
  OldStockFile file(10);
  file.addStock("Erste", 0, testing::risingDates(6));
  file.addStock("Zweite", 1, testing::risingDates(4));
  file.addStock("Dritte", 2, testing::risingDates(3));
  const std::string index =
      "\nWarnung: KURS.IDX ist zu kurz. Aktien ohne Datensatz: 1 von 3.\n";
  // At 88 bytes block 0 is whole and block 1 has one entry left. "Zweite" then lacks 3 of its 4
  // prices and "Dritte" all 3, which makes 6 prices of 2 stocks.
  const std::string prices =
      "\nWarnung: KURS.WTR ist zu kurz. Fehlende Kurse: 6 (bei 2 Aktien).\n";
  const struct {
    const char* what;
    std::size_t idxSize;  // 0: whole
    std::size_t wtrSize;
    std::string warnings;
  } cases[] = {
      // The record of "Dritte" is cut inside its name: its block and count
      // stay, so its 3 prices are still looked for.
      {"cut index", 660 + 2 * 193 + 8, 0, index},
      // Block 1 ends after 1 of its 4 entries, block 2 is gone.
      {"cut price file", 0, 80 + 8, prices},
      {"both", 660 + 2 * 193 + 8, 80 + 8, index + prices},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ByteVector idx = file.indexBytes();
    ByteVector wtr = file.priceBytes();
    // Both files are built whole for each case and then cut, so no case inherits the cut of
    // another.
    if (c.idxSize != 0) idx.resize(c.idxSize);
    if (c.wtrSize != 0) wtr.resize(c.wtrSize);
    testing::writeFile(dir / "KURS.IDX", idx);
    testing::writeFile(dir / "KURS.WTR", wtr);

    const auto outcome = convertIn(dir.path(), {"kurs"});

    // Status 2 still means that the new files were saved: the warnings come after "Speichern
    // fertig.", first the one on the index, then the one on the prices.
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(
        outcome.console.ends_with("\nSpeichern fertig.\n" + c.warnings +
                                  testing::texts::kSucceededWithWarnings))
        << outcome.console;
  }
}

// Runs over the files of earlier runs, with the user's work between them:
// whatever the user had is still in some file afterwards, each file that a
// run replaces is kept under a name of its own, and a run that would write
// what is there already replaces nothing.
TEST(Conversion, RunsOneAfterAnotherLoseNothingAndReplaceOnlyWhatChanged) {
  TempDir dir;
  OldStockFile file;
  // The value at offset 47 of the stock's record makes the run write a DEPOT1.DPT as well, so that
  // all three new files take part in the comparisons.
  file.addStock("Aktie", 0, {{1990, 1, 2, 10.0f}}).i16(47, 5);
  file.writeTo(dir.path(), "DEPOT1");
  ByteVector oldConfig(1013, 0);
  oldConfig[0] = 27;
  testing::writeFile(dir / "WTR.CFG", oldConfig);
  const auto run = [&] {
    const auto outcome = convertIn(dir.path(), {"depot1"});
    EXPECT_EQ(outcome.status, 0) << outcome.console;
    return outcome;
  };
  const std::string newConfig =
      "wtr3to35: WTR.CFG bleibt, wie sie ist: schon im neuen Format "
      "(0x3500)\n";
  const auto kept = [](const std::string& name, const std::string& backup) {
    return "wtr3to35: das bisherige " + name + " bleibt als " + backup +
           " erhalten\n";
  };
  const auto same = [](const std::string& name) {
    return "wtr3to35: " + name +
           " bleibt, wie sie ist: der neue Inhalt ist derselbe\n";
  };
  // Every version of a file that the user had.
  std::vector<ByteVector> versions = {oldConfig};

  // Only WTR.CFG existed before this run, so it is the only file with a backup to report.
  const auto first = run();
  EXPECT_EQ(first.errors, kept("WTR.CFG", "WTR.CFG.BAK"));
  std::map<std::string, ByteVector> converted;
  for (const char* name :
       {"DEPOT1.AKT", "DEPOT1.DPT", "DEPOT1.NDX", "WTR.CFG"}) {
    converted[name] = testing::readFile(dir / name);
    versions.push_back(converted[name]);
  }

  // The user works with the new prices; the next run must not lose that.
  ByteVector worked = converted["DEPOT1.AKT"];
  // Flipping bits with a value other than 0 is sure to change the byte, whatever it was, while the
  // file keeps its length.
  worked.back() ^= 0x5A;
  testing::writeFile(dir / "DEPOT1.AKT", worked);
  versions.push_back(worked);
  const auto second = run();
  // WTR.CFG was converted by the first run and is now left alone. The messages follow a fixed
  // order: the configuration, then AKT, DPT and NDX, each either kept as a backup or left as it
  // is.
  EXPECT_EQ(second.errors, newConfig + kept("DEPOT1.AKT", "DEPOT1.AKT.BAK") +
                               same("DEPOT1.DPT") + same("DEPOT1.NDX"));

  // Nothing changed since: nothing is replaced, not even by equal bytes.
  const std::vector<std::string> listing = testing::listFolder(dir.path());
  std::map<std::string, std::filesystem::file_time_type> written;
  for (const std::string& name : listing) {
    // The contents alone would not show a file replaced by equal bytes, but its time of last
    // writing would.
    written[name] = std::filesystem::last_write_time(dir / name);
  }
  const auto third = run();
  EXPECT_EQ(third.errors, newConfig + same("DEPOT1.AKT") + same("DEPOT1.DPT") +
                              same("DEPOT1.NDX"));
  EXPECT_EQ(testing::listFolder(dir.path()), listing);
  for (const std::string& name : listing) {
    EXPECT_EQ(std::filesystem::last_write_time(dir / name), written[name])
        << name;
  }

  ByteVector renamedStock = converted["DEPOT1.NDX"];
  // Offset 1096 is the first byte after the header and the two reserved records, where the record
  // of the only stock begins. The next run must see the difference and restore its own index.
  renamedStock[596 + 2 * 250] = 'B';
  testing::writeFile(dir / "DEPOT1.NDX", renamedStock);
  versions.push_back(renamedStock);
  const auto fourth = run();
  EXPECT_EQ(fourth.errors, newConfig + same("DEPOT1.AKT") + same("DEPOT1.DPT") +
                               kept("DEPOT1.NDX", "DEPOT1.NDX.BAK"));

  // A backup numbered by hand, in another letter case: the next one is
  // numbered above it.
  const ByteVector numbered(100, 0x07);
  // With 7 in use the next backup gets 8: the free numbers below are not filled. On a system that
  // tells letter cases apart, this also needs a search that ignores them.
  testing::writeFile(dir / "depot1.ndx.7.bak", numbered);
  versions.push_back(numbered);
  // The fourth run put the converted index back, so another change is needed to give the fifth
  // something to replace. "C" differs from the "B" in the first backup, which lets the two be told
  // apart.
  renamedStock[596 + 2 * 250] = 'C';
  testing::writeFile(dir / "DEPOT1.NDX", renamedStock);
  versions.push_back(renamedStock);
  const auto fifth = run();
  EXPECT_EQ(fifth.errors, newConfig + same("DEPOT1.AKT") + same("DEPOT1.DPT") +
                              kept("DEPOT1.NDX", "DEPOT1.NDX.8.BAK"));

  // Every run printed the same; the files are the conversion's, and every
  // version is kept.
  for (const auto* later : {&third, &fourth, &fifth}) {
    EXPECT_EQ(later->console, second.console);
  }
  EXPECT_EQ(testing::listFolder(dir.path()),
            (std::vector<std::string>{
                "DEPOT1.AKT", "DEPOT1.AKT.BAK", "DEPOT1.DPT", "DEPOT1.IDX",
                "DEPOT1.NDX", "DEPOT1.NDX.8.BAK", "DEPOT1.NDX.BAK",
                "DEPOT1.WTR", "WTR.CFG", "WTR.CFG.BAK", "depot1.ndx.7.bak"}));
  for (const auto& [name, bytes] : converted) {
    EXPECT_EQ(testing::readFile(dir / name), bytes) << name;
  }
  EXPECT_EQ(testing::readFile(dir / "WTR.CFG.BAK"), oldConfig);
  EXPECT_EQ(testing::readFile(dir / "DEPOT1.AKT.BAK"), worked);
  // `renamedStock` now holds the index with "C". The one with "B" is in DEPOT1.NDX.BAK and is
  // covered by the search below.
  EXPECT_EQ(testing::readFile(dir / "DEPOT1.NDX.8.BAK"), renamedStock);
  std::vector<ByteVector> contents;
  for (const std::string& name : testing::listFolder(dir.path())) {
    contents.push_back(testing::readFile(dir / name));
  }
  for (const ByteVector& version : versions) {
    // The search goes by contents, so it also covers the files that have no check of their own
    // above, such as the backup numbered by hand.
    EXPECT_NE(std::find(contents.begin(), contents.end(), version),
              contents.end());
  }
}

// Something that is no file in a target's place stops the run before
// anything is written, and standard error names that target, not a backup.
TEST(Conversion, NamesATargetThatIsNoFile) {
  struct Case {
    const char* target;
    bool folder;          // else a link to a device
    std::string message;  // on standard output, before the abort
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"DEPOT1.NDX", true,
       "\nSpeichern" + testing::texts::cannotSaveIndex("DEPOT1.NDX"),
       "ist ein Ordner"},
      {"DEPOT1.AKT", true, testing::texts::cannotWrite("DEPOT1.AKT"),
       "ist ein Ordner"},
      {"DEPOT1.AKT", false, testing::texts::cannotWrite("DEPOT1.AKT"),
       "ist keine Datei"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + (c.folder ? " folder" : " device"));
    // The device case needs the link to /dev/null made below, so it runs on POSIX systems only.
    if (!c.folder && !testing::isPosixSystem()) continue;
    TempDir dir;
    OldStockFile file;
    file.addStock("Aktie", 0, {{1990, 1, 2, 10.0f}});
    file.writeTo(dir.path(), "DEPOT1");
    if (c.folder) {
      std::filesystem::create_directory(dir / c.target);
    } else {
      std::filesystem::create_symlink("/dev/null", dir / c.target);
    }

    const auto outcome = convertIn(dir.path(), {"depot1"});

    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.console.ends_with(c.message + testing::texts::kAborted))
        << outcome.console;
    EXPECT_TRUE(outcome.errors.ends_with("wtr3to35: " + std::string(c.target) +
                                         ": Ersetzen: " + c.reason + "\n"))
        << outcome.errors;
    // "Sicherung" would mean that the run had got as far as the backup and blamed that, when it is
    // the target that cannot be replaced.
    EXPECT_EQ(outcome.errors.find("Sicherung"), std::string::npos);
    // The target sorts before DEPOT1.IDX when it is the AKT file and after it when it is the NDX
    // file, hence the sorting. An equal listing also rules out temporary files left by the abort.
    std::vector<std::string> folder = {"DEPOT1.IDX", c.target, "DEPOT1.WTR"};
    std::sort(folder.begin(), folder.end());
    EXPECT_EQ(testing::listFolder(dir.path()), folder);
  }
}

// A file that no one may write is not replaced: WTR.CFG stays as it is, and
// a write-protected new index stops the run before anything changes.
TEST(Conversion, RespectsAWriteProtectedTarget) {
  if (!testing::canWriteProtect()) {
    GTEST_SKIP() << "needs write-protected files, which "
                 << testing::systemName() << " does not have";
  }
  TempDir dir;
  OldStockFile file;
  file.addStock("Aktie", 0, {{1990, 1, 2, 10.0f}});
  file.writeTo(dir.path(), "DEPOT1");
  ByteVector oldConfig(1013, 0);
  oldConfig[0] = 27;
  testing::writeFile(dir / "WTR.CFG", oldConfig);
  const ByteVector earlier(846, 0x41);
  testing::writeFile(dir / "DEPOT1.NDX", earlier);
  // This file is not protected and could be replaced. It must stay all the same, because the new
  // files are put in place together or not at all.
  testing::writeFile(dir / "DEPOT1.AKT", {1, 2, 3});
  for (const char* name : {"WTR.CFG", "DEPOT1.NDX"}) {
    std::filesystem::permissions(dir / name, std::filesystem::perms(0444));
  }

  const auto outcome = convertIn(dir.path(), {"depot1"});

  EXPECT_EQ(outcome.status, 1);
  const std::string success = testing::successText("DEPOT1", {"Aktie"});
  const std::string saved =
      "\nSpeichern fertig.\n\nWTR3TO35 erfolgreich beendet.\n";
  // The expected text is made from that of a successful run by cutting off this ending, so the
  // ending must really be there before its length is used.
  ASSERT_TRUE(success.ends_with(saved));
  EXPECT_EQ(
      outcome.console,
      std::string(kBanner) + testing::texts::kConfigLine + " fehlgeschlagen\n" +
          success.substr(std::strlen(kBanner),
                         success.size() - std::strlen(kBanner) - saved.size()) +
          "\nSpeichern" + testing::texts::cannotSaveIndex("DEPOT1.NDX") +
          testing::texts::kAborted);
  // The two refusals weigh differently: the one for WTR.CFG is reported and the run goes on, the
  // one for the index ends it.
  EXPECT_EQ(outcome.errors,
            "wtr3to35: WTR.CFG: Ersetzen: die Datei ist schreibgeschützt\n"
            "wtr3to35: DEPOT1.NDX: Ersetzen: die Datei ist schreibgeschützt\n");
  EXPECT_EQ(testing::readFile(dir / "WTR.CFG"), oldConfig);
  EXPECT_EQ(testing::readFile(dir / "DEPOT1.NDX"), earlier);
  EXPECT_EQ(testing::readFile(dir / "DEPOT1.AKT"), ByteVector({1, 2, 3}));
  EXPECT_EQ(testing::listFolder(dir.path()),
            (std::vector<std::string>{"DEPOT1.AKT", "DEPOT1.IDX", "DEPOT1.NDX",
                                      "DEPOT1.WTR", "WTR.CFG"}));
}

}  // namespace
}  // namespace wtr
