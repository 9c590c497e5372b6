// The listing of a configuration file WTR.CFG in the old or the new layout.

#include <string>

#include "formats/cfg_file.h"
#include "formats/cp437.h"
#include "formats/value_text.h"
#include "listing/columns.h"
#include "listing/show_kinds.h"
#include "reading/file_reading.h"
#include "reading/reasons.h"

namespace wtr {
namespace {

// Numbered values side by side, `perLine` to a line: "offset: value".
class Grid {
 public:
  Grid(int perLine, std::size_t valueWidth)
      : perLine_(perLine), valueWidth_(valueWidth) {}

  // Appends one cell and ends the line when the cell fills it. The count then returns to 0, so
  // done() adds no second line break after a full last line.
  void add(std::size_t offset, const std::string& value) {
    const std::string cell =
        padLeft(std::to_string(offset), 5) + ":" + padLeft(value, valueWidth_);
    text_ += cell;
    if (++inLine_ == perLine_) {
      text_ += "\n";
      inLine_ = 0;
    }
  }

  // Ends a line that was begun but not filled and moves the text out, so the grid is used up after
  // this call.
  std::string done() {
    if (inLine_ > 0) text_ += "\n";
    inLine_ = 0;
    return std::move(text_);
  }

 private:
  int perLine_;
  std::size_t valueWidth_;
  int inLine_ = 0;
  std::string text_;
};

std::string textAt(ConstBytes bytes, std::size_t offset, std::size_t width) {
  return fieldText(bytes.subspan(offset, width));
}

std::string listOld(ConstBytes bytes) {
  std::string text = "Wörter 2 bis 82\n";
  // A cell takes 5 columns for the offset, 1 for the colon and 6 for the value, so six cells make
  // a line of 72.
  Grid words(6, 6);
  // The last word belongs to the range: offsets 2, 4 and so on to 82 give (82 - 2) / 2 + 1 = 41
  // words, six full lines and one of five.
  for (std::size_t offset = CfgOld::kWords2; offset <= CfgOld::kWord82;
       offset += 2) {
    words.add(offset, std::to_string(getInt16(bytes, offset)));
  }
  text += words.done();
  for (const std::size_t offset :
       {CfgOld::kBytes84, CfgOld::kText217, CfgOld::kText346, CfgOld::kText426,
        CfgOld::kText506, CfgOld::kByte797, CfgOld::kText798}) {
    text += fieldLine(cfgOldFields(), bytes, offset);
  }
  return text;
}

std::string listNew(ConstBytes bytes) {
  const FieldTable& fields = cfgNewFields();
  std::string text = fieldLine(fields, bytes, CfgNew::kWord2);
  text += "Bytes 4 bis 61\n";
  Grid settings(7, 4);
  // Here the end is excluded: bytes 4 to 61 are 58 values, eight lines of seven and one of two.
  for (std::size_t offset = CfgNew::kBytes4; offset < CfgNew::kBytes62;
       ++offset) {
    settings.add(offset, std::to_string(bytes[offset]));
  }
  text += settings.done();
  for (const std::size_t offset :
       {CfgNew::kBytes62, CfgNew::kText194, CfgNew::kText322, CfgNew::kText402,
        CfgNew::kText482, CfgNew::kText862, CfgNew::kByte878,
        CfgNew::kCurrency}) {
    text += fieldLine(fields, bytes, offset);
  }

  text +=
      "\nListenansichten\n"
      " i  Name             Spalten                      Wort 26"
      "  Buchstabe\n";
  for (std::size_t i = 0; i < CfgNew::kListViewCount; ++i) {
    // The views lie back to back, so view i starts kSize * i bytes after the first, and the
    // ListView offsets below count from the start of the view.
    const ConstBytes view = bytes.subspan(
        CfgNew::kListViews + ListView::kSize * i, ListView::kSize);
    std::string codes;
    for (std::size_t k = 0; k < ListView::kColumnCodesWidth; ++k) {
      const std::uint8_t code = view[ListView::kColumnCodes + k];
      // A zero byte ends the codes before their full width: bytes 3, 7, 0, 9 are listed as "3 7".
      if (code == 0) break;
      if (!codes.empty()) codes += ' ';
      codes += std::to_string(code);
    }
    // A zero byte is shown as "-"; another one is converted from code page 437, because the
    // listing is UTF-8. The conversion takes a text, hence the view of length 1 on this variable.
    const char letter = static_cast<char>(view[ListView::kFirstLetter]);
    text +=
        padLeft(std::to_string(i), 2) + "  " +
        padRight(textAt(view, ListView::kName, ListView::kNameWidth), 15) +
        "  " + padRight(codes, 29) +
        padLeft(std::to_string(getInt16(view, ListView::kWord26)), 7) + "  " +
        (letter == 0 ? "-" : cp437ToUtf8(std::string_view(&letter, 1))) + "\n";
  }
  return text;
}

}  // namespace

// Tells the layout by the format id inside the file together with its length, not by its name, so
// either layout may stand under the same extension.
Status listConfigFile(FileSystem& files, const std::string& path,
                      Listing& listing) {
  const auto image = std::make_unique<FileImage>();
  const Status status = readFileImage(files, path, CfgNew::kSize, *image);
  if (!status.ok()) return status;
  const ConstBytes bytes(image->bytes);
  const std::string size = std::to_string(image->size) + " Bytes";
  // The length is tested first, and && then keeps getInt16 from reading past the end of a short
  // file. A file longer than the old layout may still be an old one; the id decides.
  if (bytes.size() >= CfgOld::kSize &&
      getInt16(bytes, CfgOld::kFormatId) == CfgOld::kFormatIdValue) {
    listing.text = path + ": Konfigurationsdatei im alten Format (" +
                   std::to_string(CfgOld::kFormatIdValue) + "), " + size +
                   "\n" + listOld(bytes);
    return Status();
  }
  if (bytes.size() >= CfgNew::kSize &&
      getUint16(bytes, CfgNew::kFormatId) == CfgNew::kFormatIdValue) {
    listing.text = path + ": Konfigurationsdatei im neuen Format (" +
                   hexWord(CfgNew::kFormatIdValue) + "), " + size + "\n" +
                   listNew(bytes);
    return Status();
  }
  // Files too short for the layout of their id end here, as do those with a foreign id.
  return Status::damaged(reasons::notConfig(path));
}

}  // namespace wtr
