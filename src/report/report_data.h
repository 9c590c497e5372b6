// What wtrdump chart and wtrdump report show of a stock file, old or new:
// plain values, filled by the reader of either kind of file and rendered
// without any file access. Every text is UTF-8 as it is to be shown (the
// renderers escape it); nothing here has to be checked or cleaned first.

#ifndef WTR_REPORT_REPORT_DATA_H_
#define WTR_REPORT_REPORT_DATA_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/chart_dates.h"

namespace wtr {

// One stock with its price history.
struct StockSeries {
  std::string name;
  // The short identifying code.
  std::string code;
  std::string category;
  // The name of the list the stock belongs to; empty for none.
  std::string list;
  // Units held; 0 when none are.
  std::int32_t quantity = 0;
  // The price paid per unit, when the files record one.
  std::optional<double> purchasePrice;
  // The price at each date of ReportData::dates, index for index; nullopt
  // where the stock has no price. A NaN or an infinity counts as no price;
  // missing entries at the end count as no price too, and entries beyond
  // the dates are not shown.
  std::vector<std::optional<float>> values;
};

struct ListEntry {
  std::string name;
  // The value the files keep for the list, when they keep one.
  std::optional<double> value;
};

// A holding of the depot.
struct Holding {
  std::string name;
  std::string code;
  std::int32_t quantity = 0;
  // The price paid per unit, when the files record one.
  std::optional<double> purchasePrice;
  // The index in ReportData::stocks of the stock held, whose last price
  // values the holding; nullopt (or an index out of range) when none is
  // known.
  std::optional<std::size_t> stock;
};

struct ReportData {
  // Names the stock file, such as its base name "DEPOT1".
  std::string title;
  // The files read, as named to the user, such as "DEPOT1.IDX".
  std::vector<std::string> files;
  // Every date of the price history, oldest first (by ShownDate::day).
  std::vector<ShownDate> dates;
  // Where the date axis of a chart over `dates` may put its ticks (see
  // MonthStart).
  std::vector<MonthStart> monthStarts;
  std::vector<StockSeries> stocks;
  std::vector<ListEntry> lists;
  // The category names.
  std::vector<std::string> categories;
  std::vector<Holding> holdings;
  // One text for each damage found in the files; shown prominently.
  std::vector<std::string> damage;
  // What the conversion's rules leave behind of the old files, one text per
  // item; nullopt when it was not worked out, and then `notesMissing` says
  // why (empty when nobody asked).
  std::optional<std::vector<std::string>> notes;
  std::string notesMissing;
  // The currency of the amounts, such as "DM"; empty for none named.
  std::string currency;
};

// True when `value` is a price: present and finite.
bool isPrice(const std::optional<float>& value);

// What a stock's history amounts to; the indexes are into its values (and
// so into ReportData::dates).
struct SeriesSummary {
  std::size_t priceCount = 0;
  std::optional<std::size_t> first;
  std::optional<std::size_t> last;
  // The price at `last`.
  std::optional<double> lastPrice;
};

// The summary of the first `dateCount` values of `stock`.
SeriesSummary summarize(const StockSeries& stock, std::size_t dateCount);

// The number of prices of all stocks.
std::size_t priceCount(const ReportData& data);

}  // namespace wtr

#endif  // WTR_REPORT_REPORT_DATA_H_
