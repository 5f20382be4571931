// The font mapper of the PDF writer: what it has learned about fonts for the life of the engine
// (the installed fonts, the fonts that shaped text, replacements found for font names and for
// code pages, point sizes of cell heights, Basic Latin coverage), and the questions the text
// writer and the string analysis ask of it.
//
// What holds:
// - The lists only grow; each answer that the platform gave once is remembered (Latin coverage
//   and size per font name, replacement per name and per code-page mask).
// - A font the writer can embed has TrueType outlines (a glyf table, embedded as /FontFile2) or
//   name-keyed CFF outlines (OpenType's PostScript outlines, embedded as /FontFile3): other
//   installed fonts (Type 1, bitmaps, CID-keyed CFF) are never proposed as fallbacks, and text in
//   them is written in a face with TrueType outlines that stands in for them.
// - Fonts returned as new objects belong to the caller.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/core/engine_types.h"
#include "platform/gdi/gdi_types.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/result_codes.h"

namespace ox {

// The tags of the 'glyf' and 'CFF ' tables (in memory order): a font that has one has TrueType
// or CFF outlines.
constexpr std::uint32_t kTagGlyf = 0x66796C67;
constexpr std::uint32_t kTagCff = 0x20464643;

// The outlines of a font, as far as the writer can embed them.
enum ToxOutlineKind { okNone, okTrueType, okCFF };

// The outlines of the font selected into `dc`.
ToxOutlineKind SelectedFontOutlines(platform::HDC dc);

class ToxMapFont {
 public:
  ToxMapFont();

  // Gives AFont the name of an installed font with outlines the writer embeds that can show AText
  // and returns AFont: its own, the TrueType stand-in of an installed font without such outlines
  // (one with its metrics where fontconfig knows one), or font linking's answer for a name not
  // installed.
  platform::TFont& GetTrueTypeFont(const UnicodeString& AText, platform::TFont& AFont);
  // The em size in points of a font whose size is given as a cell height.
  Integer GetFontSize(platform::TFont& AFont);
  // The font that font linking proposes for AText ("Arial" when linking fails, the default
  // font for text of no code page).
  std::unique_ptr<platform::TFont> GetMappedFont(const UnicodeString& AText, platform::TFont& AFont);
  // Font linking's code pages of AText, the font's own first (prevCodePages_ takes them); none
  // when linking fails.
  std::optional<std::uint32_t> TextCodePages(const UnicodeString& AText, platform::TFont& AFont);
  // The font covers code pages of East Asian scripts (a Chinese, Japanese or Korean face).
  bool IsEastAsianFont(platform::TFont& AFont);
  // The next font that shaped text before, newest first.
  std::unique_ptr<platform::TFont> GetNextFontFromUsedList(const platform::TFont& AFont, Integer& AUsedFontIndex);
  // The next installed font with outlines the writer embeds not yet in AllUsedFonts; a copy of AFont once the index is
  // past the list; null when the walk runs past the end.
  std::unique_ptr<platform::TFont> GetNextInstalledFont(const platform::TFont& AFont, Integer& AIndex);
  bool IsLatinUnicodeRangePresent(platform::TFont& AFont);
  ToxOutlineKind FontOutlines(platform::TFont& AFont);
  bool HasEmbeddableOutlines(platform::TFont& AFont) { return FontOutlines(AFont) != okNone; }
  std::unique_ptr<platform::TFont> CreateDefaultFont();

  // Remembers a font that shaped a run.
  void AddUsedFont(const std::string& Name);

  platform::HRESULT LastResult() const { return lastResult_; }
  std::uint32_t PrevCodePages() const { return prevCodePages_; }
  const std::vector<std::string>& AllUsedFonts() const { return allUsedFonts_; }

 private:
  bool IsInstalled(const std::string& Name) const;
  // The name GetTrueTypeFont gives AFont, found once for each upper-case name.
  const std::string& MappedFontName(const UnicodeString& AText, platform::TFont& AFont);

  platform::HRESULT lastResult_ = 0;
  std::uint32_t prevCodePages_ = 0;
  std::map<std::pair<std::uint32_t, std::string>, std::string> hashCodePages_;  // by code pages and upper-case font name
  std::map<std::string, std::vector<std::pair<Integer, Integer>>> mappedFontSizes_;  // name: input size, size
  std::vector<std::string> sysFontList_;
  std::vector<std::string> allUsedFonts_;
  std::map<std::string, std::string> mappedFonts_;  // by upper-case name; an entry never changes
  // The latest look-up by the name as asked, which most text items ask again.
  std::string lastAskedName_, lastMappedName_;
  std::map<std::string, bool> latinRange_;
  std::map<std::string, ToxOutlineKind> outlines_;  // by name and style
};

// A screen device context with a font selected for the life of the object; the old selection
// comes back and the context is released at its end.
class TScreenFontContext {
 public:
  explicit TScreenFontContext(platform::HFONT font);
  ~TScreenFontContext();
  TScreenFontContext(const TScreenFontContext&) = delete;
  TScreenFontContext& operator=(const TScreenFontContext&) = delete;
  platform::HDC dc() const { return dc_; }

 private:
  platform::HDC dc_;
  platform::HGDIOBJ old_ = 0;
};

// The six symbol fonts, whose TrueType data are read through a symbol character set.
bool IsSymbolFontName(const std::string& Name);
// A screen context font for reading a font's TrueType data: the font itself, or for a symbol
// font one made in the symbol character set with the font's height and the width of "W".
platform::HFONT CreateDataFont(platform::TFont& Font);

}  // namespace ox
