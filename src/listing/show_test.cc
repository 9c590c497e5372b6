// The listings of wtrdump show, compared whole with the expected texts in
// src/listing/testdata, one per kind of file, on the bundled sample. After a
// deliberate change of a listing, write the texts anew with
//
//   WTR_UPDATE_GOLDEN=1 build/wtr_tests --gtest_filter='Show.*'
//
// and review the difference with git diff before committing it.

#include "listing/show.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "support/dump_runner.h"
#include "support/files.h"
#include "support/markup_checks.h"
#include "support/memory_file_system.h"

namespace wtr {
namespace {

using testing::ByteVector;
using testing::dumpIn;
using testing::dumpWith;
using testing::expectGolden;
using testing::goldenText;
using testing::MemoryFileSystem;
using testing::TempDir;

// The search goes on behind the inserted text. Otherwise a replacement that contains the searched
// text, such as "alt/BEISPIEL." for "BEISPIEL.", would be found again without end. `from` must not
// be empty, as an empty text matches at every position.
std::string replaceAll(std::string text, const std::string& from,
                       const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Gives each test a temporary folder with the old sample files in "alt" and the converted ones in
// "neu". GoogleTest builds the fixture anew for every test, so what one test changes does not
// reach another.
class Show : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(dir_ / "alt");
    std::filesystem::create_directory(dir_ / "neu");
    testing::copySample(dir_ / "alt");
    testing::convertSample(dir_ / "neu");
  }

  // Shows `path` in the folder `folder` and expects a listing without
  // messages.
  std::string show(const std::string& folder, const std::string& path) {
    // The command runs in the folder itself, so `path` can be a bare file name. The listing
    // repeats it as typed, and the expected texts contain bare names for that reason.
    const auto outcome = dumpIn(dir_ / folder, {"show", path});
    // EXPECT lets the function go on after a failure, so the caller still gets the output to
    // compare.
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    return outcome.out;
  }

  TempDir dir_;
};

TEST_F(Show, ListsEachKindOfFileOfTheSample) {
  struct Case {
    const char* folder;
    const char* path;
    const char* golden;
  };
  // The old and the new WTR.CFG have the same name but different expected texts, as the layout is
  // found in the file's content.
  const Case cases[] = {
      {"alt", "BEISPIEL.IDX", "src/listing/testdata/show_idx.txt"},
      {"alt", "BEISPIEL.WTR", "src/listing/testdata/show_wtr.txt"},
      {"alt", "WTR.CFG", "src/listing/testdata/show_cfg_old.txt"},
      {"neu", "BEISPIEL.NDX", "src/listing/testdata/show_ndx.txt"},
      {"neu", "BEISPIEL.AKT", "src/listing/testdata/show_akt.txt"},
      {"neu", "BEISPIEL.DPT", "src/listing/testdata/show_dpt.txt"},
      {"neu", "WTR.CFG", "src/listing/testdata/show_cfg_new.txt"},
  };
  for (const Case& c : cases) {
    // Adds the path to a failure message, since all cases share one comparison.
    SCOPED_TRACE(c.path);
    expectGolden(show(c.folder, c.path), c.golden);
  }
}

// A listing shows the names as they were typed, so the expected texts differ from the stored ones
// in the names alone. For a price file that is no backup the index name is the typed name with
// another extension: "Beispiel.Wtr" leads to "Beispiel.IDX", although the file is stored in
// capitals.
TEST_F(Show, KnowsFilesByTheirExtensionInAnyLetterCase) {
  EXPECT_EQ(show("alt", "beispiel.idx"),
            replaceAll(goldenText("src/listing/testdata/show_idx.txt"),
                       "BEISPIEL.IDX", "beispiel.idx"));
  // The index beside a price file is found whatever its letter case.
  EXPECT_EQ(
      show("alt", "Beispiel.Wtr"),
      replaceAll(replaceAll(goldenText("src/listing/testdata/show_wtr.txt"),
                            "BEISPIEL.WTR", "Beispiel.Wtr"),
                 "BEISPIEL.IDX", "Beispiel.IDX"));
}

TEST_F(Show, ShowsSeveralFilesOneAfterTheOtherAndGoesOnAfterAFailure) {
  const auto outcome =
      dumpIn(dir_ / "neu", {"show", "BEISPIEL.DPT", "FEHLT.NDX", "WTR.CFG"});
  // One failed file is enough for status 1, though the files before and after it are listed.
  EXPECT_EQ(outcome.status, 1);
  // An empty line separates two listings; the failed file between them adds neither text nor a
  // second empty line.
  EXPECT_EQ(outcome.out,
            goldenText("src/listing/testdata/show_dpt.txt") + "\n" +
                goldenText("src/listing/testdata/show_cfg_new.txt"));
  EXPECT_EQ(outcome.err, "Fehler: Kann FEHLT.NDX nicht lesen.\n");
}

// The sample before and after its conversion, in memory: the old files under
// "alt/", the new ones under "neu/".
MemoryFileSystem sampleInMemory(const TempDir& dir) {
  MemoryFileSystem files;
  for (const char* name :
       {"alt/BEISPIEL.IDX", "alt/BEISPIEL.WTR", "alt/WTR.CFG",
        "neu/BEISPIEL.NDX", "neu/BEISPIEL.AKT", "neu/BEISPIEL.DPT",
        "neu/WTR.CFG"}) {
    // The name serves twice, as the path below the temporary folder and as the path in memory.
    files.setFile(name, testing::readFile(dir / name));
  }
  return files;
}

TEST_F(Show,
       ListsBackupsByTheExtensionBeforeTheirEndAndGoesOnPastAnUnknownFile) {
  MemoryFileSystem files = sampleInMemory(dir_);
  // A copy, since the bytes are stored again under the name of the backup.
  const ByteVector akt = *files.file("neu/BEISPIEL.AKT");
  files.setFile("neu/BEISPIEL.NDX.BAK", *files.file("neu/BEISPIEL.NDX"));
  // The backup's name is in small letters and that of its index in capitals, so the index is found
  // only if letter case is ignored. The expected listing names the index as it is stored.
  files.setFile("neu/beispiel.akt.2.bak", akt);
  files.setFile("neu/BEISPIEL.NDX.2.BAK", *files.file("neu/BEISPIEL.NDX"));
  // A file in the old layout in the folder of the new ones: the expected text is the old listing,
  // because the format id decides and not the place.
  files.setFile("neu/WTR.CFG.BAK", *files.file("alt/WTR.CFG"));
  // The current index is not the one the backup of the AKT file belongs to.
  files.contents("neu/BEISPIEL.NDX").resize(10);

  const auto outcome =
      dumpWith(files, {"show", "neu/BEISPIEL.NDX.BAK", "neu/LIES.MICH",
                       "neu/beispiel.akt.2.bak", "neu/WTR.CFG.BAK"});

  // The unknown file costs the status, but the two backups after it are still listed.
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "Fehler: Dateiart von neu/LIES.MICH nicht erkannt (.IDX, .WTR, "
            ".NDX, .AKT, .DPT oder .CFG, auch mit .BAK dahinter).\n");
  // The AKT listing names two files, its own and its index, so both names are replaced. That the
  // backup of the index appears there shows that the shortened current index was not used.
  EXPECT_EQ(
      outcome.out,
      replaceAll(goldenText("src/listing/testdata/show_ndx.txt"),
                 "BEISPIEL.NDX", "neu/BEISPIEL.NDX.BAK") +
          "\n" +
          replaceAll(replaceAll(goldenText("src/listing/testdata/show_akt.txt"),
                                "BEISPIEL.AKT", "neu/beispiel.akt.2.bak"),
                     "BEISPIEL.NDX", "neu/BEISPIEL.NDX.2.BAK") +
          "\n" +
          replaceAll(goldenText("src/listing/testdata/show_cfg_old.txt"),
                     "WTR.CFG", "neu/WTR.CFG.BAK"));
}

// For each case one file is changed or removed and one is shown, which may be another: a damaged
// index is also met by way of its price file.
TEST_F(Show, RefusesDamagedFilesWithAMessage) {
  struct Case {
    const char* what;
    const char* file;
    std::function<void(ByteVector&)> change;  // none: the file is removed
    const char* shown;                        // the file given to show
    std::string message;
  };
  // The changes go by the offsets of the raw files. The header of the old index has 660 bytes and
  // a stock record 193, so 660 + 193 is the start of the second stock's record; FF FF there reads
  // as -1 in a signed 16-bit word.
  const std::vector<Case> cases = {
      {"an index of 659 bytes", "alt/BEISPIEL.IDX",
       [](auto& b) { b.resize(659); }, "alt/BEISPIEL.IDX",
       "alt/BEISPIEL.IDX ist keine alte Indexdatei: kürzer als ihr Kopf (659 "
       "von 660 Bytes)."},
      {"an index of version 23", "alt/BEISPIEL.IDX",
       [](auto& b) { b[440] = 23; }, "alt/BEISPIEL.IDX",
       "alt/BEISPIEL.IDX ist keine alte Indexdatei: Version 23 statt 24."},
      {"313 stocks", "alt/BEISPIEL.IDX",
       [](auto& b) {
         // 313 is 0x0139 and is stored low byte first, as 39 01. It is the smallest count above
         // the limit of 312.
         b[0] = 313 & 0xFF;
         b[1] = 313 >> 8;
       },
       "alt/BEISPIEL.IDX",
       "alt/BEISPIEL.IDX ist beschädigt: 313 Aktien (0 bis 312)."},
      {"2002 entries a block", "alt/BEISPIEL.IDX",
       [](auto& b) {
         // 2002 is 0x07D2, stored as D2 07, one more than the limit of 2001.
         b[2] = 2002 & 0xFF;
         b[3] = 2002 >> 8;
       },
       "alt/BEISPIEL.IDX",
       "alt/BEISPIEL.IDX ist beschädigt: 2002 Einträge je Block (0 bis 2001)."},
      {"a block number of -1", "alt/BEISPIEL.IDX",
       [](auto& b) { b[660 + 193] = b[660 + 194] = 0xFF; }, "alt/BEISPIEL.WTR",
       "alt/BEISPIEL.IDX ist beschädigt: Aktie 2 (Südchemie) hat Block -1 (0 "
       "bis 32765)."},
      {"a price file without its index", "alt/BEISPIEL.IDX", nullptr,
       "alt/BEISPIEL.WTR", "Kann alt/BEISPIEL.IDX nicht lesen."},
      {"a new index cut short", "neu/BEISPIEL.NDX",
       [](auto& b) { b.pop_back(); }, "neu/BEISPIEL.NDX",
       "neu/BEISPIEL.NDX ist beschädigt: die Datei endet vor Datensatz 11."},
      {"an AKT file without its index", "neu/BEISPIEL.NDX", nullptr,
       "neu/BEISPIEL.AKT", "Kann neu/BEISPIEL.NDX nicht lesen."},
      {"an AKT file shorter than its date table", "neu/BEISPIEL.AKT",
       [](auto& b) { b.resize(3999); }, "neu/BEISPIEL.AKT",
       "neu/BEISPIEL.AKT ist beschädigt: kürzer als die Datumstabelle (3999 "
       "von 4000 Bytes)."},
      {"a depot file cut short", "neu/BEISPIEL.DPT",
       [](auto& b) { b.pop_back(); }, "neu/BEISPIEL.DPT",
       "neu/BEISPIEL.DPT ist beschädigt: 3 Bestände angegeben, die Datei endet "
       "nach 699 von 700 Bytes."},
      {"a depot file of 399 bytes", "neu/BEISPIEL.DPT",
       [](auto& b) { b.resize(399); }, "neu/BEISPIEL.DPT",
       "neu/BEISPIEL.DPT ist keine Depotdatei: kürzer als ihr Kopf (399 von "
       "400 Bytes)."},
      {"a configuration file of another layout", "neu/WTR.CFG",
       [](auto& b) { b[1] = 0x36; }, "neu/WTR.CFG",
       "neu/WTR.CFG ist keine Konfigurationsdatei in altem (27, 1013 Bytes) "
       "oder neuem Format (0x3500, 1024 Bytes)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from unchanged files, so the changes do not add up.
    MemoryFileSystem files = sampleInMemory(dir_);
    // An empty std::function is false here, which marks the cases that remove the file.
    if (c.change) {
      c.change(files.contents(c.file));
    } else {
      (void)files.remove(c.file);
    }
    const auto outcome = dumpWith(files, {"show", c.shown});
    EXPECT_EQ(outcome.status, 1);
    // Nothing of a listing that fails halfway may reach the output; the message is all there is.
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "Fehler: " + c.message + "\n");
  }
}

// An old index cut short inside its records is listed as far as it goes,
// and so is its price file; the damage says where it ends.
TEST_F(Show, ListsAnOldIndexCutShortAsFarAsItGoes) {
  const std::string idx = goldenText("src/listing/testdata/show_idx.txt");
  const std::string wtr = goldenText("src/listing/testdata/show_wtr.txt");
  struct Case {
    std::size_t size;
    int whole;
  };
  // The whole index has 660 + 8 * 193 = 2204 bytes. With 2203 the last record lacks one byte and 7
  // are whole; 1102 is 660 + 2 * 193 + 56, so 2 are whole and the third is cut.
  for (const Case c : {Case{2203, 7}, Case{1102, 2}}) {
    SCOPED_TRACE(c.size);
    MemoryFileSystem files = sampleInMemory(dir_);
    files.contents("alt/BEISPIEL.IDX").resize(c.size);
    const std::string damage =
        "Fehler: alt/BEISPIEL.IDX ist beschädigt: 8 Aktien angegeben, die "
        "Datei hält " +
        std::to_string(c.whole) + " ganze (" + std::to_string(c.size) +
        " Bytes).\n";

    const auto index = dumpWith(files, {"show", "alt/BEISPIEL.IDX"});

    EXPECT_EQ(index.status, 1);
    EXPECT_EQ(index.err, damage);
    // The lines of the stocks the file holds whole, and where it ends.
    const std::string upTo = "\n  " + std::to_string(c.whole + 1) + "  ";
    // Looks for the line of the first stock that is missing. Its number is padded to three
    // columns, which keeps the lines of the table above, padded to two, from matching. The + 1
    // keeps the line break in front of it; if nothing is found, npos + 1 wraps to 0, which the
    // next line catches.
    const std::size_t cut = idx.find(upTo) + 1;
    ASSERT_NE(cut, 0u);
    // The expected text is the beginning of the full listing with the new paths and size, followed
    // by the closing line.
    EXPECT_EQ(
        index.out,
        replaceAll(replaceAll(idx.substr(0, cut), "BEISPIEL.", "alt/BEISPIEL."),
                   "2204 Bytes", std::to_string(c.size) + " Bytes") +
            "\nDie Datei endet nach Aktie " + std::to_string(c.whole) +
            " von 8.\n");

    // The price file is unchanged; the damage comes from the index it is read through, so the
    // message is the same as before.
    const auto prices = dumpWith(files, {"show", "alt/BEISPIEL.WTR"});

    EXPECT_EQ(prices.status, 1);
    EXPECT_EQ(prices.err, damage);
    // Each stock begins with an empty line. The cut is at that line's break, so the text before it
    // ends with the last entries of the stock in front.
    const std::size_t end =
        wtr.find("\nAktie " + std::to_string(c.whole + 1) + "  ");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(prices.out,
              replaceAll(wtr.substr(0, end), "BEISPIEL.", "alt/BEISPIEL."));
  }
}

TEST_F(Show, MarksRecordsWhoseRowTheAktFileLacks) {
  MemoryFileSystem files = sampleInMemory(dir_);
  // One missing byte is enough to make the last row incomplete; the rows before it are still read.
  files.contents("neu/BEISPIEL.AKT").pop_back();  // inside row 11, "Energie"

  const auto outcome = dumpWith(files, {"show", "neu/BEISPIEL.AKT"});

  EXPECT_EQ(outcome.status, 1);
  std::string listing =
      replaceAll(goldenText("src/listing/testdata/show_akt.txt"), "BEISPIEL.",
                 "neu/BEISPIEL.");
  // The expected text is made from the stored one: the size is one less, and in the line of the
  // lost row the count, the value and the date give way to the mark.
  listing = replaceAll(listing, "28000 Bytes", "27999 Bytes");
  listing = replaceAll(listing, "      1  250.5          1995-06-16\n",
                       "  fehlt in der Datei\n");
  EXPECT_EQ(outcome.out, listing);
  EXPECT_EQ(outcome.err,
            "Fehler: neu/BEISPIEL.AKT ist beschädigt: 1 Datensatz hat keine "
            "ganze Zeile in der Datei.\n");
}

TEST_F(Show, ListsThePricesAnOldPriceFileCutShortStillDelivers) {
  MemoryFileSystem files = sampleInMemory(dir_);
  // Block 7 of "Waldglas" ends after 20 of its 60 entries.
  files.contents("alt/BEISPIEL.WTR").resize(7 * 150 * 8 + 20 * 8 + 3);

  const auto outcome = dumpWith(files, {"show", "alt/BEISPIEL.WTR"});

  // A price file that delivers fewer entries than the index counts is listed without damage: the
  // status stays 0 and the shortfall appears in the stock's line.
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("Aktie 7  Waldglas  Block 7: 20 Einträge in "
                             "Gebrauch (Kurse 60, die Datei liefert 20)\n"),
            std::string::npos);
}

// Every file cut to every length of its first part and then to every 61st,
// and each byte of its first part inverted (small counts become large or
// negative): a listing or a message, never a crash. The first part holds the
// headers, counts and tables; in the old price file it is the first entries.
TEST_F(Show, NeverCrashesOnCutShortOrChangedFiles) {
  const MemoryFileSystem sample = sampleInMemory(dir_);
  struct Case {
    const char* changed;
    const char* shown;
    std::size_t firstPart;
  };
  const Case cases[] = {
      {"alt/BEISPIEL.IDX", "alt/BEISPIEL.IDX", 700},
      {"alt/BEISPIEL.IDX", "alt/BEISPIEL.WTR", 700},
      {"alt/BEISPIEL.WTR", "alt/BEISPIEL.WTR", 64},
      {"alt/WTR.CFG", "alt/WTR.CFG", 1013},
      {"neu/BEISPIEL.NDX", "neu/BEISPIEL.NDX", 700},
      {"neu/BEISPIEL.NDX", "neu/BEISPIEL.AKT", 700},
      {"neu/BEISPIEL.AKT", "neu/BEISPIEL.AKT", 700},
      {"neu/BEISPIEL.DPT", "neu/BEISPIEL.DPT", 700},
      {"neu/WTR.CFG", "neu/WTR.CFG", 1024},
  };
  // Accepts two outcomes: status 0 without messages, or status 1 with a message of the usual form.
  // A mixture, such as status 0 with a message, fails the test.
  auto expectSane = [](const testing::DumpOutcome& outcome) {
    return (outcome.status == 0 && outcome.err.empty()) ||
           (outcome.status == 1 && outcome.err.starts_with("Fehler: "));
  };
  for (const Case& c : cases) {
    MemoryFileSystem files = sample;
    // Refers to the content inside `files`, so each change below is a change of the file that is
    // shown next.
    ByteVector& bytes = files.contents(c.changed);
    const std::size_t size = bytes.size();
    // With a first part of 700 the lengths are 0, 1 and so on to 700, then 761, 822 and further in
    // steps of 61. The full length is not among them.
    for (std::size_t length = 0; length < size;
         length += length < c.firstPart ? 1 : 61) {
      // The whole content is put back before each cut, because resize would fill a file that was
      // cut shorter before with zeros instead of its own bytes.
      bytes = *sample.file(c.changed);
      bytes.resize(length);
      const auto outcome = dumpWith(files, {"show", c.shown});
      // ASSERT ends the test at the first failure, and the message gives the file and the length
      // needed to repeat it.
      ASSERT_TRUE(expectSane(outcome))
          << c.changed << " cut to " << length << ": " << outcome.err;
    }
    // The last cut left the file short, and the inversions need it whole.
    bytes = *sample.file(c.changed);
    // The smaller of the two limits keeps the index inside a file that is shorter than its first
    // part.
    for (std::size_t at = 0; at < std::min(size, c.firstPart); ++at) {
      // Inverting turns a low byte of 8 into 247, and FF in a high byte that was 0 makes a signed
      // word negative.
      bytes[at] ^= 0xFF;
      const auto outcome = dumpWith(files, {"show", c.shown});
      // The second inversion restores the byte, so no more than one byte differs from the sample
      // in any run.
      bytes[at] ^= 0xFF;
      ASSERT_TRUE(expectSane(outcome))
          << c.changed << " byte " << at << " inverted: " << outcome.err;
    }
  }
}

}  // namespace
}  // namespace wtr
