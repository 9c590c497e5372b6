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
#include "report/price_chart.h"
#include "report/spread.h"
#include "report/svg_chart.h"
#include "report/xml_escape.h"

namespace wtr {
namespace {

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

// The header row of a table; a column whose name starts with '#' is
// numeric.
void tableHead(std::string& out, const char* tableClass,
               std::initializer_list<std::string_view> columns) {
  out += "<table";
  if (tableClass[0] != '\0')
    out += std::string(" class=\"") + tableClass + "\"";
  out += "><thead><tr>";
  for (std::string_view column : columns) {
    const bool numeric = column.front() == '#';
    if (numeric) column.remove_prefix(1);
    out += numeric ? "<th class=\"n\">" : "<th>";
    text(out, column);
    out += "</th>";
  }
  out += "</tr></thead>\n<tbody>\n";
}

void fact(std::string& out, std::string_view label, std::string_view value,
          bool numeric) {
  out += "<tr><th>";
  text(out, label);
  out += "</th>";
  cell(out, value, numeric);
  out += "</tr>\n";
}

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

std::string dateText(const ReportData& data,
                     const std::optional<std::size_t>& index) {
  return index ? formatGermanDate(data.dates[*index]) : kNoNumber;
}

void damageSection(std::string& out, const ReportData& data) {
  if (data.damage.empty()) return;
  out +=
      "<section class=\"damage\" id=\"schaeden\" role=\"alert\">\n"
      "<h2>Achtung: Die Dateien sind beschädigt</h2>\n"
      "<p>Beim Lesen wurden diese Schäden gefunden; was die Seite zeigt, "
      "kann deshalb unvollständig oder falsch sein.</p>\n<ul>\n";
  for (const std::string& damage : data.damage) {
    out += "<li>";
    text(out, damage);
    out += "</li>\n";
  }
  out += "</ul>\n</section>\n";
}

void factsSection(std::string& out, const ReportData& data) {
  out += "<section>\n<h2>Überblick</h2>\n<table class=\"facts\">\n";
  std::string files;
  for (const std::string& file : data.files) {
    if (!files.empty()) files += ", ";
    files += file;
  }
  fact(out, "Dateien", files.empty() ? kNoNumber : files, false);
  fact(out, "Aktien", countText(data.stocks.size()), true);
  fact(out, "Listen", countText(data.lists.size()), true);
  fact(out, "Kategorien", countText(data.categories.size()), true);
  fact(out, "Kurstage", countText(data.dates.size()), true);
  fact(out, "Kurse", countText(priceCount(data)), true);
  fact(out, "Depotbestände", countText(data.holdings.size()), true);
  const bool anyDate = !data.dates.empty();
  fact(out, "Erster Kurstag",
       anyDate ? formatGermanDate(data.dates.front()) : kNoNumber, true);
  fact(out, "Letzter Kurstag",
       anyDate ? formatGermanDate(data.dates.back()) : kNoNumber, true);
  fact(out, "Schäden",
       data.damage.empty() ? "keine" : countText(data.damage.size()), true);
  if (data.notes) {
    fact(out, "Hinweise",
         data.notes->empty() ? "keine" : countText(data.notes->size()), true);
  }
  out += "</table>\n</section>\n";
}

// The sentence under a chart on where its lines break.
void gapSentence(std::string& out) {
  out +=
      "<p class=\"remark\">Eine Linie ist nur dort unterbrochen, wo die "
      "Aktie mehr als ";
  out += countText(kLongestGapDays);
  out += " Tage lang keinen Kurs hat.</p>\n";
}

// The change of an indexed value from 100, as "+12,3 %".
std::string changeText(double indexed) {
  const double change = indexed - 100;
  return (change > 0 ? "+" : "") + formatGerman(change, 1) + " %";
}

void notesSection(std::string& out, const ReportData& data) {
  out += "<section id=\"hinweise\">\n<h2>Hinweise</h2>\n";
  if (!data.notes) {
    out += "<p>";
    text(out, data.notesMissing.empty()
                  ? "Was die Umwandlung von den alten Dateien nicht "
                    "übernommen hat, wurde nicht ermittelt."
                  : data.notesMissing);
    out += "</p>\n</section>\n";
    return;
  }
  if (data.notes->empty()) {
    out +=
        "<p>Keine: Die Umwandlung übernimmt alles, was die alten Dateien "
        "halten.</p>\n</section>\n";
    return;
  }
  out +=
      "<p>Was die Umwandlung nach ihren Regeln von den alten Dateien nicht "
      "oder anders übernimmt";
  // A long list scrolls in a box of its own, so that the charts stay near.
  const bool scrolls = data.notes->size() > kMostNotesOpen;
  out += scrolls ? " (alle " + countText(data.notes->size()) +
                       ", zum Blättern):</p>\n<ul class=\"notes long\">\n"
                 : ":</p>\n<ul class=\"notes\">\n";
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
  std::size_t withValues = 0;
  for (std::size_t s = 0; s < data.stocks.size(); ++s) {
    lines.push_back(indexedLine(data, s));
    if (hasValue(lines.back(), data.dates.size())) ++withValues;
  }
  ChartOptions options;
  options.title = "Alle Aktien, indexiert: erster Kurs = 100";
  options.width = 1100;
  options.columnWidth = 8;
  options.xmlDeclaration = false;
  out += "<section>\n<h2>Kursverlauf</h2>\n";
  if (withValues <= kMostLinesDrawn) {
    out += renderChart(data.dates, lines, options);
    gapSentence(out);
    out += "</section>\n";
    return;
  }

  // Hundreds of lines are a tangle: the middle half of the stocks as a band,
  // their median, and the best and the worst few as lines of their own.
  const std::vector<std::int32_t> days = dayNumbersOf(data.dates);
  const Spread spread = spreadOf(days, lines, options.longestGap, kFewDrawn);
  std::vector<ChartLine> drawn;
  drawn.push_back(
      {"Median aller Aktien", "#222222", spread.median, "", 2.6, true});
  std::size_t style = 0;
  for (const auto* group : {&spread.best, &spread.worst}) {
    for (const std::size_t l : *group) {
      ChartLine line = lines[l];
      const auto last =
          std::find_if(line.values.rbegin(), line.values.rend(),
                       [](const auto& v) { return v.has_value(); });
      line.name += ": " + changeText(**last);
      line.colour = lineColour(style);
      line.dash = lineDash(style);
      line.strokeWidth = 1.4;
      ++style;
      drawn.push_back(std::move(line));
    }
  }
  const ChartBand band{"Mittlere Hälfte der Aktien", "#c9d9ec", spread.low,
                       spread.high};
  options.title = "Alle " + countText(withValues) +
                  " Aktien mit Kursen, indexiert: erster Kurs = 100";
  out += renderChart(data.dates, drawn, options, std::span(&band, 1));
  out +=
      "<p class=\"remark\">Zu viele Aktien für je eine Linie: Das Band "
      "zeigt an jedem Tag die mittlere Hälfte der Aktien (vom ersten bis "
      "zum dritten Quartil ihrer indexierten Kurse), die dunkle Linie ihren "
      "Median. Einzeln gezeichnet sind die ";
  out += countText(spread.best.size());
  out += " besten und die ";
  out += countText(spread.worst.size());
  out +=
      " schlechtesten Aktien, gemessen an ihrem letzten Kurs gegenüber "
      "ihrem ersten.</p>\n";
  gapSentence(out);
  out += "</section>\n";
}

void stockSection(std::string& out, const ReportData& data) {
  out += "<section>\n<h2>Aktien</h2>\n";
  if (data.stocks.empty()) {
    out += "<p>Keine Aktien.</p>\n</section>\n";
    return;
  }
  tableHead(
      out, "stocks",
      {"#Nr.", "Name", "Kürzel", "Kategorie", "Liste", "#Stück", "#Kaufkurs",
       "#Erster Tag", "#Letzter Tag", "#Kurse", "#Letzter Kurs", "Verlauf"});
  for (std::size_t s = 0; s < data.stocks.size(); ++s) {
    const StockSeries& stock = data.stocks[s];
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
    out += renderSparkline(data.dates, priceLine(data, s), SparklineOptions{});
    out += "</td></tr>\n";
  }
  out += "</tbody>\n</table>\n</section>\n";
}

// A gain or a loss as a table cell: with its sign, green or red.
void gainCell(std::string& out, const std::optional<double>& gain,
              const std::optional<double>& cost) {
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
  if (!cost || *cost == 0) {
    cell(out, kNoNumber, true);
    return;
  }
  const double percent = *gain / std::fabs(*cost) * 100;
  out += std::string("<td class=\"n") + kind + "\">";
  if (*gain > 0) out += '+';
  text(out, formatGerman(percent, 1) + " %");
  out += "</td>";
}

void holdingSection(std::string& out, const ReportData& data) {
  out += "<section>\n<h2>Depot</h2>\n";
  if (data.holdings.empty()) {
    out += "<p>Keine Bestände.</p>\n</section>\n";
    return;
  }
  if (!data.currency.empty()) {
    out += "<p>Alle Beträge in ";
    text(out, data.currency);
    out += ", bewertet mit dem letzten Kurs der Aktie.</p>\n";
  }
  tableHead(out, "",
            {"Name", "Kürzel", "#Stück", "#Kaufkurs", "#Einstandswert",
             "#Letzter Kurs", "#Wert", "#Gewinn/Verlust", "#in %"});
  double totalCost = 0;
  double totalValue = 0;
  double totalGain = 0;
  double gainCost = 0;
  bool anyGain = false;
  bool allCosts = true;
  bool allValues = true;
  std::vector<std::string> negative;
  for (const Holding& holding : data.holdings) {
    std::optional<double> cost;
    if (holding.purchasePrice) cost = *holding.purchasePrice * holding.quantity;
    std::optional<double> lastPrice;
    if (holding.stock && *holding.stock < data.stocks.size()) {
      lastPrice =
          summarize(data.stocks[*holding.stock], data.dates.size()).lastPrice;
    }
    std::optional<double> value;
    if (lastPrice) value = *lastPrice * holding.quantity;
    std::optional<double> gain;
    if (cost && value && std::isfinite(*cost) && std::isfinite(*value)) {
      gain = *value - *cost;
      totalGain += *gain;
      anyGain = true;
      gainCost += std::fabs(*cost);
    }
    if (cost) {
      totalCost += *cost;
    } else {
      allCosts = false;
    }
    if (value) {
      totalValue += *value;
    } else {
      allValues = false;
    }
    out += "<tr>";
    cell(out, holding.name);
    cell(out, holding.code);
    if (holding.quantity < 0) {
      negative.push_back(holding.name);
      out += "<td class=\"n loss\">";
      text(out, formatGermanInteger(holding.quantity) + " *");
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
  out += "</tbody>\n<tfoot><tr><td colspan=\"4\">Summe";
  if (!allCosts || !allValues) out += " der bekannten Werte";
  out += "</td>";
  cell(out, formatPrice(totalCost), true);
  out += "<td></td>";
  cell(out, formatPrice(totalValue), true);
  gainCell(out, anyGain ? std::optional<double>(totalGain) : std::nullopt,
           gainCost);
  out += "</tr></tfoot>\n</table>\n";
  if (!negative.empty()) {
    std::string names;
    for (std::size_t k = 0; k < negative.size(); ++k) {
      if (k > 0) names += k + 1 == negative.size() ? " und " : ", ";
      names += negative[k];
    }
    out += "<p class=\"remark\">* Bestand unter null (";
    text(out, names);
    out +=
        "): So steht er in der Datei, ob Leerverkauf oder Eingabefehler, "
        "sagt sie nicht. Wert und Gewinn sind mit ihm gerechnet: Er "
        "gewinnt, wenn der Kurs fällt.</p>\n";
  }
  out += "</section>\n";
}

void listSection(std::string& out, const ReportData& data) {
  out += "<section>\n<h2>Listen</h2>\n";
  if (data.lists.empty()) {
    out += "<p>Keine Listen.</p>\n</section>\n";
    return;
  }
  tableHead(out, "", {"Name", "#Wert", "#Aktien"});
  for (const ListEntry& list : data.lists) {
    out += "<tr>";
    cell(out, list.name);
    cell(out, priceText(list.value), true);
    cell(out, countText(stocksWith(data, &StockSeries::list, list.name)), true);
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n</section>\n";
}

void categorySection(std::string& out, const ReportData& data) {
  out += "<section>\n<h2>Kategorien</h2>\n";
  if (data.categories.empty()) {
    out += "<p>Keine Kategorien.</p>\n</section>\n";
    return;
  }
  tableHead(out, "", {"Name", "#Aktien"});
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
  out +=
      "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n"
      "<meta charset=\"utf-8\"/>\n"
      // The page needs nothing from anywhere, wherever it is saved.
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
      "'none'; style-src 'unsafe-inline'; img-src data:; base-uri 'none'; "
      "form-action 'none'\"/>\n"
      "<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\"/>\n<title>Bericht ";
  text(out, data.title);
  out += "</title>\n<style>";
  out += kStyle;
  out += "</style>\n</head>\n<body>\n<h1>Bericht ";
  text(out, data.title);
  out += "</h1>\n";
  damageSection(out, data);
  factsSection(out, data);
  notesSection(out, data);
  overviewSection(out, data);
  stockSection(out, data);
  holdingSection(out, data);
  listSection(out, data);
  categorySection(out, data);
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace wtr
