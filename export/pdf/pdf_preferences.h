// The preferences of the PDF engine: those of the plain-sheet engines plus how TrueType fonts
// are embedded and whether text from metafiles keeps the metafile's character advances; and the
// two settings the setup dialog edits that the writer does not read: compression and the font
// encoding (streams are always deflated, simple fonts always /WinAnsiEncoding).
#pragma once

#include "export/core/engine/plain_sheet_engine.h"
#include "export/pdf/pdf_font.h"

namespace ox {

class ToxPDFPreferences : public ToxPlainSheetPreferences {
 public:
  using ToxPlainSheetPreferences::ToxPlainSheetPreferences;
  void Assign(const ToxPreferences& source) override;

  // How the programs of simple fonts are embedded. Composite fonts, whose codes are glyph ids
  // that only the embedded program gives meaning, are always embedded: whole with etfFull, as a
  // subset otherwise.
  ToxTTFontEmbedding EmbedTrueTypeFonts = etfNone;
  bool ApplyEmfCharSpacing = true;
};

enum class ToxCompressionLevel { clFastest, clNormal, clMaxCompress };

class ToxCompression {
 public:
  void Assign(const ToxCompression& source) { *this = source; }

  bool Enabled = true;
  ToxCompressionLevel Level = ToxCompressionLevel::clMaxCompress;
};

enum ToxPDFFontEncoding {
  feWinAnsiEncoding, feMacRomanEncoding, feMacExpertEncoding, feStandardEncoding, fePDFDocEncoding
};

}  // namespace ox
