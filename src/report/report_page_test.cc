// The page of wtrdump report. The page of a small model is compared whole
// with the expected page in src/report/testdata; after a deliberate change,
// write it anew with
//
//   WTR_UPDATE_GOLDEN=1 build/wtr_tests --gtest_filter='ReportPage.*'
//
// look at it in a browser, and review the difference with git diff before
// committing it.

#include "report/report_page.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <iostream>
#include <regex>
#include <string>

#include "support/markup_checks.h"
#include "support/random.h"
#include "support/report_models.h"

namespace wtr {
namespace {

using testing::occurrences;
using testing::pathPointCount;

// A page must parse both as HTML and as XML.
void expectWellFormed(const std::string& page) {
  testing::expectWellFormed(page, /*html=*/true);
  testing::expectWellFormed(page, /*html=*/false);
}

// The comparison covers the whole page, wording and order included. The tests below check single
// rules apart from it, so that these still hold after the expected page is written anew.
TEST(ReportPage, SmallModelMatchesItsExpectedPage) {
  const std::string page = renderReportPage(testing::smallReportModel());
  testing::expectGolden(page, "src/report/testdata/report_small.html");
  expectWellFormed(page);
}

TEST(ReportPage, AModelWithoutAnythingIsAPageToo) {
  const std::string page = renderReportPage(ReportData{});
  for (const char* part : {"<p>Keine Aktien.</p>", "<p>Keine Bestände.</p>",
                           "<p>Keine Listen.</p>", "<p>Keine Kategorien.</p>",
                           ">Keine Kurse</text>"}) {
    // Exactly one, as a missing section and a doubled one would both be wrong. The last sentence
    // comes from the overview chart, which is drawn even with no lines at all.
    EXPECT_EQ(occurrences(page, part), 1u) << part;
  }
  expectWellFormed(page);
}

TEST(ReportPage, TextsFromTheFilesAreTextNeverMarkup) {
  const std::string page = renderReportPage(testing::smallReportModel());
  for (const char* markup : {"<i>", "<b>", "<script"}) {
    // Absence alone would also hold if the texts were dropped, so the escaped forms are counted
    // below.
    EXPECT_EQ(page.find(markup), std::string::npos) << markup;
  }
  // As name, category and list of a stock, name of a holding, of a list and
  // of a category.
  EXPECT_EQ(occurrences(page, "<td>A&amp;B &lt;i&gt;x&lt;/i&gt;</td>"), 6u);
  EXPECT_EQ(
      occurrences(page, "<td>Say &quot;hi&quot; &amp; &#39;bye&#39;</td>"), 1u);
  EXPECT_EQ(occurrences(page, "<td>Q&#39;&quot;</td>"), 1u);
  EXPECT_EQ(occurrences(page, "<td>Fremd &lt;b&gt;KG&lt;/b&gt;</td>"), 1u);
  EXPECT_EQ(
      occurrences(
          page,
          "<li>Name &lt;script&gt;alert(1)&lt;/script&gt; &amp; mehr</li>"),
      1u);
}

TEST(ReportPage, LoadsNothingAndRunsNothing) {
  const std::string page = renderReportPage(testing::smallReportModel());
  for (const char* part : {"<script", "src=", "href=", "url(", "@import",
                           "<link", "<iframe", "<object", "<img"}) {
    EXPECT_EQ(page.find(part), std::string::npos) << part;
  }
  // What remains of "http" after the meta attribute must be the namespace name of the charts,
  // which is an identifier and is not fetched.
  EXPECT_EQ(occurrences(page, "http") - occurrences(page, "http-equiv"),
            occurrences(page, "xmlns=\"http://www.w3.org/2000/svg\""));
  // Saved anywhere, the page forbids itself every request.
  EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\" "
                      "content=\"default-src 'none';"),
            std::string::npos);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"de\">", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"utf-8\"/>"), std::string::npos);
}

TEST(ReportPage, ShowsTheDamageFirstAndOnlyWhenThereIsSome) {
  ReportData data = testing::smallReportModel();
  const std::string damaged = renderReportPage(data);
  const auto note = damaged.find("<section class=\"damage\"");
  ASSERT_NE(note, std::string::npos);
  EXPECT_LT(note, damaged.find("<h2>Überblick</h2>"));
  EXPECT_NE(damaged.find("<li>BEISPIEL.WTR: Block 3 endet vorzeitig, 2 Kurse "
                         "fehlen.</li>"),
            std::string::npos);

  data.damage.clear();
  const std::string whole = renderReportPage(data);
  // The styles still name the damage class, so the check looks for the attribute, not for the bare
  // word.
  EXPECT_EQ(whole.find("class=\"damage\""), std::string::npos);
  EXPECT_NE(whole.find("<tr><th>Schäden</th><td class=\"n\">keine</td></tr>"),
            std::string::npos);
}

TEST(ReportPage, CountsAndValuesTheHoldings) {
  const std::string page = renderReportPage(testing::smallReportModel());
  struct Fact {
    const char* label;
    const char* value;
  };
  // 119 prices against 5 x 42 = 210 possible ones: the model has days without a price, which must
  // not be counted.
  for (const Fact& fact :
       {Fact{"Aktien", "5"}, Fact{"Listen", "3"}, Fact{"Kurstage", "42"},
        Fact{"Kurse", "119"}, Fact{"Depotbestände", "3"},
        Fact{"Erster Kurstag", "15.01.1996"},
        Fact{"Letzter Kurstag", "15.06.1999"}}) {
    EXPECT_NE(page.find(std::string("<tr><th>") + fact.label +
                        "</th><td class=\"n\">" + fact.value + "</td></tr>"),
              std::string::npos)
        << fact.label;
  }
  // 50 Siemens at 943, -10 A&B at 177, and a holding of no known stock.
  for (const char* row :
       {"<td>Siemens</td><td>SIE</td><td class=\"n\">50</td><td "
        "class=\"n\">612,50</td><td class=\"n\">30.625,00</td><td "
        "class=\"n\">943,00</td><td class=\"n\">47.150,00</td>",
        "<td class=\"n\">-10</td>",
        "<td class=\"n\">177,00</td><td class=\"n\">-1.770,00</td>",
        // The sums take the holdings whose cost and value are both known,
        // Siemens alone: 47.150 - 30.625 = 16.525, which is 54,0 % of
        // 30.625.
        "Summe der bekannten Werte</td><td class=\"n\">30.625,00</td><td></td>"
        "<td class=\"n\">47.150,00</td><td class=\"n gain\">+16.525,00</td>"
        "<td class=\"n gain\">+54,0 %</td>"}) {
    // 50 x 612.50 = 30625 and 50 x 943 = 47150. The negative holding has a value, -10 x 177 =
    // -1770, but stays out of the sums.
    EXPECT_NE(page.find(row), std::string::npos) << row;
  }
}

// `count` stocks over four weeks; stock k rises from 100 to 100 + 10 k.
ReportData risingStocks(int count) {
  ReportData data =
      testing::modelWithDates({{1998, 1, 1}, {1998, 1, 15}, {1998, 1, 29}});
  for (int k = 0; k < count; ++k) {
    StockSeries stock;
    stock.name = "Aktie " + std::to_string(k);
    // The start at 100 makes the indexed value equal the price, so stock 7 ends at +70,0 %. The
    // unset middle lies in a gap of 28 days, short enough to be bridged at the limit of 45.
    stock.values = {100.0f, std::nullopt, 100.0f + 10 * k};
    data.stocks.push_back(std::move(stock));
  }
  return data;
}

TEST(ReportPage, ManyStocksShowTheirSpreadWithTheBestAndWorstNamed) {
  // Lines start their path with a stroke attribute and the band with a fill, so this counts lines
  // alone.
  const std::regex strokePath(R"re(<path stroke=)re");
  const auto strokes = [&](const std::string& page) {
    // The overview only: the sparklines follow in the table.
    const std::string overview = page.substr(0, page.find("<h2>Aktien</h2>"));
    return static_cast<std::size_t>(std::distance(
        std::sregex_iterator(overview.begin(), overview.end(), strokePath),
        std::sregex_iterator()));
  };
  const std::string twelve = renderReportPage(risingStocks(12));
  EXPECT_EQ(strokes(twelve), 12u);
  EXPECT_EQ(occurrences(twelve, "<path fill="), 0u);
  EXPECT_EQ(occurrences(twelve, "Median"), 0u);

  // One stock above the limit turns the chart into the spread: the 7 lines are the median, the
  // three best and the three worst.
  const std::string thirteen = renderReportPage(risingStocks(13));
  EXPECT_EQ(strokes(thirteen), 7u);
  EXPECT_EQ(occurrences(thirteen, "<path fill=\"#c9d9ec\""), 1u);
  for (const char* name :
       {">Mittlere Hälfte der Aktien</text>", ">Median aller Aktien</text>",
        ">Aktie 12: +120,0 %</text>", ">Aktie 11: +110,0 %</text>",
        ">Aktie 10: +100,0 %</text>", ">Aktie 0: 0,0 %</text>",
        ">Aktie 1: +10,0 %</text>", ">Aktie 2: +20,0 %</text>",
        ">Alle 13 Aktien mit Kursen, indexiert: erster Kurs = 100</text>"}) {
    // Stock 12 ends at 220, hence +120,0 %. The worst begin with stock 0, which ends where it
    // started. Each label must stand once, so no stock may be in both groups.
    EXPECT_EQ(occurrences(thirteen, name), 1u) << name;
  }
  EXPECT_EQ(occurrences(thirteen, ">Aktie 6:"), 0u);
  EXPECT_EQ(occurrences(thirteen, "<title>Aktie 6"), 0u);
  // The median is drawn over the single stocks.
  EXPECT_GT(thirteen.find("<title>Median aller Aktien</title>"),
            thirteen.find("<title>Aktie 2: +20,0 %</title>"));
  expectWellFormed(thirteen);

  // Stocks without prices do not count towards the many.
  ReportData quiet = risingStocks(12);
  // Thirteen stocks, but twelve with values, so the chart stays with single lines and the silent
  // one adds none.
  quiet.stocks.push_back(StockSeries{});
  quiet.stocks.back().name = "Still";
  EXPECT_EQ(strokes(renderReportPage(quiet)), 12u);
}

TEST(ReportPage, SaysWhereLinesBreakAndHowNotesStand) {
  ReportData data = risingStocks(2);
  // `notes` is unset here, which means not worked out, so the page must say that and not claim
  // there are none.
  const std::string unknown = renderReportPage(data);
  EXPECT_EQ(occurrences(unknown, "mehr als 45 Tage lang keinen Kurs"), 1u);
  EXPECT_EQ(occurrences(unknown, "wurde nicht ermittelt."), 1u);
  data.notesMissing = "Die alten Dateien <fehlen>.";
  EXPECT_EQ(occurrences(renderReportPage(data),
                        "<p>Die alten Dateien &lt;fehlen&gt;.</p>"),
            1u);
  // Now set but empty, which is a different answer from unset. The reason in `notesMissing` is
  // ignored from here on.
  data.notes.emplace();
  const std::string none = renderReportPage(data);
  EXPECT_EQ(occurrences(none, "<p>Keine: Die Umwandlung übernimmt alles"), 1u);
  EXPECT_EQ(occurrences(none, "<tr><th>Hinweise</th><td class=\"n\">keine"),
            1u);
  for (int k = 0; k < 13; ++k)
    data.notes->push_back("Hinweis " + std::to_string(k));
  // Thirteen is the first count to scroll, and all the notes are still listed; one less goes back
  // to the open list.
  const std::string many = renderReportPage(data);
  EXPECT_EQ(occurrences(many, "<ul class=\"notes long\">"), 1u);
  EXPECT_EQ(occurrences(many, "<li>Hinweis "), 13u);
  data.notes->pop_back();
  EXPECT_EQ(occurrences(renderReportPage(data), "<ul class=\"notes\">"), 1u);
}

// Models as a damaged file may give them: dates that do not exist or lie
// outside the calendar, out of order; prices of any bit pattern; texts of
// markup, quotes, broken UTF-8 and control characters.
ReportData randomModel(testing::Random& random) {
  // Pieces that break naive output: a lone lead byte of UTF-8, a control character XML 1.0
  // forbids, and the end mark of CDATA, which may not stand raw in XML text.
  static const char* const kPieces[] = {"A&B",  "<i>", "\"",  "'", "\xC3",
                                        "\x01", "ü",   "]]>", " ", "x"};
  const auto text = [&] {
    std::string t;
    for (int n = random.between(0, 4); n > 0; --n) {
      t += kPieces[random.below(std::size(kPieces))];
    }
    return t;
  };
  const auto anyFloat = [&] {
    // The shift leaves the low byte empty, and the second draw fills it. NaN and infinities can
    // come up among the patterns.
    const std::uint32_t bits = random.next() << 8 | random.below(256);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  };
  const std::string title = text();
  const std::string file = text();
  std::vector<testing::Ymd> days;
  for (int d = random.between(0, 30); d > 0; --d) {
    // About a third of the dates are raw, with days and months from 0 to 255 and years of any
    // 16-bit value; the rest exist in the calendar, since every month has a day 28.
    const bool raw = random.below(3) == 0;
    const int year = raw ? static_cast<std::int16_t>(random.next())
                         : random.between(1884, 2062);
    const int day = raw ? random.below(256) : random.between(1, 28);
    const int month = raw ? random.below(256) : random.between(1, 12);
    days.push_back({year, month, day});
  }
  ReportData data = testing::modelWithDates(days);
  data.title = title;
  data.files = {file};
  for (int s = random.between(0, 6); s > 0; --s) {
    StockSeries stock;
    stock.name = text();
    stock.code = text();
    stock.category = text();
    stock.list = text();
    // Subtracting 2^23 = 8388608 brings in negative quantities too.
    stock.quantity = static_cast<std::int32_t>(random.next()) - (1 << 23);
    if (random.below(2) == 0) stock.purchasePrice = anyFloat();
    // Up to 35 values against up to 30 dates: a series may be shorter or longer than the dates,
    // and the page must cope with both.
    for (int d = random.between(0, 35); d > 0; --d) {
      // Missing, any bit pattern, or an ordinary number between about -7.14 and 71.43.
      switch (random.below(3)) {
        case 0:
          stock.values.push_back(std::nullopt);
          break;
        case 1:
          stock.values.push_back(anyFloat());
          break;
        default:
          stock.values.push_back(random.between(-50, 500) / 7.0f);
      }
    }
    data.stocks.push_back(std::move(stock));
  }
  for (int n = random.between(0, 3); n > 0; --n) {
    data.lists.push_back({text(), anyFloat()});
    data.categories.push_back(text());
    // The stock index goes up to 7 while there are at most 6 stocks, so holdings of no existing
    // stock occur. Braces evaluate their members from left to right, which keeps the draws in a
    // fixed order.
    data.holdings.push_back(
        {text(), text(), random.between(-5, 5), anyFloat(), random.below(8)});
    data.damage.push_back(text());
  }
  return data;
}

TEST(ReportPage, RandomModelsAlwaysMakeAWellFormedPage) {
  // A fixed seed, so the number of a failing model leads back to the same model.
  testing::Random random(99);
  // Only attribute values are searched, where a NaN or an infinity would spoil a coordinate; the
  // same letters in running text are allowed.
  const std::regex noNumber(R"(="[^"]*(nan|inf))");
  for (int run = 0; run < 60; ++run) {
    const std::string page = renderReportPage(randomModel(random));
    EXPECT_FALSE(std::regex_search(page, noNumber)) << "model " << run;
    const testing::XmllintVerdict verdict =
        testing::checkWithXmllint(page, false);
    if (!verdict.available) GTEST_SKIP() << "xmllint is not installed";
    ASSERT_TRUE(verdict.wellFormed) << "model " << run << "\n"
                                    << verdict.messages;
  }
}

TEST(ReportPage, LargestStockFileStaysSmallAndRendersFast) {
  const ReportData data = testing::largestReportModel();
  // Processor time, which a busy machine does not stretch as it does the
  // time on the clock.
  const std::clock_t start = std::clock();
  const std::string page = renderReportPage(data);
  const std::chrono::duration<double, std::milli> took(
      1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);

  std::cout << "[ figures  ] page of 312 stocks x 2000 dates: " << page.size()
            << " bytes, rendered in " << took.count() << " ms\n";
  RecordProperty("page_bytes", std::to_string(page.size()));
  RecordProperty("render_ms", std::to_string(took.count()));
  EXPECT_LT(page.size(), 3'000'000u);
  // Tens of milliseconds in an optimized build; generous for sanitizers.
  EXPECT_LT(took.count(), 5000);

  // Every line of the overview is thinned to a few hundred points.
  const std::regex path(R"(<path stroke="[^"]*" d="([^"]*)\")");
  std::size_t most = 0;
  // A default-built iterator marks the end. Group 1 is the path data, so `most` becomes the point
  // count of the longest line.
  for (std::sregex_iterator it(page.begin(), page.end(), path), end; it != end;
       ++it) {
    most = std::max(most, pathPointCount((*it)[1]));
  }
  // 2000 dates must come down to 600 points at most. The lower limit fails if the pattern matches
  // nothing or the thinning goes too far.
  EXPECT_LE(most, 600u);
  EXPECT_GE(most, 100u);
}

}  // namespace
}  // namespace wtr
