// The chart of wtrdump chart, compared whole with the expected SVG in
// src/report/testdata. After a deliberate change of the chart, write it anew
// with
//
//   WTR_UPDATE_GOLDEN=1 build/wtr_tests --gtest_filter='PriceChart.*'
//
// look at it, and review the difference with git diff before committing it.

#include "report/price_chart.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/markup_checks.h"
#include "support/report_models.h"

namespace wtr {
namespace {

using Values = std::vector<std::optional<double>>;
using testing::kNoPrice;

TEST(PriceChart, SmallModelMatchesItsExpectedSvg) {
  const ReportData data = testing::smallReportModel();
  const std::vector<std::size_t> all = {0, 1, 2, 3, 4};
  const std::string svg = renderPriceChart(data, all);
  testing::expectGolden(svg, "src/report/testdata/chart_small.svg");
  testing::expectWellFormed(svg, false);
}

TEST(PriceChart, SelectsStocksByNameOrCode) {
  ReportData data;
  data.dates.resize(2);
  const auto stock = [](std::string name, std::string code,
                        std::vector<std::optional<float>> values) {
    StockSeries s;
    s.name = std::move(name);
    s.code = std::move(code);
    s.values = std::move(values);
    return s;
  };
  data.stocks = {stock("Siemens", "SIE", {1.0f, 2.0f}),
                 stock("Leer AG", "LEER", {}),
                 stock("BASF  ", "BAS", {kNoPrice, 3.0f}),
                 stock("Siemens", "SIE2",
                       {kNoPrice, std::numeric_limits<float>::quiet_NaN()}),
                 stock("Südöl Äpfel Ü", "ÄÖÜ", {1.0f, kNoPrice}),
                 stock("Ångström Æ Ç É Ñ", "×", {1.0f, kNoPrice})};
  struct Case {
    std::vector<std::string> names;
    std::vector<std::size_t> stocks;
    std::vector<std::string> unknown;
  };
  const Case cases[] = {
      // Without names: every stock with a price.
      {{}, {0, 2, 4, 5}, {}},
      {{"BASF"}, {2}, {}},
      {{"BAS"}, {2}, {}},
      {{"Siemens"}, {0, 3}, {}},
      {{"LEER", "Siemens ", "SIE"}, {1, 0, 3}, {}},
      {{"siemens", "", "BASF", "X"}, {0, 3, 2}, {"", "X"}},
      // Any letter case, the umlauts and the other letter pairs of the
      // files' code page too; other characters as they are.
      {{"SIEMENS", "sIe2", "basf  "}, {0, 3, 2}, {}},
      {{"SÜDÖL ÄPFEL ü", "äöü"}, {4}, {}},
      {{"ångSTRÖM æ ç é ñ"}, {5}, {}},
      {{"÷", "Sudol Apfel U", "SÜDÖL ÄPFEL"},
       {},
       {"÷", "Sudol Apfel U", "SÜDÖL ÄPFEL"}},
      {{"×"}, {5}, {}},
  };
  for (const Case& c : cases) {
    const StockSelection selection = selectStocks(data, c.names);
    EXPECT_EQ(selection.stocks, c.stocks) << ::testing::PrintToString(c.names);
    EXPECT_EQ(selection.unknown, c.unknown)
        << ::testing::PrintToString(c.names);
  }
}

TEST(PriceChart, IndexesEachStockTo100AtItsFirstPositivePrice) {
  struct Case {
    const char* what;
    std::vector<std::optional<float>> values;
    Values indexed;
  };
  const Case cases[] = {
      {"from the first price",
       {kNoPrice, 50.0f, 75.0f, kNoPrice, 25.0f},
       {{}, 100.0, 150.0, {}, 50.0}},
      {"zero and negative prices before the first positive one",
       {0.0f, -4.0f, 8.0f, -2.0f},
       {{}, {}, 100.0, -25.0}},
      {"no positive price", {0.0f, -1.0f}, {{}, {}}},
      {"no price", {}, {{}, {}}},
  };
  for (const Case& c : cases) {
    ReportData data;
    data.dates.resize(c.indexed.size());
    data.stocks.resize(2);
    data.stocks[1].values = c.values;
    const ChartLine line = indexedLine(data, 1);
    EXPECT_EQ(line.values, c.indexed) << c.what;
    EXPECT_EQ(line.colour, lineColour(1));
  }
}

}  // namespace
}  // namespace wtr
