#include "export/pdf/pdf_actual_text.h"

#include <algorithm>

#include "export/pdf/pdf_font.h"
#include "export/pdf/string_analyzer.h"

namespace ox {

std::vector<ToxShowSegment> ShowSegments(const ToxGlyphInfoList& Glyphs, const std::vector<UnicodeString>& GlyphText,
                                         const std::vector<ToxGlyphCluster>& Clusters, const ToxPDFFont& Font) {
  const std::size_t n = Glyphs.size();
  static const UnicodeString none;
  const auto textOf = [&](std::size_t g) -> const UnicodeString& { return g < GlyphText.size() ? GlyphText[g] : none; };
  std::vector<bool> differs(n, false);
  for (std::size_t g = 0; g < n; ++g) {
    // The map holds no more than kMaxGlyphTextUnits of a glyph's text.
    differs[g] = Font.GlyphText(Glyphs[g].ID()) != textOf(g) || textOf(g).size() > kMaxGlyphTextUnits;
  }
  // A cluster is copied whole or not at all: one glyph that copies wrong takes its cluster along.
  std::vector<bool> replaced = differs;
  // At the first glyph of each cluster, the units of its text: a span may be cut there.
  std::vector<std::size_t> clusterUnits(n, 0);
  std::vector<bool> startsCluster(n, false);
  for (const ToxGlyphCluster& c : Clusters) {
    const std::size_t first = std::min(c.FirstGlyph, n), end = std::min(c.EndGlyph, n);
    if (first == end) continue;
    startsCluster[first] = true;
    for (std::size_t g = first; g < end; ++g) clusterUnits[first] += textOf(g).size();
    if (c.Piece || std::any_of(differs.begin() + static_cast<std::ptrdiff_t>(first),
                               differs.begin() + static_cast<std::ptrdiff_t>(end), [](bool d) { return d; }))
      std::fill(replaced.begin() + static_cast<std::ptrdiff_t>(first), replaced.begin() + static_cast<std::ptrdiff_t>(end), true);
  }
  std::vector<ToxShowSegment> segments;
  for (std::size_t g = 0; g < n;) {
    ToxShowSegment segment;
    segment.FirstGlyph = g;
    segment.NeedsActualText = replaced[g];
    for (; g < n && replaced[g] == segment.NeedsActualText; ++g) {
      if (!segment.NeedsActualText) continue;
      if (g > segment.FirstGlyph && startsCluster[g] && segment.Text.size() + clusterUnits[g] > kMaxActualTextUnits)
        break;
      segment.Text += textOf(g);
    }
    segment.EndGlyph = g;
    segments.push_back(std::move(segment));
  }
  return segments;
}

std::string ActualTextSpanStart(const UnicodeString& Text) {
  std::string span = "/Span<</ActualText<FEFF";
  for (const char16_t unit : Text) span += Hex4(unit);
  return span + ">>>BDC ";
}

}  // namespace ox
