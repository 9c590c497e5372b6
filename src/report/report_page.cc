/*
 * Builds the report as one string: renderReportPage writes the head and then lets one function
 * after another append its section to the same buffer, in page order. That buffer is the only
 * state they share, and each section function closes what it opened. Helpers such as sectionStart
 * and tableHead leave elements open, and their callers write the end tags. Values pass from the
 * model through formatters that give kNoNumber for a missing one, and cell turns that into a grey
 * dash. Plain text goes through text, which escapes it, while markup and finished charts are
 * appended as they are.
 */
#include "report/report_page.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "report/chart_layout.h"
#include "report/german_numbers.h"
#include "report/page_texts.h"
#include "report/price_chart.h"
#include "report/spread.h"
#include "report/svg_chart.h"
#include "report/xml_escape.h"

namespace wtr {
namespace {

namespace page = page_texts;

// Only characters that need no escaping in XML: the page parses as XML too.
constexpr std::string_view kStyle = R"(
body{font-family:sans-serif;font-size:14px;line-height:1.35;color:#222;margin:24px;max-width:1160px}
h1{font-size:22px;margin:0 0 14px}
h2{font-size:17px;margin:30px 0 8px;padding-bottom:3px;border-bottom:1px solid #ccc}
table{border-collapse:collapse}
th,td{padding:3px 9px;border-bottom:1px solid #e6e6e6;text-align:left;vertical-align:middle}
thead th{background:#f2f2f2;border-bottom:1px solid #bbb;white-space:nowrap}
tfoot td{font-weight:bold;border-top:1px solid #bbb}
.n{text-align:right;white-space:nowrap;font-variant-numeric:tabular-nums}
.none{color:#888}
.facts th{background:none;font-weight:normal;color:#555;padding-left:0}
.damage{margin:0 0 20px;padding:10px 16px;border:2px solid #c62828;background:#fdecea}
.damage h2{margin:0 0 6px;border:0;color:#b71c1c}
.damage ul{margin:6px 0 0;padding-left:22px}
.notes{margin:6px 0 0;padding-left:22px}
.notes li{margin:2px 0}
.notes.long{max-height:250px;overflow-y:auto;border:1px solid #ddd;padding:6px 10px 6px 32px}
.gain{color:#1b5e20}
.loss{color:#b71c1c}
.remark{color:#555;font-size:13px;margin:6px 0 0}
.stocks td{padding-top:1px;padding-bottom:1px}
svg{display:block;max-width:100%;height:auto}
@media (max-width:960px){
body{margin:12px 10px}
table{display:block;max-width:100%;overflow-x:auto}
section{overflow-x:auto}
section svg{min-width:880px}
section svg.spark{min-width:0}
}
)";

// The most stocks the overview chart draws one by one; with more it shows
// their spread, and the best and the worst few of them.
constexpr std::size_t kMostLinesDrawn = 12;
constexpr std::size_t kFewDrawn = 3;
// The most notes listed in the flow of the page.
constexpr std::size_t kMostNotesOpen = 12;

void text(std::string& out, std::string_view value) {
  appendEscapedXml(out, value);
}

// A table cell; `numeric` aligns it right. A dash in grey stands for no
// value.
void cell(std::string& out, std::string_view value, bool numeric = false) {
  out += numeric ? "<td class=\"n\">" : "<td>";
  // The comparison is by content, so callers need no flag for a missing value. An empty string is
  // something else: it gives an empty cell, which stockSection uses for a quantity of 0.
  if (value == kNoNumber) {
    out += "<span class=\"none\">";
    out += kNoNumber;
    out += "</span>";
  } else {
    text(out, value);
  }
  out += "</td>";
}

std::string priceText(const std::optional<double>& price) {
  return price ? formatPrice(*price) : kNoNumber;
}

// The header row of a table.
void tableHead(std::string& out, const char* tableClass,
               std::span<const page::Column> columns) {
  out += "<table";
  // The class goes in unescaped and must be a plain literal, not null; an empty string leaves the
  // attribute out.
  if (tableClass[0] != '\0')
    out += std::string(" class=\"") + tableClass + "\"";
  out += "><thead><tr>";
  for (const page::Column& column : columns) {
    out += column.numeric ? "<th class=\"n\">" : "<th>";
    text(out, column.heading);
    out += "</th>";
  }
  // The body is left open for the caller's rows; the caller closes it, and the table.
  out += "</tr></thead>\n<tbody>\n";
}

// The element `tag` around `content`, escaped, and a line break;
// `attributes` follow the tag's name, each after a space.
void element(std::string& out, std::string_view tag, std::string_view content,
             std::string_view attributes = "") {
  out += '<';
  out += tag;
  out += attributes;
  out += '>';
  text(out, content);
  out += "</";
  out += tag;
  out += ">\n";
}

// The start of a section with its heading; `attributes` as for element.
void sectionStart(std::string& out, std::string_view heading,
                  std::string_view attributes = "") {
  out += "<section";
  out += attributes;
  out += ">\n";
  element(out, "h2", heading);
}

// A section that has nothing to list: its heading and a sentence.
void emptySection(std::string& out, std::string_view heading,
                  std::string_view sentence) {
  sectionStart(out, heading);
  element(out, "p", sentence);
  out += "</section>\n";
}

void fact(std::string& out, std::string_view label, std::string_view value,
          bool numeric) {
  out += "<tr><th>";
  text(out, label);
  out += "</th>";
  cell(out, value, numeric);
  out += "</tr>\n";
}

// A scan of all stocks for one name, comparing bytes exactly; the member pointer lets lists and
// categories share it. Each row of those tables scans anew, and two entries with equal names would
// each show the full count.
std::size_t stocksWith(const ReportData& data, std::string StockSeries::*field,
                       const std::string& value) {
  std::size_t count = 0;
  for (const StockSeries& stock : data.stocks) {
    if (stock.*field == value) ++count;
  }
  return count;
}

std::string countText(std::size_t count) {
  return formatGermanInteger(static_cast<std::int64_t>(count));
}

// The index must lie below dates.size(), as nothing checks it here; stockSection hands that size
// to summarize, whose indices end up in this function.
std::string dateText(const ReportData& data,
                     const std::optional<std::size_t>& index) {
  return index ? data.dates[*index].text : kNoNumber;
}

void damageSection(std::string& out, const ReportData& data) {
  if (data.damage.empty()) return;
  sectionStart(out, page::kDamageHeading,
               " class=\"damage\" id=\"schaeden\" role=\"alert\"");
  element(out, "p", page::kDamageIntro);
  out += "<ul>\n";
  for (const std::string& damage : data.damage) {
    out += "<li>";
    text(out, damage);
    out += "</li>\n";
  }
  out += "</ul>\n</section>\n";
}

void factsSection(std::string& out, const ReportData& data) {
  sectionStart(out, page::kOverview);
  out += "<table class=\"facts\">\n";
  std::string files;
  for (const std::string& file : data.files) {
    if (!files.empty()) files += ", ";
    files += file;
  }
  fact(out, page::kFiles, files.empty() ? kNoNumber : files, false);
  fact(out, page::kStocks, countText(data.stocks.size()), true);
  fact(out, page::kLists, countText(data.lists.size()), true);
  fact(out, page::kCategories, countText(data.categories.size()), true);
  fact(out, page::kDates, countText(data.dates.size()), true);
  fact(out, page::kPrices, countText(priceCount(data)), true);
  fact(out, page::kHoldings, countText(data.holdings.size()), true);
  // front() and back() must not be called on an empty vector. The two dates are the first and last
  // as stored, not the earliest and latest of an unordered series.
  const bool anyDate = !data.dates.empty();
  fact(out, page::kFirstDate, anyDate ? data.dates.front().text : kNoNumber,
       true);
  fact(out, page::kLastDate, anyDate ? data.dates.back().text : kNoNumber,
       true);
  fact(out, page::kDamage,
       data.damage.empty() ? std::string(page::kNone)
                           : countText(data.damage.size()),
       true);
  // An unset list means the notes were not worked out, so there is no row; an empty one means
  // there are none, and the row says so.
  if (data.notes) {
    fact(out, page::kNotes,
         data.notes->empty() ? std::string(page::kNone)
                             : countText(data.notes->size()),
         true);
  }
  out += "</table>\n</section>\n";
}

// A remark under a chart or a table.
void remark(std::string& out, std::string_view value) {
  element(out, "p", value, " class=\"remark\"");
}

// The change of an indexed value from 100, as "+12,3 %".
std::string changeText(double indexed) {
  // The first price is 100, so the difference is already a percentage: 220 gives "+120,0 %" and
  // 100 gives "0,0 %". The plus is chosen before rounding; a minus comes from the formatted number
  // itself.
  const double change = indexed - 100;
  return (change > 0 ? "+" : "") + formatGerman(change, 1) + " %";
}

void notesSection(std::string& out, const ReportData& data) {
  sectionStart(out, page::kNotes, " id=\"hinweise\"");
  // Three cases: notes not worked out, worked out but empty, and listed. Unset must be tested
  // first, because the later steps dereference `notes`.
  if (!data.notes) {
    element(out, "p",
            data.notesMissing.empty()
                ? std::string_view(page::kNotesNotWorkedOut)
                : std::string_view(data.notesMissing));
    out += "</section>\n";
    return;
  }
  if (data.notes->empty()) {
    element(out, "p", page::kNothingLeftBehind);
    out += "</section>\n";
    return;
  }
  // A long list scrolls in a box of its own, so that the charts stay near.
  const bool scrolls = data.notes->size() > kMostNotesOpen;
  element(out, "p", page::notesIntro(data.notes->size(), scrolls));
  out += scrolls ? "<ul class=\"notes long\">\n" : "<ul class=\"notes\">\n";
  for (const std::string& note : *data.notes) {
    out += "<li>";
    text(out, note);
    out += "</li>\n";
  }
  out += "</ul>\n</section>\n";
}

void overviewSection(std::string& out, const ReportData& data) {
  std::vector<ChartLine> lines;
  lines.reserve(data.stocks.size());
  // Stocks without values do not count towards the limit, yet keep their place in `lines`, because
  // the indices in Spread refer to it.
  std::size_t withValues = 0;
  for (std::size_t s = 0; s < data.stocks.size(); ++s) {
    lines.push_back(indexedLine(data, s));
    if (hasValue(lines.back(), data.dates.size())) ++withValues;
  }
  ChartOptions options;
  options.title = page::kAllIndexed;
  options.width = 1100;
  options.columnWidth = 8;
  // An XML declaration may stand only at the very start of a document; inside the page it would
  // make the XML malformed.
  options.xmlDeclaration = false;
  sectionStart(out, page::kPriceHistory);
  if (withValues <= kMostLinesDrawn) {
    out += renderChart(data.dates, data.monthStarts, lines, options);
    remark(out, page::gapRemark(kLongestGapDays));
    out += "</section>\n";
    return;
  }

  // Hundreds of lines are a tangle: the middle half of the stocks as a band,
  // their median, and the best and the worst few as lines of their own.
  const std::vector<std::int32_t> days = daysOf(data.dates);
  // The gap limit is the one renderChart receives in `options`, so the spread and the drawn lines
  // go by the same limit.
  const Spread spread = spreadOf(days, lines, options.longestGap, kFewDrawn);
  std::vector<ChartLine> drawn;
  drawn.push_back(
      {std::string(page::kMedian), "#222222", spread.median, "", 2.6, true});
  std::size_t style = 0;
  // Best lines first, then the worst. `style` runs on across both groups, so the up to six lines
  // take consecutive style numbers instead of starting over. Pointers spare a copy of the vectors.
  for (const auto* group : {&spread.best, &spread.worst}) {
    for (const std::size_t l : *group) {
      ChartLine line = lines[l];
      const auto last =
          std::find_if(line.values.rbegin(), line.values.rend(),
                       [](const auto& v) { return v.has_value(); });
      // spreadOf ranks only lines with a drawn value, so the search above finds one. The first
      // star gives the optional, the second its number: an end at 210 adds ": +110,0 %" to the
      // name.
      line.name += ": " + changeText(**last);
      line.colour = lineColour(style);
      line.dash = lineDash(style);
      line.strokeWidth = 1.4;
      ++style;
      drawn.push_back(std::move(line));
    }
  }
  // The band runs between the quantiles 0.25 and 0.75 of each date; dates on which no stock has a
  // value leave both edges unset.
  const ChartBand band{std::string(page::kMiddleHalf), "#c9d9ec", spread.low,
                       spread.high};
  options.title = page::spreadHeading(withValues);
  out += renderChart(data.dates, data.monthStarts, drawn, options,
                     std::span(&band, 1));
  remark(out, page::spreadRemark(spread.best.size(), spread.worst.size()));
  remark(out, page::gapRemark(kLongestGapDays));
  out += "</section>\n";
}

void stockSection(std::string& out, const ReportData& data) {
  if (data.stocks.empty()) {
    emptySection(out, page::kStocks, page::kNoStocks);
    return;
  }
  sectionStart(out, page::kStocks);
  tableHead(out, "stocks", page::kStockColumns);
  for (std::size_t s = 0; s < data.stocks.size(); ++s) {
    const StockSeries& stock = data.stocks[s];
    // Computed once for the row: both dates, the count and the last price below come from it. The
    // number of dates goes along because a series may be longer than the dates.
    const SeriesSummary summary = summarize(stock, data.dates.size());
    out += "<tr>";
    cell(out, countText(s + 1), true);
    cell(out, stock.name);
    cell(out, stock.code);
    cell(out, stock.category);
    cell(out, stock.list);
    cell(out, stock.quantity != 0 ? formatGermanInteger(stock.quantity) : "",
         true);
    cell(out, priceText(stock.purchasePrice), true);
    cell(out, dateText(data, summary.first), true);
    cell(out, dateText(data, summary.last), true);
    cell(out, countText(summary.priceCount), true);
    cell(out, priceText(summary.lastPrice), true);
    out += "<td>";
    // The sparkline is markup already, so its cell is written by hand; cell would escape it into
    // visible text.
    out += renderSparkline(data.dates, priceLine(data, s), SparklineOptions{});
    out += "</td></tr>\n";
  }
  out += "</tbody>\n</table>\n</section>\n";
}

// A gain or a loss as a table cell: with its sign, green or red.
void gainCell(std::string& out, const std::optional<double>& gain,
              const std::optional<double>& cost) {
  // Every path must write exactly two cells, amount and percentage, or the columns of the row and
  // the footer would shift.
  if (!gain) {
    cell(out, kNoNumber, true);
    cell(out, kNoNumber, true);
    return;
  }
  const char* kind = *gain > 0 ? " gain" : *gain < 0 ? " loss" : "";
  const std::string amount = formatPrice(*gain);
  out += std::string("<td class=\"n") + kind + "\">";
  if (*gain > 0) out += '+';
  text(out, amount);
  out += "</td>";
  // A cost of 0 allows no percentage, since it would divide by zero; the amount still shows.
  if (!cost || *cost == 0) {
    cell(out, kNoNumber, true);
    return;
  }
  // fabs keeps the sign of the gain when a negative quantity makes the cost negative: a cost of
  // -1770 and a value of -2000 give a gain of -230 and -13,0 %, where plain division would show a
  // profit.
  const double percent = *gain / std::fabs(*cost) * 100;
  out += std::string("<td class=\"n") + kind + "\">";
  if (*gain > 0) out += '+';
  text(out, formatGerman(percent, 1) + " %");
  out += "</td>";
}

void holdingSection(std::string& out, const ReportData& data) {
  if (data.holdings.empty()) {
    emptySection(out, page::kDepot, page::kNoHoldings);
    return;
  }
  sectionStart(out, page::kDepot);
  if (!data.currency.empty()) element(out, "p", page::amountsIn(data.currency));
  tableHead(out, "", page::kHoldingColumns);
  // The sums take the holdings whose cost and value are both known, so
  // that their value less their cost is their gain, and the gain's
  // percentage is of their cost.
  double totalCost = 0;
  double totalValue = 0;
  double totalGain = 0;
  bool anyGain = false;
  bool allKnown = true;
  std::vector<std::string> negative;
  for (const Holding& holding : data.holdings) {
    std::optional<double> cost;
    if (holding.purchasePrice) cost = *holding.purchasePrice * holding.quantity;
    std::optional<double> lastPrice;
    // The index comes from the model and may point past the stocks; such a holding counts as one
    // without a last price.
    if (holding.stock && *holding.stock < data.stocks.size()) {
      lastPrice =
          summarize(data.stocks[*holding.stock], data.dates.size()).lastPrice;
    }
    std::optional<double> value;
    if (lastPrice) value = *lastPrice * holding.quantity;
    std::optional<double> gain;
    // Extreme prices can make a product infinite or NaN, and one of those added in would spoil the
    // sums for good. Such a holding still gets its row but stays out of the sums.
    if (cost && value && std::isfinite(*cost) && std::isfinite(*value)) {
      gain = *value - *cost;
      totalGain += *gain;
      totalCost += *cost;
      totalValue += *value;
      // Told apart from a total of 0: known holdings that cancel out show 0, while no known
      // holding at all shows a dash.
      anyGain = true;
    } else {
      allKnown = false;
    }
    out += "<tr>";
    cell(out, holding.name);
    cell(out, holding.code);
    if (holding.quantity < 0) {
      negative.push_back(holding.name);
      out += "<td class=\"n loss\">";
      text(out, formatGermanInteger(holding.quantity) + " " +
                    std::string(page::kBelowZeroMark));
      out += "</td>";
    } else {
      cell(out, formatGermanInteger(holding.quantity), true);
    }
    cell(out, priceText(holding.purchasePrice), true);
    cell(out, priceText(cost), true);
    cell(out, priceText(lastPrice), true);
    cell(out, priceText(value), true);
    gainCell(out, gain, cost);
    out += "</tr>\n";
  }
  // Four columns for the label (name, code, quantity, purchase price), then cost, an empty cell
  // under the last price, value and the two gain cells: nine, as in the rows.
  out += "</tbody>\n<tfoot><tr><td colspan=\"4\">";
  text(out, allKnown ? page::kSum : page::kSumOfKnown);
  out += "</td>";
  cell(out, formatPrice(totalCost), true);
  out += "<td></td>";
  cell(out, formatPrice(totalValue), true);
  // The percentage is of the summed cost, not a mean of the rows: 16525 on 30625 gives +54,0 %.
  gainCell(out, anyGain ? std::optional<double>(totalGain) : std::nullopt,
           totalCost);
  out += "</tr></tfoot>\n</table>\n";
  if (!negative.empty()) remark(out, page::belowZeroRemark(negative));
  out += "</section>\n";
}

void listSection(std::string& out, const ReportData& data) {
  if (data.lists.empty()) {
    emptySection(out, page::kLists, page::kNoLists);
    return;
  }
  sectionStart(out, page::kLists);
  tableHead(out, "", page::kListColumns);
  for (const ListEntry& list : data.lists) {
    out += "<tr>";
    cell(out, list.name);
    cell(out, priceText(list.value), true);
    // Stocks belong to a list by its name, so a list that no stock names shows 0.
    cell(out, countText(stocksWith(data, &StockSeries::list, list.name)), true);
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n</section>\n";
}

void categorySection(std::string& out, const ReportData& data) {
  if (data.categories.empty()) {
    emptySection(out, page::kCategories, page::kNoCategories);
    return;
  }
  sectionStart(out, page::kCategories);
  tableHead(out, "", page::kCategoryColumns);
  for (const std::string& category : data.categories) {
    out += "<tr>";
    cell(out, category);
    cell(out, countText(stocksWith(data, &StockSeries::category, category)),
         true);
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n</section>\n";
}

}  // namespace

std::string renderReportPage(const ReportData& data) {
  std::string out;
  out.reserve(1 << 20);
  // The slash on the meta elements is for XML parsers, which need them closed. Under default-src
  // 'none' the style block would not apply without 'unsafe-inline'.
  out +=
      "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n"
      "<meta charset=\"utf-8\"/>\n"
      // The page needs nothing from anywhere, wherever it is saved.
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
      "'none'; style-src 'unsafe-inline'; img-src data:; base-uri 'none'; "
      "form-action 'none'\"/>\n"
      "<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\"/>\n<title>";
  const std::string title = page::title(data.title);
  text(out, title);
  out += "</title>\n<style>";
  out += kStyle;
  // All of it in one main landmark, which screen readers jump to.
  out += "</style>\n</head>\n<body>\n<main>\n<h1>";
  text(out, title);
  out += "</h1>\n";
  damageSection(out, data);
  factsSection(out, data);
  notesSection(out, data);
  overviewSection(out, data);
  stockSection(out, data);
  holdingSection(out, data);
  listSection(out, data);
  categorySection(out, data);
  out += "</main>\n</body>\n</html>\n";
  return out;
}

}  // namespace wtr
