#include "dump/old_files.h"

#include <algorithm>

#include "dump/dump_failure.h"
#include "dump/file_reading.h"
#include "formats/cp437.h"
#include "formats/text.h"
#include "prices/price_history.h"

namespace wtr {
namespace {

constexpr std::size_t kOldIndexLimit =
    IdxHeader::kSize + kMaxStocks * IdxStock::kSize;

std::size_t lastComponentStart(const std::string& path) {
  const auto separator = path.find_last_of("/\\");
  return separator == std::string::npos ? 0 : separator + 1;
}

std::string::size_type extensionStart(const std::string& path) {
  const auto dot = path.rfind('.');
  if (dot == std::string::npos || dot < lastComponentStart(path)) {
    return std::string::npos;
  }
  return dot;
}

}  // namespace

std::unique_ptr<ListedOldIndex> readListedOldIndex(FileSystem& files,
                                                   const std::string& path) {
  const std::optional<FileImage> image =
      readFileImage(files, path, kOldIndexLimit);
  if (!image) failDump("Kann " + path + " nicht lesen.");
  auto listed = std::make_unique<ListedOldIndex>();
  listed->size = image->size;
  if (image->bytes.size() < IdxHeader::kSize) {
    failDump(path + " ist keine alte Indexdatei: kürzer als ihr Kopf (" +
             std::to_string(image->size) + " von 660 Bytes).");
  }
  IdxHeader& header = listed->index.header;
  std::copy_n(image->bytes.begin(), IdxHeader::kSize, header.bytes.begin());
  if (header.version() != IdxHeader::kVersionValue) {
    failDump(path + " ist keine alte Indexdatei: Version " +
             std::to_string(header.version()) + " statt 24.");
  }
  const int stockCount = header.stockCount();
  if (stockCount < 0 || stockCount > kMaxStocks) {
    failDump(path + " ist beschädigt: " + std::to_string(stockCount) +
             " Aktien (0 bis 312).");
  }
  if (header.entriesPerBlock() < 0 ||
      header.entriesPerBlock() > kMaxEntriesPerBlock) {
    failDump(path +
             " ist beschädigt: " + std::to_string(header.entriesPerBlock()) +
             " Einträge je Block (0 bis 2001).");
  }
  const std::size_t whole =
      (image->bytes.size() - IdxHeader::kSize) / IdxStock::kSize;
  if (whole < static_cast<std::size_t>(stockCount)) {
    failDump(path + " ist beschädigt: " + std::to_string(stockCount) +
             " Aktien angegeben, die Datei hält " + std::to_string(whole) +
             " ganze (" + std::to_string(image->size) + " Bytes).");
  }
  for (int i = 0; i < stockCount; ++i) {
    IdxStock& stock = listed->index.stocks[i];
    std::copy_n(image->bytes.begin() + IdxHeader::kSize + i * IdxStock::kSize,
                IdxStock::kSize, stock.bytes.begin());
    if (stock.blockNumber() < 0 || stock.blockNumber() > kMaxBlockNumber) {
      failDump(path + " ist beschädigt: Aktie " + std::to_string(i) + " (" +
               cp437ToUtf8(textOf(stock.name())) + ") hat Block " +
               std::to_string(stock.blockNumber()) + " (0 bis 32765).");
    }
  }
  return listed;
}

DateKey OldBlock::dateAt(int j) const {
  const std::size_t entry = static_cast<std::size_t>(j) * OldPriceEntry::kSize;
  return {getInt16(bytes, entry + OldPriceEntry::kYear),
          bytes[entry + OldPriceEntry::kDay],
          bytes[entry + OldPriceEntry::kMonth]};
}

std::uint32_t OldBlock::priceAt(int j) const {
  return getUint32(bytes, static_cast<std::size_t>(j) * OldPriceEntry::kSize +
                              OldPriceEntry::kPrice);
}

OldBlock readOldBlock(File& file, const std::string& path,
                      const IdxHeader& header, const IdxStock& stock) {
  // Both counts are checked when the index is read: the offset stays far
  // inside 32 bits.
  const std::int64_t blockSize =
      std::int64_t{header.entriesPerBlock()} * OldPriceEntry::kSize;
  OldBlock block;
  block.bytes.resize(
      static_cast<std::size_t>(std::max<std::int64_t>(blockSize, 0)));
  const std::int64_t read =
      readAt(file, stock.blockNumber() * blockSize, block.bytes);
  if (read < 0) failDump("Kann " + path + " nicht lesen.");
  block.bytes.resize(static_cast<std::size_t>(read));
  block.delivered = static_cast<int>(read / OldPriceEntry::kSize);
  block.used = std::clamp<int>(stock.priceCount(), 0, block.delivered);
  return block;
}

std::string withExtension(const std::string& path,
                          const std::string& extension) {
  return path.substr(0, extensionStart(path)) + extension;
}

std::string extensionOf(const std::string& path) {
  const auto dot = extensionStart(path);
  if (dot == std::string::npos) return "";
  std::string extension = path.substr(dot);
  for (char& c : extension) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return extension;
}

}  // namespace wtr
