/*
 * Places short runs of Latin, Hebrew, Arabic and mixed text and compares display order, advances,
 * carets, classes and glyphs with known values. Place wraps the wide call with a full set of
 * result arrays; tests that need clusters or the fallback face call PlaceText on the font
 * instance. Throughout, order, caret and classes are indexed by logical unit, dx and the output
 * string by display cell, and order[i] leads from one to the other.
 */
#include "platform/gdi/text_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "tests/platform/font_test_support.h"

namespace platform {
namespace {

using font_test::MakeLogFont;
using font_test::TFontDC;

constexpr std::uint32_t kFlags = GCP_REORDER | GCP_GLYPHSHAPE | GCP_LIGATE | GCP_DIACRITIC;  // 0x132
constexpr std::uint32_t kFlagsNoLigatures = GCP_REORDER | GCP_GLYPHSHAPE | GCP_DIACRITIC;   // 0x112

struct TResult {
  std::uint32_t value = 0;
  std::vector<std::uint32_t> order;
  std::vector<std::int32_t> dx, caret;
  std::vector<char> classes;
  std::vector<char16_t> glyphs;
  std::u16string visual;
  std::uint32_t nGlyphs = 0;
  // The return value packs the width into the low word and the height into the high one, so a
  // width of 65536 or more shows modulo 65536.
  int Width() const { return value & 0xFFFF; }
  int Height() const { return static_cast<std::int16_t>(value >> 16); }
};

// Prefills the arrays with values a right answer would not hold in texts this short, such as order
// 99 and dx -1, so that an entry left unwritten fails its comparison.
TResult Place(HDC dc, std::u16string_view text, std::uint32_t flags) {
  TResult r;
  const std::size_t n = text.size();
  r.order.assign(n, 99);
  r.dx.assign(n, -1);
  r.caret.assign(n, -1);
  r.classes.assign(n, 0);
  r.glyphs.assign(2 * n + 1, 0);
  r.visual.assign(n, u'?');
  GCP_RESULTSW results;
  results.lpOrder = r.order.data();
  results.lpDx = r.dx.data();
  results.lpCaretPos = r.caret.data();
  results.lpClass = r.classes.data();
  results.lpGlyphs = r.glyphs.data();
  results.lpOutString = r.visual.data();
  // nGlyphs goes in as the capacity of lpGlyphs and comes back as the glyph count, which is why
  // the array is cut to it after the call.
  results.nGlyphs = static_cast<std::uint32_t>(r.glyphs.size());
  r.value = GetCharacterPlacementW(dc, text.data(), static_cast<int>(n), 0, &results, flags);
  r.nGlyphs = results.nGlyphs;
  r.glyphs.resize(results.nGlyphs);
  return r;
}

TEST(TextPlacement, LatinTextMatchesTheExtentFunctions) {
  TFontDC f(MakeLogFont(u"Times New Roman", -1333));
  SetTextCharacterExtra(f.dc(), 5);  // placement advances leave the extra out
  // "Wa" and "AV" are pairs that kerning would tighten and "office" holds a possible ligature, so
  // plain advances throughout show that neither was applied.
  const std::u16string text = u"Wave, 10 AV office.";
  TResult r = Place(f.dc(), text, kFlagsNoLigatures);
  ASSERT_NE(r.value, 0u);
  const TFontInstance& font = *SelectedFontObject(f.dc())->Instance();
  int sum = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(r.order[i], i);
    EXPECT_EQ(r.dx[i], font.Advance(text[i])) << i;  // no kerning, no ligatures
    EXPECT_EQ(r.caret[i], sum);
    sum += r.dx[i];
  }
  EXPECT_EQ(r.Width(), sum & 0xFFFF);
  EXPECT_EQ(r.Height(), SelectedFontObject(f.dc())->TextMetrics().tmHeight);
  EXPECT_EQ(r.visual, text);
  EXPECT_EQ(r.nGlyphs, text.size());
  // Unit 0 is the W, unit 4 the comma after "Wave" and unit 6 the first digit.
  EXPECT_EQ(r.classes[0], GCPCLASS_LATIN);
  EXPECT_EQ(r.classes[4], GCPCLASS_NEUTRAL);      // space
  EXPECT_EQ(r.classes[6], GCPCLASS_LATINNUMBER);  // "1"
}

TEST(TextPlacement, LigaturesOnlyWithTheLigateFlag) {
  TFontDC f(MakeLogFont(u"DejaVu Sans", -2048));
  // DejaVu Sans (design units = pixels here): o 1253, f 721, i 569, c 1126, e 1260, "ffi" 1980.
  TResult plain = Place(f.dc(), u"office", kFlagsNoLigatures);
  EXPECT_EQ(plain.dx, (std::vector<std::int32_t>{1253, 721, 721, 569, 1126, 1260}));
  EXPECT_EQ(plain.nGlyphs, 6u);
  // The 1980 of the ffi glyph is split over its three characters, 1980 / 3 = 660 each, so carets
  // can stand inside the ligature: 1253, 1253 + 660 = 1913, then 2573, and 3233 for the c.
  TResult ligated = Place(f.dc(), u"office", kFlags);
  EXPECT_EQ(ligated.nGlyphs, 4u);
  EXPECT_EQ(ligated.dx, (std::vector<std::int32_t>{1253, 660, 660, 660, 1126, 1260}));
  EXPECT_EQ(ligated.Width(), 1253 + 1980 + 1126 + 1260);
  EXPECT_EQ(ligated.caret, (std::vector<std::int32_t>{0, 1253, 1913, 2573, 3233, 4359}));
}

TEST(TextPlacement, HebrewWithDigitsInALeftToRightParagraph) {
  TFontDC f(MakeLogFont(u"DejaVu Sans", -2048));
  // Logical: shin lamed vav final-mem, space, 1 2 3. Visual: "123", space, the word reversed.
  TResult r = Place(f.dc(), u"\u05E9\u05DC\u05D5\u05DD 123", kFlags);
  ASSERT_NE(r.value, 0u);
  // The digits follow Hebrew letters, so they and the space join the right-to-left run, with the
  // digits kept left to right inside it: the shin at unit 0 goes to cell 7 and the 1 at unit 5 to
  // cell 0.
  EXPECT_EQ(r.order, (std::vector<std::uint32_t>{7, 6, 5, 4, 3, 0, 1, 2}));
  EXPECT_EQ(r.visual, u"123 \u05DD\u05D5\u05DC\u05E9");
  // Advances (design units): digits 1303, space 651, mem 1359, vav 558, lamed 1164, shin 1451.
  EXPECT_EQ(r.dx, (std::vector<std::int32_t>{1303, 1303, 1303, 651, 1359, 558, 1164, 1451}));
  // Classes stay in logical order; the space takes the class of the run it lies in, 2, and the
  // digits are 5.
  EXPECT_EQ(r.classes, (std::vector<char>{2, 2, 2, 2, 2, 5, 5, 5}));
  // Right-to-left characters have their leading edge on the right.
  EXPECT_EQ(r.caret[0], 3 * 1303 + 651 + 1359 + 558 + 1164 + 1451);
  EXPECT_EQ(r.caret[3], 3 * 1303 + 651 + 1359);
  EXPECT_EQ(r.caret[5], 0);
  // Without GCP_REORDER the text is taken in display order.
  TResult unordered = Place(f.dc(), u"\u05E9\u05DC\u05D5\u05DD 123", kFlags & ~GCP_REORDER);
  EXPECT_EQ(unordered.order, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(unordered.classes[0], GCPCLASS_HEBREW);
}

TEST(TextPlacement, ArabicIsShapedAndReordered) {
  TFontDC f(MakeLogFont(u"DejaVu Sans", -2048));
  // seen lam alef meem: lam-alef form one ligature glyph whose width is shared.
  TResult r = Place(f.dc(), u"\u0633\u0644\u0627\u0645", kFlags);
  ASSERT_NE(r.value, 0u);
  EXPECT_EQ(r.order, (std::vector<std::uint32_t>{3, 2, 1, 0}));
  EXPECT_EQ(r.nGlyphs, 3u);
  // In display order: meem 1268, the ligature's 1222 halved into 611 and 611, then seen 1716.
  EXPECT_EQ(r.dx, (std::vector<std::int32_t>{1268, 611, 611, 1716}));
  EXPECT_EQ(r.classes, (std::vector<char>{2, 2, 2, 2}));
}

TEST(TextPlacement, MixedLineAndRightToLeftParagraph) {
  TFontDC f(MakeLogFont(u"DejaVu Sans", -100));
  const std::u16string text = u"abc \u05D0\u05D1\u05D2 def";
  TResult ltr = Place(f.dc(), text, kFlags);
  // The Hebrew units 4 to 6 are mirrored, to cells 6, 5 and 4; both spaces touch Latin text and
  // keep their cells.
  EXPECT_EQ(ltr.order, (std::vector<std::uint32_t>{0, 1, 2, 3, 6, 5, 4, 7, 8, 9, 10}));
  EXPECT_EQ(ltr.visual, u"abc \u05D2\u05D1\u05D0 def");
  SetTextAlign(f.dc(), TA_RTLREADING);
  TResult rtl = Place(f.dc(), u"abc \u05D0\u05D1\u05D2", kFlags);
  // Right-to-left reading turns the paragraph round: "abc" moves as a block to cells 4 to 6, the
  // space stays in 3 and the Hebrew fills 2 down to 0.
  EXPECT_EQ(rtl.order, (std::vector<std::uint32_t>{4, 5, 6, 3, 2, 1, 0}));
  EXPECT_EQ(rtl.classes, (std::vector<char>{1, 1, 1, 2, 2, 2, 2}));  // the space lies in the RTL run
  SetTextAlign(f.dc(), 0);
}

TEST(TextPlacement, SurrogatesMarksAndFallbackFaces) {
  TFontDC f(MakeLogFont(u"Arial", -2048));
  const TFontInstance& font = *SelectedFontObject(f.dc())->Instance();
  TResult r = Place(f.dc(), u"a\U0001F600b", kFlags);
  ASSERT_NE(r.value, 0u);
  EXPECT_EQ(r.order, (std::vector<std::uint32_t>{0, 1, 2, 3}));
  // One glyph serves both surrogates: the high one carries the whole advance and the low one 0, so
  // the four units have three glyphs.
  EXPECT_EQ(r.dx[1], font.Glyph(U'\U0001F600').advance);
  EXPECT_EQ(r.dx[2], 0);
  EXPECT_EQ(r.nGlyphs, 3u);
  EXPECT_EQ(r.visual, u"a\U0001F600b");
  // A combining mark takes no share of its cluster.
  TResult mark = Place(f.dc(), u"e\u0301x", kFlags);
  EXPECT_EQ(mark.dx[1], 0);
  EXPECT_EQ(mark.dx[0] + mark.dx[2], mark.Width());
  // The skull is drawn with the fallback face.
  TPlacement placement;
  ASSERT_TRUE(PlaceText(font, u"x\u2620", kFlags, false, 0, placement));
  ASSERT_EQ(placement.glyphSlots.size(), 2u);
  EXPECT_EQ(placement.glyphSlots[0], 0);
  EXPECT_GT(placement.glyphSlots[1], 0);
  EXPECT_EQ(placement.dx[1], font.Glyph(U'\u2620').advance);
}

// Each glyph knows its cluster, advance and offset: the clusters cover every unit once, and the
// advances of a cluster's glyphs add up to the dx of its cells.
TEST(TextPlacement, GlyphPlacesDescribeTheShapedGlyphs) {
  TFontDC f(MakeLogFont(u"DejaVu Sans", -2048));
  const TFontInstance& font = *SelectedFontObject(f.dc())->Instance();
  TPlacement office;
  ASSERT_TRUE(PlaceText(font, u"office", kFlags, false, 0, office));
  ASSERT_EQ(office.glyphPlaces.size(), 4u);
  // cluster is the first logical unit a glyph stands for and clusterUnits how many it covers. The
  // ffi glyph starts at unit 1, covers 3 units and carries all 1980 itself, where dx holds 660 per
  // cell.
  const std::int32_t clusters[] = {0, 1, 4, 5}, units[] = {1, 3, 1, 1}, advances[] = {1253, 1980, 1126, 1260};
  for (std::size_t g = 0; g < 4; ++g) {
    EXPECT_EQ(office.glyphPlaces[g].cluster, clusters[g]) << g;
    EXPECT_EQ(office.glyphPlaces[g].clusterUnits, units[g]) << g;
    EXPECT_EQ(office.glyphPlaces[g].advance, advances[g]) << g;
  }

  // Hebrew with a point: the point hangs off its base by an offset and advances nothing; the
  // unmapped control draws nothing.
  TPlacement pointed;
  ASSERT_TRUE(PlaceText(font, u"\u05D0\u05B8\u05D1\u0001", kFlags, false, 0, pointed));
  ASSERT_EQ(pointed.glyphPlaces.size(), 4u);
  const TGlyphPlace& point = pointed.glyphPlaces[1];  // visual order: bet, qamats, alef, control
  EXPECT_EQ(point.cluster, 1);
  EXPECT_EQ(point.advance, 0);
  EXPECT_NE(point.xOffset, 0);
  EXPECT_TRUE(pointed.glyphPlaces[3].silent);
  EXPECT_EQ(pointed.glyphPlaces[3].cluster, 3);
  EXPECT_EQ(pointed.dx[pointed.order[3]], 0);

  TFontDC arial(MakeLogFont(u"Arial", -2048));
  const TFontInstance& withFallback = *SelectedFontObject(arial.dc())->Instance();
  const std::u16string texts[] = {u"office \u05E9\u05C1\u05B8\u05DC 12", u"\u0633\u0644\u0627\u0645",
                                  u"a\U0001F600\u0301b\u2620x\tz"};
  for (const std::u16string& text : texts) {
    TPlacement p;
    ASSERT_TRUE(PlaceText(withFallback, text, kFlags, false, 0, p));
    ASSERT_EQ(p.glyphPlaces.size(), p.glyphs.size());
    // owner[u] is the cluster that unit u belongs to, -1 until a glyph claims it. Several glyphs
    // may share a cluster, so a second claim is accepted if it names the same one.
    std::vector<int> owner(text.size(), -1);
    for (std::size_t g = 0; g < p.glyphs.size(); ++g) {
      const TGlyphPlace& place = p.glyphPlaces[g];
      // These are assertions because the loop below indexes owner with the same bounds.
      ASSERT_GE(place.cluster, 0);
      ASSERT_LE(static_cast<std::size_t>(place.cluster + place.clusterUnits), text.size());
      for (int u = place.cluster; u < place.cluster + place.clusterUnits; ++u) {
        const int& o = owner[static_cast<std::size_t>(u)];
        EXPECT_TRUE(o < 0 || o == place.cluster) << "unit " << u << " in two clusters";
        owner[static_cast<std::size_t>(u)] = place.cluster;
      }
    }
    EXPECT_EQ(std::count(owner.begin(), owner.end(), -1), 0);
    // Both sums are kept at the first unit of the cluster, since glyph and unit counts may differ
    // within one. For the ffi ligature above, entry 1 would get 1980 from one glyph on one side
    // and 3 * 660 from the cells on the other.
    std::vector<std::int64_t> shaped(text.size(), 0), cells(text.size(), 0);
    for (std::size_t g = 0; g < p.glyphs.size(); ++g)
      if (!p.glyphPlaces[g].silent) shaped[static_cast<std::size_t>(p.glyphPlaces[g].cluster)] += p.glyphPlaces[g].advance;
    for (std::size_t u = 0; u < text.size(); ++u) cells[static_cast<std::size_t>(owner[u])] += p.dx[p.order[u]];
    EXPECT_EQ(shaped, cells);
  }
  TPlacement skull;
  ASSERT_TRUE(PlaceText(withFallback, u"x\u2620", kFlags, false, 0, skull));
  ASSERT_EQ(skull.glyphPlaces.size(), 2u);
  EXPECT_EQ(skull.glyphPlaces[1].advance, withFallback.Glyph(U'\u2620').advance);
}

TEST(TextPlacement, ResultsAndFailures) {
  TFontDC f(MakeLogFont(u"Arial", -16));
  // Too little room for the glyphs: failure, nGlyphs tells what is needed.
  char16_t glyphs[1];
  GCP_RESULTSW results;
  results.lpGlyphs = glyphs;
  results.nGlyphs = 1;
  EXPECT_EQ(GetCharacterPlacementW(f.dc(), u"ab", 2, 0, &results, kFlags), 0u);
  EXPECT_EQ(results.nGlyphs, 2u);
  // No arrays: just the size.
  GCP_RESULTSW bare;
  const std::uint32_t value = GetCharacterPlacementW(f.dc(), u"ab", 2, 0, &bare, kFlags);
  TSize size;
  GetTextExtentPoint32W(f.dc(), u"ab", 2, &size);
  EXPECT_EQ(value, static_cast<std::uint32_t>(size.cx) | (static_cast<std::uint32_t>(size.cy) << 16));
  EXPECT_EQ(bare.nGlyphs, 2u);
  // Empty text: zero width, the height.
  EXPECT_EQ(GetCharacterPlacementW(f.dc(), u"", 0, 0, &bare, kFlags), static_cast<std::uint32_t>(size.cy) << 16);
  EXPECT_EQ(GetCharacterPlacementW(f.dc(), nullptr, 3, 0, &bare, kFlags), 0u);
  EXPECT_EQ(GetCharacterPlacementW(nullptr, u"ab", 2, 0, &bare, kFlags), 0u);
  // The maximum extent limits the fit count only with GCP_MAXEXTENT.
  GCP_RESULTSW limited;
  GetCharacterPlacementW(f.dc(), u"abcd", 4, 1, &limited, kFlags);
  EXPECT_EQ(limited.nMaxFit, 4);
  // size.cx is the width of "ab", so exactly two characters fit; a text that just reaches the
  // limit counts as fitting. Without the flag the extent of 1 was ignored and all 4 fitted.
  GetCharacterPlacementW(f.dc(), u"abcd", 4, size.cx, &limited, kFlags | GCP_MAXEXTENT);
  EXPECT_EQ(limited.nMaxFit, 2);
}

TEST(TextPlacement, AnsiFormConvertsThroughTheFontCharset) {
  TFontDC f(MakeLogFont(u"DejaVu Sans", -100, 400, false, HEBREW_CHARSET));
  // The charset picks the code page for the bytes, so a font that came back with another one would
  // make the rest meaningless.
  ASSERT_EQ(SelectedFontObject(f.dc())->Charset(), HEBREW_CHARSET);
  // Code page 1255: 0xF9 shin, 0xEC lamed.
  const char bytes[] = "a \xF9\xEC";
  std::uint32_t order[4];
  std::int32_t dx[4];
  char classes[4];
  char visual[4];
  GCP_RESULTSA results;
  results.lpOrder = order;
  results.lpDx = dx;
  results.lpClass = classes;
  results.lpOutString = visual;
  ASSERT_NE(GetCharacterPlacementA(f.dc(), bytes, 4, 0, &results, kFlags), 0u);
  // Each byte here becomes one unit, so the results count bytes: the two Hebrew ones swap cells 2
  // and 3.
  EXPECT_EQ((std::vector<std::uint32_t>(order, order + 4)), (std::vector<std::uint32_t>{0, 1, 3, 2}));
  EXPECT_EQ(std::string(visual, 4), "a \xEC\xF9");
  EXPECT_EQ(classes[2], GCPCLASS_HEBREW);
  TResult w = Place(f.dc(), u"a \u05E9\u05DC", kFlags);
  EXPECT_EQ((std::vector<std::int32_t>(dx, dx + 4)), w.dx);
}

}  // namespace
}  // namespace platform
