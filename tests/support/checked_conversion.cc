#include "support/checked_conversion.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "driver/conversion.h"
#include "platform/console.h"
#include "support/conversion_runner.h"
#include "support/reference_prices.h"

namespace wtr::testing {
namespace {

constexpr std::size_t kFrameHeader = 9;

const std::string kIdx = "KURS.IDX";
const std::string kWtr = "KURS.WTR";
const std::string kAkt = "KURS.AKT";
const std::string kDpt = "KURS.DPT";
const std::string kNdx = "KURS.NDX";
const std::string kCfg = "WTR.CFG";

const std::string kAborted = "Programm abgebrochen.\n";
const std::string kCannotReadIndex = "\nFehler: Kann KURS.IDX nicht lesen.\n";
const std::string kDptFailed = "\nFehler beim Schreiben von KURS.DPT.\n";
const std::string kNdxFailed = "Fehler: Kann KURS.NDX nicht speichern\n";

// Every way a run on KURS can end early, without the closing line.
const std::array<std::string, 7> kFailures = {
    kCannotReadIndex,
    "\nFehler: Kann KURS.WTR nicht lesen.\n",
    "\nFehler beim Schreiben von KURS.AKT.\n",
    "\nFehler beim Speichern von KURS.AKT\n",
    "Fehler beim Speichern von KURS.AKT\n",
    kDptFailed,
    kNdxFailed,
};

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         text.substr(text.size() - end.size()) == end;
}

// Bytes of a file as the converter reads them: zeros past the end.
int byteAt(const ByteVector& bytes, std::size_t offset) {
  return offset < bytes.size() ? bytes[offset] : 0;
}

int i16At(const ByteVector& bytes, std::size_t offset) {
  return static_cast<std::int16_t>(byteAt(bytes, offset) |
                                   byteAt(bytes, offset + 1) << 8);
}

enum class IndexVerdict { kAccepted, kShort, kWrongVersion, kDamaged };

// What the converter must make of the old index `idx`.
IndexVerdict judgeIndex(const ByteVector& idx) {
  if (idx.size() < 660) return IndexVerdict::kShort;
  if (i16At(idx, 440) != 24) return IndexVerdict::kWrongVersion;
  const int stocks = i16At(idx, 0);
  const int entriesPerBlock = i16At(idx, 2);
  if (stocks < 0 || stocks > 312 || entriesPerBlock < 0 ||
      entriesPerBlock > 2001) {
    return IndexVerdict::kDamaged;
  }
  for (int i = 0; i < stocks; ++i) {
    const int block = i16At(idx, 660 + 193 * static_cast<std::size_t>(i));
    if (block < 0 || block > 32765) return IndexVerdict::kDamaged;
  }
  return IndexVerdict::kAccepted;
}

// More than any file of a run on the accepted index `idx` can grow to.
std::int64_t largestOutput(const ByteVector& idx) {
  int highestRow = 700;  // list records stay far below this
  for (int i = 0; i < i16At(idx, 0); ++i) {
    highestRow = std::max(
        highestRow, i16At(idx, 660 + 193 * static_cast<std::size_t>(i)) + 2);
  }
  return 16000 + (static_cast<std::int64_t>(highestRow) + 1) * 8000;
}

// The stocks with a holding.
int heldStocks(const ByteVector& idx) {
  int held = 0;
  for (int i = 0; i < i16At(idx, 0); ++i) {
    if (i16At(idx, 660 + 193 * static_cast<std::size_t>(i) + 47) != 0) ++held;
  }
  return held;
}

bool isOldConfig(const ByteVector& cfg) {
  return cfg.size() >= 1013 && cfg[0] == 27 && cfg[1] == 0;
}

bool isNewConfig(const ByteVector& cfg) {
  return cfg.size() == 1024 && cfg[0] == 0x00 && cfg[1] == 0x35 &&
         cfg[879] == 'D' && cfg[880] == 'M' && cfg[881] == 0;
}

class Checker {
 public:
  Checker(const ConversionCase& c, CheckedRun& run, MemoryFileSystem& memory)
      : c_(c), run_(run), memory_(memory) {}

  void expect(bool holds, const std::string& what) {
    if (!holds) run_.violations.push_back(what);
  }

  void checkConsole() {
    const std::string& text = run_.console;
    expect(text.rfind(kBanner, 0) == 0,
           "the console does not start with the banner");
    if (run_.status == 0) {
      expect(endsWith(text, " fertig.\n\nWTR3TO35 erfolgreich beendet.\n"),
             "a successful run does not end with the success line");
    } else if (run_.status == 1) {
      expect(std::any_of(kFailures.begin(), kFailures.end(),
                         [&](const std::string& failure) {
                           return endsWith(text, failure + kAborted);
                         }),
             "a failed run does not end with a known failure");
      // Stock names may hold any text, but never a line break.
      expect(
          text.find("\nWTR3TO35 erfolgreich beendet.\n") == std::string::npos,
          "a failed run claims success");
    } else {
      expect(false, "status " + std::to_string(run_.status));
    }
  }

  void checkOldFiles() {
    expect(memory_.file(kIdx) == c_.idx, "the old index changed");
    expect(memory_.file(kWtr) == c_.wtr, "the old price file changed");
  }

  void checkConfig() {
    const std::optional<ByteVector> after = memory_.file(kCfg);
    if (!c_.cfg) {
      expect(!after.has_value(), "WTR.CFG appeared");
      return;
    }
    if (!after) {
      expect(false, "WTR.CFG vanished");
      return;
    }
    const bool unchanged = *after == *c_.cfg;
    const bool converted = isNewConfig(*after);
    const std::string line = "\nKonfigurationsfile WTR.CFG konvertieren";
    expect(unchanged || (converted && isOldConfig(*c_.cfg)),
           "WTR.CFG is neither its old bytes nor a complete new image");
    if (run_.console.find(line + " fertig\n") != std::string::npos) {
      expect(converted, "WTR.CFG reported converted but is not");
    }
    if (run_.console.find(line + " fehlgeschlagen\n") != std::string::npos) {
      expect(unchanged, "WTR.CFG reported failed but changed");
    }
  }

  void checkNoStrayFiles(bool removeFailed) {
    const std::array<std::string, 6> known = {kAkt, kDpt, kIdx,
                                              kNdx, kWtr, kCfg};
    for (const std::string& name : memory_.names()) {
      const bool isKnown =
          std::find(known.begin(), known.end(), name) != known.end();
      expect(isKnown || removeFailed, "a stray file is left: " + name);
    }
  }

  // What a run on a disk that never failed must give.
  void checkPerfectDisk(IndexVerdict verdict) {
    std::string config;
    if (c_.cfg && isOldConfig(*c_.cfg)) {
      config = "\nKonfigurationsfile WTR.CFG konvertieren fertig\n";
    } else if (c_.cfg && c_.cfg->size() >= 1013) {
      config = " fertig\n";
    }
    expect(run_.console.rfind(kBanner + config + "\nAktiendatei ", 0) == 0,
           "the configuration step printed the wrong line");

    const std::string loading = "\n\nIndex-Datei laden";
    switch (verdict) {
      case IndexVerdict::kAccepted:
        expect(run_.status == 0, "an accepted index failed to convert");
        break;
      case IndexVerdict::kShort:
        expect(endsWith(run_.console, loading + kCannotReadIndex + kAborted),
               "a short index is not rejected as unreadable");
        break;
      case IndexVerdict::kWrongVersion:
        expect(endsWith(run_.console, loading + "\nFehler: Falsche Version\n" +
                                          kCannotReadIndex + kAborted),
               "a wrong version is not rejected");
        break;
      case IndexVerdict::kDamaged:
        expect(endsWith(run_.console, loading +
                                          "\nFehler: Indexdatei beschädigt\n" +
                                          kCannotReadIndex + kAborted),
               "a damaged index is not rejected");
        break;
    }
  }

  void checkSuccess(IndexVerdict verdict) {
    expect(verdict == IndexVerdict::kAccepted,
           "a rejected index converted successfully");
    if (verdict != IndexVerdict::kAccepted) return;
    const std::optional<ByteVector> ndx = memory_.file(kNdx);
    if (!ndx || ndx->size() < 596) {
      expect(false, "no whole new index after success");
      return;
    }
    const ReferencePrices reference = referencePrices(c_.idx, c_.wtr);
    const int recordCount = i16At(*ndx, 2);
    expect(ndx->size() == 596 + 250 * static_cast<std::size_t>(recordCount),
           "the new index does not hold recordCount records");
    expect(recordCount == reference.recordCount, "wrong recordCount");
    expect(i16At(*ndx, 4) == reference.dateCount, "wrong dateCount");
    expect(i16At(*ndx, 6) == reference.dateCapacity, "wrong dateCapacity");
    if (recordCount == reference.recordCount &&
        ndx->size() == 596 + 250 * static_cast<std::size_t>(recordCount)) {
      for (int s = 0; s < recordCount; ++s) {
        expect(i16At(*ndx, 596 + 250 * static_cast<std::size_t>(s) + 38) ==
                   reference.valueCounts[s],
               "wrong valueCount in slot " + std::to_string(s));
      }
    }
    checkAkt(reference);
    checkDepot(*ndx);
  }

  void checkAkt(const ReferencePrices& reference) {
    const std::optional<ByteVector> akt = memory_.file(kAkt);
    if (!akt) {
      expect(false, "no AKT file");
      return;
    }
    const std::size_t capacity = reference.dateCapacity;
    expect(akt->size() >= capacity * 12 &&
               (akt->size() - capacity * 8) % (capacity * 4) == 0,
           "the AKT file is not a date table and whole rows");
    expect(*akt == reference.akt, "the AKT file differs from the reference");
  }

  void checkDepot(const ByteVector& ndx) {
    const int held = heldStocks(c_.idx);
    const std::optional<ByteVector> dpt = memory_.file(kDpt);
    if (held == 0) {
      expect(!dpt.has_value(), "a depot file without holdings");
      expect(ndx[406] == 0, "a depot name without holdings");
      return;
    }
    expect(dpt && dpt->size() == 400 + 100 * static_cast<std::size_t>(held) &&
               i16At(*dpt, 0) == held,
           "the depot file does not hold every held stock");
    expect(std::string_view(reinterpret_cast<const char*>(&ndx[406]), 5) ==
               std::string_view("KURS\0", 5),
           "the depot name is not the base name");
  }

  void checkFailure(IndexVerdict verdict) {
    const bool ndxFailed = endsWith(run_.console, kNdxFailed + kAborted);
    const bool dptFailed = endsWith(run_.console, kDptFailed + kAborted);
    expect(!memory_.file(kNdx) || ndxFailed,
           "a new index was written by a run that failed before it");
    expect(!memory_.file(kDpt) || ndxFailed || dptFailed,
           "a depot file was written by a run that failed before it");
    if ((ndxFailed || dptFailed) && verdict == IndexVerdict::kAccepted) {
      // The AKT file was complete before the depot and the index.
      checkAkt(referencePrices(c_.idx, c_.wtr));
    }
  }

 private:
  const ConversionCase& c_;
  CheckedRun& run_;
  MemoryFileSystem& memory_;
};

}  // namespace

ConversionCase caseFromBytes(const std::uint8_t* data, std::size_t size) {
  auto byte = [&](std::size_t at) -> int { return at < size ? data[at] : 0; };
  auto u16 = [&](std::size_t at) { return byte(at) | byte(at + 1) << 8; };
  std::size_t at = std::min(size, kFrameHeader);
  auto take = [&](std::size_t n) {
    n = std::min(n, size - at);
    ByteVector bytes(data + at, data + at + n);
    at += n;
    return bytes;
  };

  ConversionCase c;
  c.idx = take(u16(0));
  if (u16(2) != 0) c.cfg = take(u16(2));
  c.wtr = take(size - at);
  if (byte(4) < kOpCount && byte(5) != 0) {
    c.fault = {static_cast<Op>(byte(4)), byte(5), (byte(6) & 1) != 0};
  }
  c.terminal = (byte(6) & 2) != 0;
  c.maxFileSize = u16(7) != 0 ? 16 * u16(7) : kFramedDefaultLimit;
  return c;
}

ByteVector bytesOfCase(const ConversionCase& c) {
  const std::size_t cfgSize = c.cfg ? c.cfg->size() : 0;
  const std::int64_t limit =
      c.maxFileSize >= kFramedDefaultLimit ? 0 : c.maxFileSize / 16;
  ByteImage header(kFrameHeader);
  header.i16(0, static_cast<int>(c.idx.size()));
  header.i16(2, static_cast<int>(cfgSize));
  header.u8(4, c.fault ? static_cast<int>(c.fault->op) : kOpCount);
  header.u8(5, c.fault ? c.fault->nth : 0);
  header.u8(6, (c.fault && c.fault->persistent ? 1 : 0) | (c.terminal ? 2 : 0));
  header.i16(7, static_cast<int>(limit));
  ByteVector bytes = header.bytes();
  bytes.insert(bytes.end(), c.idx.begin(), c.idx.end());
  if (c.cfg) bytes.insert(bytes.end(), c.cfg->begin(), c.cfg->end());
  bytes.insert(bytes.end(), c.wtr.begin(), c.wtr.end());
  return bytes;
}

CheckedRun checkConversion(const ConversionCase& c) {
  MemoryFileSystem memory(c.maxFileSize);
  memory.setFile(kIdx, c.idx);
  memory.setFile(kWtr, c.wtr);
  if (c.cfg) memory.setFile(kCfg, *c.cfg);
  FaultyFileSystem files(memory);
  if (c.fault) files.failAt(c.fault->op, c.fault->nth, c.fault->persistent);

  CheckedRun run;
  StringConsole console(c.terminal);
  run.status = runConversion({"kurs"}, files, console);
  run.console = console.text();

  const IndexVerdict verdict = judgeIndex(c.idx);
  const bool faultHappened =
      c.fault && files.calls(c.fault->op) >= c.fault->nth;
  // The temporary WTR.CFG takes 1024 bytes.
  const bool roomEnough = c.maxFileSize >= (verdict == IndexVerdict::kAccepted
                                                ? largestOutput(c.idx)
                                                : std::int64_t{1024});

  Checker check(c, run, memory);
  check.checkConsole();
  check.checkOldFiles();
  check.checkConfig();
  check.checkNoStrayFiles(faultHappened && c.fault->op == Op::kRemove);
  if (!faultHappened && roomEnough) check.checkPerfectDisk(verdict);
  if (run.status == 0) check.checkSuccess(verdict);
  if (run.status == 1) check.checkFailure(verdict);
  return run;
}

}  // namespace wtr::testing
