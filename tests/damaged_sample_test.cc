// The bundled sample damaged as old files come to users: the old index cut
// at a few lengths, empty or tiny, the price file cut in half, files of
// 3.50a given as old ones, a folder where the new index goes, a
// write-protected WTR.CFG. Each gives its exit status, the end of its
// standard output, the whole of its standard error, and what wtrdump's
// report says of the damage afterwards.
//
// The sample (sample/make_sample.cc) holds 8 stocks of 193-byte records
// after the 660-byte header, in blocks of 150 entries:
//   1 Nordbank 3 (120 prices)   2 Südchemie 0 (120)   3 Rheinstahl 1 (110)
//   4 Mühlenbau AG 2 (60)       5 Alpenkraft 5 (90)   6 Hafenwerft 4 (41)
//   7 Waldglas 7 (60)           8 Bärensee Bank 6 (24)
// so its price file has 8 blocks of 1200 bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/console_texts.h"
#include "support/conversion_runner.h"
#include "support/dump_runner.h"
#include "support/files.h"
#include "support/system.h"

namespace wtr {
namespace {

using testing::ByteVector;
using testing::TempDir;

void cutTo(const std::string& path, std::size_t size) {
  ByteVector bytes = testing::readFile(path);
  bytes.resize(size);
  testing::writeFile(path, bytes);
}

// Converts the sample, then leaves its new index and AKT file in the
// place of the old files, and the old WTR.CFG again.
void newFilesAsOld(const TempDir& dir) {
  ASSERT_EQ(testing::convertIn(dir.path(), {"beispiel"}).status, 0);
  for (const char* name :
       {"BEISPIEL.IDX", "BEISPIEL.WTR", "WTR.CFG", "WTR.CFG.BAK"}) {
    std::filesystem::remove(dir / name);
  }
  std::filesystem::rename(dir / "BEISPIEL.NDX", dir / "BEISPIEL.IDX");
  std::filesystem::rename(dir / "BEISPIEL.AKT", dir / "BEISPIEL.WTR");
  std::filesystem::copy_file(testing::sourcePath("sample/WTR.CFG"),
                             dir / "WTR.CFG");
}

std::string indexShort(int missing) {
  return "\nSpeichern fertig.\n\nWarnung: BEISPIEL.IDX ist zu kurz. Aktien "
         "ohne Datensatz: " +
         std::to_string(missing) + " von 8.\n" +
         testing::texts::kSucceededWithWarnings;
}

// The items of the report's list of damage; empty when it has none.
std::vector<std::string> damageOf(const std::string& page) {
  std::vector<std::string> items;
  const std::size_t start = page.find("<section class=\"damage\"");
  if (start == std::string::npos) return items;
  const std::size_t end = page.find("</section>", start);
  for (std::size_t at = page.find("<li>", start); at < end;
       at = page.find("<li>", at + 1)) {
    const std::size_t text = at + 4;
    items.push_back(page.substr(text, page.find("</li>", text) - text));
  }
  return items;
}

const std::string kBackup =
    "wtr3to35: das bisherige WTR.CFG bleibt als WTR.CFG.BAK erhalten\n";
const std::string kNote = "wtr3to35: Hinweis: ";
const std::string kList2 =
    "Liste 2 (Beobachten) hat keinen Wert über 0 und bekommt keinen "
    "Datensatz";
const std::string kHafenwerft =
    kNote +
    "Aktie 6 (Hafenwerft): 1 Kurs steht an einem Datum, das die Aktie schon "
    "hat, und ersetzt den früheren.\n" +
    kNote +
    "Aktie 6 (Hafenwerft): 1 Kurs von 0,0 gilt in BEISPIEL.AKT als kein "
    "Kurs.\n";
const std::string kRefusedIndex =
    "\nFehler: Kann BEISPIEL.IDX nicht lesen.\n" + testing::texts::kAborted;

TEST(DamagedSample, EachDamageIsNamedByTheConverterAndTheReport) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> damage;
    int status;
    std::string outputEnd;
    std::string errors;
    // The report on the new files, or with `old` on the old ones when the
    // conversion was refused: its status and its list of damage, or the
    // error it gives instead.
    bool old;
    int reportStatus;
    std::vector<std::string> reportDamage;
    std::string reportError;
    // Whether the damage needs a file system that write-protects files.
    bool writeProtects = false;
  };
  const std::vector<Case> cases = {
      // Records 1 and 2 whole, 3 (Rheinstahl) cut after 56 bytes but with
      // its block, 4 to 8 zeros: they name block 0, Südchemie's, and get no
      // prices; Südchemie keeps its 120.
      {"index cut to 1102 bytes",
       [](const TempDir& dir) { cutTo(dir / "BEISPIEL.IDX", 1102); },
       2,
       indexShort(6),
       kBackup + kNote +
           "BEISPIEL.IDX hält 6 Aktien von 8 nicht ganz; ihr Rest liest sich "
           "als Nullen.\n" +
           kNote +
           "Aktie 4, Aktie 5, Aktie 6 und 2 weitere stehen nicht ganz in "
           "BEISPIEL.IDX und bekommen keine Kurse; BEISPIEL.AKT hält in Zeile "
           "2 die Kurse von Aktie 2 (Südchemie) aus Block 0.\n" +
           kNote + kList2 + ".\n",
       false,
       0,
       {"BEISPIEL.IDX hält 6 Aktien von 8 nicht ganz; ihr Rest liest sich "
        "als Nullen.",
        "Aktie 4, Aktie 5, Aktie 6, Aktie 7 und Aktie 8 stehen nicht ganz in "
        "BEISPIEL.IDX und bekommen keine Kurse; BEISPIEL.AKT hält in Zeile 2 "
        "die Kurse von Aktie 2 (Südchemie) aus Block 0."},
       ""},
      // Six records whole; Waldglas's cut after 182 bytes keeps its block 7
      // and its list; Bärensee Bank's record is zeros.
      {"index cut to 2000 bytes",
       [](const TempDir& dir) { cutTo(dir / "BEISPIEL.IDX", 2000); },
       2,
       indexShort(2),
       kBackup + kNote +
           "BEISPIEL.IDX hält 2 Aktien von 8 nicht ganz; ihr Rest liest sich "
           "als Nullen.\n" +
           kNote +
           "Aktie 8 steht nicht ganz in BEISPIEL.IDX und bekommt keine Kurse; "
           "BEISPIEL.AKT hält in Zeile 2 die Kurse von Aktie 2 (Südchemie) "
           "aus Block 0.\n" +
           kNote + kList2 + "; Aktie 7 (Waldglas) verliert ihre Liste.\n" +
           kHafenwerft,
       false,
       0,
       {"BEISPIEL.IDX hält 2 Aktien von 8 nicht ganz; ihr Rest liest sich "
        "als Nullen.",
        "Aktie 8 steht nicht ganz in BEISPIEL.IDX und bekommt keine Kurse; "
        "BEISPIEL.AKT hält in Zeile 2 die Kurse von Aktie 2 (Südchemie) aus "
        "Block 0."},
       ""},
      // No record whole: no stock owns block 0 for sure, so the last of
      // those that name it keeps its row.
      {"index cut to 700 bytes",
       [](const TempDir& dir) { cutTo(dir / "BEISPIEL.IDX", 700); },
       2,
       indexShort(8),
       kBackup + kNote +
           "BEISPIEL.IDX hält 8 Aktien von 8 nicht ganz; ihr Rest liest sich "
           "als Nullen.\n" +
           kNote + kList2 + ".\n" + kNote +
           "Aktie 2, Aktie 3, Aktie 4 und 4 weitere teilen Block 0; "
           "BEISPIEL.AKT hält in Zeile 2 die Kurse der letzten, Aktie 8.\n",
       false,
       0,
       {"BEISPIEL.IDX hält 8 Aktien von 8 nicht ganz; ihr Rest liest sich "
        "als Nullen."},
       ""},
      // Blocks 0 to 3 are there, 4 to 7 are not: 41 + 90 + 24 + 60 prices.
      {"price file cut in half",
       [](const TempDir& dir) { cutTo(dir / "BEISPIEL.WTR", 4800); },
       2,
       "\nSpeichern fertig.\n\nWarnung: BEISPIEL.WTR ist zu kurz. Fehlende "
       "Kurse: 215 (bei 4 Aktien).\n" +
           testing::texts::kSucceededWithWarnings,
       kBackup + kNote +
           "Aktie 5 (Alpenkraft), Aktie 6 (Hafenwerft), Aktie 7 (Waldglas) "
           "und Aktie 8 (Bärensee Bank): BEISPIEL.WTR liefert 215 angegebene "
           "Kurse nicht.\n" +
           kNote + kList2 + "; Aktie 7 (Waldglas) verliert ihre Liste.\n",
       false,
       0,
       {"Aktie 5 (Alpenkraft): 90 Kurse angegeben, BEISPIEL.WTR liefert 0 "
        "Einträge des Blocks 5.",
        "Aktie 6 (Hafenwerft): 41 Kurse angegeben, BEISPIEL.WTR liefert 0 "
        "Einträge des Blocks 4.",
        "Aktie 7 (Waldglas): 60 Kurse angegeben, BEISPIEL.WTR liefert 0 "
        "Einträge des Blocks 7.",
        "Aktie 8 (Bärensee Bank): 24 Kurse angegeben, BEISPIEL.WTR liefert 0 "
        "Einträge des Blocks 6."},
       ""},
      {"empty index",
       [](const TempDir& dir) { cutTo(dir / "BEISPIEL.IDX", 0); },
       1,
       "Index-Datei laden" + kRefusedIndex,
       kBackup +
           "wtr3to35: BEISPIEL.IDX: 0 Bytes; der Kopf einer alten Indexdatei "
           "allein hat 660\n",
       true,
       1,
       {},
       "Fehler: BEISPIEL.IDX ist keine alte Indexdatei: kürzer als ihr Kopf "
       "(0 von 660 Bytes).\n"},
      {"tiny index",
       [](const TempDir& dir) { cutTo(dir / "BEISPIEL.IDX", 10); },
       1,
       "Index-Datei laden" + kRefusedIndex,
       kBackup +
           "wtr3to35: BEISPIEL.IDX: 10 Bytes; der Kopf einer alten Indexdatei "
           "allein hat 660\n",
       true,
       1,
       {},
       "Fehler: BEISPIEL.IDX ist keine alte Indexdatei: kürzer als ihr Kopf "
       "(10 von 660 Bytes).\n"},
      {"new files given as old",
       newFilesAsOld,
       1,
       "Index-Datei laden\nFehler: Falsche Version\n" + kRefusedIndex,
       kBackup + kNote +
           "BEISPIEL.IDX ist schon eine Indexdatei von Version 3.50a, also "
           "schon umgewandelt; wtr3to35 braucht die Dateien von Version 3.xx, "
           "BEISPIEL.IDX und BEISPIEL.WTR\n",
       true,
       1,
       {},
       "Fehler: Kann BEISPIEL.IDX nicht lesen (Falsche Version).\n"},
      {"a folder where the new index goes",
       [](const TempDir& dir) {
         std::filesystem::create_directory(dir / "BEISPIEL.NDX");
       },
       1,
       "\nSpeichern" + testing::texts::cannotSaveIndex("BEISPIEL.NDX") +
           testing::texts::kAborted,
       kBackup + "wtr3to35: BEISPIEL.NDX: Ersetzen: ist ein Ordner\n",
       false,
       1,
       {},
       "Fehler: Kann BEISPIEL.NDX nicht lesen.\n"},
      {"write-protected WTR.CFG",
       [](const TempDir& dir) {
         std::filesystem::permissions(dir / "WTR.CFG",
                                      std::filesystem::perms(0444));
       },
       2,
       "\nSpeichern fertig.\n" + testing::texts::kSucceededWithWarnings,
       "wtr3to35: WTR.CFG: Ersetzen: die Datei ist schreibgeschützt\n" + kNote +
           kList2 + "; Aktie 7 (Waldglas) verliert ihre Liste.\n" + kHafenwerft,
       false,
       0,
       {},
       "",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.writeProtects && !testing::canWriteProtect()) continue;
    TempDir dir;
    testing::copySample(dir.path());
    c.damage(dir);

    const auto run = testing::convertIn(dir.path(), {"beispiel"});

    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(run.console.ends_with(c.outputEnd)) << run.console;
    EXPECT_EQ(run.errors, c.errors);

    std::vector<std::string> report = {"report", "beispiel"};
    if (c.old) report.insert(report.begin() + 1, "--old");
    const auto page = testing::dumpIn(dir.path(), report);
    EXPECT_EQ(page.status, c.reportStatus);
    EXPECT_EQ(page.err, c.reportError);
    EXPECT_EQ(damageOf(page.out), c.reportDamage);
    if (c.reportStatus == 0) {
      const std::string count = c.reportDamage.empty()
                                    ? "keine"
                                    : std::to_string(c.reportDamage.size());
      EXPECT_NE(page.out.find("<tr><th>Schäden</th><td class=\"n\">" + count +
                              "</td></tr>"),
                std::string::npos);
    }
  }
}

}  // namespace
}  // namespace wtr
