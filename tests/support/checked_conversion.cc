/*
 * Runs one conversion of KURS on an in-memory disk, with an optional injected fault and a file
 * size limit, and collects broken rules as text in the returned run. checkConversion() sets up the
 * disk, calls runConversion() and hands console, status and files to a Checker. Which checks apply
 * depends on the status, on whether the fault was reached and on whether the files fit the limit.
 * caseFromBytes() and bytesOfCase() translate between a case and one flat byte string.
 */
#include "support/checked_conversion.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "driver/conversion.h"
#include "platform/console.h"
#include "support/conversion_runner.h"
#include "support/file_differences.h"
#include "support/reference_conversion.h"

namespace wtr::testing {
namespace {

// Bytes in front of the files in a framed case: index size in 0 and 1, configuration size in 2 and
// 3, operation in 4, its call number in 5, flags in 6, size limit in 7 and 8. Reader and writer
// below must agree on this.
constexpr std::size_t kFrameHeader = 9;

// Constants in one source file are initialized in the order of their definition, so these names
// must stay above the texts and the array built from them.
const std::string kIdx = "KURS.IDX";
const std::string kWtr = "KURS.WTR";
const std::string kAkt = "KURS.AKT";
const std::string kDpt = "KURS.DPT";
const std::string kNdx = "KURS.NDX";
const std::string kCfg = "WTR.CFG";
const std::string kCfgBackup = "WTR.CFG.BAK";

const std::string kCannotReadIndex = texts::cannotRead(kIdx);
const std::string kDptFailed = texts::cannotWrite(kDpt);
const std::string kNdxFailed = texts::cannotSaveIndex(kNdx);

// Every way a run on KURS can end early, without the closing line.
const std::array<std::string, 7> kFailures = {
    kCannotReadIndex,
    texts::cannotRead(kWtr),
    texts::cannotWrite(kAkt),
    texts::rowNotSaved("KURS"),
    texts::dateTableNotSaved("KURS"),
    kDptFailed,
    kNdxFailed,
};

bool endsWith(std::string_view text, std::string_view end) {
  // The size test comes first: with a longer `end` the subtraction would wrap around and substr()
  // would throw.
  return text.size() >= end.size() &&
         text.substr(text.size() - end.size()) == end;
}

// More than any file of a run on the accepted index `idx` can grow to.
std::int64_t largestOutput(const ByteVector& idx) {
  // Zero padding lets the records be read even where the index is cut short; a missing record
  // counts as block 0.
  ByteVector padded = idx;
  padded.resize(std::max<std::size_t>(idx.size(), 660 + 312 * 193), 0);
  int highestRow = 700;  // list records stay far below this
  for (int i = 0; i < readI16(padded, 0); ++i) {
    highestRow =
        std::max(highestRow,
                 readI16(padded, 660 + 193 * static_cast<std::size_t>(i)) + 2);
  }
  // With no block number above 698 this gives 16000 + 701 * 8000 = 5624000; a block number of 1000
  // raises the row to 1002 and the result to 8040000.
  return 16000 + (static_cast<std::int64_t>(highestRow) + 1) * 8000;
}

bool isOldConfig(const ByteVector& cfg) {
  // The size is tested before the bytes are read. No file passes both this and isNewConfig(), as
  // byte 0 must be 27 here and 0 there.
  return cfg.size() >= 1013 && cfg[0] == 27 && cfg[1] == 0;
}

bool isNewConfig(const ByteVector& cfg) {
  return cfg.size() == 1024 && cfg[0] == 0x00 && cfg[1] == 0x35 &&
         cfg[879] == 'D' && cfg[880] == 'M' && cfg[881] == 0;
}

// Judges one finished run and appends broken rules to its violations. It keeps only references, so
// the case, the run and the disk must outlive it.
class Checker {
 public:
  Checker(const ConversionCase& c, CheckedRun& run, MemoryFileSystem& memory)
      : c_(c), run_(run), memory_(memory) {}

  // Records a violation and returns without stopping the check, so a caller that goes on to use
  // the tested value must guard that itself.
  void expect(bool holds, const std::string& what) {
    if (!holds) run_.violations.push_back(what);
  }

  void checkConsole() {
    const std::string& text = run_.console;
    expect(text.rfind(kBanner, 0) == 0,
           "the console does not start with the banner");
    if (run_.status == 0) {
      expect(endsWith(text, texts::kSucceeded),
             "a successful run does not end with the success line");
    } else if (run_.status == 2) {
      expect(endsWith(text, texts::kSucceededWithWarnings),
             "a run with warnings does not end with their line");
    } else if (run_.status == 1) {
      expect(std::any_of(kFailures.begin(), kFailures.end(),
                         [&](const std::string& failure) {
                           return endsWith(text, failure + texts::kAborted);
                         }),
             "a failed run does not end with a known failure");
      // Stock names may hold any text, but never a line break.
      expect(
          text.find("\nWTR3TO35 erfolgreich beendet.\n") == std::string::npos &&
              text.find("\nWTR3TO35 mit Warnungen beendet.\n") ==
                  std::string::npos,
          "a failed run claims success");
    } else {
      expect(false, "status " + std::to_string(run_.status));
    }
  }

  // Standard error: lines of "wtr3to35: " and the system's reason, and
  // after a failed file operation at least one.
  void checkErrors(bool faultHappened) {
    std::size_t start = 0;
    while (start < run_.errors.size()) {
      const std::size_t end = run_.errors.find('\n', start);
      expect(end != std::string::npos, "standard error ends within a line");
      // Without this, npos + 1 would wrap to 0 and the loop would start over for ever.
      if (end == std::string::npos) break;
      expect(run_.errors.compare(start, 10, "wtr3to35: ") == 0,
             "a line on standard error lacks the program's name");
      start = end + 1;
    }
    if (run_.status == 1 && faultHappened) {
      expect(!run_.errors.empty(), "a failed file operation is not explained");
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
    const std::string& line = texts::kConfigLine;
    // A change is accepted only from an old image to a complete new one; a file in any other
    // format must keep its bytes.
    expect(unchanged || (converted && isOldConfig(*c_.cfg)),
           "WTR.CFG is neither its old bytes nor a complete new image");
    if (run_.console.find(line + " fertig\n") != std::string::npos) {
      expect(converted, "WTR.CFG reported converted but is not");
    }
    if (run_.console.find(line + " fehlgeschlagen\n") != std::string::npos) {
      expect(unchanged, "WTR.CFG reported failed but changed");
    }
    // The old file is kept when it is replaced; a backup left by a failed
    // replacement holds the old bytes as well.
    const std::optional<ByteVector> backup = memory_.file(kCfgBackup);
    // Both sides are optional, so a missing backup compares unequal and is reported too.
    if (!unchanged) expect(backup == c_.cfg, "no backup of the old WTR.CFG");
    if (backup) expect(*backup == *c_.cfg, "the backup is not the old WTR.CFG");
  }

  void checkNoStrayFiles(bool removeFailed) {
    const std::array<std::string, 7> known = {kAkt, kDpt, kIdx,      kNdx,
                                              kWtr, kCfg, kCfgBackup};
    for (const std::string& name : memory_.names()) {
      const bool isKnown =
          std::find(known.begin(), known.end(), name) != known.end();
      // Known names pass here whatever the status; checkConfig() and checkFailure() judge whether
      // they may exist. A failed remove excuses other names, since a temporary file may then stay
      // behind.
      expect(isKnown || removeFailed, "a stray file is left: " + name);
    }
  }

  // What a run on a disk that never failed must give.
  void checkPerfectDisk(IndexVerdict verdict) {
    // Three cases: an old image prints the whole line, another file of at least 1013 bytes only "
    // fertig", and a shorter or absent one nothing. So 1013 bytes starting with 27, 1 are the
    // second case.
    std::string config;
    if (c_.cfg && isOldConfig(*c_.cfg)) {
      config = texts::kConfigLine + " fertig\n";
    } else if (c_.cfg && c_.cfg->size() >= 1013) {
      config = " fertig\n";
    }
    expect(run_.console.rfind(kBanner + config + "\nAktiendatei ", 0) == 0,
           "the configuration step printed the wrong line");

    const std::string loading = "\n\nIndex-Datei laden";
    switch (verdict) {
      case IndexVerdict::kAccepted: {
        const ReferenceConversion reference =
            referenceConversion(c_.idx, c_.wtr, "KURS");
        // The warning text alone decides the expected status: empty gives 0, anything else 2.
        const std::string warnings = texts::missingDataWarnings(
            "KURS", reference.missingRecords, readI16(c_.idx, 0),
            reference.missingPrices, reference.stocksLackingPrices);
        expect(run_.status == (warnings.empty() ? 0 : 2),
               "an accepted index did not convert with the right status");
        const std::string ending =
            warnings.empty()
                ? texts::kSucceeded
                : " fertig.\n" + warnings + texts::kSucceededWithWarnings;
        expect(endsWith(run_.console, "\nSpeichern" + ending),
               "the run does not end with its warnings");
        break;
      }
      case IndexVerdict::kShort:
        expect(endsWith(run_.console,
                        loading + kCannotReadIndex + texts::kAborted),
               "a short index is not rejected as unreadable");
        break;
      // This case and the next print their own reason first, then the same unreadable-index text
      // that a short index gets alone.
      case IndexVerdict::kWrongVersion:
        expect(endsWith(run_.console, loading + texts::kWrongVersion +
                                          kCannotReadIndex + texts::kAborted),
               "a wrong version is not rejected");
        break;
      case IndexVerdict::kDamaged:
        expect(endsWith(run_.console, loading + texts::kDamagedIndex +
                                          kCannotReadIndex + texts::kAborted),
               "a damaged index is not rejected");
        break;
    }
  }

  // Every byte of the new files against the reference.
  void checkSuccess(IndexVerdict verdict) {
    expect(verdict == IndexVerdict::kAccepted,
           "a rejected index converted successfully");
    if (verdict != IndexVerdict::kAccepted) return;
    const ReferenceConversion reference =
        referenceConversion(c_.idx, c_.wtr, "KURS");
    const std::optional<ByteVector> ndx = memory_.file(kNdx);
    expect(ndx.has_value(), "no new index after success");
    if (ndx) {
      const std::string difference = ndxDifference(reference.ndx, *ndx);
      expect(difference.empty(), "the new index differs: " + difference);
    }
    checkAkt(reference);
    const std::optional<ByteVector> dpt = memory_.file(kDpt);
    // Presence must agree both ways: a depot file is expected exactly when the reference has one.
    expect(dpt.has_value() == reference.dpt.has_value(),
           dpt ? "a depot file without holdings" : "no depot file");
    if (dpt && reference.dpt) {
      const std::string difference = dptDifference(*reference.dpt, *dpt);
      expect(difference.empty(), "the depot file differs: " + difference);
    }
  }

  void checkAkt(const ReferenceConversion& reference) {
    const std::optional<ByteVector> akt = memory_.file(kAkt);
    if (!akt) {
      expect(false, "no AKT file");
      return;
    }
    const std::string difference =
        aktDifference(reference.akt, *akt, reference.dateCapacity);
    expect(difference.empty(), "the AKT file differs: " + difference);
  }

  // All or nothing: a failed run leaves no new file, unless it failed
  // between two renames of its commit; then each is exactly its new self.
  void checkFailure(IndexVerdict verdict, bool renameFailed) {
    for (const std::string& name : {kAkt, kDpt, kNdx}) {
      if (!memory_.file(name)) continue;
      expect(renameFailed, "a failed run left " + name);
      if (verdict != IndexVerdict::kAccepted) continue;
      const ReferenceConversion reference =
          referenceConversion(c_.idx, c_.wtr, "KURS");
      const ByteVector& expected = name == kAkt   ? reference.akt
                                   : name == kNdx ? reference.ndx
                                                  : *reference.dpt;
      expect(*memory_.file(name) == expected,
             name + " is neither absent nor its new self");
    }
  }

 private:
  const ConversionCase& c_;
  CheckedRun& run_;
  MemoryFileSystem& memory_;
};

}  // namespace

// Builds a case from any byte string, however short: header bytes past the end read as 0 and
// take() stops at the last byte. For 20 bytes with index size 5 and configuration size 0, the
// index gets bytes 9 to 13 and the price file the remaining 6.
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
  // The order matters: each take() moves `at` on, and the price file gets what is left, so it
  // needs no size in the header. Configuration size 0 means no such file, not an empty one.
  c.idx = take(u16(0));
  if (u16(2) != 0) c.cfg = take(u16(2));
  c.wtr = take(size - at);
  // An operation number out of range or call number 0 gives a run without a fault.
  if (byte(4) < kOpCount && byte(5) != 0) {
    c.fault = {static_cast<Op>(byte(4)), byte(5), (byte(6) & 1) != 0};
  }
  c.terminal = (byte(6) & 2) != 0;
  // The limit is stored in units of 16 bytes, so 256 stands for 4096; 0 selects the default.
  c.maxFileSize = u16(7) != 0 ? 16 * u16(7) : kFramedDefaultLimit;
  return c;
}

// Inverse of caseFromBytes() for cases that fit the frame: index and configuration of at most
// 65535 bytes each, as i16() keeps only the low 16 bits. An empty configuration reads back as
// none.
ByteVector bytesOfCase(const ConversionCase& c) {
  const std::size_t cfgSize = c.cfg ? c.cfg->size() : 0;
  // A limit at or above the default is stored as 0. The division rounds down: 1000, if below the
  // default, is stored as 62 and reads back as 992.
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
  // The converter works through the faulty layer while the checks read `memory` directly, so
  // inspecting the result neither trips the fault nor adds to the call counts.
  FaultyFileSystem files(memory);
  if (c.fault) files.failAt(c.fault->op, c.fault->nth, c.fault->persistent);

  CheckedRun run;
  StringConsole console(c.terminal);
  StringConsole errors;
  run.status = runConversion({"kurs"}, files, console, errors);
  run.errors = errors.text();
  run.console = console.text();

  // A fault set for a call that the run never reached did not happen: with nth 3 and two calls of
  // that kind, the run is judged as if none had been set.
  const IndexVerdict verdict = referenceIndexVerdict(c.idx);
  const bool faultHappened =
      c.fault && files.calls(c.fault->op) >= c.fault->nth;
  // The temporary WTR.CFG takes 1024 bytes, its backup the old size.
  const std::int64_t config =
      std::max<std::int64_t>(1024, c.cfg ? c.cfg->size() : 0);
  // Below this size a write may fail through the limit alone, so checkPerfectDisk() is skipped.
  // For a rejected index only the configuration counts.
  const bool roomEnough =
      c.maxFileSize >= std::max(config, verdict == IndexVerdict::kAccepted
                                            ? largestOutput(c.idx)
                                            : std::int64_t{0});

  Checker check(c, run, memory);
  check.checkConsole();
  check.checkErrors(faultHappened);
  check.checkOldFiles();
  check.checkConfig();
  check.checkNoStrayFiles(faultHappened && c.fault->op == Op::kRemove);
  if (!faultHappened && roomEnough) check.checkPerfectDisk(verdict);
  // Status 2 is checked like 0: old files that lack data must still give complete new files.
  if (run.status != 1) check.checkSuccess(verdict);
  if (run.status == 1) {
    check.checkFailure(verdict, faultHappened && c.fault->op == Op::kRename);
  }
  return run;
}

}  // namespace wtr::testing
