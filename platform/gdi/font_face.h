// One face of an installed font file: its bytes (the file mapped read-only), its tables, a
// FreeType face for glyph lookup and outlines, and a HarfBuzz font for shaping. Faces are
// opened once per file and shared; they live until the process ends.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/font_file_map.h"
#include "platform/gdi/font_tables.h"

typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace platform {

class TFontFace {
 public:
  // The face `index` of the font file at `path` (cached), or null when it is no usable font.
  static std::shared_ptr<TFontFace> Open(const std::string& path, int index);
  // The tables of face `index` of the font file at `path`, read without opening the face or
  // keeping the file; false when Open could not use the file for its tables.
  static bool ReadTables(const std::string& path, int index, TFontTables& out);

  ~TFontFace();
  TFontFace(const TFontFace&) = delete;
  TFontFace& operator=(const TFontFace&) = delete;

  const std::string& Path() const { return path_; }
  int Index() const { return index_; }
  std::span<const Byte> FileBytes() const { return file_.Bytes(); }
  const TFontTables& Tables() const { return tables_; }
  const std::u16string& FamilyName() const { return tables_.familyName; }
  bool IsBold() const { return bold_; }
  bool IsItalic() const { return italic_; }
  // The face keeps its characters at symbol codes, not at Unicode characters: in a symbol
  // character map at U+F020..U+F0FF, or, for a face of the symbol character set alone that has
  // no such map, in its Macintosh map at the byte codes.
  bool IsSymbolCmap() const { return symbolCodes_ != TSymbolCodes::None; }
  // The OS/2 code pages include the symbol set (characters at byte codes).
  bool IsSymbolCharset() const { return (tables_.ulCodePageRange[0] & 0x80000000u) != 0; }
  const std::vector<Byte>& Charsets() const { return charsets_; }
  // GSUB has a 'liga' feature.
  bool HasLigatures() const { return hasLigatures_; }
  // Average character width in design units (OS/2 xAvgCharWidth, else the width of "x").
  int AverageWidthUnits() const { return averageWidthUnits_; }

  // The glyph of a character, 0 when the face lacks it. In a symbol-cmap face the byte codes
  // U+0020..U+00FF and U+F020..U+F0FF are the same symbol codes; a face of the symbol character
  // set with a Unicode map also takes U+F0xx at the byte code.
  std::uint32_t GlyphIndex(char32_t c) const;
  // Unhinted advance of a glyph in design units.
  int AdvanceUnits(std::uint32_t glyph) const;
  // Glyphs and advances of the characters first..first+count-1 in one locked pass.
  void LookupBlock(char32_t first, int count, std::uint32_t* glyphs, int* advanceUnits) const;

  // The FreeType face; hold Mutex() while using it.
  FT_Face FreeTypeFace() const { return ftFace_; }
  std::mutex& Mutex() const { return mutex_; }
  // A HarfBuzz font scaled to design units (thread-safe for shaping); its characters reach the
  // glyphs GlyphIndex gives.
  hb_font_t* ShapingFont() const { return hbFont_; }

 private:
  // Where the face's character map keeps the symbol codes.
  enum class TSymbolCodes { None, PrivateUse, ByteCodes };

  TFontFace() = default;
  bool Load(const std::string& path, int index);
  bool SelectCharmap();
  std::uint32_t GlyphIndexLocked(char32_t c) const;

  std::string path_;
  int index_ = 0;
  TFontFileMap file_;  // declared before the FreeType and HarfBuzz objects that read it
  TFontTables tables_;
  std::vector<Byte> charsets_;
  bool bold_ = false, italic_ = false, hasLigatures_ = false;
  TSymbolCodes symbolCodes_ = TSymbolCodes::None;
  int averageWidthUnits_ = 0;
  FT_Face ftFace_ = nullptr;
  hb_font_t* hbFont_ = nullptr;
  mutable std::mutex mutex_;
};

}  // namespace platform
