// Writes the bundled sample: the stock file BEISPIEL of version 3.xx
// (BEISPIEL.IDX and BEISPIEL.WTR) and a configuration file WTR.CFG in the old
// layout, into the folder named by the only argument. The output is the same
// on every run.
//
// Eight invented stocks over 120 trading days from 2 January 1995: several
// categories, names with umlauts (code page 437), three holdings, two list
// records, stocks whose prices stand newest first, a repeated date, a price
// of 0.0 and block numbers out of stock order.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/byte_image.h"
#include "support/files.h"
#include "support/old_stock_file.h"
#include "support/random.h"

namespace {

using wtr::testing::ByteImage;
using wtr::testing::OldPrice;
using wtr::testing::OldStockFile;
using wtr::testing::Random;

struct Date {
  int year, month, day;
};

bool isLeap(int year) { return year % 4 == 0; }

int daysIn(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// Monday to Friday from 2 January 1995, a Monday.
std::vector<Date> tradingDays(int count) {
  std::vector<Date> days;
  Date d{1995, 1, 2};
  for (int weekday = 0; static_cast<int>(days.size()) < count;
       weekday = (weekday + 1) % 7) {
    if (weekday < 5) days.push_back(d);
    if (++d.day > daysIn(d.year, d.month)) {
      d.day = 1;
      if (++d.month > 12) {
        d.month = 1;
        ++d.year;
      }
    }
  }
  return days;
}

struct SampleStock {
  const char* name;  // code page 437
  const char* idCode;
  const char* category;
  int block;
  int list;
  int quantity;
  float startPrice;
  int firstDay;  // first trading day with a price
  int step;      // every step-th day
  bool newestFirst;
};

const SampleStock kStocks[] = {
    {"Nordbank", "NB1", "Banken", 3, 1, 50, 120.0f, 0, 1, false},
    {"S\x81"
     "dchemie",
     "SC2", "Chemie", 0, 1, 0, 84.5f, 0, 1, true},
    {"Rheinstahl", "RS3", "Stahl", 1, 3, 0, 310.0f, 10, 1, false},
    {"M\x81hlenbau AG", "MB4", "Maschinenbau", 2, 0, 12, 55.25f, 0, 2, false},
    {"Alpenkraft", "AK5", "Versorger", 5, 3, 0, 402.0f, 30, 1, true},
    {"Hafenwerft", "HW6", "Maschinenbau", 4, 0, 0, 18.75f, 0, 3, false},
    {"Waldglas", "WG7", "", 7, 2, -4, 9.9f, 60, 1, false},
    {"B\x84"
     "rensee Bank",
     "BB8", "Banken", 6, 1, 0, 230.0f, 0, 5, true},
};

ByteImage oldConfig() {
  ByteImage cfg(1013);
  cfg.i16(0, 27);
  for (int offset = 2; offset <= 82; offset += 2) {
    cfg.i16(offset, 0x0100 + offset / 2);  // high bytes are not carried
  }
  cfg.i16(80, 1995);
  cfg.u8(84, 'L').u8(85, 'P').u8(86, 'T').u8(87, '1');
  cfg.text(217,
           "\x1b@\x1b"
           "E");  // a printer's initialisation codes
  cfg.text(346, "C:\\WTR\\DATEN");
  cfg.text(426, "C:\\WTR\\DRUCK");
  cfg.text(506, "Kurse vom Band");
  cfg.u8(797, 2);
  cfg.text(798, "Beispieldepot");
  return cfg;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::vector<Date> days = tradingDays(120);

  OldStockFile file(150);
  file.header.f32(4, 1.0f).f32(8, 250.0f).i16(12, 7).i16(14, 14);
  file.header.text(20, "Konto 1").f32(170, 1000.0f).f32(210, 0.5f);
  file.header.text(35, "Konto 2").f32(174, 2500.0f).f32(214, 0.25f);
  file.header.f32(16, 12000.0f);
  file.header.text(250 + 15 * 1, "Favoriten").f32(400 + 4 * 1, 1000.0f);
  file.header.text(250 + 15 * 2, "Beobachten").f32(400 + 4 * 2, 0.0f);
  file.header.text(250 + 15 * 3, "Energie").f32(400 + 4 * 3, 250.5f);
  file.header.text(442, "Beispiel");
  file.header.u8(652, 1).u8(654, 3).u8(656, 2);

  Random random(19950102);
  for (const SampleStock& s : kStocks) {
    std::vector<OldPrice> prices;
    float price = s.startPrice;
    for (int d = s.firstDay; d < static_cast<int>(days.size()); d += s.step) {
      price *= static_cast<float>(1.0 + 0.02 * random.unit());
      // Whole pfennigs, as the old program stored them.
      const float rounded =
          static_cast<float>(static_cast<int>(price * 100)) / 100;
      prices.push_back({days[d].year, days[d].month, days[d].day, rounded});
    }
    if (s.block == 4) {
      prices[5].price = 0.0f;       // a price of 0.0 still counts
      prices.push_back(prices[2]);  // a date entered twice
      prices.back().price += 1.0f;  // the later price wins
    }
    if (s.newestFirst) std::reverse(prices.begin(), prices.end());

    ByteImage& stock = file.addStock(s.name, s.block, prices);
    stock.text(19, s.idCode).text(28, s.category).i16(45, s.list);
    stock.i16(47, s.quantity);
    stock.i16(43, s.block + 100);
    stock.text(49, "WKN");
    stock.f32(53, s.startPrice).f32(81, s.startPrice * 0.9f);
    stock.f32(85, prices.empty() ? 0.0f : prices.back().price);
    stock.f32(57, s.startPrice * 1.1f).f32(61, s.startPrice * 0.8f);
    stock.text(179, "Frankfurt");
  }

  file.writeTo(folder, "BEISPIEL");
  wtr::testing::writeFile(folder + "/WTR.CFG", oldConfig().bytes());
  return 0;
}
