// wtrdump verify: a clean conversion passes, every changed byte that carries
// data is found and its place named, what the conversion cannot keep is a
// note, and damaged or missing files never crash it.

#include "verify/verify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/conversion_runner.h"
#include "support/dump_runner.h"
#include "support/files.h"
#include "support/memory_file_system.h"
#include "support/old_stock_file.h"

namespace wtr {
namespace {

using testing::ByteVector;
using testing::dumpIn;
using testing::dumpWith;
using testing::MemoryFileSystem;
using testing::OldStockFile;
using testing::TempDir;

// The first two are the old files, from which the expected contents are derived; the other three
// are the new files under test.
const char* const kSampleFiles[] = {"BEISPIEL.IDX", "BEISPIEL.WTR",
                                    "BEISPIEL.NDX", "BEISPIEL.AKT",
                                    "BEISPIEL.DPT"};

// What the conversion of the sample leaves behind by its rules.
const std::string kSampleNotes =
    "Hinweis: Liste 2 (Beobachten) hat keinen Wert über 0 und bekommt keinen "
    "Datensatz; Aktie 7 (Waldglas) verliert ihre Liste.\n"
    "Hinweis: Aktie 6 (Hafenwerft): 1 Kurs steht an einem Datum, das die "
    "Aktie schon hat, und ersetzt den früheren.\n"
    "Hinweis: Aktie 6 (Hafenwerft): 1 Kurs von 0,0 gilt in BEISPIEL.AKT als "
    "kein Kurs.\n";

// 625 entries less the replaced price and the price of 0.0.
const std::string kSampleCounts =
    "Geprüft: 8 Aktien, 2 Listen, 120 Daten, 625 Einträge aus BEISPIEL.WTR, "
    "623 Kurse in BEISPIEL.AKT, 3 Bestände; ";

// The converted sample, in memory.
MemoryFileSystem convertedSample() {
  // The conversion runs on disk, but the tests work on a copy in memory, so each can damage its
  // own files without converting again.
  TempDir dir;
  testing::convertSample(dir.path());
  MemoryFileSystem files;
  for (const char* name : kSampleFiles) {
    files.setFile(name, testing::readFile(dir / name));
  }
  return files;
}

TEST(Verify, PassesTheConvertedSample) {
  MemoryFileSystem files = convertedSample();
  // The base is given in lower case while the files are named in upper case, so this also covers
  // the upper-casing of the last component.
  const auto outcome = dumpWith(files, {"verify", "beispiel"});
  EXPECT_EQ(outcome.status, 0);
  // The whole output is compared: three notes alone leave the status at 0, and no difference line
  // may appear between them and the counts.
  EXPECT_EQ(outcome.out,
            kSampleNotes + kSampleCounts + "0 Unterschiede, 3 Hinweise.\n");
  EXPECT_EQ(outcome.err, "");
}

// Every named field of the new index, by the label a reader of the listing
// knows it by: a byte of it changed gives one difference that names it.
TEST(Verify, NamesEveryFieldOfTheNewIndexByItsLabel) {
  // Offsets count from the start of the file for the header cases, and from the start of the
  // record for the record cases.
  struct Case {
    std::size_t offset;
    const char* label;
  };
  // For arrays the first and the last element are tested, which catches a wrong length or stride:
  // parameter word 18 is at 8 + 2 x 18 = 44, category 19 at 86 + 16 x 19 = 390.
  const std::vector<Case> header = {
      {0, "Version"},         {2, "Datensätze"},
      {4, "Daten"},           {6, "Kapazität"},
      {8, "Parameterwort 0"}, {8 + 2 * 18, "Parameterwort 18"},
      {78, "Feld 78"},        {82, "Feld 82"},
      {86, "Kategorie 0"},    {86 + 16 * 19, "Kategorie 19"},
      {406, "Depotname"},     {534, "Text 534"},
      {544, "Optionsbyte 0"}, {549, "Optionsbyte 5"},
  };
  const std::vector<Case> record = {
      {0, "Name"},           {16, "Kennung"},    {26, "Kategorie"},
      {32, "Menge"},         {36, "Art"},        {38, "Anzahl Werte"},
      {40, "Zeile"},         {42, "Listensatz"}, {44, "Wort 44"},
      {46, "Wort 46"},       {50, "Wort 50"},    {56, "Feld 56"},
      {60, "Neuester Wert"}, {64, "Feld 64"},    {180, "Feld 180"},
      {192, "Text 192"},     {208, "Byte 208"},  {209, "Byte 209"},
      {210, "Byte 210"},     {212, "Byte 212"},
  };
  const MemoryFileSystem sample = convertedSample();
  // Works on a fresh copy for each field, so changes do not add up. Flipping the lowest bit
  // changes a byte whatever its value is, so the table needs no knowledge of the sample's
  // contents.
  auto check = [&](std::size_t at, const std::string& place) {
    MemoryFileSystem files = sample;
    files.contents("BEISPIEL.NDX").at(at) ^= 1;
    const auto outcome = dumpWith(files, {"verify", "beispiel"});
    EXPECT_EQ(outcome.status, 1);
    // The leading line break ties the match to the start of a line; it is there even for the first
    // difference, because the notes come before it.
    const std::string line = "\nUnterschied: BEISPIEL.NDX: " + place + ": ";
    EXPECT_NE(outcome.out.find(line), std::string::npos) << outcome.out;
    // The singular makes this exact: 11 differences would read "11 Unterschiede" and not match.
    EXPECT_NE(outcome.out.find("1 Unterschied, 3 Hinweise."), std::string::npos)
        << outcome.out;
  };
  for (const Case& c : header) {
    SCOPED_TRACE(c.label);
    check(c.offset, std::string("Kopf, ") + c.label);
  }
  // The record of stock 8, in slot 9.
  for (const Case& c : record) {
    SCOPED_TRACE(c.label);
    // Records of 250 bytes follow the header of 596 bytes, so slot 9 starts at 596 + 2250 = 2846
    // and its "Kennung" is at 2862. Slots count from 0, and the first stock has slot 2.
    check(596 + 9 * 250 + c.offset,
          std::string("Datensatz 9, Aktie 8 (Bärensee Bank), ") + c.label);
  }
}

TEST(Verify, NamesThePlaceOfEachChange) {
  struct Case {
    const char* what;
    const char* file;
    std::size_t offset;  // of the byte that is raised by one
    std::string line;
  };
  // In the sample's AKT file 4000 bytes of date entries, 8 bytes each, come before rows of 500
  // floats, and block b has row b + 2. Raising the lowest byte of a float 0 gives the smallest
  // positive float, shown as 1e-45. The carried float is changed in its highest byte, 76 + 3 = 79,
  // which adds 2 to the exponent and so multiplies the value by 4: 92.950005 becomes 371.80002.
  const std::vector<Case> cases = {
      // Row 5 of Nordbank (block 3) at 4000 + 5 x 2000, column 0.
      {"a price", "BEISPIEL.AKT", 14000,
       "BEISPIEL.AKT: Zeile 5 von Datensatz 2, Aktie 1 (Nordbank), 1995-01-02 "
       "(Spalte 0): erwartet 122.14, gefunden 122.14001"},
      // The day of entry 0, 16 June 1995.
      {"a date", "BEISPIEL.AKT", 2,
       "BEISPIEL.AKT: Datumstabelle, Eintrag 0, Datum: erwartet 1995-06-16, "
       "gefunden 1995-06-17"},
      {"a gap", "BEISPIEL.AKT", 8 * 4 + 6,
       "BEISPIEL.AKT: Datumstabelle, Eintrag 4, Abstand: erwartet 3, "
       "gefunden 4"},
      {"an unused date entry", "BEISPIEL.AKT", 8 * 120,
       "BEISPIEL.AKT: Datumstabelle, Eintrag 120 (unbenutzt), Datum: "
       "erwartet 0/0/0, gefunden 1/0/0"},
      {"a row that no record has", "BEISPIEL.AKT", 4000 + 2000 + 4 * 7,
       "BEISPIEL.AKT: Zeile 1 ohne Datensatz, 1995-01-11 (Spalte 7): "
       "erwartet 0, gefunden 1e-45"},
      {"a place behind the dates", "BEISPIEL.AKT", 14000 + 4 * 120,
       "BEISPIEL.AKT: Zeile 5 von Datensatz 2, Aktie 1 (Nordbank), Spalte 120 "
       "(ohne "
       "Datum): erwartet 0, gefunden 1e-45"},
      // valueCount of record 2 at 596 + 2 x 250 + 38.
      {"a valueCount", "BEISPIEL.NDX", 1134,
       "BEISPIEL.NDX: Datensatz 2, Aktie 1 (Nordbank), Anzahl Werte: erwartet "
       "120, "
       "gefunden 121"},
      {"a list record's row", "BEISPIEL.NDX", 596 + 10 * 250 + 40,
       "BEISPIEL.NDX: Datensatz 10 (Favoriten), Zeile: erwartet 10, "
       "gefunden 11"},
      {"a carried float", "BEISPIEL.NDX", 596 + 3 * 250 + 79,
       "BEISPIEL.NDX: Datensatz 3, Aktie 2 (Südchemie), Feld 76: erwartet "
       "92.950005, "
       "gefunden 371.80002"},
      {"a category", "BEISPIEL.NDX", 86 + 16 * 2 + 1,
       "BEISPIEL.NDX: Kopf, Kategorie 2: erwartet \"Chemie\", gefunden "
       "\"Ciemie\""},
      {"a byte behind a terminator", "BEISPIEL.NDX", 596 + 2 * 250 + 15,
       "BEISPIEL.NDX: Datensatz 2, Aktie 1 (Nordbank), Name: erwartet 4E 6F 72 "
       "64 62 "
       "61 6E 6B 00 00 00 00 00 00 00 00, gefunden 4E 6F 72 64 62 61 6E 6B 00 "
       "00 00 00 00 00 00 01"},
      {"a zero byte of the header", "BEISPIEL.NDX", 50,
       "BEISPIEL.NDX: Kopf, Bytes 46 bis 77: erwartet 00 00 00 00 00 00 00 00 "
       "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
       "00, gefunden 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
       "00 00 00 00 00 00 00 00 00 00 00 00 00"},
      // quantity of holding 1 at 400 + 100 + 32.
      {"a holding", "BEISPIEL.DPT", 532,
       "BEISPIEL.DPT: Bestand 1 (Mühlenbau AG), Menge: erwartet 12, "
       "gefunden 13"},
      {"the depot header", "BEISPIEL.DPT", 0,
       "BEISPIEL.DPT: Kopf, Bestände: erwartet 3, gefunden 4"},
  };
  const MemoryFileSystem sample = convertedSample();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem files = sample;
    // This raises a single byte without a carry into the next one, so a new case needs a byte
    // below 0xFF for its value to go up.
    ++files.contents(c.file).at(c.offset);

    const auto outcome = dumpWith(files, {"verify", "BEISPIEL"});

    EXPECT_EQ(outcome.status, 1);
    // Comparing everything shows that one changed byte gives exactly one difference. The counts
    // stay those of the sample even where a valueCount or the number of holdings in the new files
    // was raised.
    EXPECT_EQ(outcome.out, kSampleNotes + "Unterschied: " + c.line + "\n" +
                               kSampleCounts + "1 Unterschied, 3 Hinweise.\n");
    EXPECT_EQ(outcome.err, "");
  }
}

// Every byte of the new index and the depot file, and every byte of the AKT
// file that holds a date or a value, changed on its own.
TEST(Verify, FindsEveryChangedByteThatCarriesData) {
  MemoryFileSystem files = convertedSample();
  // A reference into `files`, not a copy. It is read for choosing the places before the first byte
  // is changed.
  const ByteVector& akt = files.contents("BEISPIEL.AKT");
  std::vector<std::pair<std::string, std::size_t>> places;
  for (const char* name : {"BEISPIEL.NDX", "BEISPIEL.DPT"}) {
    for (std::size_t i = 0; i < files.contents(name).size(); ++i) {
      places.emplace_back(name, i);
    }
  }
  // 120 dates of 8 bytes each, 960 bytes; the unused entries behind them are left out here.
  const std::size_t datesInUse = 120 * 8;
  for (std::size_t i = 0; i < akt.size(); ++i) {
    // Rounds down to the start of the float that byte i belongs to: 4006 gives 4004.
    const std::size_t cell = i - i % 4;
    // A zero byte inside a nonzero float still carries data, as in 5.0 with the bytes 00 00 A0 40,
    // so the whole float decides. Floats of 0.0 are skipped, which keeps the number of runs down.
    const bool holdsValue = i >= 4000 && (akt[cell] | akt[cell + 1] |
                                          akt[cell + 2] | akt[cell + 3]) != 0;
    if (i < datesInUse || holdsValue) places.emplace_back("BEISPIEL.AKT", i);
  }
  // Guards against a loop that passes because it had little to check. 4296 is the index, 596 + 12
  // x 250 = 3596, plus the depot file, 400 + 3 x 100 = 700; the rest is the dates and slightly
  // fewer than the 623 prices kept.
  ASSERT_GT(places.size(), 4296u + 960u + 4 * 620u);

  for (const auto& [name, offset] : places) {
    std::uint8_t& byte = files.contents(name)[offset];
    // Flipping all bits changes any value, and doing it again below restores it. That saves
    // copying the files for each of several thousand places, but the second flip must stay ahead
    // of any early exit from the loop body.
    byte ^= 0xFF;
    const auto outcome = dumpWith(files, {"verify", "BEISPIEL"});
    byte ^= 0xFF;
    // The first difference must follow the notes directly and name the changed file. The number of
    // differences is left open, and a miss is recorded without ending the loop, so one run lists
    // all the bytes that were overlooked.
    if (outcome.status != 1 ||
        outcome.out.find("Unterschied: " + name) != kSampleNotes.size()) {
      ADD_FAILURE() << name << " byte " << offset << " changed, but:\n"
                    << outcome.out;
    }
  }
}

TEST(Verify, ShowsTheFirstThousandDifferencesAndCountsThemAll) {
  MemoryFileSystem files = convertedSample();
  // From 4000 on the file holds rows alone, 12 x 500 floats. The dates before them stay intact, so
  // the lines can still name their columns by date.
  ByteVector& akt = files.contents("BEISPIEL.AKT");
  // Every float of the 12 rows, 6000 of them, is -NaN now.
  std::fill(akt.begin() + 4000, akt.end(), 0xFF);

  const auto outcome = dumpWith(files, {"verify", "BEISPIEL"});

  EXPECT_EQ(outcome.status, 1);
  // Row 0 belongs to record 0 and is expected to hold zeros, so the first float already differs.
  // The set sign bit makes the NaN print with a minus.
  const std::string firstLine =
      "Unterschied: BEISPIEL.AKT: Zeile 0 von Datensatz 0, 1995-01-02 "
      "(Spalte 0): erwartet 0, gefunden -nan\n";
  EXPECT_TRUE(outcome.out.starts_with(kSampleNotes + firstLine))
      << outcome.out.substr(0, 600);
  // 3 notes, 1000 differences, the line for those not shown and the line with the counts: 1005.
  EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 1005);
  EXPECT_TRUE(outcome.out.ends_with(
      "\n… 5000 weitere Unterschiede sind nicht einzeln gezeigt.\n" +
      kSampleCounts + "6000 Unterschiede, 3 Hinweise.\n"));
}

TEST(Verify, ReportsMissingAndCutShortNewFilesWithoutCrashing) {
  const MemoryFileSystem sample = convertedSample();
  for (const char* name : {"BEISPIEL.NDX", "BEISPIEL.AKT", "BEISPIEL.DPT"}) {
    SCOPED_TRACE(name);
    MemoryFileSystem files = sample;
    (void)files.remove(name);
    const auto missing = dumpWith(files, {"verify", "BEISPIEL"});
    EXPECT_EQ(missing.status, 1);
    // The notes come from the old files, so they must be there even when a new file is gone;
    // substr would throw on a shorter output.
    const std::string afterNotes = missing.out.substr(kSampleNotes.size());
    // Just the first line after the notes is compared, so further differences caused by the
    // missing file are allowed.
    EXPECT_EQ(afterNotes.substr(0, afterNotes.find('\n')),
              std::string("Unterschied: ") + name +
                  (name == std::string("BEISPIEL.DPT")
                       ? ": fehlt oder kann nicht gelesen werden (3 Bestände "
                         "erwartet)."
                       : ": kann nicht gelesen werden."));

    const std::size_t size = sample.file(name)->size();
    // Each length below 700 is tried, which covers the index header of 596 bytes and the whole
    // depot file; after that steps of 97 keep the larger files affordable.
    for (std::size_t length = 0; length < size;
         length += length < 700 ? 1 : 97) {
      // Restored on each pass, because the cut before it threw the tail away and a longer resize
      // would fill it with zeros.
      files.contents(name) = *sample.file(name);
      files.contents(name).resize(length);
      const auto cut = dumpWith(files, {"verify", "BEISPIEL"});
      ASSERT_EQ(cut.status, 1) << length;
      // The wrong size has to be the first difference, directly behind the notes. What follows it
      // depends on where the cut falls and is not checked.
      ASSERT_EQ(
          cut.out.find("Unterschied: " + std::string(name) +
                       ": Größe erwartet " + std::to_string(size) +
                       " Bytes, gefunden " + std::to_string(length) + ".\n"),
          kSampleNotes.size())
          << length;
    }
  }
}

TEST(Verify, FailsWithAMessageWhenTheOldFilesCannotBeRead) {
  const MemoryFileSystem sample = convertedSample();
  struct Case {
    const char* what;
    const char* file;
    // A nullptr in the table becomes an empty function, which tests false below and selects the
    // removal.
    std::function<void(ByteVector&)> change;  // none: the file is removed
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no old index", "BEISPIEL.IDX", nullptr,
       "Kann BEISPIEL.IDX nicht lesen."},
      {"a short header", "BEISPIEL.IDX", [](auto& b) { b.resize(659); },
       "BEISPIEL.IDX ist keine alte Indexdatei: kürzer als ihr Kopf (659 von "
       "660 Bytes)."},
      {"version 25", "BEISPIEL.IDX", [](auto& b) { b[440] = 25; },
       "Kann BEISPIEL.IDX nicht lesen (Falsche Version)."},
      {"313 stocks", "BEISPIEL.IDX",
       [](auto& b) {
         // The stock count is 16 bits with the low byte first: 313 is 0x0139, so 0x39 and then
         // 0x01.
         b[0] = 313 & 0xFF;
         b[1] = 313 >> 8;
       },
       "Kann BEISPIEL.IDX nicht lesen (Indexdatei beschädigt)."},
      {"no old price file", "BEISPIEL.WTR", nullptr,
       "Kann BEISPIEL.WTR nicht lesen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem files = sample;
    if (c.change) {
      c.change(files.contents(c.file));
    } else {
      (void)files.remove(c.file);
    }
    const auto outcome = dumpWith(files, {"verify", "BEISPIEL"});
    EXPECT_EQ(outcome.status, 1);
    // A failure prints no notes, not even those found before it; the reason goes to the error
    // output alone.
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "Fehler: " + c.message + "\n");
  }
}

TEST(Verify, NeverCrashesOnCutShortOldFiles) {
  const MemoryFileSystem sample = convertedSample();
  for (const char* name : {"BEISPIEL.IDX", "BEISPIEL.WTR"}) {
    const std::size_t size = sample.file(name)->size();
    // A step of 13 shares no factor with 2 or 4, so the cuts fall at each possible position inside
    // 16-bit and 32-bit values, not just between them.
    for (std::size_t length = 0; length < size; length += 13) {
      // Only the old file is cut. The new files are still those of the whole sample, so an old
      // file that remains readable normally leads to differences rather than to an error.
      MemoryFileSystem files = sample;
      files.contents(name).resize(length);
      const auto outcome = dumpWith(files, {"verify", "BEISPIEL"});
      // An old file cut short converts to other new files, or to none; only
      // a cut through bytes that no conversion reads changes nothing.
      ASSERT_TRUE(outcome.status == 1 ||
                  outcome.out.find("; 0 Unterschiede, ") != std::string::npos)
          << name << " cut to " << length;
      // Whatever the cut, the error output is empty or holds a proper message.
      ASSERT_TRUE(outcome.err.empty() || outcome.err.starts_with("Fehler: "));
    }
  }
}

// A list number outside 0 to 9 names no list: verify notes it, and the
// report lists the same note.
TEST(Verify, NotesAStockWhoseListNumberNamesNoList) {
  OldStockFile old;
  old.addStock("Eigen", 0, {{1990, 1, 2, 1.0f}});
  // The list number is the 16-bit value at offset 45 of the stock's old record; 12 is outside 0 to
  // 9.
  old.addStock("Fremd", 1, {{1990, 1, 2, 2.0f}}).i16(45, 12);
  TempDir dir;
  old.writeTo(dir.path(), "LISTE");
  // A list number without a list is no warning to the converter, which still ends with 0.
  ASSERT_EQ(testing::convertIn(dir.path(), {"LISTE"}).status, 0);
  const std::string note =
      "Aktie 2 (Fremd): die Listennummer liegt außerhalb von 0 bis 9; die "
      "Aktie bleibt ohne Liste.";

  const auto verified = dumpIn(dir.path(), {"verify", "liste"});

  EXPECT_EQ(verified.status, 0);
  // With the counts directly behind it, this is the single note and there is no difference.
  EXPECT_TRUE(verified.out.starts_with("Hinweis: " + note + "\nGeprüft: "))
      << verified.out;
  const auto report = dumpIn(dir.path(), {"report", "liste"});
  EXPECT_NE(report.out.find(note), std::string::npos);
}

TEST(Verify, NotesWhatTheConversionCannotKeepByItsRules) {
  OldStockFile old(2001);
  // The text has 12 characters including the space, so the new index can hold just "Zehn Zeic".
  old.header.text(442, "Zehn Zeichen");
  // 2001 dates: the last one finds the table full and is dropped.
  old.addStock("Voll", 1, testing::risingDates(2001));
  // Two stocks of block 0; the row holds the later one's single price.
  old.addStock("Erste", 0, {{1950, 1, 1, 5.0f}, {1950, 1, 2, 6.0f}});
  // This stock brings no prices of its own. Its count at offset 2 is set to 1, so it reads the
  // first of the two entries that "Erste" put into block 0.
  old.addStock("Zweite", 0).i16(2, 1);
  // A block beyond the end of the old price file.
  old.addStock("Kurz", 9).i16(2, 3);
  // Nineteen distinct categories: the last has no entry.
  for (int k = 1; k <= 19; ++k) {
    // These are stocks 5 to 23, in blocks 11 to 29. They claim no prices, so unlike "Kurz" they
    // get no note although no block was written for them.
    old.addStock("K" + std::to_string(k), 10 + k)
        .text(28, "Branche " + std::to_string(k));
  }
  TempDir dir;
  old.writeTo(dir.path(), "REGEL");
  // The short block makes it a run with a warning.
  ASSERT_EQ(testing::convertIn(dir.path(), {"REGEL"}).status, 2);

  const auto outcome = dumpIn(dir.path(), {"verify", "regel"});

  // Losses by the rules are notes and not differences, so verify ends with 0 here even though the
  // conversion ended with 2.
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out,
            "Hinweis: Aktie 4 (Kurz): 3 Kurse angegeben, REGEL.WTR liefert 0 "
            "Einträge des Blocks 9.\n"
            "Hinweis: Die Datumstabelle ist voll (2000 Daten): 1 weiteres "
            "Datum mit 1 Kurs ist nicht übernommen.\n"
            "Hinweis: Aktie 1 (Voll): 1 Kurs fehlt, weil die Datumstabelle ihr "
            "Datum nicht mehr aufnimmt.\n"
            "Hinweis: Aktie 2 (Erste) und Aktie 3 (Zweite) teilen Block 0; "
            "REGEL.AKT hält in Zeile 2 die Kurse der letzten.\n"
            "Hinweis: Der Text bei 442 hat mehr als 9 Zeichen; REGEL.NDX hält "
            "nur die ersten 9.\n"
            "Hinweis: Aktie 23 (K19): die Kategorie \"Branche 19\" hat keinen "
            "Platz in der Kategorientabelle (18 Namen).\n"
            // 2001 + 2 + 1 entries; Voll keeps 2000 of its 2001, and the row of
            // block 0, which holds the single price of Zweite, shows for both.
            "Geprüft: 23 Aktien, 0 Listen, 2000 Daten, 2004 Einträge aus "
            "REGEL.WTR, 2002 Kurse in REGEL.AKT, 0 Bestände; 0 Unterschiede, 6 "
            "Hinweise.\n");
}

TEST(Verify, TellsTwoNaNsApartByTheirBytes) {
  // Two NaNs both read "nan": the difference shows their bytes.
  TempDir dir;
  OldStockFile old(10);
  // The NaN has its lowest bit set, so that changing this one byte later gives another NaN and not
  // a number.
  old.addStock(
      "Nan", 0,
      {{1990, 1, 2, std::bit_cast<float>(0x7FC00001u)}, {1990, 1, 3, 5.0f}});
  old.writeTo(dir.path(), "N");
  ASSERT_EQ(testing::convertIn(dir.path(), {"N"}).status, 0);
  // 0x7FC00001 is stored with the low byte first, as 01 00 C0 7F, so the byte to change is the
  // first of the float.
  ByteVector akt = testing::readFile(dir / "N.AKT");
  // Row 2 at 4000 + 2 x 2000; the first date has column 0.
  ASSERT_EQ(akt.at(8000), 0x01);
  // Turns 0x7FC00001 into 0x7FC00002. The two are different bit patterns, yet as floats neither
  // equals anything, itself included, so comparing values could not tell a kept NaN from a changed
  // one.
  akt[8000] = 0x02;
  testing::writeFile(dir / "N.AKT", akt);

  const auto outcome = dumpIn(dir.path(), {"verify", "n"});

  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(outcome.out.starts_with(
      "Unterschied: N.AKT: Zeile 2 von Datensatz 2, Aktie 1 (Nan), 1990-01-02 "
      "(Spalte 0): erwartet 01 00 C0 7F, gefunden 02 00 C0 7F\n"))
      << outcome.out;
}

TEST(Verify, TakesTheFolderOfTheDepotNameAsTheConverterWasCalled) {
  TempDir dir;
  std::filesystem::create_directory(dir / "daten");
  testing::convertSample(dir / "daten");
  // No stock is held in this file, so the second base covers a conversion for which no depot file
  // is compared.
  OldStockFile old;
  old.addStock("Ohne", 0, {{1990, 1, 2, 1.0f}});
  old.writeTo(dir / "daten", "LEER");
  // Converted from inside the folder, with a base that has no folder part; verify below is given
  // one.
  ASSERT_EQ(testing::convertIn(dir / "daten", {"leer"}).status, 0);

  // Converted as "beispiel" and "leer" in their folder, verified from above.
  for (const char* base : {"daten/beispiel", "daten/LEER"}) {
    // The folder is spelled in lower case in both and must stay so: upper-casing the whole path
    // would miss it where file names are case-sensitive. The last component comes once in each
    // case.
    SCOPED_TRACE(base);
    const auto outcome = dumpIn(dir.path(), {"verify", base});
    // Status 0 means that the added folder part does not show up as a difference in the depot
    // name.
    EXPECT_EQ(outcome.status, 0) << outcome.out;
  }
}

}  // namespace
}  // namespace wtr
