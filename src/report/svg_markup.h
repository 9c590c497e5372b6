// The pieces of SVG that the charts write: coordinates rounded to tenths of
// a pixel and written as short as they go ("12.3", "12", "-0.5"), text and
// line elements, and the start tag of a drawing.

#ifndef WTR_REPORT_SVG_MARKUP_H_
#define WTR_REPORT_SVG_MARKUP_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace wtr {

// A pixel coordinate in tenths, far outside any drawing when it is huge.
int tenthsOf(double pixels);

// Writes coordinates given in tenths of a pixel as SVG numbers, "12.3" or
// "12", separated by a space unless a minus sign separates them.
class NumberWriter {
 public:
  explicit NumberWriter(std::string& out) : out_(out) {}

  void command(char c) {
    out_ += c;
    separate_ = false;
  }
  void number(int tenths) {
    if (separate_ && tenths >= 0) out_ += ' ';
    append(out_, tenths);
    separate_ = true;
  }

  static void append(std::string& out, int tenths);

 private:
  std::string& out_;
  bool separate_ = false;
};

// `pixels` as an SVG number, to a tenth.
std::string px(double pixels);

// The number of characters of a UTF-8 text.
std::size_t characterCount(std::string_view utf8);

// Appends a <text> element at (x, y) with `text` escaped; `anchor` is its
// text-anchor ("" for none), `extra` further attributes, each after a space.
void appendText(std::string& out, double x, double y, const char* anchor,
                const std::string& text, std::string_view extra = "");

// Appends a <line> element from (x1, y1) to (x2, y2).
void appendLineElement(std::string& out, double x1, double y1, double x2,
                       double y2);

// The start tag of an SVG drawing of `width` by `height` pixels, named
// `label` for screen readers; `extra` holds further attributes, each after
// a space.
std::string svgStart(int width, int height, const std::string& label,
                     std::string_view extra);

}  // namespace wtr

#endif  // WTR_REPORT_SVG_MARKUP_H_
