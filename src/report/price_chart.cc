/*
 * Turns the stocks of a ReportData into chart lines and picks the stocks to draw. A line starts
 * with one empty slot per date and is then filled from the stock's prices, so its indexes match
 * data.dates even where prices are missing. Indexing to 100 works on such a finished price line.
 * Selection yields indexes into data.stocks, the form in which renderPriceChart takes its stocks.
 */
#include "report/price_chart.h"

#include <algorithm>
#include <string_view>

#include "report/chart_texts.h"

namespace wtr {
namespace {

// Strips spaces only, not tabs; a text of nothing but spaces becomes empty.
std::string_view withoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view()
                                       : text.substr(0, end + 1);
}

// `text` with its capital letters made small, for matching in any letter
// case: A to Z, and the capitals of Latin-1 (U+00C0 to U+00DE but the
// multiplication sign), which hold every letter pair of code page 437: Ä
// and ä, Ö and ö, Ü and ü, Å, Æ, Ç, É, Ñ. Everything else stays.
std::string folded(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if (byte >= 'A' && byte <= 'Z') {
      out[i] = static_cast<char>(byte + ('a' - 'A'));
    } else if (byte == 0xC3 && i + 1 < out.size()) {
      // In UTF-8 these capitals are 0xC3 and a second byte that lies 0x20 below that of the small
      // letter: Ä is C3 84, ä is C3 A4. Without the exception for 0x97, × would turn into ÷.
      const auto next = static_cast<unsigned char>(out[i + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97) {
        out[i + 1] = static_cast<char>(next + 0x20);
      }
      // Steps over the second byte, which is already dealt with.
      ++i;
    }
  }
  return out;
}

ChartLine emptyLine(const ReportData& data, std::size_t stock) {
  ChartLine line;
  line.name = data.stocks[stock].name;
  line.colour = lineColour(stock);
  line.dash = lineDash(stock);
  line.values.assign(data.dates.size(), std::nullopt);
  return line;
}

}  // namespace

ChartLine priceLine(const ReportData& data, std::size_t stock) {
  ChartLine line = emptyLine(data, stock);
  const std::vector<std::optional<float>>& values = data.stocks[stock].values;
  // The shorter length bounds the loop: missing entries at the end stay nullopt and surplus ones
  // are ignored.
  for (std::size_t i = 0; i < std::min(values.size(), line.values.size());
       ++i) {
    if (isPrice(values[i])) line.values[i] = *values[i];
  }
  return line;
}

ChartLine indexedLine(const ReportData& data, std::size_t stock) {
  ChartLine line = priceLine(data, stock);
  const auto base = std::find_if(
      line.values.begin(), line.values.end(),
      [](const std::optional<double>& value) { return value && *value > 0; });
  if (base == line.values.end()) {
    std::fill(line.values.begin(), line.values.end(), std::nullopt);
    return line;
  }
  // Taken before the loop, which scales the base value itself. A base of 8 gives 12.5, so a later
  // -2 becomes -25.
  const double factor = 100 / **base;
  std::fill(line.values.begin(), base, std::nullopt);
  for (auto at = base; at != line.values.end(); ++at) {
    if (*at) **at *= factor;
  }
  return line;
}

StockSelection selectStocks(const ReportData& data,
                            std::span<const std::string> names) {
  StockSelection selection;
  if (names.empty()) {
    for (std::size_t s = 0; s < data.stocks.size(); ++s) {
      if (summarize(data.stocks[s], data.dates.size()).priceCount > 0) {
        selection.stocks.push_back(s);
      }
    }
    return selection;
  }
  for (const std::string& name : names) {
    const std::string wanted = folded(withoutTrailingBlanks(name));
    bool found = false;
    // A blank name skips the search and ends up in `unknown`; otherwise it would match stocks that
    // have an empty code.
    for (std::size_t s = 0; s < data.stocks.size() && !wanted.empty(); ++s) {
      const StockSeries& stock = data.stocks[s];
      if (folded(withoutTrailingBlanks(stock.name)) != wanted &&
          folded(withoutTrailingBlanks(stock.code)) != wanted) {
        continue;
      }
      // Set before the check for duplicates, so a name whose stocks were all selected by earlier
      // names does not count as unknown.
      found = true;
      if (std::find(selection.stocks.begin(), selection.stocks.end(), s) ==
          selection.stocks.end()) {
        selection.stocks.push_back(s);
      }
    }
    if (!found) selection.unknown.push_back(name);
  }
  return selection;
}

std::string renderPriceChart(const ReportData& data,
                             std::span<const std::size_t> stocks) {
  std::vector<ChartLine> lines;
  for (const std::size_t s : stocks) {
    // Indexes out of range are passed over, as priceLine reads data.stocks without a check.
    if (s < data.stocks.size()) lines.push_back(priceLine(data, s));
  }
  ChartOptions options;
  options.title = chart_texts::priceHistory(data.title);
  return renderChart(data.dates, data.monthStarts, lines, options);
}

}  // namespace wtr
