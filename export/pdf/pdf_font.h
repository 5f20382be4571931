// A font of a PDF document: its metrics measured on the screen, which characters or glyphs the
// text used, and the pieces of its PDF objects. Content streams select font i of the engine's
// font table as /F followed by i.
//
// A font is written in one of two forms, chosen when it is made:
// - feWinAnsi: a simple TrueType font, one byte per character in WinAnsi encoding (code page
//   1252), with the widths of U+0020..U+00FF as codes 32..255;
// - feCID: a Type0 font over a CIDFontType2 font whose CIDs are the TrueType glyph ids
//   (/CIDToGIDMap /Identity), with the widths of the glyphs used and a ToUnicode map.
// A font with CFF outlines (ftCFF, OpenType's PostScript outlines) takes the same forms as a
// Type1 font and a CIDFontType0 font whose CIDs are its glyph ids; its program is embedded as
// /FontFile3: the OpenType file whole (/OpenType), or a subset of its CFF program alone
// (/Type1C, /CIDFontType0C).
//
// What holds:
// - Metrics never change after creation; a simple font's widths are fixed then, a CID font's
//   glyphs and widths grow with every run and each glyph is registered once, keeping the text
//   of its first use.
// - The ToUnicode map covers the whole two-byte code space, maps each glyph that stands for
//   text to the text of its first use (GlyphTexts: a glyph its own character, a ligature its
//   whole cluster), and leaves out glyphs that stand for no text of their own. An entry holds at
//   most kMaxGlyphTextUnits of that text, as readers take no more. A later use that stands for
//   other text, and a use of more text than an entry holds, is written inside an /ActualText
//   span (pdf_actual_text.h).
// - Names written into the file come from installed fonts only and pass through EscapeName, so
//   no font name can end a PDF name early.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "export/core/engine_types.h"
#include "export/pdf/string_analyzer.h"
#include "platform/graphics/graphics_objects.h"

namespace platform {
class TFontFace;
}

namespace ox {

// ftCFF: an OpenType font with name-keyed CFF outlines.
enum ToxFontType { ftTrueType, ftType1, ftStdType1, ftCFF };
enum ToxFontEncoding { feWinAnsi, feCID };
enum ToxTTFontEmbedding { etfNone, etfFull, etfSubset };

struct ToxFontBBox {
  Integer Left = -250, Top = -200, Right = 1000, Bottom = 900;
};

// Metrics of one font; widths in thousandths of an em.
struct ToxPDFFontInfo {
  Integer FfiFontObjRef = 0;
  std::array<Integer, 224> FfiWidths{};  // codes 32..255
  Integer FfiFlags = 0;
  ToxFontBBox FfiFontBBox;
  double FfiAscent = 800, FfiDescent = -200, FfiCapHeight = 700;
  Integer FfiAvgWidth = 576, FfiMaxWidth = 576, FfiStemH = 0, FfiStemV = 0, FfiItalicAngle = 0;
  double FfiStrikeoutSize = 0, FfiStrikeoutPosition = 0, FfiUnderscoreSize = 0, FfiUnderscorePosition = -1;
  ToxFontType FfiType = ftTrueType;
  bool FfiIsFixedPitch = false;

  // The writer embeds the font's outlines and shows text in it.
  bool HasEmbeddableOutlines() const { return FfiType == ftTrueType || FfiType == ftCFF; }
  // The width of code 32..255; 0 for other codes.
  Integer Width(std::uint32_t Code) const { return Code >= 32 && Code <= 255 ? FfiWidths[Code - 32] : 0; }
};

// The character set of the system's ANSI code page (GetACPCharset): 0 for code pages without
// one of their own.
platform::Byte ACPCharset();

class ToxPDFFont {
 public:
  // Copies AFont, measures it on the screen and names it. ASubset: the font program is to be
  // embedded as a subset; ACharset: the installed family must offer the font's character set
  // for the font to count as usable TrueType.
  ToxPDFFont(const platform::TFont& AFont, Integer AFontObjRef, bool AIsCID, bool ASubset, bool ACharset);

  // Same name (exact), same bold and italic.
  bool IsEqual(const platform::TFont& AFont) const;
  bool IsEqual(const platform::TFont& AFont, ToxFontEncoding AEncoding, bool AIsIdentityH) const;

  // Simple subset fonts: registers the glyphs of the characters of AText.
  void AddUsedCharacters(const UnicodeString& AText);
  // CID fonts: registers each glyph of the list not yet registered, with its width and the text
  // it stands for (AGlyphText, parallel to the list).
  void AddUsedGlyphs(const ToxGlyphInfoList& AGlyphList, const std::vector<UnicodeString>& AGlyphText);

  // The font program as it is embedded whole: the font file, or for a member of a collection that
  // member as a file of its own. Empty when the font data cannot be read or are malformed.
  std::string GetFontFile2();
  // The subset program; the whole program (GetFontFile2) when a subset cannot be made or would
  // not be smaller. *IsSubset tells which it is. A CFF font's subset is its CFF program alone.
  std::string GetFontFile2Subset(bool* IsSubset = nullptr);

  // The ToUnicode CMap; empty when no glyph was registered.
  std::string GetCMap() const;
  // The /W entries: "3[500]17[600]"; empty for a fixed-pitch font.
  std::string GetWidthsArray() const;
  // A tag of six capital letters for a subset of this font, made from its name, its index and the
  // glyphs it keeps, so that different subsets get different tags.
  std::string SubsetTag(Integer FontIndex) const;

  const std::string& BaseFont() const { return baseFont_; }
  const platform::TFont& Font() const { return font_; }
  const ToxPDFFontInfo& FontInfo() const { return fontInfo_; }
  bool Subset() const { return subset_; }
  void SetSubset(bool value) { subset_ = value; }
  bool IsIdentityH() const { return isIdentityH_; }
  void SetIsIdentityH(bool value) { isIdentityH_ = value; }
  ToxFontEncoding FontEncoding() const { return fontEncoding_; }
  // Glyphs registered for a CID font, in order of first use, with widths and texts.
  const std::vector<std::uint16_t>& CIDs() const { return cid_; }
  const std::vector<Integer>& Widths() const { return widths_; }
  // The glyphs a subset keeps, rising.
  std::vector<std::uint16_t> UsedGlyphs() const;
  // The width registered for glyph Glyph of a CID font (0 when not registered).
  Integer GlyphWidth(std::uint16_t Glyph) const;
  // CID fonts: "<0024> Tj" showing the characters of AText as the glyphs the font's own character
  // map gives them (glyph 0 for a character it lacks, surrogate pairs as one character), each
  // registered with its own width and character.
  std::string CharactersShowing(const UnicodeString& AText);
  // CID fonts: registers every glyph the font's character map reaches and is not yet registered,
  // with its own width and its first character, so that a reader can encode and measure any text
  // the font has glyphs for (text typed into a form field later).
  void AddEveryMappedGlyph();
  // The installed face the font is drawn with has no bold, or no italic, of its own (a family of
  // one regular face): the page draws its glyphs emboldened, or slanted, and so must a writer
  // that embeds the face.
  bool SimulatesBold();
  bool SimulatesItalic();
  // The text the ToUnicode map gives glyph Glyph of a CID font (empty when not registered).
  const UnicodeString& GlyphText(std::uint16_t Glyph) const;
  // The operator that shows glyphs [First, End) of a shaped run of this CID font at the advances
  // its shaping placed (kerning included): "<00240039> Tj" when every glyph keeps its /W width,
  // else a TJ array with, after each glyph that does not, the difference in thousandths of an em.
  std::string PlacedGlyphsShowing(const ToxGlyphInfoList& Glyphs, std::size_t First, std::size_t End) const;

 private:
  void MeasureFont(bool ACharset);
  // The glyph's advance from the font's own metrics (hmtx) in thousandths of an em; Placed (the
  // advance from shaping, pixels of the analysis font) when the font cannot be read.
  Integer OwnGlyphWidth(std::uint16_t Glyph, Integer Placed);
  bool IsTrueTypeUsable(bool ACharset);
  void MakeBaseFontName();
  void ReadCmap();
  // Reads the character map once, for the methods that map characters of a whole font.
  void ReadCmapOnce();
  // Finds the installed face the font is drawn with, once.
  void LookUpFace();
  // The raw font data as the system gives them and the offset of this font's table directory in
  // them (not 0 for a member of a collection); false when they cannot be read.
  bool ReadFontData(std::string& Data, std::uint32_t& Offset);

  std::string baseFont_;
  bool subset_ = false;
  ToxFontEncoding fontEncoding_ = feWinAnsi;
  bool isIdentityH_ = true;
  platform::TFont font_;
  ToxPDFFontInfo fontInfo_;
  // CID fonts: glyphs in order of first use, their widths and texts.
  std::vector<std::uint16_t> cid_;
  std::vector<Integer> widths_;
  std::vector<UnicodeString> texts_;
  std::unordered_map<std::uint16_t, std::size_t> cidIndex_;
  std::shared_ptr<platform::TFontFace> face_;  // for the glyphs' own advances
  bool simulateBold_ = false, simulateItalic_ = false;
  bool faceLooked_ = false;
  // Simple subset fonts: the font's character map and the characters already registered.
  std::unordered_map<std::uint32_t, std::uint16_t> charToGlyph_;
  std::vector<bool> includedCharCode_;
  std::vector<bool> usedGlyphs_;  // by glyph id
  bool cmapRead_ = false;
};

// The low 16 bits of Value as four upper-case hexadecimal digits (glyph ids and UTF-16 units
// in content strings and CMaps).
std::string Hex4(std::uint32_t Value);

// "#" and the two upper-case hexadecimal digits of every byte of Name that could end or change
// a PDF name: the delimiters ( ) < > [ ] { } / %, "#" itself and every byte outside "!".."~".
std::string EscapeName(const std::string& Name);

}  // namespace ox
