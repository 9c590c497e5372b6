/*
 * Builds report data for tests: a small model that gathers awkward cases, a large one for size,
 * and bare models with dates alone. Both full models get their dates through modelWithDates first
 * and then add lists, categories, stocks and holdings. Holdings point at stocks by index, so the
 * order of the stocks has to match.
 */
#include "support/report_models.h"

#include <cmath>
#include <limits>
#include <string>

#include "formats/date_key.h"
#include "reading/history_alignment.h"
#include "support/random.h"

namespace wtr::testing {
namespace {

// Pads with zeros on the left up to width and leaves longer numbers whole: prefix AK, n 7 and
// width 4 give AK0007.
std::string numbered(const char* prefix, int n, int width) {
  std::string digits = std::to_string(n);
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, width - digits.size(), '0');
  }
  return prefix + digits;
}

}  // namespace

ReportData modelWithDates(const std::vector<Ymd>& days) {
  std::vector<DateKey> dates;
  for (const Ymd& d : days) {
    // DateKey takes the day before the month, unlike Ymd.
    dates.push_back(DateKey{static_cast<std::int16_t>(d.year),
                            static_cast<std::uint8_t>(d.day),
                            static_cast<std::uint8_t>(d.month)});
  }
  ReportData data;
  setReportDates(dates, data);
  return data;
}

ReportData monthlyModel(int count, int year) {
  std::vector<Ymd> days;
  for (int m = 0; m < count; ++m) {
    // Index 13 gives February of the following year.
    days.push_back({year + m / 12, 1 + m % 12, 15});
  }
  return modelWithDates(days);
}

ReportData smallReportModel() {
  ReportData data = monthlyModel(42);
  data.title = "BEISPIEL";
  data.files = {"BEISPIEL.IDX", "BEISPIEL.WTR"};
  // Holds characters that HTML gives a meaning, and serves as name, category and list alike.
  const std::string markup = "A&B <i>x</i>";

  StockSeries whole;
  whole.name = "Siemens";
  whole.code = "SIE";
  whole.category = "Elektro";
  whole.list = "Depot";
  whole.quantity = 50;
  whole.purchasePrice = 612.5;
  for (int m = 0; m < 42; ++m) {
    whole.values.push_back(600.0f + 8.0f * m + (m % 5) * 15.0f);
  }

  StockSeries gaps;
  gaps.name = markup;
  gaps.code = "A&B";
  gaps.category = markup;
  gaps.list = markup;
  gaps.quantity = -10;
  for (int m = 0; m < 42; ++m) {
    // Six months in a row and one alone are missing; the NaN set below is an entry that is present
    // but not a number.
    const bool gap = (m >= 10 && m < 16) || m == 30;
    gaps.values.push_back(gap ? std::optional<float>()
                              : std::optional<float>(300.0f - 3.0f * m));
  }
  gaps.values[20] = std::numeric_limits<float>::quiet_NaN();

  StockSeries single;
  single.name = "Say \"hi\" & 'bye'";
  single.code = "Q'\"";
  single.category = "Chemie";
  // One value among 42 dates has no neighbour to be joined to.
  single.values.assign(42, std::nullopt);
  single.values[25] = 450.25f;

  // values stays empty here, which differs from 42 entries of nullopt.
  StockSeries empty;
  empty.name = "Leer AG";
  empty.code = "LEER";
  empty.category = "Chemie";
  empty.list = "Beobachten";

  StockSeries negative;
  negative.name = "Müller & Söhne";
  negative.code = "MÜS";
  negative.category = "Elektro";
  negative.list = "Beobachten";
  negative.quantity = 1200;
  negative.purchasePrice = 0.5;
  for (int m = 0; m < 42; ++m) {
    // Falls below zero from m = 22, where 120 - 5.5 * 22 = -1.
    negative.values.push_back(120.0f - 5.5f * m);
  }

  data.stocks = {whole, gaps, single, empty, negative};
  data.lists = {{"Depot", 12345.5}, {markup, std::nullopt}, {"Beobachten", 0}};
  data.categories = {"Elektro", markup, "Chemie"};
  // The last member is an index into data.stocks: 0 is whole, 1 is gaps, and the third holding has
  // no stock.
  data.holdings = {{"Siemens", "SIE", 50, 612.5, 0},
                   {markup, "A&B", -10, std::nullopt, 1},
                   {"Fremd <b>KG</b>", "FR", 3, 10.0, std::nullopt}};
  data.damage = {"BEISPIEL.WTR: Block 3 endet vorzeitig, 2 Kurse fehlen.",
                 "Name <script>alert(1)</script> & mehr"};
  data.notes = std::vector<std::string>{
      "Liste 2 (Beobachten) hat keinen Wert über 0 <leer> und bekommt "
      "keinen Datensatz.",
      "Aktie 2 (A&B): 1 Kurs steht an einem Datum, das die Aktie schon hat."};
  data.currency = "€ <Euro>";
  return data;
}

ReportData largestReportModel() {
  constexpr int kStocks = 312;
  constexpr int kDates = 2000;
  // Weekdays from Tuesday, 2 January 1990.
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30,
                                  31, 31, 30, 31, 30, 31};
  std::vector<Ymd> days;
  // weekday counts from Monday as 0, so 5 and 6 are the weekend.
  int year = 1990, month = 1, day = 2, weekday = 1;
  while (static_cast<int>(days.size()) < kDates) {
    if (weekday < 5) days.push_back({year, month, day});
    weekday = (weekday + 1) % 7;
    // Testing for every fourth year is enough, since the 2000 weekdays end in 1997.
    const int length = kDays[month - 1] + (month == 2 && year % 4 == 0);
    if (++day > length) {
      day = 1;
      if (++month > 12) month = 1, ++year;
    }
  }
  ReportData data = modelWithDates(days);
  data.title = "GROSS";
  data.files = {"GROSS.IDX", "GROSS.WTR"};
  for (int l = 0; l < 10; ++l) {
    data.lists.push_back({numbered("Liste ", l, 1), 1000.0 * l});
  }
  for (int c = 0; c < 20; ++c) {
    data.categories.push_back(numbered("Kategorie ", c, 2));
  }
  // The seed is fixed and all draws share one generator, so an added or reordered draw changes the
  // values after it.
  Random random(20240517);
  for (int s = 0; s < kStocks; ++s) {
    StockSeries stock;
    stock.name = numbered("Aktie Nummer ", s, 3);
    stock.code = numbered("AK", s, 4);
    stock.category = data.categories[s % 20];
    stock.list = data.lists[s % 10].name;
    if (s % 3 == 0) {
      stock.quantity = 10 * (1 + s % 7);
      stock.purchasePrice = 50 + s;
      // The stock itself is appended at the end of this pass, where it gets index s.
      data.holdings.push_back({stock.name, stock.code, stock.quantity,
                               stock.purchasePrice,
                               static_cast<std::size_t>(s)});
    }
    double price = 20 + random.below(500);
    for (int d = 0; d < kDates; ++d) {
      // The price moves on in a gap as well, so the series resumes from the moved price and not
      // from the last one stored.
      price *= 1 + 0.02 * random.unit();
      const bool gap = random.below(400) == 0;
      stock.values.push_back(gap ? std::optional<float>()
                                 : std::optional<float>(price));
    }
    data.stocks.push_back(std::move(stock));
  }
  return data;
}

// colour is a number that lineColour turns into the line's colour.
ChartLine chartLine(std::string name, std::vector<std::optional<double>> values,
                    std::size_t colour) {
  ChartLine line;
  line.name = std::move(name);
  line.colour = lineColour(colour);
  line.values = std::move(values);
  return line;
}

}  // namespace wtr::testing
