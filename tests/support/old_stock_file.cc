/*
 * Builds the two old files byte by byte: the header and the stock records become the index file,
 * and the prices, kept by block number, become the price file. Nothing is laid out until the bytes
 * are asked for, so a test can still change the header or a record before that.
 */
#include "support/old_stock_file.h"

#include "support/files.h"

namespace wtr::testing {

OldStockFile::OldStockFile(int entriesPerBlock) {
  header.i16(2, entriesPerBlock);
  header.i16(440, 24);
}

ByteImage& OldStockFile::addStock(std::string_view name, int blockNumber,
                                  const std::vector<OldPrice>& prices) {
  // The returned reference lasts only until the next addStock, which may move the elements of the
  // vector.
  ByteImage& stock = stocks.emplace_back(193);
  stock.i16(0, blockNumber);
  stock.i16(2, static_cast<int>(prices.size()));
  stock.text(4, name);
  header.i16(0, static_cast<int>(stocks.size()));
  // Without prices the block stays as it is, so a stock can share the block of an earlier one, as
  // Gamma does with Alpha in holdingsAndLists.
  if (!prices.empty()) blocks_[blockNumber] = prices;
  return stock;
}

void OldStockFile::setList(int n, std::string_view name, float value) {
  header.fill(250 + 15 * n, 15, 0).text(250 + 15 * n, name);
  header.f32(400 + 4 * n, value);
}

ByteVector OldStockFile::indexBytes() const {
  ByteVector bytes = header.bytes();
  for (const ByteImage& stock : stocks) {
    bytes.insert(bytes.end(), stock.bytes().begin(), stock.bytes().end());
  }
  return bytes;
}

ByteVector oldPriceEntry(const OldPrice& price) {
  ByteImage entry(8);
  entry.i16(0, price.year)
      .u8(2, price.month)
      .u8(3, price.day)
      .f32(4, price.price);
  return entry.bytes();
}

std::vector<OldPrice> risingDates(int count, int firstYear) {
  std::vector<OldPrice> prices;
  for (int k = 0; k < count; ++k) {
    // A year has 12 * 28 = 336 entries: k = 28 gives 1 February, k = 335 gives 28 December and k =
    // 336 gives 1 January of the next year.
    prices.push_back({firstYear + k / (12 * 28), 1 + k / 28 % 12, 1 + k % 28,
                      static_cast<float>(k + 1)});
  }
  return prices;
}

ByteVector OldStockFile::priceBytes() const {
  const std::size_t blockSize = header.getI16(2) * 8;
  ByteVector bytes;
  for (const auto& [block, prices] : blocks_) {
    const std::size_t start = block * blockSize;
    // Blocks that hold no prices are filled with zeros: with 6 entries a block, block 2 starts at
    // byte 96 whether or not block 1 is used.
    bytes.resize(std::max(bytes.size(), start + blockSize), 0);
    for (std::size_t j = 0; j < prices.size(); ++j) {
      const ByteVector entry = oldPriceEntry(prices[j]);
      bytes.resize(std::max(bytes.size(), start + 8 * j + 8), 0);
      std::copy(entry.begin(), entry.end(), bytes.begin() + start + 8 * j);
    }
  }
  return bytes;
}

void OldStockFile::writeTo(const std::string& folder,
                           const std::string& base) const {
  writeFile(folder + "/" + base + ".IDX", indexBytes());
  writeFile(folder + "/" + base + ".WTR", priceBytes());
}

OldStockFile holdingsAndLists() {
  OldStockFile old(6);
  old.addStock("Alpha", 0, {{1990, 1, 2, 10.5f}, {1990, 1, 3, 11.0f}})
      .text(28, "Chemie")
      .i16(45, 2)
      .i16(47, 100)
      .f32(53, 12.5f);
  old.addStock("Beta", 2, {{1990, 1, 3, 0.0f}, {1989, 12, 29, 7.0f}})
      .text(28, "Banken")
      .i16(45, 5)
      .i16(47, -3);
  old.addStock("Gamma", 0).i16(2, 9).i16(45, 11);
  old.setList(2, "Favoriten", 150.0f);
  old.setList(5, "Depot", 20.0f);
  old.setList(7, "", 5.0f);
  return old;
}

}  // namespace wtr::testing
