/*
 * Builds SVG text by appending to strings. Coordinates go through tenthsOf to whole tenths and
 * from there through NumberWriter::append, so the elements built here share one rounding. Labels
 * and texts pass through appendEscapedXml, whereas anchors and extra attributes are written as
 * given.
 */
#include "report/svg_markup.h"

#include <algorithm>
#include <cmath>

#include "report/xml_escape.h"

namespace wtr {

int tenthsOf(double pixels) {
  // Clamping first keeps the product within 10,000,000 either way, which fits an int. Halves round
  // away from zero: -7.25 gives -73.
  return static_cast<int>(std::lround(std::clamp(pixels, -1e6, 1e6) * 10));
}

void NumberWriter::append(std::string& out, int tenths) {
  // The sign is written apart because -5 / 10 is 0 and would lose it: -5 becomes "-0.5".
  if (tenths < 0) {
    out += '-';
    tenths = -tenths;
  }
  out += std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    out += '.';
    out += static_cast<char>('0' + tenths % 10);
  }
}

std::string px(double pixels) {
  std::string text;
  NumberWriter::append(text, tenthsOf(pixels));
  return text;
}

std::size_t characterCount(std::string_view utf8) {
  return std::count_if(utf8.begin(), utf8.end(), [](char c) {
    // Continuation bytes have the form 10xxxxxx and are skipped, so the two bytes of "ä" count
    // once.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
}

void appendText(std::string& out, double x, double y, const char* anchor,
                const std::string& text, std::string_view extra) {
  out += "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\"";
  if (anchor[0] != '\0') out += std::string(" text-anchor=\"") + anchor + "\"";
  out += extra;
  out += '>';
  appendEscapedXml(out, text);
  out += "</text>";
}

void appendLineElement(std::string& out, double x1, double y1, double x2,
                       double y2) {
  out += "<line x1=\"" + px(x1) + "\" y1=\"" + px(y1) + "\" x2=\"" + px(x2) +
         "\" y2=\"" + px(y2) + "\"/>";
}

std::string svgStart(int width, int height, const std::string& label,
                     std::string_view extra) {
  // The viewBox repeats width and height, so one SVG unit is one pixel. The caller has to close
  // the element.
  const std::string w = std::to_string(width);
  const std::string h = std::to_string(height);
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w +
                    "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
                    "\" role=\"img\" aria-label=\"";
  appendEscapedXml(out, label);
  out += "\"";
  out += extra;
  out += '>';
  return out;
}

}  // namespace wtr
