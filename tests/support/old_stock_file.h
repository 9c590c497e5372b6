// Old stock files (index and price file) built for tests from the offsets of
// the old formats.

#ifndef WTR_TESTS_SUPPORT_OLD_STOCK_FILE_H_
#define WTR_TESTS_SUPPORT_OLD_STOCK_FILE_H_

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/byte_image.h"

namespace wtr::testing {

// An entry of the old price file; the file keeps the month before the day.
struct OldPrice {
  int year;
  int month;
  int day;
  float price;
};

class OldStockFile {
 public:
  // A valid, empty stock file: version 24, `entriesPerBlock` entries a block.
  explicit OldStockFile(int entriesPerBlock = 10);

  // Appends a stock whose block `blockNumber` holds `prices`, with its
  // priceCount set to their number, and raises stockCount. The returned
  // record can be changed further.
  ByteImage& addStock(std::string_view name, int blockNumber,
                      const std::vector<OldPrice>& prices = {});

  // Gives list `n` (0 to 9) of the header its name and value.
  void setList(int n, std::string_view name, float value);

  // The index file: the header and every stock record.
  ByteVector indexBytes() const;
  // The price file: every block up to the highest one that holds prices.
  ByteVector priceBytes() const;
  // Writes <base>.IDX and <base>.WTR into `folder`.
  void writeTo(const std::string& folder, const std::string& base) const;

  ByteImage header{660};
  std::vector<ByteImage> stocks;

 private:
  std::map<int, std::vector<OldPrice>> blocks_;
};

// A small stock file with a bit of everything: three stocks, two held (one
// with a negative quantity), in two categories, on lists 2 and 5, one
// sharing its block with another and counting more prices than its block
// holds, a list number outside 0 to 9, a price of 0.0; lists 2 and 5
// qualify, list 7 has a value but no name.
OldStockFile holdingsAndLists();

// The 8 bytes of one old price entry.
ByteVector oldPriceEntry(const OldPrice& price);

// `count` distinct dates in rising order, from 1 January of `firstYear` on:
// the days 1 to 28 of every month, so that every date exists. Entry k has
// the price k + 1, never 0.
std::vector<OldPrice> risingDates(int count, int firstYear = 1950);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_OLD_STOCK_FILE_H_
