/*
 * Writes a style length as CSS text, in pixels or in points, using integer arithmetic for the
 * points.
 */
#include "foundation/text/css_lengths.h"

#include <cstdlib>

#include "platform/rtl/format.h"

namespace zt {

std::string ZTCSSSize(const IZTStyleSheet* sheet, TZTStyleLength value) {
  if (!sheet) return platform::Format("%dpx", {value});
  if (sheet->Units() == ztstuPixels) return platform::Format("%dpx", {sheet->GetAsPixels(value)});
  // Tenths of a point: twips / 2, halves to even.
  const platform::Int64 twips = value;
  platform::Int64 tenths = twips / 2;
  // An odd count is exactly half a tenth over: 219 gives 109, which moves to 110 and prints
  // "11pt", while 217 stays at 108, "10.8pt".
  if (twips % 2 != 0 && tenths % 2 != 0) tenths += twips > 0 ? 1 : -1;
  const platform::Int64 whole = std::llabs(tenths) / 10, digit = std::llabs(tenths) % 10;
  std::string s = tenths < 0 ? "-" : "";
  s += std::to_string(whole);
  if (digit != 0) {
    s += '.';
    s += std::to_string(digit);
  }
  s += "pt";
  return s;
}

}  // namespace zt
