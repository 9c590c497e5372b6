// What the conversion's rules leave behind: data of the old files that the
// new files do not hold, or hold otherwise, though nothing failed. It is
// worked out once, from the tables of a finished conversion, and every tool
// tells of it from here: the converter on standard error, wtrdump verify
// item by item, the report page in its notes.

#ifndef WTR_CONVERSION_LEFT_BEHIND_H_
#define WTR_CONVERSION_LEFT_BEHIND_H_

#include <string>
#include <vector>

#include "conversion/stock_file_tables.h"

namespace wtr {

// A stock of the old index: its number from 1, as every tool counts them,
// and its name in UTF-8.
struct StockRef {
  int number = 0;
  std::string name;
};

// A stock and how many of its prices something befell.
struct StockCount {
  StockRef stock;
  int count = 0;
};

struct LeftBehind {
  // The stocks of the old index.
  int stocks = 0;
  // The stock records that the old index does not hold whole: they read as
  // zeros.
  int missingRecords = 0;
  // A stock whose block delivers fewer of the prices that its priceCount
  // announces: how many fewer, and what its record and its block hold.
  struct Lacking {
    StockRef stock;
    int missing = 0;
    int priceCount = 0;
    int delivered = 0;
    int block = 0;
  };
  std::vector<Lacking> lackingPrices;
  // Stocks whose record is not whole and whose block a whole one has: they
  // get no prices, and the row stays the whole one's (`owner`, the last
  // whole stock of the block).
  struct WithoutPrices {
    int block = 0;
    int row = 0;
    StockRef owner;
    std::vector<StockRef> stocks;
  };
  std::vector<WithoutPrices> withoutPrices;

  // A list of the old index (1 to 9) that gets no record: it has no name,
  // or its value is not above 0. Only lists with a name or with stocks are
  // told of.
  struct List {
    int number = 0;
    std::string name;
    float value = 0;
    // The stocks that belong to it and so lose their list.
    std::vector<StockRef> stocks;
  };
  std::vector<List> lists;
  // Stocks whose list number names no list (outside 0 to 9).
  std::vector<StockRef> unknownLists;

  // Prices at a date that their stock already has: the later one of the
  // block is kept. An earlier 0.0, which the new files read as no price,
  // does not count.
  std::vector<StockCount> replacedPrices;

  // Prices of 0.0 or -0.0, which the new files read as no price.
  std::vector<StockCount> zeroPrices;

  // The dates that found the date table full, and the prices at them.
  int refusedDates = 0;
  std::vector<StockCount> droppedPrices;

  // Stocks that share a block of the old price file, in stock order; the
  // row of the block holds the prices of the last of them. Stocks without
  // prices are not among them.
  struct SharedBlock {
    int block = 0;
    int row = 0;
    std::vector<StockRef> stocks;
  };
  std::vector<SharedBlock> sharedBlocks;

  // The text at 442 of the old index header, longer than its field in the
  // new header: its length, and how many characters the new field keeps.
  int cutTextLength = 0;
  int keptTextLength = 0;

  // Category names that found no place in the full table, each with the
  // stocks that have it (and so no category).
  struct Category {
    std::string name;
    std::vector<StockRef> stocks;
  };
  std::vector<Category> categories;
};

// What the conversion of `tables` left behind.
LeftBehind leftBehind(const StockFileTables& tables);

}  // namespace wtr

#endif  // WTR_CONVERSION_LEFT_BEHIND_H_
