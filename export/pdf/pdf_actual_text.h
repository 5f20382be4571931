// Where the glyphs of a shaped run would copy as other text than they stand for here, and the
// /ActualText spans that give such stretches their own text.
//
// A CID font's ToUnicode map gives each glyph the text of its first use, but the same glyph can
// stand for other text later: the missing glyph (glyph 0) for every character no font has, a
// base letter drawn with its marks in one place and bare in another, a glyph shared by two
// ligatures; and a glyph may stand for more text than its map entry holds (kMaxGlyphTextUnits).
// Such a use is written inside "/Span<</ActualText<...>>>BDC ... EMC", so that text extraction
// reads what the page means.
//
// What holds:
// - The segments cover the run's glyphs in order without gaps; a run whose every glyph copies as
//   its own text is one plain segment, so its show operator stays as it is.
// - A segment that needs its own text is made of whole clusters: neighbouring clusters that need
//   it share one span, and its text is the texts of its glyphs in the order they are drawn. The
//   pieces of a cluster too long for one glyph's map entry (TextClusters) always need it, as the
//   order of glyphs stacked in one place is not read from where they stand.
// - A span holds at most kMaxActualTextUnits, as readers take no longer string, unless a single
//   cluster has more: a longer stretch is cut into spans between clusters.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "export/core/engine_types.h"
#include "export/pdf/string_analyzer.h"

namespace ox {

class ToxPDFFont;

// The UTF-16 units of the longest text a span gives: strings of at most 32,767 bytes, the
// byte-order mark among them.
constexpr std::size_t kMaxActualTextUnits = 16382;

struct ToxShowSegment {
  std::size_t FirstGlyph = 0, EndGlyph = 0;
  bool NeedsActualText = false;
  UnicodeString Text;  // the span's text when it needs one
};

// The segments of a run's glyphs shown in Font, whose glyphs stand for GlyphText here (parallel
// to Glyphs, as the font registered them) and form Clusters.
std::vector<ToxShowSegment> ShowSegments(const ToxGlyphInfoList& Glyphs, const std::vector<UnicodeString>& GlyphText,
                                         const std::vector<ToxGlyphCluster>& Clusters, const ToxPDFFont& Font);

// "/Span<</ActualText<FEFF...>>>BDC ", the opening of a span with Text as its text.
std::string ActualTextSpanStart(const UnicodeString& Text);

}  // namespace ox
