#include "report/report_page.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "report/german_numbers.h"
#include "report/price_chart.h"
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
.stocks td{padding-top:1px;padding-bottom:1px}
svg{display:block;max-width:100%;height:auto}
)";

// The most stocks whose names the overview chart lists in its legend.
constexpr std::size_t kMostLegendLines = 40;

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
  out += "</table>\n</section>\n";
}

void overviewSection(std::string& out, const ReportData& data) {
  std::vector<ChartLine> lines;
  lines.reserve(data.stocks.size());
  for (std::size_t s = 0; s < data.stocks.size(); ++s) {
    lines.push_back(indexedLine(data, s));
  }
  ChartOptions options;
  options.title = "Alle Aktien, indexiert: erster Kurs = 100";
  options.width = 1100;
  options.columnWidth = 8;
  options.xmlDeclaration = false;
  // Hundreds of names would push the table far down; the table shows each
  // stock's line in the same colour.
  options.legend = lines.size() <= kMostLegendLines;
  out += "<section>\n<h2>Kursverlauf</h2>\n";
  out += renderChart(data.dates, lines, options);
  if (!options.legend) {
    out +=
        "<p>Jede Aktie hat die Farbe ihres Verlaufs in der Tabelle der "
        "Aktien; der Zeiger über einer Linie zeigt ihren Namen.</p>\n";
  }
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

void holdingSection(std::string& out, const ReportData& data) {
  out += "<section>\n<h2>Depot</h2>\n";
  if (data.holdings.empty()) {
    out += "<p>Keine Bestände.</p>\n</section>\n";
    return;
  }
  tableHead(out, "",
            {"Name", "Kürzel", "#Stück", "#Kaufkurs", "#Einstandswert",
             "#Letzter Kurs", "#Wert"});
  double totalCost = 0;
  double totalValue = 0;
  bool allCosts = true;
  bool allValues = true;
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
    cell(out, formatGermanInteger(holding.quantity), true);
    cell(out, priceText(holding.purchasePrice), true);
    cell(out, priceText(cost), true);
    cell(out, priceText(lastPrice), true);
    cell(out, priceText(value), true);
    out += "</tr>\n";
  }
  out += "</tbody>\n<tfoot><tr><td colspan=\"4\">Summe";
  if (!allCosts || !allValues) out += " der bekannten Werte";
  out += "</td>";
  cell(out, formatPrice(totalCost), true);
  out += "<td></td>";
  cell(out, formatPrice(totalValue), true);
  out += "</tr></tfoot>\n</table>\n</section>\n";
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
  overviewSection(out, data);
  stockSection(out, data);
  holdingSection(out, data);
  listSection(out, data);
  categorySection(out, data);
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace wtr
