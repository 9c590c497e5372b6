// The texts of the page of wtrdump report, in one place: headings, labels,
// the headings of the tables' columns and the sentences around them. Each is
// plain text; the page escapes it, and texts from the files inside a
// sentence with it.

#ifndef WTR_REPORT_PAGE_TEXTS_H_
#define WTR_REPORT_PAGE_TEXTS_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace wtr::page_texts {

// The title and the top heading: "Bericht <name>".
std::string title(std::string_view name);

// The section on damaged files.
inline constexpr std::string_view kDamageHeading =
    "Achtung: Die Dateien sind beschädigt";
inline constexpr std::string_view kDamageIntro =
    "Beim Lesen wurden diese Schäden gefunden; was die Seite zeigt, kann "
    "deshalb unvollständig oder falsch sein.";

// The overview, a label for each fact; kStocks, kLists, kCategories and
// kNotes head their sections too.
inline constexpr std::string_view kOverview = "Überblick";
inline constexpr std::string_view kFiles = "Dateien";
inline constexpr std::string_view kStocks = "Aktien";
inline constexpr std::string_view kLists = "Listen";
inline constexpr std::string_view kCategories = "Kategorien";
inline constexpr std::string_view kDates = "Kurstage";
inline constexpr std::string_view kPrices = "Kurse";
inline constexpr std::string_view kHoldings = "Depotbestände";
inline constexpr std::string_view kFirstDate = "Erster Kurstag";
inline constexpr std::string_view kLastDate = "Letzter Kurstag";
inline constexpr std::string_view kDamage = "Schäden";
inline constexpr std::string_view kNotes = "Hinweise";
// The count of damage or notes when there are none.
inline constexpr std::string_view kNone = "keine";

// The section on what the conversion leaves behind: why nothing is known,
// that nothing is left behind, or the sentence before the list of `count`
// notes, which names their count when the list scrolls.
inline constexpr std::string_view kNotesNotWorkedOut =
    "Was die Umwandlung von den alten Dateien nicht übernommen hat, wurde "
    "nicht ermittelt.";
inline constexpr std::string_view kNothingLeftBehind =
    "Keine: Die Umwandlung übernimmt alles, was die alten Dateien halten.";
std::string notesIntro(std::size_t count, bool scrolls);

// The section of the overview chart.
inline constexpr std::string_view kPriceHistory = "Kursverlauf";
inline constexpr std::string_view kAllIndexed =
    "Alle Aktien, indexiert: erster Kurs = 100";
// The heading of the chart of the spread of `count` stocks, its median and
// its band.
std::string spreadHeading(std::size_t count);
inline constexpr std::string_view kMedian = "Median aller Aktien";
inline constexpr std::string_view kMiddleHalf = "Mittlere Hälfte der Aktien";
// What the spread shows, with the `best` and `worst` stocks drawn one by
// one.
std::string spreadRemark(std::size_t best, std::size_t worst);
// Where the lines break: after more than `days` days without a price.
std::string gapRemark(std::int32_t days);

// A column of a table: its heading, and whether it holds numbers (aligned
// right).
struct Column {
  std::string_view heading;
  bool numeric = false;
};

inline constexpr std::string_view kName = "Name";
inline constexpr std::string_view kCode = "Kürzel";
inline constexpr std::string_view kQuantity = "Stück";
inline constexpr std::string_view kPurchasePrice = "Kaufkurs";
inline constexpr std::string_view kLastPrice = "Letzter Kurs";
inline constexpr std::string_view kValue = "Wert";

// The section of the stocks.
inline constexpr std::string_view kNoStocks = "Keine Aktien.";
inline constexpr Column kStockColumns[] = {{"Nr.", true},
                                           {kName},
                                           {kCode},
                                           {"Kategorie"},
                                           {"Liste"},
                                           {kQuantity, true},
                                           {kPurchasePrice, true},
                                           {"Erster Tag", true},
                                           {"Letzter Tag", true},
                                           {kPrices, true},
                                           {kLastPrice, true},
                                           {"Verlauf"}};

// The section of the depot: the holdings valued in `currency`.
inline constexpr std::string_view kDepot = "Depot";
inline constexpr std::string_view kNoHoldings = "Keine Bestände.";
std::string amountsIn(std::string_view currency);
inline constexpr Column kHoldingColumns[] = {{kName},
                                             {kCode},
                                             {kQuantity, true},
                                             {kPurchasePrice, true},
                                             {"Einstandswert", true},
                                             {kLastPrice, true},
                                             {kValue, true},
                                             {"Gewinn/Verlust", true},
                                             {"in %", true}};
inline constexpr std::string_view kSum = "Summe";
inline constexpr std::string_view kSumOfKnown = "Summe der bekannten Werte";
// After a quantity below zero, and before the remark on such holdings of
// the stocks `names`.
inline constexpr std::string_view kBelowZeroMark = "*";
std::string belowZeroRemark(std::span<const std::string> names);

// The sections of the lists and the categories.
inline constexpr std::string_view kNoLists = "Keine Listen.";
inline constexpr Column kListColumns[] = {
    {kName}, {kValue, true}, {kStocks, true}};
inline constexpr std::string_view kNoCategories = "Keine Kategorien.";
inline constexpr Column kCategoryColumns[] = {{kName}, {kStocks, true}};

}  // namespace wtr::page_texts

#endif  // WTR_REPORT_PAGE_TEXTS_H_
