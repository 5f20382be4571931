#include "export/pdf/pdf_font.h"

namespace ox {

std::string ToxPDFFont::Dictionary() const {
  return "/Type/Font/Subtype/Type1/BaseFont/" + baseFont_ + "\r\n/Encoding/WinAnsiEncoding\r\n";
}

std::string StandardBaseFont(platform::TFontStyles Style) {
  const bool bold = Style.Contains(platform::fsBold), italic = Style.Contains(platform::fsItalic);
  if (bold && italic) return "Helvetica-BoldOblique";
  if (bold) return "Helvetica-Bold";
  if (italic) return "Helvetica-Oblique";
  return "Helvetica";
}

}  // namespace ox
