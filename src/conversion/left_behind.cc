/*
 * Compares the old index with the tables of the finished conversion and collects every difference
 * as data, without wording any of it. leftBehind works out once which stocks get no prices and
 * hands that set to the steps that need it, so that they agree on which stocks to skip. Each step
 * fills its own fields of the result, so their order does not matter.
 */
#include "conversion/left_behind.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <map>

#include "formats/cp437.h"
#include "formats/old_price_entry.h"
#include "formats/text.h"
#include "index/list_records.h"

namespace wtr {
namespace {

StockRef stockRef(const OldIndex& old, int i) {
  return {i + 1, cp437ToUtf8(textOf(old.stocks[i].name()))};
}

void addCount(std::vector<StockCount>& counts, const OldIndex& old, int i,
              int count) {
  if (count > 0) counts.push_back({stockRef(old, i), count});
}

void noteLists(const StockFileTables& tables, LeftBehind& left) {
  const OldIndex& old = tables.old;
  const IdxHeader& header = old.header;
  for (int n = 1; n < static_cast<int>(IdxHeader::kListCount); ++n) {
    // The loop starts at 1 because list 0 stands for no list. For the same reason the later check
    // for unknown lists lets 0 pass.
    if (listGetsRecord(header, n)) continue;
    LeftBehind::List list;
    list.number = n;
    list.name = cp437ToUtf8(textOf(header.listName(n)));
    // The header stores the value as raw bits; a plain conversion would turn the bit pattern
    // itself into a number.
    list.value = std::bit_cast<float>(header.listValueBits(n));
    for (int i = 0; i < old.stockCount(); ++i) {
      if (old.stocks[i].listNumber() == n) {
        list.stocks.push_back(stockRef(old, i));
      }
    }
    if (!list.name.empty() || !list.stocks.empty()) {
      left.lists.push_back(std::move(list));
    }
  }
  for (int i = 0; i < old.stockCount(); ++i) {
    const int n = old.stocks[i].listNumber();
    if (n < 0 || n >= static_cast<int>(IdxHeader::kListCount)) {
      left.unknownLists.push_back(stockRef(old, i));
    }
  }
}

void notePrices(const StockFileTables& tables,
                const std::bitset<kMaxStocks>& without, LeftBehind& left) {
  const OldIndex& old = tables.old;
  const int entriesPerBlock = old.header.entriesPerBlock();
  for (int i = 0; i < old.stockCount(); ++i) {
    if (without[i]) continue;
    const int priceCount = old.stocks[i].priceCount();
    const StockPrices& prices = tables.prices.stocks[i];
    // Both terms start from the same priceCount, once against a full block and once against what
    // was delivered. Where 120 entries are in use and 100 come, 20 are missing.
    const int missing = entriesInUse(priceCount, entriesPerBlock) -
                        entriesInUse(priceCount, prices.delivered);
    if (missing > 0) {
      left.lackingPrices.push_back({stockRef(old, i), missing, priceCount,
                                    prices.delivered,
                                    old.stocks[i].blockNumber()});
    }
    addCount(left.replacedPrices, old, i, prices.replaced);
    addCount(left.zeroPrices, old, i, prices.zeroPrices);
    // What is left after subtracting the stored prices are entries that were delivered and in use
    // but found no place.
    addCount(left.droppedPrices, old, i,
             entriesInUse(priceCount, prices.delivered) - prices.stored);
  }
  left.refusedDates = tables.prices.dates.refusedDates();
}

void noteWithoutPrices(const OldIndex& old,
                       const std::bitset<kMaxStocks>& without,
                       LeftBehind& left) {
  // A map keyed by block gathers the stocks of a block into one entry and gives the entries in
  // ascending block order.
  std::map<int, LeftBehind::WithoutPrices> ofBlock;
  for (int i = 0; i < old.stockCount(); ++i) {
    const int block = old.stocks[i].blockNumber();
    if (without[i]) {
      LeftBehind::WithoutPrices& entry = ofBlock[block];
      entry.block = block;
      entry.row = stockRow(block);
      entry.stocks.push_back(stockRef(old, i));
    }
  }
  for (auto& [block, entry] : ofBlock) {
    // The loop runs on after a match so that the last whole stock of the block wins. The bound on
    // wholeRecords keeps incomplete records from becoming the owner.
    for (int j = 0; j < old.wholeRecords && j < old.stockCount(); ++j) {
      if (old.stocks[j].blockNumber() == block) entry.owner = stockRef(old, j);
    }
    left.withoutPrices.push_back(std::move(entry));
  }
}

void noteSharedBlocks(const StockFileTables& tables,
                      const std::bitset<kMaxStocks>& without,
                      LeftBehind& left) {
  const OldIndex& old = tables.old;
  std::map<int, std::vector<int>> stocksOfBlock;
  for (int i = 0; i < old.stockCount(); ++i) {
    // Stocks are added in ascending order, so the last element is the one whose prices the row
    // holds; the notes rely on this when they name it.
    if (!without[i]) stocksOfBlock[old.stocks[i].blockNumber()].push_back(i);
  }
  for (const auto& [block, stocks] : stocksOfBlock) {
    if (stocks.size() < 2) continue;
    LeftBehind::SharedBlock shared{block, stockRow(block), {}};
    for (const int i : stocks) shared.stocks.push_back(stockRef(old, i));
    left.sharedBlocks.push_back(std::move(shared));
  }
}

void noteCategories(const StockFileTables& tables, LeftBehind& left) {
  const OldIndex& old = tables.old;
  for (int i = 0; i < old.stockCount(); ++i) {
    // A category of -1 in the new slot marks a stock whose name got no place in the table.
    if (tables.index.slots[stockSlot(i)].category() != -1) continue;
    const std::string name = cp437ToUtf8(textOf(old.stocks[i].categoryName()));
    auto category = std::find_if(
        left.categories.begin(), left.categories.end(),
        [&](const LeftBehind::Category& c) { return c.name == name; });
    if (category == left.categories.end()) {
      // Inserting may move the vector's elements, so the iterator is taken anew from insert before
      // it is used below. New names go to the end, which keeps them in the order of their first
      // stock.
      category = left.categories.insert(left.categories.end(), {name, {}});
    }
    category->stocks.push_back(stockRef(old, i));
  }
}

}  // namespace

LeftBehind leftBehind(const StockFileTables& tables) {
  const OldIndex& old = tables.old;
  const std::bitset<kMaxStocks> without = stocksWithoutPrices(old);
  LeftBehind left;
  left.stocks = old.stockCount();
  left.missingRecords = std::max(0, old.stockCount() - old.wholeRecords);
  notePrices(tables, without, left);
  noteWithoutPrices(old, without, left);
  noteLists(tables, left);
  noteSharedBlocks(tables, without, left);
  const std::size_t text = textLength(tables.old.header.text442());
  // The new field needs one byte for the terminator. With a width of 10, a text of 9 characters
  // fits, while one of 12 is cut to 9.
  if (text >= NdxHeader::kText534Width) {
    left.cutTextLength = static_cast<int>(text);
    left.keptTextLength = static_cast<int>(NdxHeader::kText534Width) - 1;
  }
  noteCategories(tables, left);
  return left;
}

}  // namespace wtr
