/*
 * Checks text measurement and font queries through a device context that has a font selected. Each
 * test builds a TFontDC, calls the API on its context, and compares the answer with known design
 * values, with the font instance behind the context, or with the wide form of the same call. Many
 * tests ask for a height of -2048, which makes one pixel equal one design unit for a 2048-unit em,
 * so advances can be compared exactly. Size queries come before the calls that fill buffers, and
 * the buffers are sized from their answers.
 */
#include "platform/gdi/font_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "tests/platform/font_test_support.h"

namespace platform {
namespace {

using font_test::MakeLogFont;
using font_test::ReadBytes;
using font_test::TFontDC;

// Uses EXPECT because ASSERT needs a function returning void; after a failure the caller still
// gets whatever size holds.
int Width(HDC dc, std::u16string_view text) {
  TSize size;
  EXPECT_TRUE(GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size));
  return size.cx;
}

TEST(TextExtent, SumsAdvancesAndAddsCharExtraAfterEveryCharacter) {
  TFontDC f(MakeLogFont(u"Arial", -2048));
  TEXTMETRICW tm;
  ASSERT_TRUE(GetTextMetricsW(f.dc(), &tm));
  TSize size;
  ASSERT_TRUE(GetTextExtentPoint32W(f.dc(), u"AW A", 4, &size));
  // The plain sum is 5234. Kerning between A and W would make it smaller, so this also pins that
  // none is applied.
  EXPECT_EQ(size.cx, 1366 + 1933 + 569 + 1366);  // design advances at em 2048
  EXPECT_EQ(size.cy, tm.tmHeight);
  SetTextCharacterExtra(f.dc(), 7);
  ASSERT_TRUE(GetTextExtentPoint32W(f.dc(), u"AW A", 4, &size));
  // The extra follows the last character too: four times 7, not three, giving 5262.
  EXPECT_EQ(size.cx, 1366 + 1933 + 569 + 1366 + 4 * 7);
  // Zero-length strings: no width, the cell height.
  ASSERT_TRUE(GetTextExtentPoint32W(f.dc(), u"", 0, &size));
  EXPECT_EQ(size, (TSize{0, tm.tmHeight}));
  // A null pointer is accepted with a count of zero, but not with the count of 3 below.
  ASSERT_TRUE(GetTextExtentPoint32W(f.dc(), nullptr, 0, &size));
  EXPECT_FALSE(GetTextExtentPoint32W(f.dc(), nullptr, 3, &size));
  EXPECT_FALSE(GetTextExtentPoint32W(f.dc(), u"A", -1, &size));
  EXPECT_FALSE(GetTextExtentPoint32W(nullptr, u"A", 1, &size));
}

TEST(TextExtent, CumulativeExtentsAndFitCounts) {
  TFontDC f(MakeLogFont(u"Arial", -2048));
  SetTextCharacterExtra(f.dc(), 1);
  const std::u16string text = u"AWA";
  // The character extra of 1 is part of each step, so a is 1367 and w is 1934.
  const int a = 1366 + 1, w = 1933 + 1;
  struct TCase {
    int maxExtent;
    int fit;
  };
  // The limit is inclusive: 1367 fits one character and 1366 none, 3301 fits two and 3300 one. A
  // negative limit fits nothing but does not make the call fail.
  for (const TCase& c : {TCase{0, 0}, TCase{a - 1, 0}, TCase{a, 1}, TCase{a + w - 1, 1}, TCase{a + w, 2},
                         TCase{2 * a + w, 3}, TCase{2147483647, 3}, TCase{-5, 0}}) {
    // Starts at -1 so that an expected 0 must really have been written by the call.
    int fit = -1;
    int dx[3] = {};
    TSize size;
    ASSERT_TRUE(GetTextExtentExPointW(f.dc(), text.data(), 3, c.maxExtent, &fit, dx, &size));
    EXPECT_EQ(fit, c.fit) << c.maxExtent;
    // The extents and the total cover the whole string whatever the limit; maxExtent affects only
    // the fit count.
    EXPECT_EQ(dx[0], a);
    EXPECT_EQ(dx[1], a + w);
    EXPECT_EQ(dx[2], 2 * a + w);
    EXPECT_EQ(size.cx, 2 * a + w);
  }
  int fit = -1;
  TSize size;
  // The extent array may be null when the caller wants just the count and size.
  ASSERT_TRUE(GetTextExtentExPointW(f.dc(), u"", 0, 100, &fit, nullptr, &size));
  EXPECT_EQ(fit, 0);
  EXPECT_EQ(size.cx, 0);
}

TEST(TextExtent, SurrogatePairsAndFallbackCharacters) {
  TFontDC f(MakeLogFont(u"Arial", -2048));
  const TFontObject* font = SelectedFontObject(f.dc());
  const int smiley = font->Instance()->Glyph(U'\U0001F600').advance;
  ASSERT_GT(smiley, 0);
  const std::u16string text = u"A\U0001F600A";
  // The text has four UTF-16 units: A, the two halves of the pair, A. The arrays and the fit count
  // go by units, not characters.
  int dx[4], fit = 0;
  TSize size;
  ASSERT_TRUE(GetTextExtentExPointW(f.dc(), text.data(), 4, 1366 + smiley, &fit, dx, &size));
  EXPECT_EQ(dx[1], 1366 + smiley);
  EXPECT_EQ(dx[2], dx[1]);  // the low half repeats the extent
  // The limit equals the extent after the pair, and both halves carry that extent, so the count is
  // 3 and the pair is not split.
  EXPECT_EQ(fit, 3);
  EXPECT_EQ(size.cx, 2 * 1366 + smiley);
  // A character the face lacks is measured in the fallback face at the same size.
  EXPECT_EQ(Width(f.dc(), u"\u2620"), font->Instance()->Glyph(U'\u2620').advance);
}

TEST(TextExtent, LongTextStaysExact) {
  TFontDC f(MakeLogFont(u"Times New Roman", -1333));
  std::u16string text;
  // 21 characters repeated 2000 times give 42,000 units, enough for a small rounding drift per
  // character to show in the total.
  for (int i = 0; i < 2000; ++i) text += u"The quick brown fox. ";
  std::vector<int> dx(text.size());
  int fit = 0;
  TSize size;
  // The largest int as limit lets the whole text fit, so fit must equal its length.
  ASSERT_TRUE(GetTextExtentExPointW(f.dc(), text.data(), static_cast<int>(text.size()), 2147483647, &fit, dx.data(), &size));
  const TFontInstance& font = *SelectedFontObject(f.dc())->Instance();
  std::int64_t sum = 0;
  // Going unit by unit is valid because the text is plain ASCII, with no surrogate pairs.
  for (char16_t c : text) sum += font.Advance(c);
  EXPECT_EQ(size.cx, sum);
  EXPECT_EQ(dx.back(), sum);
  EXPECT_EQ(fit, static_cast<int>(text.size()));
}

TEST(TextExtent, AnsiFormsUseTheCodePageOfTheFontCharset) {
  // Greek: byte 0xE1 is alpha in code page 1253.
  TFontDC greek(MakeLogFont(u"Arial", -2048, 400, false, GREEK_CHARSET));
  TSize a, w;
  ASSERT_TRUE(GetTextExtentPoint32A(greek.dc(), "\xE1\xE2", 2, &a));
  ASSERT_TRUE(GetTextExtentPoint32W(greek.dc(), u"\u03B1\u03B2", 2, &w));
  EXPECT_EQ(a, w);
  // The same bytes in a Western font are a-acute and a-circumflex.
  TFontDC western(MakeLogFont(u"Arial", -2048, 400, false, ANSI_CHARSET));
  // Bytes and face name are unchanged from the Greek case; just the font's character set differs,
  // so that is what selects the code page.
  ASSERT_TRUE(GetTextExtentPoint32A(western.dc(), "\xE1\xE2", 2, &a));
  ASSERT_TRUE(GetTextExtentPoint32W(western.dc(), u"\u00E1\u00E2", 2, &w));
  EXPECT_EQ(a, w);
  int dx[2], fit = 0;
  // The ANSI form reports fit and extents per byte. Here each byte is one character, so the last
  // entry equals the full width.
  ASSERT_TRUE(GetTextExtentExPointA(greek.dc(), "\xE1\xE2", 2, 2147483647, &fit, dx, &a));
  EXPECT_EQ(fit, 2);
  EXPECT_EQ(dx[1], a.cx);
}

TEST(TextExtent, AnsiFormsWithDoubleByteCharsets) {
  // Shift-JIS 0x82 0xA0 is HIRAGANA A; both bytes carry the extent after it.
  LOGFONTW lf = MakeLogFont(u"DejaVu Sans", -100, 400, false, SHIFTJIS_CHARSET);
  TFontDC f(lf);
  // The font object reports the character set it was realised with. If that is not Shift-JIS, the
  // bytes would be decoded by another code page and the comparison below would mean nothing.
  if (SelectedFontObject(f.dc())->Charset() != SHIFTJIS_CHARSET) GTEST_SKIP() << "no Japanese face installed";
  // One entry per byte: three bytes, though they form two characters.
  int dx[3], fit = 0;
  TSize size;
  ASSERT_TRUE(GetTextExtentExPointA(f.dc(), "A\x82\xA0", 3, 2147483647, &fit, dx, &size));
  EXPECT_EQ(dx[1], dx[2]);
  EXPECT_EQ(size.cx, Width(f.dc(), u"A\u3042"));
}

TEST(TextExtent, SymbolFontsTakeBytesAsCharacterCodes) {
  // Wingdings keeps its glyphs at U+F0xx: byte 0x6C and U+F06C are the same glyph (a disc).
  TFontDC wingdings(MakeLogFont(u"Wingdings", -2048, 400, false, SYMBOL_CHARSET));
  const TFontInstance& font = *SelectedFontObject(wingdings.dc())->Instance();
  // Slot 0 means the selected face itself supplied the glyph rather than a fallback, and a nonzero
  // glyph index means it is not the missing-glyph box.
  EXPECT_EQ(font.Glyph(U'\x6C').slot, 0);
  EXPECT_NE(font.Glyph(U'\x6C').glyph, 0u);
  EXPECT_EQ(font.Glyph(U'\x6C').glyph, font.Glyph(U'\uF06C').glyph);
  TSize a, w;
  ASSERT_TRUE(GetTextExtentPoint32A(wingdings.dc(), "l", 1, &a));
  ASSERT_TRUE(GetTextExtentPoint32W(wingdings.dc(), u"\uF06C", 1, &w));
  EXPECT_EQ(a, w);
  // The installed Symbol keeps its glyphs at the byte codes of its Macintosh map: 'a' and U+F061
  // reach its alpha; U+03B1 is no Symbol code and comes from another face.
  TFontDC symbol(MakeLogFont(u"Symbol", -2048, 400, false, SYMBOL_CHARSET));
  const TFontInstance& sym = *SelectedFontObject(symbol.dc())->Instance();
  // Serves as the reference: U+F061 must give this same glyph from the same face.
  const TFontInstance::TGlyphRef alpha = sym.Glyph(U'a');
  EXPECT_NE(alpha.glyph, 0u);
  EXPECT_EQ(alpha.slot, 0);
  EXPECT_EQ(sym.Glyph(U'\uF061').glyph, alpha.glyph);
  EXPECT_EQ(sym.Glyph(U'\uF061').slot, 0);
  EXPECT_NE(sym.Glyph(U'\u03B1').slot, 0);
}

TEST(FontQueries, MetricsThroughTheContext) {
  TFontDC f(MakeLogFont(u"Arial", -16, 700, false));
  TEXTMETRICW tm;
  ASSERT_TRUE(GetTextMetricsW(f.dc(), &tm));
  EXPECT_EQ(tm.tmWeight, 700);
  EXPECT_FALSE(GetTextMetricsW(nullptr, &tm));
  // Without a selected font the stock system font answers.
  HDC screen = GetDC(0);
  ASSERT_TRUE(GetTextMetricsW(screen, &tm));
  EXPECT_GT(tm.tmHeight, 0);
  ReleaseDC(0, screen);
}

TEST(FontQueries, OutlineMetricsSizeQueryThenFill) {
  TFontDC f(MakeLogFont(u"Arial", -16));
  const std::uint32_t needed = GetOutlineTextMetricsW(f.dc(), 0, nullptr);
  // The names follow the fixed structure, so the size needed must exceed it.
  ASSERT_GT(needed, sizeof(OUTLINETEXTMETRICW));
  // 64-bit elements give the structure suitable alignment. The division rounds up: 230 bytes would
  // take 29 elements, or 232 bytes.
  std::vector<std::uint64_t> storage((needed + 7) / 8);
  auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(storage.data());
  EXPECT_EQ(GetOutlineTextMetricsW(f.dc(), needed, otm), needed);
  EXPECT_EQ(otm->otmSize, needed);
  // The name field holds a byte offset from the start of the structure, so it is checked against
  // the buffer size before being read through.
  ASSERT_LT(otm->otmpFamilyName, needed);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(reinterpret_cast<const Byte*>(otm) + otm->otmpFamilyName)),
            u"Liberation Sans");
  // Liberation Sans: underline position -67, thickness 150, strike-out 530/102 (design units).
  EXPECT_EQ(otm->otmsUnderscorePosition, -1);  // -0.52
  EXPECT_EQ(otm->otmsUnderscoreSize, 1);       // 1.17
  EXPECT_EQ(otm->otmsStrikeoutPosition, 4);    // 4.14
  // Values are rounded to nearest: 102 * 16 / 2048 is 0.80 and gives 1, where truncation would
  // give 0 and no line.
  EXPECT_EQ(otm->otmsStrikeoutSize, 1u);       // 0.80
  // The fixed part alone, as some callers ask.
  OUTLINETEXTMETRICW fixed;
  // With room for just the fixed part, the return value is the bytes filled, not the full size
  // needed.
  EXPECT_EQ(GetOutlineTextMetricsW(f.dc(), sizeof fixed, &fixed), sizeof fixed);
  EXPECT_EQ(fixed.otmTextMetrics.tmHeight, otm->otmTextMetrics.tmHeight);
}

TEST(FontQueries, FontDataOfTheWholeFileAndOfTables) {
  TFontDC f(MakeLogFont(u"Arial", -16));
  const std::vector<Byte> file = ReadBytes(font_test::kLiberation + "LiberationSans-Regular.ttf");
  // Table 0 stands for the whole file, and a null buffer asks for its size.
  const std::uint32_t size = GetFontData(f.dc(), 0, 0, nullptr, 0);
  ASSERT_EQ(size, file.size());
  std::vector<Byte> bytes(size);
  ASSERT_EQ(GetFontData(f.dc(), 0, 0, bytes.data(), size), size);
  EXPECT_EQ(bytes, file);
  // From an offset, into a short buffer.
  Byte part[10];
  ASSERT_EQ(GetFontData(f.dc(), 0, 4, part, sizeof part), sizeof part);
  EXPECT_EQ(0, std::memcmp(part, file.data() + 4, sizeof part));
  // An offset exactly at the end leaves 0 bytes and is valid; one further is an error. Callers
  // must tell 0 from GDI_ERROR.
  EXPECT_EQ(GetFontData(f.dc(), 0, size, nullptr, 0), 0u);
  EXPECT_EQ(GetFontData(f.dc(), 0, size + 1, nullptr, 0), GDI_ERROR);
  // A table by its tag ('head' in memory order); its 54 bytes start with version 1.0.
  const std::uint32_t head = 'h' | ('e' << 8) | ('a' << 16) | (static_cast<std::uint32_t>('d') << 24);
  EXPECT_EQ(GetFontData(f.dc(), head, 0, nullptr, 0), 54u);
  Byte version[4];
  ASSERT_EQ(GetFontData(f.dc(), head, 0, version, 4), 4u);
  // Version 1.0 is stored as 00 01 00 00, so the 1 is in the second byte.
  EXPECT_EQ(version[1], 1);
  const std::uint32_t missing = 'C' | ('F' << 8) | ('F' << 16) | (static_cast<std::uint32_t>(' ') << 24);
  EXPECT_EQ(GetFontData(f.dc(), missing, 0, nullptr, 0), GDI_ERROR);
  // Not a collection.
  EXPECT_EQ(GetFontData(f.dc(), 0x66637474, 0, nullptr, 0), GDI_ERROR);
}

TEST(FontQueries, FaceNameLanguageInfoAndCharsetInfo) {
  TFontDC arial(MakeLogFont(u"Arial", -16, 400, false, GREEK_CHARSET));
  char16_t name[32];
  // The length includes the terminator: five letters plus one. A null buffer just asks for it.
  EXPECT_EQ(GetTextFace(arial.dc(), 0, nullptr), 6);
  EXPECT_EQ(GetTextFace(arial.dc(), 32, name), 6);
  EXPECT_EQ(std::u16string(name), u"Arial");
  // A buffer of three takes two letters and the terminator, and the return value counts what was
  // written.
  EXPECT_EQ(GetTextFace(arial.dc(), 3, name), 3);
  EXPECT_EQ(std::u16string(name), u"Ar");
  FONTSIGNATURE signature;
  EXPECT_EQ(GetTextCharsetInfo(arial.dc(), &signature, 0), GREEK_CHARSET);
  EXPECT_EQ(signature.fsUsb[0] & 1, 1u);  // Basic Latin
  // The signature carries the code page bits of the font file, not just the requested Greek set.
  EXPECT_EQ(signature.fsCsb[0], 0x600001BFu);
  EXPECT_EQ(GetTextCharset(arial.dc()), GREEK_CHARSET);
  // Liberation Sans has no 'liga'; DejaVu Sans and Tahoma have.
  EXPECT_EQ(GetFontLanguageInfo(arial.dc()) & GCP_LIGATE, 0u);
  EXPECT_EQ(GetFontLanguageInfo(arial.dc()) & GCP_REORDER, GCP_REORDER);  // Hebrew code page
  TFontDC dejavu(MakeLogFont(u"DejaVu Sans", -16));
  EXPECT_EQ(GetFontLanguageInfo(dejavu.dc()) & GCP_LIGATE, GCP_LIGATE);
  TFontDC tahoma(MakeLogFont(u"Tahoma", -16));
  EXPECT_EQ(GetFontLanguageInfo(tahoma.dc()) & GCP_LIGATE, GCP_LIGATE);
  EXPECT_EQ(GetFontLanguageInfo(nullptr), GDI_ERROR);
}

}  // namespace
}  // namespace platform
