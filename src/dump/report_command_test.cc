// wtrdump chart and wtrdump report on real files: the chart and the page of
// the converted sample, compared whole with the expected files in
// src/dump/testdata (after a deliberate change, write them anew with
//
//   WTR_UPDATE_GOLDEN=1 build/wtr_tests --gtest_filter='ReportCommand.*'
//
// look at them in a browser and review the difference with git diff); texts
// from the files that look like markup; damaged files; and the page of the
// largest stock file.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>

#include "support/conversion_runner.h"
#include "support/dump_runner.h"
#include "support/files.h"
#include "support/markup_checks.h"
#include "support/old_stock_file.h"
#include "support/stock_file_generator.h"

namespace wtr {
namespace {

using testing::ByteVector;
using testing::dumpIn;
using testing::expectWellFormed;
using testing::OldStockFile;
using testing::TempDir;

TEST(ReportCommand, TheSampleMatchesItsExpectedChartAndPage) {
  TempDir dir;
  testing::convertSample(dir.path());

  const auto chart = dumpIn(dir.path(), {"chart", "beispiel"});
  EXPECT_EQ(chart.status, 0) << chart.err;
  EXPECT_EQ(chart.err, "");
  testing::expectGolden(chart.out, "src/dump/testdata/chart_beispiel.svg");
  expectWellFormed(chart.out, false);

  const auto page = dumpIn(dir.path(), {"report", "beispiel"});
  EXPECT_EQ(page.status, 0) << page.err;
  EXPECT_EQ(page.err, "");
  testing::expectGolden(page.out, "src/dump/testdata/report_beispiel.html");
  expectWellFormed(page.out, true);

  // The old files show the same history before the conversion.
  const auto old = dumpIn(dir.path(), {"report", "--old", "beispiel"});
  EXPECT_EQ(old.status, 0) << old.err;
  testing::expectGolden(old.out, "src/dump/testdata/report_beispiel_old.html");
  expectWellFormed(old.out, true);
}

TEST(ReportCommand, TextsFromTheFilesAreNeverMarkup) {
  TempDir dir;
  OldStockFile file(10);
  file.addStock("A&B <i>x</i>", 0, {{1990, 1, 2, 10.0f}, {1990, 1, 3, 11.0f}})
      .text(19, "<b>")
      .text(28, "\"Q\" & 'R'");
  file.setList(2, "<script>", 5.0f);
  file.stocks[0].i16(45, 2);
  file.writeTo(dir.path(), "KURS");
  ASSERT_EQ(testing::convertIn(dir.path(), {"kurs"}).status, 0);

  for (const bool old : {false, true}) {
    SCOPED_TRACE(old ? "old files" : "new files");
    std::vector<std::string> page = {"report", "kurs"};
    std::vector<std::string> chart = {"chart", "kurs"};
    if (old) {
      page.insert(page.begin() + 1, "--old");
      chart.insert(chart.begin() + 1, "--old");
    }
    for (const auto& args : {page, chart}) {
      const auto outcome = dumpIn(dir.path(), args);
      EXPECT_EQ(outcome.status, 0) << outcome.err;
      EXPECT_NE(outcome.out.find("A&amp;B &lt;i&gt;x&lt;/i&gt;"),
                std::string::npos);
      for (const char* markup : {"<i>", "<b>", "<script"}) {
        EXPECT_EQ(outcome.out.find(markup), std::string::npos) << markup;
      }
      expectWellFormed(outcome.out, args[0] == "report");
    }
  }
}

TEST(ReportCommand, ShowsWhatADamagedFileHoldsAndNamesTheDamage) {
  TempDir dir;
  testing::convertSample(dir.path());
  // The date table (4000 bytes) and rows 0 to 4 of 2000 bytes: the stocks
  // of the blocks from 3 on lack their rows.
  ByteVector akt = testing::readFile(dir / "BEISPIEL.AKT");
  akt.resize(4000 + 5 * 2000);
  testing::writeFile(dir / "BEISPIEL.AKT", akt);

  const auto page = dumpIn(dir.path(), {"report", "beispiel"});

  EXPECT_EQ(page.status, 1);
  const std::string damage =
      "BEISPIEL.AKT ist beschädigt: 5 Datensätze haben keine ganze Zeile in "
      "der Datei.";
  EXPECT_EQ(page.err, "Fehler: " + damage + "\n");
  EXPECT_NE(page.out.find(damage), std::string::npos);
  expectWellFormed(page.out, true);

  // Without its index there is nothing to show.
  const auto none = dumpIn(dir.path(), {"report", "fehlt"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "Fehler: Kann FEHLT.NDX nicht lesen.\n");

  const auto unknown = dumpIn(dir.path(), {"chart", "beispiel", "Niemand"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(
      unknown.err,
      "Fehler: " + damage +
          "\nFehler: Keine Aktie heißt Niemand oder hat diese Kennung.\n");
}

// The notes section of the page: the notes verify gives, word for word.
std::string notesOf(const std::string& page) {
  const auto from = page.find("<section id=\"hinweise\">");
  const auto to = page.find("</section>", from);
  if (from == std::string::npos || to == std::string::npos) return "";
  return page.substr(from, to - from);
}

TEST(ReportCommand, ListsTheNotesOfVerifyWithTheOldFilesBeside) {
  TempDir dir;
  testing::convertSample(dir.path());
  const auto verify = dumpIn(dir.path(), {"verify", "beispiel"});
  ASSERT_EQ(verify.status, 0) << verify.err;
  std::vector<std::string> notes;
  for (std::size_t at = verify.out.find("Hinweis: "); at != std::string::npos;
       at = verify.out.find("Hinweis: ", at + 1)) {
    const std::size_t start = at + 9;
    notes.push_back(
        verify.out.substr(start, verify.out.find('\n', at) - start));
  }
  ASSERT_EQ(notes.size(), 3u) << verify.out;

  for (const bool old : {false, true}) {
    SCOPED_TRACE(old ? "old files" : "new files");
    const auto page =
        dumpIn(dir.path(),
               old ? std::vector<std::string>{"report", "--old", "beispiel"}
                   : std::vector<std::string>{"report", "beispiel"});
    EXPECT_EQ(page.status, 0) << page.err;
    const std::string section = notesOf(page.out);
    std::string items;
    for (const std::string& note : notes) {
      items += "<li>" + note + "</li>\n";
    }
    EXPECT_NE(section.find(items), std::string::npos) << section;
    EXPECT_NE(page.out.find("<tr><th>Hinweise</th><td class=\"n\">3</td>"),
              std::string::npos);
  }

  // The new files alone cannot tell what the old ones held.
  std::filesystem::remove(dir / "BEISPIEL.WTR");
  const auto alone = dumpIn(dir.path(), {"report", "beispiel"});
  EXPECT_EQ(alone.status, 0) << alone.err;
  EXPECT_EQ(alone.err, "");
  EXPECT_NE(notesOf(alone.out).find(
                "<p>Die alten Dateien BEISPIEL.IDX und BEISPIEL.WTR liegen "
                "nicht bei den neuen. Ohne sie lässt sich nicht sagen, was die "
                "Umwandlung von ihnen nicht übernommen hat.</p>"),
            std::string::npos)
      << notesOf(alone.out);
  EXPECT_EQ(alone.out.find("<tr><th>Hinweise</th>"), std::string::npos);

  // An old index that is no old index: the reason.
  testing::writeFile(dir / "BEISPIEL.WTR", {});
  testing::writeFile(dir / "BEISPIEL.IDX", ByteVector(100, 0));
  const auto broken = dumpIn(dir.path(), {"report", "beispiel"});
  EXPECT_EQ(broken.status, 0) << broken.err;
  EXPECT_NE(notesOf(broken.out)
                .find("<p>Was die Umwandlung von den alten Dateien nicht "
                      "übernommen hat, lässt sich nicht sagen: BEISPIEL.IDX "
                      "ist keine alte Indexdatei: kürzer als ihr Kopf (100 "
                      "von 660 Bytes).</p>"),
            std::string::npos)
      << notesOf(broken.out);
}

TEST(ReportCommand, AmountsInTheCurrencyOfTheConfigurationBesideTheFiles) {
  TempDir dir;
  testing::convertSample(dir.path());
  const std::string folder = dir.path();
  const auto currencyLine = [&](const std::string& base) {
    const auto page = dumpIn(folder, {"report", base});
    const std::string line = "<p>Alle Beträge in ";
    const auto at = page.out.find(line);
    if (at == std::string::npos) return std::string("(none)");
    const auto from = at + line.size();
    return page.out.substr(from, page.out.find(',', from) - from);
  };
  // Converted: the configuration names DM.
  EXPECT_EQ(currencyLine("beispiel"), "DM");
  ByteVector config = testing::readFile(dir / "WTR.CFG");
  ASSERT_EQ(config.size(), 1024u);
  const char euro[] = "EUR\0\0";
  std::copy(euro, euro + 5, config.begin() + 879);
  testing::writeFile(dir / "WTR.CFG", config);
  EXPECT_EQ(currencyLine("beispiel"), "EUR");
  // From another folder: the configuration beside the files counts.
  const auto elsewhere =
      dumpIn(std::filesystem::path(folder).parent_path().string(),
             {"report", folder + "/beispiel"});
  EXPECT_NE(elsewhere.out.find("<p>Alle Beträge in EUR,"), std::string::npos);
  // An empty field, an old configuration and none at all: DM.
  std::fill(config.begin() + 879, config.begin() + 895, 0);
  testing::writeFile(dir / "WTR.CFG", config);
  EXPECT_EQ(currencyLine("beispiel"), "DM");
  testing::writeFile(dir / "WTR.CFG", testing::readFile(dir / "WTR.CFG.BAK"));
  EXPECT_EQ(currencyLine("beispiel"), "DM");
  std::filesystem::remove(dir / "WTR.CFG");
  EXPECT_EQ(currencyLine("beispiel"), "DM");
}

TEST(ReportCommand, ChartFindsStocksInAnyLetterCase) {
  TempDir dir;
  testing::convertSample(dir.path());
  const auto chart = dumpIn(
      dir.path(), {"chart", "beispiel", "nordbank", "MÜHLENBAU ag", "rs3"});
  EXPECT_EQ(chart.status, 0) << chart.err;
  EXPECT_EQ(chart.err, "");
  for (const char* name : {"Nordbank", "Mühlenbau AG", "Rheinstahl"}) {
    EXPECT_NE(chart.out.find(std::string("<title>") + name + "</title>"),
              std::string::npos)
        << name;
  }
}

TEST(ReportCommand, TheLargestStockFileMakesASmallPageQuickly) {
  TempDir dir;
  testing::generateStockFile(testing::kMaximumSize)
      .writeTo(dir.path(), "GROSS");
  ASSERT_EQ(testing::convertIn(dir.path(), {"gross"}).status, 0);

  // Processor time, which a busy machine does not stretch as it does the
  // time on the clock.
  const std::clock_t start = std::clock();
  const auto page = dumpIn(dir.path(), {"report", "gross"});
  const double seconds =
      static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;

  EXPECT_EQ(page.status, 0) << page.err;
  EXPECT_LT(page.out.size(), 3u * 1024 * 1024);
  // Well under a second in an optimized build; the bound leaves room for
  // the sanitizers.
  EXPECT_LT(seconds, 10.0);
  std::cout << "[ figures  ] report of the largest stock file: "
            << page.out.size() << " bytes in " << seconds * 1000 << " ms\n";
  expectWellFormed(page.out, true);
}

}  // namespace
}  // namespace wtr
