#include "export/pdf/pdf_actual_text.h"

#include <algorithm>

#include "export/pdf/pdf_font.h"

namespace ox {

std::vector<ToxShowSegment> ShowSegments(const ToxGlyphInfoList& Glyphs, const std::vector<UnicodeString>& GlyphText,
                                         const std::vector<ToxGlyphCluster>& Clusters, const ToxPDFFont& Font) {
  const std::size_t n = Glyphs.size();
  std::vector<bool> differs(n, false);
  for (std::size_t g = 0; g < n; ++g) {
    static const UnicodeString none;
    differs[g] = Font.GlyphText(Glyphs[g].ID()) != (g < GlyphText.size() ? GlyphText[g] : none);
  }
  // A cluster is copied whole or not at all: one glyph that copies wrong takes its cluster along.
  std::vector<bool> replaced = differs;
  for (const ToxGlyphCluster& c : Clusters) {
    const std::size_t end = std::min(c.EndGlyph, n);
    if (std::any_of(differs.begin() + static_cast<std::ptrdiff_t>(std::min(c.FirstGlyph, end)),
                    differs.begin() + static_cast<std::ptrdiff_t>(end), [](bool d) { return d; }))
      std::fill(replaced.begin() + static_cast<std::ptrdiff_t>(c.FirstGlyph), replaced.begin() + static_cast<std::ptrdiff_t>(end), true);
  }
  std::vector<ToxShowSegment> segments;
  for (std::size_t g = 0; g < n;) {
    ToxShowSegment segment;
    segment.FirstGlyph = g;
    segment.NeedsActualText = replaced[g];
    for (; g < n && replaced[g] == segment.NeedsActualText; ++g)
      if (segment.NeedsActualText && g < GlyphText.size()) segment.Text += GlyphText[g];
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
