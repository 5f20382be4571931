// The fonts of a PDF document as the page text refers to them (resource "/F" + index, in order of
// first use). For now every text is written with one of the four standard Type 1 Helvetica faces
// in WinAnsi encoding, which every viewer carries, so a font has exactly one object: its font
// dictionary. The embedded TrueType and composite fonts take this place later.
//
// What holds: a font gets its object number only when its objects are written, so a font that
// would get no objects has no number, no resource entry and no line in the cross-reference table.
#pragma once

#include <string>

#include "export/core/engine_types.h"
#include "platform/graphics/graphics_objects.h"

namespace ox {

class ToxPDFFont {
 public:
  explicit ToxPDFFont(std::string BaseFont) : baseFont_(std::move(BaseFont)) {}

  const std::string& BaseFont() const { return baseFont_; }
  // Whether the font writes objects at the document end (every standard face does).
  bool HasObjects() const { return true; }
  // The font dictionary's body, CR LF separated.
  std::string Dictionary() const;

  Integer ObjNo = 0;  // 0 until drawn, right before the shared resources are written

 private:
  std::string baseFont_;
};

// "Helvetica", "Helvetica-Bold", "Helvetica-Oblique" or "Helvetica-BoldOblique" by the style.
std::string StandardBaseFont(platform::TFontStyles Style);
// The height above the baseline of the standard faces, in thousandths of the font size.
constexpr double kStandardFontAscent = 905;

}  // namespace ox
