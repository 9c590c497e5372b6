/*
 * Runs the whole converter on WTR.CFG files built byte by byte and checks the console text, the
 * new file, the backup and the folder listing. The expected images use literal offsets and values
 * instead of the constants of CfgNew, so that a wrong constant in the converter cannot hide
 * itself. convertConfigIn cuts the text of the configuration step out of a run that has no stock
 * file; the layout, text, name and permission tests use it. The last two tests add a real stock
 * file and follow the run to its end, the final one with a single file operation made to fail.
 */
#include "config/config_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "driver/conversion.h"
#include "support/byte_image.h"
#include "support/conversion_runner.h"
#include "support/faulty_file_system.h"
#include "support/files.h"
#include "support/old_stock_file.h"
#include "support/system.h"

namespace wtr {
namespace {

using testing::ByteImage;
using testing::ByteVector;
using testing::kBanner;
using testing::Op;
using testing::TempDir;

// The heading is printed only for a file in the old layout. For the new layout or another one the
// tests expect a bare " fertig\n", and for a missing, unreadable or too short file nothing.
std::string converting(const std::string& end) {
  return "\nKonfigurationsfile WTR.CFG konvertieren" + end;
}

// An old configuration: 1013 bytes, format id 27, zeros elsewhere.
ByteImage oldConfig(std::size_t size = 1013) {
  // The tests also ask for 1012 bytes, one too few to be converted, and for 1500, where the
  // converter must ignore what follows byte 1012.
  ByteImage image(size);
  image.i16(0, 27);
  return image;
}

// Runs the converter in `folder`, which holds no stock file; returns what
// its configuration step printed.
std::string convertConfigIn(const std::string& folder) {
  const auto files = newSystemFileSystem(folder);
  StringConsole console;
  StringConsole errors;
  // No stock file "fehlt" exists, so the run aborts right after the configuration step and only
  // WTR.CFG and its backup can change in the folder.
  runConversion({"fehlt"}, *files, console, errors);
  const std::string& text = console.text();
  const std::size_t start = std::strlen(kBanner);
  // The heading of the stock file ends the configuration step's text. If the step printed nothing,
  // that heading stands directly behind the banner, the length is 0 and the result is an empty
  // string.
  return text.substr(start, text.find("\nAktiendatei ") - start);
}

// The ten default list views, 300 bytes, from the table of defaults.
ByteVector expectedListViews() {
  struct View {
    std::vector<int> codes;
    const char* name;
    char letter;
  };
  const View views[10] = {
      {{11, 12, 13, 5, 8, 7, 10, 9}, "Bewertung", 'B'},
      {{1, 2, 3, 4, 17, 18}, "Kennwerte", 'K'},
      {{1, 19, 20, 21, 22, 23}, "Abst\x84nde", 'A'},
      {{1, 2, 14, 15, 30}, "Empfehlung", 'E'},
      {{}, "1. freie Liste", '1'},
      {{}, "2. freie Liste", '2'},
      {{}, "3. freie Liste", '3'},
      {{}, "4. freie Liste", '4'},
      {{}, "5. freie Liste", '5'},
      {{}, "6. freie Liste", '6'},
  };
  ByteImage image(300);
  // Each record has 30 bytes: codes from 0, name from 10, the word 31 at 26 and the letter at 28.
  // View 2 therefore starts at 60, with its name at 70. Bytes not set here stay 0, which is also
  // what ends the codes and the name.
  for (int i = 0; i < 10; ++i) {
    for (std::size_t k = 0; k < views[i].codes.size(); ++k) {
      image.u8(30 * i + k, views[i].codes[k]);
    }
    image.text(30 * i + 10, views[i].name);
    image.i16(30 * i + 26, 31);
    image.u8(30 * i + 28, views[i].letter);
  }
  return image.bytes();
}

// An old file with a different value in every field: the word at each even
// offset o from 2 to 82 has the low byte o and the high byte 0xEE, and the
// bytes that are never read hold junk.
ByteImage wholeOldConfig() {
  ByteImage image = oldConfig();
  // The low byte tells which old offset a new byte came from. The high byte 0xEE may show up only
  // where a whole word is copied, which is the word at 80. The words at 54 and 78 have no
  // counterpart in wholeNewConfig, so they must disappear.
  for (int o = 2; o <= 82; o += 2) image.u8(o, o).u8(o + 1, 0xEE);
  image.u8(84, 0x11).u8(85, 0x22).u8(86, 0x33).u8(87, 0x44);
  image.fill(88, 129, 0x99);
  // The path has 12 characters, so its terminator belongs at 217 + 12 = 229. The 0x77 behind it
  // must not reach the new file, where the rest of the field is expected to be 0; the next three
  // texts are built the same way.
  image.fill(217, 129, 0x77).text(217, "C:\\WTR\\DATEN").u8(229, 0);
  image.fill(346, 80, 0x77).text(346, "Drucker").u8(353, 0);
  image.fill(426, 80, 0x77).text(426, "LPT1").u8(430, 0);
  image.fill(506, 80, 0x77).text(506, "\x1b@").u8(508, 0);
  image.fill(586, 211, 0x66);
  image.u8(797, 0x5A);
  // This field takes the last 215 bytes of the old image, 798 to 1012. The byte 0x81 is a code
  // page 437 umlaut and must arrive unchanged.
  image.fill(798, 215, 0x55).text(798, "M\x81nchen").u8(805, 0);
  return image;
}

// wholeOldConfig converted, worked out from the mapping table.
ByteVector wholeNewConfig() {
  ByteImage image(1024);
  // The new format id 0x3500, low byte first.
  image.u8(0, 0x00).u8(1, 0x35);
  image.u8(2, 0x50).u8(3, 0xEE);
  // Pairs of a new offset and its value. As wholeOldConfig stores each offset as its own low byte,
  // the value is also the old offset: {12, 18} says that new byte 12 comes from old byte 18. The
  // gaps between the new offsets are constants or bytes that stay 0.
  const int lowBytes[][2] = {
      {4, 2},   {5, 4},   {6, 6},   {7, 8},   {8, 10},  {9, 12},  {10, 14},
      {11, 16}, {12, 18}, {14, 20}, {15, 22}, {17, 24}, {18, 26}, {24, 28},
      {30, 30}, {31, 32}, {32, 34}, {33, 36}, {34, 38}, {35, 40}, {36, 42},
      {37, 44}, {39, 46}, {40, 48}, {41, 50}, {42, 52}, {44, 56}, {45, 58},
      {46, 60}, {47, 62}, {48, 64}, {49, 66}, {55, 68}, {56, 70}, {57, 72},
      {58, 74}, {59, 76},
  };
  for (const auto& [offset, value] : lowBytes) image.u8(offset, value);
  // These values do not come from the old file; expectFixedParts checks them for every converted
  // file.
  image.u8(13, 120).u8(16, 15).u8(25, 1).u8(26, 15).u8(27, 14).u8(28, 5);
  image.u8(29, 11).u8(38, 4).u8(54, 30);
  // The byte from old offset 82 arrives raised by one: 82 + 1 = 83.
  image.u8(60, 83);
  image.u8(62, 0x11).u8(63, 0x22).u8(64, 0x33).u8(65, 0x44);
  image.text(194, "C:\\WTR\\DATEN");
  image.text(322, "Drucker");
  image.text(402, "LPT1");
  image.text(482, "\x1b@");
  const ByteVector views = expectedListViews();
  // The views fill 562 to 861, so the next text starts at 562 + 300 = 862.
  std::copy(views.begin(), views.end(), image.bytes().begin() + 562);
  image.text(862, "M\x81nchen");
  image.u8(878, 0x5A);
  image.text(879, "DM");
  return image.bytes();
}

TEST(ConfigFile, ConvertsAWholeFileByteForByte) {
  TempDir dir;
  testing::writeFile(dir / "WTR.CFG", wholeOldConfig().bytes());

  EXPECT_EQ(convertConfigIn(dir.path()), converting(" fertig\n"));
  EXPECT_EQ(testing::readFile(dir / "WTR.CFG"), wholeNewConfig());
  // The old file is kept as it was.
  EXPECT_EQ(testing::listFolder(dir.path()),
            (std::vector<std::string>{"WTR.CFG", "WTR.CFG.BAK"}));
  EXPECT_EQ(testing::readFile(dir / "WTR.CFG.BAK"), wholeOldConfig().bytes());
}

// What every converted file holds, whatever the old file held.
void expectFixedParts(const ByteVector& cfg) {
  // A failed ASSERT leaves this function at once, so the indexing below never runs on a file of
  // the wrong size.
  ASSERT_EQ(cfg.size(), 1024u);
  EXPECT_EQ(cfg[0], 0x00);
  EXPECT_EQ(cfg[1], 0x35);
  // Pairs of offset and width. {67, 127} reaches to 193, just before the first text at 194, and
  // {897, 127} to the end of the file at 1023.
  const std::pair<int, int> neverWritten[] = {{19, 5}, {43, 1},   {51, 3},
                                              {61, 1}, {67, 127}, {897, 127}};
  for (const auto& [offset, width] : neverWritten) {
    EXPECT_EQ(testing::slice(cfg, offset, width), ByteVector(width, 0))
        << "at " << offset;
  }
  // The zeros at 50, 66, 895 and 896 are listed like the other constants, since no old value may
  // turn up there either.
  const std::pair<int, int> constants[] = {
      {13, 120}, {16, 15}, {25, 1},  {26, 15}, {27, 14}, {28, 5}, {29, 11},
      {38, 4},   {50, 0},  {54, 30}, {66, 0},  {895, 0}, {896, 0}};
  for (const auto& [offset, value] : constants) {
    EXPECT_EQ(cfg[offset], value) << "at " << offset;
  }
  ByteVector dm(16, 0);
  dm[0] = 'D';
  dm[1] = 'M';
  EXPECT_EQ(testing::slice(cfg, 879, 16), dm);
  EXPECT_EQ(testing::slice(cfg, 562, 300), expectedListViews());
}

TEST(ConfigFile, ConvertsOnlyOldFilesAndAlwaysFillsTheFixedParts) {
  struct Case {
    const char* what;
    std::optional<ByteVector> file;  // nullopt: no WTR.CFG
    std::string console;
    bool converted;
    std::vector<std::pair<int, int>> newBytes;  // offset, value when converted
  };
  ByteImage fullOfFF(1013);
  // The format id has to be set after the fill, or the file would not count as one of the old
  // layout.
  fullOfFF.fill(0, 1013, 0xFF).i16(0, 27);
  ByteImage converted(1024);
  // The filler 0x2A is no valid conversion result, so rewriting any part of an already converted
  // file would show.
  converted.i16(0, 0x3500).fill(2, 1022, 0x2A);
  ByteImage longer = oldConfig(1500);
  // The 215 characters run up to byte 1012 without a terminator and 0xAB follows directly. The new
  // field must hold 15 of them, at 862 to 876, and a 0 at 877.
  longer.fill(1013, 487, 0xAB).u8(797, 0x42).text(798, std::string(215, 'x'));
  ByteImage words = oldConfig();
  // Old words that shrink to a byte keep their low half: 0x0102 at 2 gives 2 at new offset 4, and
  // -1 at 18 gives 255 at 12. The word at 80 is copied whole, so -2 becomes 0xFE, 0xFF at 2 and 3.
  words.i16(2, 0x0102).i16(18, -1).i16(76, 0x0102).i16(80, -2);
  ByteImage wraps = oldConfig();
  // The sum is kept in one byte, so 255 + 1 gives 0, and the 7 in the high byte has no effect.
  wraps.u8(82, 255).u8(83, 7);
  ByteImage highByte = oldConfig();
  highByte.u8(82, 254).u8(83, 1);

  // The format id is compared as a whole 16-bit value: the bytes 27, 1 read as 0x011B and 0, 27 as
  // 0x1B00, and neither is 27.
  const std::vector<Case> cases = {
      {"no file", std::nullopt, "", false, {}},
      {"empty", ByteVector{}, "", false, {}},
      {"1012 bytes", oldConfig(1012).bytes(), "", false, {}},
      {"1013 bytes", oldConfig().bytes(), converting(" fertig\n"), true, {}},
      {"1500 bytes, converted from the first 1013",
       longer.bytes(),
       converting(" fertig\n"),
       true,
       {{862, 'x'}, {876, 'x'}, {877, 0}, {878, 0x42}}},
      {"first bytes 27, 1",
       oldConfig().u8(1, 1).bytes(),
       " fertig\n",
       false,
       {}},
      {"first bytes 0, 27",
       ByteImage(1013).u8(1, 27).bytes(),
       " fertig\n",
       false,
       {}},
      {"already converted, 0x3500", converted.bytes(), " fertig\n", false, {}},
      {"words 0x0102 and -1",
       words.bytes(),
       converting(" fertig\n"),
       true,
       {{2, 0xFE}, {3, 0xFF}, {4, 2}, {12, 255}, {59, 2}}},
      {"255 at 82 gives 0 at 60",
       wraps.bytes(),
       converting(" fertig\n"),
       true,
       {{60, 0}}},
      {"254 at 82 gives 255, its high byte is not read",
       highByte.bytes(),
       converting(" fertig\n"),
       true,
       {{60, 255}}},
      {"full of 0xFF",
       fullOfFF.bytes(),
       converting(" fertig\n"),
       true,
       {{2, 0xFF},
        {3, 0xFF},
        {4, 0xFF},
        {59, 0xFF},
        {60, 0},
        {65, 0xFF},
        {320, 0xFF},
        {321, 0},
        {560, 0xFF},
        {561, 0},
        {876, 0xFF},
        {877, 0},
        {878, 0xFF}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    if (c.file) testing::writeFile(dir / "WTR.CFG", *c.file);

    EXPECT_EQ(convertConfigIn(dir.path()), c.console);

    if (!c.file) {
      // A missing configuration must not be created.
      EXPECT_TRUE(testing::listFolder(dir.path()).empty());
      continue;
    }
    const ByteVector after = testing::readFile(dir / "WTR.CFG");
    if (!c.converted) {
      EXPECT_EQ(testing::listFolder(dir.path()),
                std::vector<std::string>{"WTR.CFG"});
      EXPECT_EQ(after, *c.file);
      continue;
    }
    EXPECT_EQ(testing::listFolder(dir.path()),
              (std::vector<std::string>{"WTR.CFG", "WTR.CFG.BAK"}));
    EXPECT_EQ(testing::readFile(dir / "WTR.CFG.BAK"), *c.file);
    expectFixedParts(after);
    // In the file full of 0xFF no text has a terminator, so the last byte of each new field must
    // still be 0: 194 + 127 = 321, 482 + 79 = 561 and 862 + 15 = 877.
    for (const auto& [offset, value] : c.newBytes) {
      EXPECT_EQ(after.at(offset), value) << "at " << offset;
    }
  }
}

// Each new field keeps its last byte for the terminator, so a field of 128 bytes holds 127
// characters, one of 80 holds 79 and one of 16 holds 15. Texts that fill their old field
// completely have no terminator there and run straight into the next field.
TEST(ConfigFile, CutsTextsToTheirNewFieldsWithATerminator) {
  struct Text {
    int offset;
    std::string text;
  };
  struct Case {
    const char* what;
    std::vector<Text> old;   // written without terminators
    std::vector<Text> new_;  // each field compared in full, zero-padded
  };
  const std::string a127(127, 'a'), a128(128, 'a'), a129(129, 'a');
  const std::string b79(79, 'b'), b80(80, 'b'), c79(79, 'c'), c80(80, 'c');
  const std::string d79(79, 'd'), d80(80, 'd');
  const std::string g15(15, 'g'), g16(16, 'g'), g215(215, 'g');
  const std::vector<Case> cases = {
      {"127 characters at 217 fit", {{217, a127}}, {{194, a127}}},
      {"128 characters at 217 lose the last", {{217, a128}}, {{194, a127}}},
      {"79 characters at 346 fit", {{346, b79}}, {{322, b79}}},
      {"80 unterminated at 346", {{346, b80}}, {{322, b79}}},
      {"80 unterminated at 426", {{426, c80}}, {{402, c79}}},
      {"80 unterminated at 506", {{506, d80}}, {{482, d79}}},
      {"16 characters at 798", {{798, g16}}, {{862, g15}}},
      {"215 unterminated at 798, up to the end of the old image",
       {{798, g215}},
       {{862, g15}}},
      {"all unterminated, side by side",
       {{217, a129}, {346, b80}, {426, c80}, {506, d80}, {798, g215}},
       {{194, a127}, {322, b79}, {402, c79}, {482, d79}, {862, g15}}},
  };
  const std::pair<int, int> newFields[] = {
      {194, 128}, {322, 80}, {402, 80}, {482, 80}, {862, 16}};

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ByteImage old = oldConfig();
    // The image is zero elsewhere, so a text shorter than its old field is terminated by the zero
    // after it.
    for (const Text& t : c.old) old.text(t.offset, t.text);
    testing::writeFile(dir / "WTR.CFG", old.bytes());

    EXPECT_EQ(convertConfigIn(dir.path()), converting(" fertig\n"));

    const ByteVector after = testing::readFile(dir / "WTR.CFG");
    expectFixedParts(after);
    // Old byte 797 is 0 in these files, so a character here would have spilled over from the text
    // field that ends at 877.
    EXPECT_EQ(after.at(878), 0);
    for (const auto& [offset, width] : newFields) {
      // A field for which the case names no text must be entirely 0, which shows that a long text
      // did not spread into its neighbours.
      ByteVector expected(width, 0);
      for (const Text& t : c.new_) {
        if (t.offset == offset) {
          std::copy(t.text.begin(), t.text.end(), expected.begin());
        }
      }
      EXPECT_EQ(testing::slice(after, offset, width), expected)
          << "field at " << offset;
    }
  }
}

// The file is found whatever the case of its name, and both the new file and the backup take the
// name as it is on the disk.
TEST(ConfigFile, ConvertsALowerCaseFileUnderItsOwnName) {
  TempDir dir;
  testing::writeFile(dir / "wtr.cfg", wholeOldConfig().bytes());

  EXPECT_EQ(convertConfigIn(dir.path()), converting(" fertig\n"));
  EXPECT_EQ(testing::listFolder(dir.path()),
            (std::vector<std::string>{"wtr.cfg", "wtr.cfg.BAK"}));
  EXPECT_EQ(testing::readFile(dir / "wtr.cfg"), wholeNewConfig());
}

// The new image is written to a temporary file that is renamed over the old one, so the mode has
// to be carried over. With two different modes a fixed default cannot pass.
TEST(ConfigFile, TheConvertedFileKeepsItsPermissions) {
  if (!testing::isPosixSystem()) {
    GTEST_SKIP() << "needs permission bits, which " << testing::systemName()
                 << " does not keep";
  }
  for (const auto mode :
       {std::filesystem::perms(0600), std::filesystem::perms(0640)}) {
    TempDir dir;
    testing::writeFile(dir / "WTR.CFG", oldConfig().bytes());
    std::filesystem::permissions(dir / "WTR.CFG", mode);

    EXPECT_EQ(convertConfigIn(dir.path()), converting(" fertig\n"));
    EXPECT_EQ(std::filesystem::status(dir / "WTR.CFG").permissions(), mode);
  }
}

// A stock file of one stock, so that whole runs get to their end.
void writeStockFile(const std::string& folder) {
  testing::OldStockFile file;
  file.addStock("Aktie", 0, {{1990, 1, 2, 10.0f}});
  file.writeTo(folder, "DEPOT1");
}

// What a whole run prints after the banner when WTR.CFG is missing.
std::string afterBanner() {
  return testing::successText("DEPOT1", {"Aktie"}).substr(std::strlen(kBanner));
}

// The first run leaves the id 0x3500, by which the second recognises the new layout: it prints no
// heading and keeps every byte.
TEST(ConfigFile, ASecondRunFindsTheFileConvertedAndLeavesIt) {
  TempDir dir;
  writeStockFile(dir.path());
  testing::writeFile(dir / "WTR.CFG", wholeOldConfig().bytes());

  const auto first = testing::convertIn(dir.path(), {"depot1"});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.console, kBanner + converting(" fertig\n") + afterBanner());
  EXPECT_EQ(testing::readFile(dir / "WTR.CFG"), wholeNewConfig());

  const auto second = testing::convertIn(dir.path(), {"depot1"});
  EXPECT_EQ(second.status, 0);
  // The std::string is needed here, as two plain character strings cannot be joined with +.
  EXPECT_EQ(second.console, kBanner + std::string(" fertig\n") + afterBanner());
  EXPECT_EQ(testing::readFile(dir / "WTR.CFG"), wholeNewConfig());
}

TEST(ConfigFile, AFailedReadOrRewriteKeepsTheOldFileAndTheRunGoesOn) {
  struct Case {
    const char* what;
    Op op;
    // Which call of `op` fails, counted from 1 over the run. The configuration step comes first,
    // so these low numbers fall within it.
    int nth;
    std::string configLine;
    bool replaced;
    // Whether WTR.CFG.BAK holds the old file afterwards.
    bool backup;
    // Whether standard error names the failure: a failed comparison only
    // makes the file count as changed, and a failed close of a file that
    // was read loses nothing.
    bool explained = true;
  };
  const std::string failed = converting(" fehlgeschlagen\n");
  const std::string done = converting(" fertig\n");
  // The cases follow the order of the steps. A failure up to and including the rename leaves the
  // old file in place, except where only the comparison or the link fails, since both have a
  // fallback.
  const std::vector<Case> cases = {
      {"open for reading", Op::kOpenForReading, 1, "", false, false},
      {"read", Op::kRead, 1, "", false, false},
      {"create the temporary file", Op::kCreateTemporary, 1, failed, false,
       false},
      {"short write", Op::kWrite, 1, failed, false, false},
      // A file that cannot be compared counts as changed.
      {"open the old file to compare", Op::kOpenForReading, 2, done, true, true,
       false},
      {"size of the new file", Op::kSize, 1, done, true, true, false},
      {"sync", Op::kSync, 1, failed, false, false},
      // Close number 1 is that of the old file after reading it, number 2
      // after comparing.
      {"close the old file after comparing", Op::kClose, 2, done, true, true,
       false},
      {"close the temporary file", Op::kClose, 3, failed, false, false},
      {"list the folder for the backup's name", Op::kListFolder, 1, failed,
       false, false},
      // Without a second name the backup is a copy.
      {"link the old file to WTR.CFG.BAK", Op::kLink, 1, done, true, true},
      // The backup's name must be on the disk before the file is replaced;
      // the backup of a file that is not replaced goes again.
      {"sync the folder after the backup", Op::kSyncDirectory, 1, failed, false,
       false},
      {"rename the new file", Op::kRename, 1, failed, false, false},
      // Once the renames are done the file is converted; syncing the folder
      // only makes them last through a crash.
      {"sync the folder after the rename", Op::kSyncDirectory, 2, done, true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    writeStockFile(dir.path());
    const ByteVector old = wholeOldConfig().bytes();
    testing::writeFile(dir / "WTR.CFG", old);
    const auto disk = newSystemFileSystem(dir.path());
    // Wraps `disk` by reference, so `disk` has to outlive it. The checks after the run go to the
    // real folder.
    testing::FaultyFileSystem files(*disk);
    files.failAt(c.op, c.nth);

    const auto outcome = testing::convertWith(files, {"depot1"});

    // A WTR.CFG left unconverted makes the run's end one with warnings.
    const bool leftAlone = c.configLine == failed;
    std::string rest = afterBanner();
    if (leftAlone) {
      // Only the closing line differs from a successful run; the stock file's own messages must be
      // the same.
      const std::string succeeded = "\nWTR3TO35 erfolgreich beendet.\n";
      ASSERT_TRUE(rest.ends_with(succeeded));
      rest = rest.substr(0, rest.size() - succeeded.size()) +
             "\nWTR3TO35 mit Warnungen beendet.\n";
    }
    // A WTR.CFG that could not be read has an empty configLine and still ends with 0: only a file
    // known to be in the old layout counts as a warning.
    EXPECT_EQ(outcome.status, leftAlone ? 2 : 0);
    EXPECT_EQ(outcome.console, kBanner + c.configLine + rest);
    EXPECT_EQ(testing::readFile(dir / "WTR.CFG"),
              c.replaced ? wholeNewConfig() : old);
    // The listing is compared in full, so a temporary file left behind fails the case.
    std::vector<std::string> folder = {"DEPOT1.AKT", "DEPOT1.IDX", "DEPOT1.NDX",
                                       "DEPOT1.WTR", "WTR.CFG"};
    if (c.backup) folder.push_back("WTR.CFG.BAK");
    EXPECT_EQ(testing::listFolder(dir.path()), folder);
    if (c.backup) {
      EXPECT_EQ(testing::readFile(dir / "WTR.CFG.BAK"), old);
    }
    // Standard error says why.
    EXPECT_EQ(
        outcome.errors.find(": eingestreuter Fehler\n") != std::string::npos,
        c.explained)
        << outcome.errors;
    // The stock file must be converted correctly whatever happened to WTR.CFG.
    testing::expectVerified(*disk, "depot1");
  }
}

}  // namespace
}  // namespace wtr
