/*
 * Turns the account of a conversion into German sentences, one string per note. lossNotes and
 * ruleNotes walk the account field by field, and leftBehindNotes joins their results in that
 * order. The grouping decides whether a finding is told stock by stock or once with the counts
 * added up; Subject then words the stocks, and the sentences ask it whether the verb must be
 * singular. All functions only read the account, so they can be called in any order and for both
 * groupings.
 */
#include "conversion/left_behind_notes.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "formats/akt_file.h"
#include "formats/idx_file.h"
#include "formats/ndx_header.h"

namespace wtr {
namespace {

std::string num(std::int64_t n) { return std::to_string(n); }

// Only exactly 1 takes the singular; 0 takes the plural, as German does.
std::string plural(std::int64_t n, std::string_view one,
                   std::string_view many) {
  return num(n) + " " + std::string(n == 1 ? one : many);
}

// "A", "A und B", "A, B und C".
std::string allOf(const std::vector<StockRef>& stocks) {
  std::string text;
  for (std::size_t k = 0; k < stocks.size(); ++k) {
    // The last name is joined with " und " and those before it with a comma, so a single stock
    // gets neither.
    if (k > 0) text += k + 1 == stocks.size() ? " und " : ", ";
    text += stockLabel(stocks[k]);
  }
  return text;
}

// The stocks a note is about, in a line that stays readable: all of them
// by stock, at most three and "und N weitere" by kind.
class Subject {
 public:
  // Shortening starts at five stocks, not four: with four, "und 1 weitere" would take the place of
  // a single name. Five become three names and "und 2 weitere". The list is held by reference and
  // must outlive the Subject.
  Subject(const std::vector<StockRef>& stocks, NoteGrouping grouping)
      : stocks_(stocks),
        shortened_(grouping == NoteGrouping::kByKind &&
                   stocks.size() > kShown + 1) {}

  std::string text() const {
    if (!shortened_) return allOf(stocks_);
    std::string text;
    for (std::size_t k = 0; k < kShown; ++k) {
      text += stockLabel(stocks_[k]) + ", ";
    }
    // Drops the comma and space after the third name, since " und " follows instead.
    text.resize(text.size() - 2);
    return text + " und " +
           num(static_cast<std::int64_t>(stocks_.size() - kShown)) + " weitere";
  }
  bool shortened() const { return shortened_; }
  // Tells whether the sentence needs singular verbs. The wording cannot show this, because text()
  // returns one string for any number of stocks.
  bool one() const { return stocks_.size() == 1; }

 private:
  static constexpr std::size_t kShown = 3;
  const std::vector<StockRef>& stocks_;
  bool shortened_;
};

// A note on some stocks and a number of their prices: once per stock, or
// once for all with the numbers added up.
// `text` is given the stocks in words and their number of prices.
template <typename Text>
void addPerStock(const std::vector<StockCount>& items, NoteGrouping grouping,
                 std::vector<std::string>& notes, Text text) {
  // Without this, grouping by kind would give a note about no stocks and 0 prices.
  if (items.empty()) return;
  if (grouping == NoteGrouping::kByStock) {
    for (const StockCount& item : items) {
      notes.push_back(text(stockLabel(item.stock), item.count));
    }
    return;
  }
  // The stocks are copied out of their counts because Subject takes a plain list of stocks. Counts
  // of 2 and 1 for two stocks become one note with 3 prices.
  std::vector<StockRef> stocks;
  int total = 0;
  for (const StockCount& item : items) {
    stocks.push_back(item.stock);
    total += item.count;
  }
  notes.push_back(text(Subject(stocks, grouping).text(), total));
}

}  // namespace

std::string stockLabel(const StockRef& stock) {
  std::string label = "Aktie " + num(stock.number);
  if (!stock.name.empty()) label += " (" + stock.name + ")";
  return label;
}

std::vector<std::string> leftBehindNotes(const LeftBehind& left,
                                         const StockFileNames& names,
                                         NoteGrouping grouping) {
  std::vector<std::string> notes = lossNotes(left, names, grouping);
  // The notes are moved out of the temporary vector, which the loop keeps alive until it ends.
  for (std::string& note : ruleNotes(left, names, grouping)) {
    notes.push_back(std::move(note));
  }
  return notes;
}

std::vector<std::string> lossNotes(const LeftBehind& left,
                                   const StockFileNames& names,
                                   NoteGrouping grouping) {
  std::vector<std::string> notes;
  const bool byStock = grouping == NoteGrouping::kByStock;
  if (left.missingRecords > 0) {
    notes.push_back(names.oldIndex + " hält " +
                    plural(left.missingRecords, "Aktie", "Aktien") + " von " +
                    num(left.stocks) +
                    " nicht ganz; ihr Rest liest sich als Nullen.");
  }
  // There is one note per block in both groupings, since all its stocks lose their prices to the
  // same owner. The grouping only decides whether a long list of them is shortened.
  for (const LeftBehind::WithoutPrices& without : left.withoutPrices) {
    const Subject subject(without.stocks, grouping);
    notes.push_back(subject.text() + (subject.one() ? " steht" : " stehen") +
                    " nicht ganz in " + names.oldIndex + " und " +
                    (subject.one() ? "bekommt" : "bekommen") +
                    " keine Kurse; " + names.akt + " hält in Zeile " +
                    num(without.row) + " die Kurse von " +
                    stockLabel(without.owner) + " aus Block " +
                    num(without.block) + ".");
  }
  if (byStock) {
    // By stock, the announced and delivered numbers are given as they stand, because they belong
    // to one block. Added up over several blocks they would mean little, so the other branch sums
    // only the missing prices, for instance 20 and 1 to 21.
    for (const LeftBehind::Lacking& lacking : left.lackingPrices) {
      notes.push_back(stockLabel(lacking.stock) + ": " +
                      num(lacking.priceCount) + " Kurse angegeben, " +
                      names.oldPrices + " liefert " + num(lacking.delivered) +
                      " Einträge des Blocks " + num(lacking.block) + ".");
    }
  } else if (!left.lackingPrices.empty()) {
    std::vector<StockRef> stocks;
    int missing = 0;
    for (const LeftBehind::Lacking& lacking : left.lackingPrices) {
      stocks.push_back(lacking.stock);
      missing += lacking.missing;
    }
    notes.push_back(Subject(stocks, grouping).text() + ": " + names.oldPrices +
                    " liefert " +
                    plural(missing, "angegebenen Kurs", "angegebene Kurse") +
                    " nicht.");
  }
  return notes;
}

std::vector<std::string> ruleNotes(const LeftBehind& left,
                                   const StockFileNames& names,
                                   NoteGrouping grouping) {
  std::vector<std::string> notes;
  const bool byStock = grouping == NoteGrouping::kByStock;
  for (const LeftBehind::List& list : left.lists) {
    std::string text = "Liste " + num(list.number);
    // The missing name is told first: a list that has neither a name nor a value above 0 is only
    // said to have no name.
    text += list.name.empty() ? " hat keinen Namen"
                              : " (" + list.name + ") hat keinen Wert über 0";
    text += " und bekommt keinen Datensatz";
    // A named list may have no stocks, and then the sentence ends after its first half.
    if (!list.stocks.empty()) {
      const Subject subject(list.stocks, grouping);
      text +=
          "; " + subject.text() +
          (subject.one() ? " verliert ihre Liste" : " verlieren ihre Liste");
    }
    notes.push_back(text + ".");
  }
  if (!left.unknownLists.empty()) {
    // The caller passes the number of stocks as a flag beside the wording, so the same sentence
    // serves a single label and a joined list.
    auto text = [](const std::string& stocks, bool one) {
      return stocks + ": die Listennummer liegt außerhalb von 0 bis 9; " +
             (one ? "die Aktie bleibt" : "die Aktien bleiben") + " ohne Liste.";
    };
    if (byStock) {
      for (const StockRef& stock : left.unknownLists) {
        notes.push_back(text(stockLabel(stock), true));
      }
    } else {
      const Subject subject(left.unknownLists, grouping);
      notes.push_back(text(subject.text(), subject.one()));
    }
  }
  // In these sentences the verb follows the number of prices, not of stocks: one stock with 2
  // prices takes the plural.
  addPerStock(left.replacedPrices, grouping, notes,
              [](const std::string& stocks, int count) {
                return stocks + ": " +
                       plural(count, "Kurs steht", "Kurse stehen") +
                       " an einem Datum, das die Aktie schon hat, und " +
                       (count == 1 ? "ersetzt" : "ersetzen") + " den früheren.";
              });
  addPerStock(left.zeroPrices, grouping, notes,
              [&](const std::string& stocks, int count) {
                return stocks + ": " + plural(count, "Kurs", "Kurse") +
                       " von 0,0 " + (count == 1 ? "gilt" : "gelten") + " in " +
                       names.akt + " als kein Kurs.";
              });
  // The refused dates belong to the table as a whole, so their number is told once in either
  // grouping, with the total of dropped prices. The notes after it split that total by stock, for
  // instance 5 into 4 and 1.
  if (left.refusedDates > 0) {
    int dropped = 0;
    // The total is needed before the sentence, because its noun and verb depend on whether it is
    // 1.
    for (const StockCount& stock : left.droppedPrices) dropped += stock.count;
    notes.push_back(
        "Die Datumstabelle ist voll (" + num(kMaxDates) +
        " Daten): " + num(left.refusedDates) +
        (left.refusedDates == 1 ? " weiteres Datum" : " weitere Daten") +
        " mit " + num(dropped) + (dropped == 1 ? " Kurs ist" : " Kursen sind") +
        " nicht übernommen.");
    addPerStock(left.droppedPrices, grouping, notes,
                [](const std::string& stocks, int count) {
                  return stocks + ": " +
                         plural(count, "Kurs fehlt", "Kurse fehlen") +
                         ", weil die Datumstabelle ihr Datum nicht mehr "
                         "aufnimmt.";
                });
  }
  for (const LeftBehind::SharedBlock& shared : left.sharedBlocks) {
    // When all stocks are listed, "der letzten" points to the final name in the sentence. A
    // shortened list ends in "weitere" instead, so the label is added.
    const Subject subject(shared.stocks, grouping);
    // The last of them, whose prices the row holds, stays named.
    notes.push_back(subject.text() + " teilen Block " + num(shared.block) +
                    "; " + names.akt + " hält in Zeile " + num(shared.row) +
                    " die Kurse der letzten" +
                    (subject.shortened()
                         ? ", " + stockLabel(shared.stocks.back())
                         : std::string()) +
                    ".");
  }
  // A length of 0 means that the text fitted. The note gives only the limit, not the length of the
  // text.
  if (left.cutTextLength > 0) {
    notes.push_back("Der Text bei " + num(IdxHeader::kText442) +
                    " hat mehr als " + num(left.keptTextLength) + " Zeichen; " +
                    names.newIndex + " hält nur die ersten " +
                    num(left.keptTextLength) + ".");
  }
  // Both ends of the range hold a name, hence the 1 added. The note tells this as the size of the
  // table.
  const int categories =
      NdxHeader::kLastCollectedCategory - NdxHeader::kFirstCategory + 1;
  // Each category keeps its own note even by kind, since the name is part of the sentence; only
  // its stocks are joined.
  for (const LeftBehind::Category& category : left.categories) {
    auto text = [&](const std::string& stocks) {
      return stocks + ": die Kategorie \"" + category.name +
             "\" hat keinen Platz in der Kategorientabelle (" +
             num(categories) + " Namen).";
    };
    if (byStock) {
      for (const StockRef& stock : category.stocks) {
        notes.push_back(text(stockLabel(stock)));
      }
    } else {
      notes.push_back(text(Subject(category.stocks, grouping).text()));
    }
  }
  return notes;
}

}  // namespace wtr
