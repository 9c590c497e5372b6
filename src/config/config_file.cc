/*
 * Converts WTR.CFG from the old layout to the new one in memory, then replaces the file. The old
 * image is read and classified first, and only a file in the old layout goes on to be translated
 * and written. The translation is driven by tables of offsets, applied to a cleared image.
 * Findings such as the layout, the size and shortened texts go into a ConfigConversion for the
 * caller, apart from the returned Status.
 */
#include "config/config_file.h"

#include <memory>

#include "config/list_views.h"
#include "formats/coding.h"
#include "formats/file_names.h"
#include "formats/text.h"
#include "replacement/replacement.h"

namespace wtr {
namespace {

// `count` old words, one every two bytes from `oldOffset`, whose low bytes go
// to `count` consecutive new bytes from `newOffset`.
struct LowBytes {
  std::size_t newOffset;
  std::size_t oldOffset;
  std::size_t count;
};

// A run with count 9 reads the old bytes at oldOffset, +2, up to +16 and fills newOffset to
// newOffset + 8. High bytes are dropped, so a word 0x0103 arrives as 3.
constexpr LowBytes kLowBytes[] = {
    {CfgNew::kBytes4, CfgOld::kWords2, 9},
    {CfgNew::kBytes14, CfgOld::kWords20, 2},
    {CfgNew::kBytes17, CfgOld::kWords24, 2},
    {CfgNew::kByte24, CfgOld::kWord28, 1},
    {CfgNew::kBytes30, CfgOld::kWords30, 8},
    {CfgNew::kBytes39, CfgOld::kWords46, 4},
    {CfgNew::kBytes44, CfgOld::kWords56, 6},
    {CfgNew::kBytes55, CfgOld::kWords68, 5},
};

// Bytes that the new image receives whatever the old file holds. The bytes
// 50, 66, 895 and 896 are 0 in every new image, as the cleared image has them.
struct Constant {
  std::size_t offset;
  std::uint8_t value;
};

constexpr Constant kConstants[] = {
    {CfgNew::kByte13, 120},     {CfgNew::kByte16, 15},
    {CfgNew::kBytes25, 1},      {CfgNew::kBytes25 + 1, 15},
    {CfgNew::kBytes25 + 2, 14}, {CfgNew::kBytes25 + 3, 5},
    {CfgNew::kBytes25 + 4, 11}, {CfgNew::kByte38, 4},
    {CfgNew::kByte54, 30},
};

// A text of the old image and the field of the new one that takes it. An
// old text longer than its new field is cut to fit with its terminator.
struct TextField {
  std::size_t newOffset;
  std::size_t newWidth;
  std::size_t oldOffset;
  std::size_t oldWidth;
};

// Used twice: fillNewConfig copies by it and convertConfig looks for cut texts by it, so an entry
// added here is covered by both.
constexpr TextField kTexts[] = {
    {CfgNew::kText194, CfgNew::kText194Width, CfgOld::kText217,
     CfgOld::kText217Width},
    {CfgNew::kText322, CfgNew::kText80Width, CfgOld::kText346,
     CfgOld::kText80Width},
    {CfgNew::kText402, CfgNew::kText80Width, CfgOld::kText426,
     CfgOld::kText80Width},
    {CfgNew::kText482, CfgNew::kText80Width, CfgOld::kText506,
     CfgOld::kText80Width},
    {CfgNew::kText862, CfgNew::kText16Width, CfgOld::kText798,
     CfgOld::kText798Width},
};

}  // namespace

void fillNewConfig(const CfgOld& cfgOld, CfgNew& cfgNew) {
  // Clearing comes first, because bytes that no later step sets must be 0 and not left over from
  // the caller's image.
  cfgNew = CfgNew{};
  const ConstBytes from(cfgOld.bytes);
  const Bytes to(cfgNew.bytes);

  putUint16(to, CfgNew::kFormatId, CfgNew::kFormatIdValue);
  // Both bytes are kept here, unlike in the runs below: of 1995 the low byte alone would leave
  // 203.
  copyBytes(from, CfgOld::kWord80, to, CfgNew::kWord2, 2);
  for (const LowBytes& run : kLowBytes) {
    for (std::size_t k = 0; k < run.count; ++k) {
      to[run.newOffset + k] = from[run.oldOffset + 2 * k];
    }
  }
  for (const Constant& constant : kConstants) {
    to[constant.offset] = constant.value;
  }
  // Kept to 8 bits: an old 255 becomes 0.
  to[CfgNew::kByte60] = static_cast<std::uint8_t>(from[CfgOld::kWord82] + 1);
  copyBytes(from, CfgOld::kBytes84, to, CfgNew::kBytes62, 4);
  for (const TextField& text : kTexts) {
    copyText(from.subspan(text.oldOffset, text.oldWidth),
             to.subspan(text.newOffset, text.newWidth));
  }
  to[CfgNew::kByte878] = from[CfgOld::kByte797];
  copyText(CfgNew::kDefaultCurrency,
           to.subspan(CfgNew::kCurrency, CfgNew::kText16Width));
  setDefaultListView(cfgNew, -1);
}

// A short file is not judged here: `got` tells how much of `cfgOld` came from the file, and stays
// 0 when opening fails.
Status readOldConfig(FileSystem& files, CfgOld& cfgOld, std::size_t& got) {
  got = 0;
  std::unique_ptr<File> file;
  Status status = files.openForReading(kConfigFileName, file);
  if (!status.ok()) return status;
  status = file->read(cfgOld.bytes, got);
  (void)file->close();
  return status;
}

// The length is checked first, since bytes beyond `got` are not the file's. `formatId` stays 0 for
// a short file; otherwise it holds the word at the old layout's position, even when the layout
// turns out to be new or unknown.
ConfigConversion::Layout configLayout(const CfgOld& cfgOld, std::size_t got,
                                      int& formatId) {
  using Layout = ConfigConversion::Layout;
  formatId = 0;
  if (got != CfgOld::kSize) return Layout::kTooShort;
  formatId = getInt16(cfgOld.bytes, CfgOld::kFormatId);
  if (formatId == CfgOld::kFormatIdValue) return Layout::kOld;
  return getUint16(cfgOld.bytes, CfgNew::kFormatId) == CfgNew::kFormatIdValue
             ? Layout::kNew
             : Layout::kOther;
}

// Success does not mean that a file was written: for a layout other than the old one it returns
// success and leaves the file alone, so callers must look at `done.layout`.
Status convertConfig(FileSystem& files, ConfigImages& images,
                     ConfigConversion& done) {
  using Layout = ConfigConversion::Layout;
  done = ConfigConversion();
  std::size_t got = 0;
  Status status = readOldConfig(files, images.cfgOld, got);
  done.size = static_cast<std::int64_t>(got);
  if (!status.ok()) return status;
  done.layout = configLayout(images.cfgOld, got, done.formatId);
  if (done.layout != Layout::kOld) return Status();
  fillNewConfig(images.cfgOld, images.cfgNew);
  for (const TextField& text : kTexts) {
    const std::size_t length = textLength(
        ConstBytes(images.cfgOld.bytes).subspan(text.oldOffset, text.oldWidth));
    // The terminator needs a byte too: in a field 16 wide a text of 15 fits, while one of 16 is
    // reported as cut to 15.
    if (length >= text.newWidth) {
      done.cutTexts.push_back({text.oldOffset, static_cast<int>(length),
                               static_cast<int>(text.newWidth) - 1});
    }
  }
  return replaceFile(files, kConfigFileName, images.cfgNew.bytes,
                     done.replaced);
}

}  // namespace wtr
