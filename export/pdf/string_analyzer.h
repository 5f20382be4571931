// Analysis of a line of text before the PDF writer writes it: the line is split into runs of
// one script and direction (the platform's script processor), the runs are put into visual
// order, and each run is either written as single-byte text (left-to-right text of U+0020 to
// U+00FF in a font with TrueType outlines that covers Basic Latin, no complex script) or shaped
// into glyphs in the text's own font. A run that font does not show whole is cut into the
// stretches it has, which stay in it, and the ones it lacks; each of those is shaped in the
// first font that has glyphs for all of it: the text's own font, then the fonts that shaped
// earlier runs (newest first), the font that font linking proposes, then every installed font
// with outlines the writer embeds in turn, down to single characters (a character with its marks
// is never parted); a character that no font has is drawn in the text's font as its missing
// glyph (glyph 0), so that its place and its text are kept. C0 control characters are left out;
// the rest of their line is not.
//
// What holds:
// - A left-to-right line of nothing but U+0020 to U+00FF in a font with TrueType outlines that
//   covers Basic Latin is one unshaped run.
// - The callback gets the runs of a line in visual order, each once, with its visual index and
//   the number of runs of the line; it owns the glyph list it is given.
// - A shaped run's cluster map has one entry per character: the index of the glyph that starts
//   the character's cluster; an unshaped run's map is all zeros.
// - Advances are pixels of the analysis font (the text's font at 1000 points on the screen).
// - Shaping ends for every result: a result the analysis does not know counts as a failure of
//   the font tried, as does a font that leaves glyphs missing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/core/engine_types.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/enum_set.h"
#include "platform/script/script_processor.h"

namespace ox {

class ToxMapFont;

enum ToxGlyphType { gdComplex, gdLigature, gdRTL };
using ToxGlyphTypes = platform::TEnumSet<ToxGlyphType>;
enum ToxScriptVisAttr { svClusterStart, svDiacritic, svZeroWidth };
using ToxScriptVisAttrs = platform::TEnumSet<ToxScriptVisAttr>;

// For each character, the index of the glyph that starts its cluster (32-bit entries, so that
// the glyph indexes of long merged runs cannot wrap).
using ToxWordArray = std::vector<std::uint32_t>;

struct ToxABC {
  Integer abcA = 0;
  Integer abcB = 0;
  Integer abcC = 0;
};

// One shaped glyph.
class ToxGlyphInfo {
 public:
  ToxGlyphInfo(std::uint16_t AID, Integer AAdvWidth, ToxABC AABCWidth, Integer APos, std::string AFontName)
      : id_(AID), advWidth_(AAdvWidth), abcWidth_(AABCWidth), position_(APos), fontName_(std::move(AFontName)) {}

  std::uint16_t ID() const { return id_; }
  Integer AdvWidth() const { return advWidth_; }  // pixels of the analysis font
  const ToxABC& ABCWidth() const { return abcWidth_; }
  Integer Position() const { return position_; }  // running number in the analysed line
  const std::string& FontName() const { return fontName_; }

 private:
  std::uint16_t id_;
  Integer advWidth_;
  ToxABC abcWidth_;
  Integer position_;
  std::string fontName_;
};

using ToxGlyphInfoList = std::vector<ToxGlyphInfo>;

struct ToxRunInfo {
  ToxGlyphTypes GlyphType;
  Integer StartPos = 0;  // first character of the run in the line, from 0
  Integer EndPos = 0;    // after its last character
  bool IsFontMapped = false;
  std::vector<ToxScriptVisAttrs> VisAttr;  // one per glyph
  bool ScriptProcessingRequired = false;
  std::string MappedFontName;  // the font that shows the run
};

// Run text, visual index, run count of the line, glyphs (taken over; empty for an unshaped run),
// analysis, cluster map.
using ToxScriptRunCallback = std::function<void(const UnicodeString& AText, Integer ARunIndex, Integer ARunCount,
                                                std::unique_ptr<ToxGlyphInfoList>& AGlyphInfoList,
                                                const ToxRunInfo& AGlyphDetail, const ToxWordArray& ALogClust)>;

class ToxStringAnalyzer {
 public:
  // The platform's itemizing call (ScriptItemize) or one that stands in for it.
  using TItemizer = platform::HRESULT (*)(const char16_t* text, int length, int maxItems,
                                          const platform::SCRIPT_CONTROL* control, const platform::SCRIPT_STATE* state,
                                          platform::SCRIPT_ITEM* items, int* itemCount);

  explicit ToxStringAnalyzer(TItemizer AItemizer = platform::ScriptItemize) : itemizer_(AItemizer) {}

  // Analyses AText in AFont (the analysis font) and calls the callback once per run in visual
  // order; nothing for an empty text or callback. A line that cannot be itemized is analysed as
  // one item of its direction.
  void StringAnalyze(const UnicodeString& AText, TBiDiMode ABiDiMode, platform::TFont& AFont,
                     const ToxScriptRunCallback& AScriptRunCallback, ToxMapFont& AMapFont);

 private:
  // The items of a non-empty text and the terminating one; answers their count.
  int Itemize(const UnicodeString& AText, const platform::SCRIPT_STATE& AState,
              std::vector<platform::SCRIPT_ITEM>& AItems) const;

  TItemizer itemizer_;
  ToxMapFont* mapFont_ = nullptr;
};

// A cluster of a shaped run: characters that shaping drew together and the glyphs it drew them
// with.
struct ToxGlyphCluster {
  std::size_t FirstChar = 0, EndChar = 0;    // its characters in the run's text
  std::size_t FirstGlyph = 0, EndGlyph = 0;  // its glyphs in the list's (visual) order
  bool Piece = false;  // a piece of a cluster of more text than a glyph's map entry holds (TextClusters)
};

// The clusters of a shaped run in logical order. The cluster map names each cluster's first
// glyph in logical order: the leftmost of its glyphs, or the rightmost in a right-to-left run.
// Characters whose cluster names no glyph of the list get an empty glyph range.
std::vector<ToxGlyphCluster> GlyphClusters(const ToxWordArray& LogClust, std::size_t CharCount, std::size_t GlyphCount,
                                           bool RightToLeft);

// The most UTF-16 units a ToUnicode map gives one glyph. The format allows 512 bytes, but poppler
// (pdftotext, the document viewers built on it) takes a destination of at most 255 characters
// written, 63 units, and drops a longer one with its glyph's text.
constexpr std::size_t kMaxGlyphTextUnits = 63;

// The clusters of a shaped run as its text is read (GlyphTexts, ShowSegments): GlyphClusters, but
// a cluster of more than kMaxGlyphTextUnits units and more than one glyph (a letter under
// thousands of marks) is cut into pieces of one glyph each, glyphs and characters in logical
// order: each glyph takes one character, and more while the cluster has characters to spare for
// the glyphs after it (a letter drawn composed with its first mark), within the limit; the last
// glyph takes the rest, and glyphs left without characters go with the last piece. Positions
// alone do not tell the order of marks stacked on one letter, so the pieces are read in spans of
// the cluster's text (ShowSegments).
std::vector<ToxGlyphCluster> TextClusters(const UnicodeString& Text, const ToxWordArray& LogClust, std::size_t GlyphCount,
                                          bool RightToLeft);

// For each glyph of a shaped run, the characters it stands for in text extraction, in logical
// order, by the clusters TextClusters gives. In a cluster of as many glyphs as characters (a
// letter and its marks, letters drawn apart) each glyph stands for its own character, glyphs and
// characters paired in logical order; in any other cluster (a ligature, a character drawn in
// several pieces) the cluster's first glyph in logical order stands for the whole cluster and its
// other glyphs for nothing.
std::vector<UnicodeString> GlyphTexts(const UnicodeString& Text, const ToxWordArray& LogClust, std::size_t GlyphCount,
                                      bool RightToLeft);

}  // namespace ox
