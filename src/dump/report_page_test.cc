// The page of wtrdump report. The page of a small model is compared whole
// with the expected page in src/dump/testdata; after a deliberate change,
// write it anew with
//
//   WTR_UPDATE_GOLDEN=1 build/wtr_tests --gtest_filter='ReportPage.*'
//
// look at it in a browser, and review the difference with git diff before
// committing it.

#include "dump/report_page.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <regex>
#include <string>

#include "support/markup_checks.h"
#include "support/report_models.h"

namespace wtr {
namespace {

// Counts overlapping matches too, because the search resumes one character after each hit: "aa" is
// found twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos;
       at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Checks the page under both readings, since it has to be valid HTML and valid XML at once.
// GTEST_SKIP returns from this helper only and not from the calling test, so the callers put it
// last, when their own checks have already run.
void expectWellFormed(const std::string& page) {
  for (const bool html : {true, false}) {
    const testing::XmllintVerdict verdict =
        testing::checkWithXmllint(page, html);
    if (!verdict.available) GTEST_SKIP() << "xmllint is not installed";
    EXPECT_TRUE(verdict.wellFormed)
        << (html ? "as HTML\n" : "as XML\n") << verdict.messages;
  }
}

// Covers the layout as a whole, while the tests below pin single rules that must still hold after
// the expected page has been written anew.
TEST(ReportPage, SmallModelMatchesItsExpectedPage) {
  const std::string page = renderReportPage(testing::smallReportModel());
  testing::expectGolden(page, "report_small.html");
  expectWellFormed(page);
}

TEST(ReportPage, AModelWithoutAnythingIsAPageToo) {
  const std::string page = renderReportPage(ReportData{});
  // Each empty section has to say so exactly once. A count of 0 would mean a section left blank, a
  // count of 2 the same note in the wrong place as well.
  for (const char* part : {"<p>Keine Aktien.</p>", "<p>Keine Bestände.</p>",
                           "<p>Keine Listen.</p>", "<p>Keine Kategorien.</p>",
                           ">Keine Kurse</text>"}) {
    EXPECT_EQ(occurrences(page, part), 1u) << part;
  }
  expectWellFormed(page);
}

TEST(ReportPage, TextsFromTheFilesAreTextNeverMarkup) {
  const std::string page = renderReportPage(testing::smallReportModel());
  // The page's own markup has to do without these tags as well, so a single hit means that a text
  // from the model got through unescaped.
  for (const char* markup : {"<i>", "<b>", "<script"}) {
    EXPECT_EQ(page.find(markup), std::string::npos) << markup;
  }
  // As name, category and list of a stock, name of a holding, of a list and
  // of a category.
  EXPECT_EQ(occurrences(page, "<td>A&amp;B &lt;i&gt;x&lt;/i&gt;</td>"), 6u);
  // Both kinds of quotes are escaped even in table cells, where HTML would not require it, so the
  // expected text holds &quot; and &#39;.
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
  // The SVG namespace is the one permitted use of "http". Comparing the two counts allows any
  // number of svg elements but no other address.
  EXPECT_EQ(occurrences(page, "http"),
            occurrences(page, "xmlns=\"http://www.w3.org/2000/svg\""));
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"de\">", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"utf-8\"/>"), std::string::npos);
}

TEST(ReportPage, ShowsTheDamageFirstAndOnlyWhenThereIsSome) {
  ReportData data = testing::smallReportModel();
  const std::string damaged = renderReportPage(data);
  const auto note = damaged.find("<section class=\"damage\"");
  // Fatal when missing, because the comparison of positions below means nothing without a valid
  // one.
  ASSERT_NE(note, std::string::npos);
  EXPECT_LT(note, damaged.find("<h2>Überblick</h2>"));
  EXPECT_NE(damaged.find("<li>BEISPIEL.WTR: Block 3 endet vorzeitig, 2 Kurse "
                         "fehlen.</li>"),
            std::string::npos);

  // The same model without its damage: the section has to vanish, and the overview table has to
  // say "keine" instead.
  data.damage.clear();
  const std::string whole = renderReportPage(data);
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
  // The label and its value are searched for as one table row, so a right number beside the wrong
  // label fails.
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
        "Summe der bekannten Werte</td><td class=\"n\">30.655,00</td><td></td>"
        "<td class=\"n\">45.380,00</td>"}) {
    // The figures follow from the model: 50 x 612.50 = 30,625 paid and 50 x 943 = 47,150 now, and
    // -10 x 177 = -1,770. The total is 47,150 - 1,770 = 45,380, so the holding without a known
    // stock adds nothing to it. The cell between the two sums stays empty, as prices of different
    // stocks have no sum.
    EXPECT_NE(page.find(row), std::string::npos) << row;
  }
}

TEST(ReportPage, LargestStockFileStaysSmallAndRendersFast) {
  const ReportData data = testing::largestReportModel();
  // The steady clock cannot jump when the system time is set, so the measured time is never
  // negative.
  const auto start = std::chrono::steady_clock::now();
  const std::string page = renderReportPage(data);
  const std::chrono::duration<double, std::milli> took =
      std::chrono::steady_clock::now() - start;

  std::cout << "[ figures  ] page of 312 stocks x 2000 dates: " << page.size()
            << " bytes, rendered in " << took.count() << " ms\n";
  // Properties go into the XML result of the test run, where the figures can be compared between
  // builds; the line above is for a reader at the console.
  RecordProperty("page_bytes", std::to_string(page.size()));
  RecordProperty("render_ms", std::to_string(took.count()));
  EXPECT_LT(page.size(), 3'000'000u);
  // Tens of milliseconds in an optimized build; generous for sanitizers.
  EXPECT_LT(took.count(), 5000);

  // Every line of the overview is thinned to a few hundred points.
  const std::regex path(R"(<path stroke="[^"]*" d="([^"]*)\")");
  // Matches one coordinate with at most one decimal. A second decimal would be matched as a number
  // of its own and inflate the count, so this pattern has to follow the precision in which the
  // page writes its paths.
  const std::regex number(R"(-?\d+(\.\d)?)");
  std::size_t most = 0;
  for (std::sregex_iterator it(page.begin(), page.end(), path), end; it != end;
       ++it) {
    const std::string d = (*it)[1];
    // A point is an x and a y, hence half the numbers: a path with 1,200 of them has 600 points.
    const std::size_t points =
        std::distance(std::sregex_iterator(d.begin(), d.end(), number),
                      std::sregex_iterator()) /
        2;
    most = std::max(most, points);
  }
  // The upper bound fails if the 2000 dates are drawn unthinned. The lower bound fails if thinning
  // goes too far, and also if the pattern above no longer matches any path, which would leave the
  // maximum at 0 and satisfy the upper bound alone.
  EXPECT_LE(most, 600u);
  EXPECT_GE(most, 100u);
}

}  // namespace
}  // namespace wtr
