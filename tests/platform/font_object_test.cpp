/*
 * Checks how a requested LOGFONT becomes a face file, metrics, advances, a charset and a handle.
 * In the tests of a font object, MakeLogFont builds the request, a TFontObject takes it, and the
 * checks read either its TextMetrics or its Instance, which leads to the face, the simulation
 * flags and the advances. Expected numbers come from the design units of the installed faces,
 * scaled by em pixels over 2048, so the tests need those font files and the name mapping onto
 * them. Further tests cover GDI handles, stock fonts, fallback faces, measuring from several
 * threads and the list of families.
 */
#include "platform/gdi/font_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <thread>

#include "platform/gdi/font_catalog.h"
#include "tests/platform/font_test_support.h"

namespace platform {
namespace {

using font_test::MakeLogFont;
using font_test::RealisedPath;

// The part of a path after its last slash. With no slash, find_last_of gives npos, npos + 1 wraps
// to 0 and the whole string comes back.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The sign of the requested height chooses what it measures: negative asks for an em height, which
// is the cell height less the internal leading, and positive asks for the whole cell, ascent plus
// descent.
TEST(FontObject, HeightRules) {
  struct TCase {
    const char16_t* face;
    int height;
  };
  for (const TCase& c : {TCase{u"Arial", -13}, TCase{u"Arial", -16}, TCase{u"Times New Roman", -133}, TCase{u"Tahoma", -11},
                         TCase{u"Courier New", -1333}}) {
    TFontObject font(MakeLogFont(c.face, c.height));
    const TEXTMETRICW& tm = font.TextMetrics();
    SCOPED_TRACE(std::to_string(c.height));
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.height);  // negative: the em height
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  }
  for (int cell : {12, 17, 100, 1500}) {
    TFontObject font(MakeLogFont(u"Arial", cell));
    EXPECT_EQ(font.TextMetrics().tmHeight, cell);  // positive: the cell height
  }
  TFontObject zero(MakeLogFont(u"Arial", 0));
  // Height 0 asks for the default size, a cell of 16 pixels.
  EXPECT_EQ(zero.TextMetrics().tmHeight, 16);
}

TEST(FontObject, MetricsFollowTheWindowsRules) {
  // Liberation Sans: em 2048, winAscent 1854, winDescent 434, hhea line gap 67, xAvg 1187.
  TFontObject font(MakeLogFont(u"Arial", -16));
  const TEXTMETRICW& tm = font.TextMetrics();
  // Ascent and descent are rounded each by itself: 1854 * 16 / 2048 = 14.48 gives 14 and 434 * 16
  // / 2048 = 3.39 gives 3, a cell of 17. Rounding their sum, 17.88, would give 18 and break the
  // internal leading of 1 expected below.
  EXPECT_EQ(tm.tmAscent, 14);  // 14.48
  EXPECT_EQ(tm.tmDescent, 3);  // 3.39
  EXPECT_EQ(tm.tmInternalLeading, 1);
  EXPECT_EQ(tm.tmExternalLeading, 1);  // 0.52
  EXPECT_EQ(tm.tmAveCharWidth, 9);     // 9.27
  EXPECT_EQ(tm.tmWeight, 400);
  EXPECT_EQ(tm.tmFirstChar, 0x20);
  EXPECT_EQ(tm.tmDefaultChar, 0x1F);
  EXPECT_EQ(tm.tmBreakChar, 0x20);
  // TMPF_FIXED_PITCH means the opposite of its name: it is set for a font of variable pitch, so
  // proportional Arial carries it.
  EXPECT_EQ(tm.tmPitchAndFamily, TMPF_TRUETYPE | TMPF_VECTOR | TMPF_FIXED_PITCH | FF_SWISS);
  EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);

  TFontObject mono(MakeLogFont(u"Courier New", -16));
  EXPECT_EQ(mono.TextMetrics().tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // fixed pitch: bit clear
  // The high four bits hold the family and the low four the pitch flags, so the mask leaves the
  // family alone.
  EXPECT_EQ(mono.TextMetrics().tmPitchAndFamily & 0xF0, FF_MODERN);
  TFontObject serif(MakeLogFont(u"Times New Roman", -16));
  EXPECT_EQ(serif.TextMetrics().tmPitchAndFamily & 0xF0, FF_ROMAN);
}

TEST(FontObject, AdvancesAreUnhintedAndScaleLinearly) {
  // At an em of 2048 pixels the advances are the design advances.
  TFontObject design(MakeLogFont(u"Arial", -2048));
  EXPECT_EQ(design.Instance()->Advance(u'W'), 1933);
  EXPECT_EQ(design.Instance()->Advance(u' '), 569);
  TFontObject small(MakeLogFont(u"Arial", -13)), large(MakeLogFont(u"Arial", -1300));
  for (char16_t c = 0x20; c < 0x7F; ++c) {
    // The design advance scaled to an em of 1300. For 'W' this is 1933 * 1300 / 2048 = 1227.0, and
    // a hundredth of it, 12.27, is the exact width at 13 pixels. The tolerance of half a pixel
    // allows for rounding to whole pixels and nothing more, so advances changed by hinting would
    // fail.
    const double exact = design.Instance()->Advance(c) * 1300.0 / 2048.0;
    EXPECT_NEAR(large.Instance()->Advance(c), exact, 0.5) << char(c);
    EXPECT_NEAR(small.Instance()->Advance(c), exact / 100.0, 0.5) << char(c);
  }
}

TEST(FontObject, WidthStretchesAdvances) {
  TFontObject natural(MakeLogFont(u"Arial", -100));
  LOGFONTW lf = MakeLogFont(u"Arial", -100);
  // lfWidth asks for an average character width. At an em of 100 the natural average is 57.96,
  // rounded to 58, so this asks for 116.
  lf.lfWidth = 2 * natural.TextMetrics().tmAveCharWidth;
  TFontObject wide(lf);
  EXPECT_EQ(wide.TextMetrics().tmAveCharWidth, lf.lfWidth);
  EXPECT_EQ(wide.TextMetrics().tmHeight, natural.TextMetrics().tmHeight);
  // The tolerance covers rounding on both sides: 'W' is 94.38 pixels wide, so twice the rounded
  // advance is 188, while the stretched one is about 188.9.
  EXPECT_NEAR(wide.Instance()->Advance(u'W'), 2 * natural.Instance()->Advance(u'W'), 2);
}

// A stretch as a width and back: Liberation Sans averages 1187 of its 2048 units, 57.96 pixels
// at 100; the width is the nearest whole pixel.
TEST(FontObject, WidthForAStretchAndTheStretchOfAWidth) {
  LOGFONTW lf = MakeLogFont(u"Arial", -100);
  EXPECT_EQ(LogFontWidthScale(lf), 1);
  // A width of 0 stands for the face's natural proportions, so an unstretched font maps to 0 and
  // not to 58.
  EXPECT_EQ(LogFontWidthForScale(lf, 1), 0);
  for (const double scale : {0.5, 1.3, 2.0}) {
    SCOPED_TRACE(scale);
    lf.lfWidth = LogFontWidthForScale(lf, scale);
    // The three scales give 28.98, 75.35 and 115.92, so the widths are 29, 75 and 116. Going back,
    // 75 / 57.96 is 1.294, which is why the next check allows 0.01.
    EXPECT_EQ(lf.lfWidth, std::lround(1187.0 * 100 / 2048 * scale));
    EXPECT_NEAR(LogFontWidthScale(lf), scale, 0.01);
    EXPECT_EQ(LogFontWidthForScale(lf, scale), lf.lfWidth);  // the width asked before is no matter
  }
  lf.lfWidth = 29;
  EXPECT_NEAR(LogFontWidthScale(lf), 29 / (1187.0 * 100 / 2048), 1e-9);
  // 57.96 * 0.0001 rounds to 0, which would mean the natural width, so the result is held at 1 or
  // more.
  EXPECT_EQ(LogFontWidthForScale(lf, 0.0001), 1);  // never the face's own width for a stretch
}

TEST(FontObject, PicksTheFaceFileForNameWeightAndSlant) {
  struct TCase {
    const char16_t* face;
    int weight;
    bool italic;
    const char* file;
    // Set when the family has no file of its own for the weight or slant and the effect is made
    // from another file: Tahoma has a bold file but no italic one, and Wingdings has no bold.
    bool simulatedBold, simulatedItalic;
  };
  // Besides exact matches, the rows cover weight 600 taking the bold file, weight 0 taking the
  // normal weight, Windows names that map to another installed family, and a name in lower case.
  const TCase cases[] = {
      {u"Arial", 400, false, "LiberationSans-Regular.ttf", false, false},
      {u"Arial", 700, false, "LiberationSans-Bold.ttf", false, false},
      {u"Arial", 600, false, "LiberationSans-Bold.ttf", false, false},
      {u"Arial", 0, true, "LiberationSans-Italic.ttf", false, false},
      {u"Helvetica", 700, true, "LiberationSans-BoldItalic.ttf", false, false},
      {u"Times New Roman", 700, true, "LiberationSerif-BoldItalic.ttf", false, false},
      {u"Courier New", 400, false, "LiberationMono-Regular.ttf", false, false},
      {u"Courier", 700, false, "LiberationMono-Bold.ttf", false, false},
      {u"Verdana", 400, false, "DejaVuSans.ttf", false, false},
      {u"DejaVu Sans", 400, false, "DejaVuSans.ttf", false, false},
      {u"DejaVu Sans", 700, true, "DejaVuSans-BoldOblique.ttf", false, false},
      {u"Tahoma", 700, false, "tahomabd.ttf", false, false},
      {u"Tahoma", 400, true, "tahoma.ttf", false, true},
      {u"MS Sans Serif", 400, false, "tahoma.ttf", false, false},  // the installed one is bitmap-only
      {u"Microsoft Sans Serif", 700, false, "tahomabd.ttf", false, false},
      {u"Wingdings", 700, false, "wingding.ttf", true, false},
      {u"Symbol", 400, false, "symbol.ttf", false, false},
      {u"arial", 400, false, "LiberationSans-Regular.ttf", false, false},
  };
  for (const TCase& c : cases) {
    TFontObject font(MakeLogFont(c.face, -20, c.weight, c.italic));
    ASSERT_NE(font.Instance(), nullptr);
    SCOPED_TRACE(c.file);
    EXPECT_EQ(FileName(font.Instance()->Face().Path()), c.file);
    EXPECT_EQ(font.Instance()->Params().simulateBold, c.simulatedBold);
    EXPECT_EQ(font.Instance()->Params().simulateItalic, c.simulatedItalic);
  }
}

// A name that is unknown or blank draws with the default family and also reports that family as
// its typeface. A Windows name that is mapped keeps its own name, in its usual capitals even when
// it was asked for in lower case.
TEST(FontObject, UnknownAndBlankNamesFallBack) {
  const std::string expected = "LiberationSans-Regular.ttf";
  for (const char16_t* name : {u"No Such Font Anywhere", u"", u" ", u"   "}) {
    TFontObject font(MakeLogFont(name, -13));
    EXPECT_EQ(FileName(font.Instance()->Face().Path()), expected);
    EXPECT_EQ(font.Typeface(), u"Liberation Sans");
  }
  EXPECT_EQ(DefaultFontFamily(), u"Liberation Sans");
  // Windows names report themselves, installed families their own name.
  EXPECT_EQ(TFontObject(MakeLogFont(u"times new roman", -13)).Typeface(), u"Times New Roman");
  EXPECT_EQ(TFontObject(MakeLogFont(u"dejavu serif", -13)).Typeface(), u"DejaVu Serif");
}

// A requested charset is kept only if the face covers it. Liberation Sans has Greek and Cyrillic
// but not Japanese, so SHIFTJIS_CHARSET falls back to ANSI_CHARSET, as DEFAULT_CHARSET does. The
// symbol faces report SYMBOL_CHARSET even when ANSI_CHARSET is asked for.
TEST(FontObject, CharsetIsTheRequestedOneWhenTheFaceHasIt) {
  EXPECT_EQ(TFontObject(MakeLogFont(u"Arial", -13, 400, false, GREEK_CHARSET)).Charset(), GREEK_CHARSET);
  EXPECT_EQ(TFontObject(MakeLogFont(u"Arial", -13, 400, false, RUSSIAN_CHARSET)).Charset(), RUSSIAN_CHARSET);
  EXPECT_EQ(TFontObject(MakeLogFont(u"Arial", -13, 400, false, DEFAULT_CHARSET)).Charset(), ANSI_CHARSET);
  EXPECT_EQ(TFontObject(MakeLogFont(u"Arial", -13, 400, false, SHIFTJIS_CHARSET)).Charset(), ANSI_CHARSET);
  EXPECT_EQ(TFontObject(MakeLogFont(u"Wingdings", -13)).Charset(), SYMBOL_CHARSET);
  EXPECT_EQ(TFontObject(MakeLogFont(u"Symbol", -13, 400, false, ANSI_CHARSET)).Charset(), SYMBOL_CHARSET);
}

TEST(FontObject, OutlineMetricsCarryTheNames) {
  TFontObject font(MakeLogFont(u"Times New Roman", -20, 700, true));
  const std::vector<Byte>& record = font.OutlineTextMetrics();
  // Fatal, because the copy below reads a whole structure from the record. The names follow that
  // structure, which is why the record must be larger than it.
  ASSERT_GT(record.size(), sizeof(OUTLINETEXTMETRICW));
  OUTLINETEXTMETRICW otm;
  std::memcpy(&otm, record.data(), sizeof otm);
  EXPECT_EQ(otm.otmSize, record.size());
  EXPECT_EQ(otm.otmTextMetrics.tmHeight, font.TextMetrics().tmHeight);
  EXPECT_EQ(otm.otmEMSquare, 2048u);
  // The angle is counted counter-clockwise from the vertical, so a face leaning to the right has a
  // negative one.
  EXPECT_LT(otm.otmItalicAngle, 0);
  EXPECT_EQ(otm.otmfsSelection & 0x21, 0x21u);  // italic, bold
  // Reads one name from the record. The otmp fields hold byte offsets from the record's start, and
  // the characters are little-endian UTF-16, put together from two bytes each. Reading stops at
  // the null or at the end of the record, so a missing terminator cannot run past it.
  auto name = [&](std::uint32_t offset) {
    std::u16string s;
    for (std::size_t i = offset; i + 1 < record.size(); i += 2) {
      char16_t c = static_cast<char16_t>(record[i] | (record[i + 1] << 8));
      if (!c) break;
      s += c;
    }
    return s;
  };
  // These are the names of the face that draws the font, not the Times New Roman that was asked
  // for.
  EXPECT_EQ(name(otm.otmpFamilyName), u"Liberation Serif");
  EXPECT_EQ(name(otm.otmpStyleName), u"Bold Italic");
  EXPECT_EQ(name(otm.otmpFaceName), u"Liberation Serif Bold Italic");
}

TEST(FontObject, HandlesAndLogFontAccess) {
  // Taken before the font is created, so that the last check can show that deleting it gives its
  // handle back.
  const std::size_t before = GdiObjectCount();
  HFONT font = CreateFontW(-13, 0, 0, 0, 700, 1, 0, 0, GREEK_CHARSET, 0, 0, 0, 0,
                           u"A face name far longer than the thirty-one characters a LOGFONT keeps");
  ASSERT_NE(font, 0u);
  // With no buffer the call returns the size needed: five 4-byte fields, eight single bytes and 32
  // UTF-16 characters make 92.
  EXPECT_EQ(GetFontObjectW(font, 0, nullptr), 92);
  LOGFONTW lf;
  EXPECT_EQ(GetFontObjectW(font, sizeof lf, &lf), 92);
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfCharSet, GREEK_CHARSET);
  // The face field has 32 characters with its terminating null, so the name is cut after 31.
  EXPECT_EQ(std::u16string(lf.lfFaceName), u"A face name far longer than the");
  // The 28 bytes that come before the face name.
  Byte head[28];
  EXPECT_EQ(GetFontObjectW(font, sizeof head, head), 28);  // a short buffer takes what fits
  EXPECT_TRUE(DeleteObject(font));
  // Once deleted, the handle names no font and the call returns 0.
  EXPECT_EQ(GetFontObjectW(font, sizeof lf, &lf), 0);
  EXPECT_EQ(GdiObjectCount(), before);
}

TEST(FontObject, StockFonts) {
  // An index that belongs to a stock object of another kind gives null, not a default font.
  EXPECT_EQ(MakeStockFont(BLACK_PEN), nullptr);
  // MakeStockFont returns a pointer to the base type. The cast keeps a null pointer null, so the
  // check below still catches a missing font.
  auto gui = std::static_pointer_cast<TFontObject>(MakeStockFont(DEFAULT_GUI_FONT));
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(gui->LogFont().lfHeight, -11);
  EXPECT_EQ(FileName(gui->Instance()->Face().Path()), "tahoma.ttf");
  EXPECT_EQ(gui->Typeface(), u"MS Sans Serif");
  auto system = std::static_pointer_cast<TFontObject>(MakeStockFont(SYSTEM_FONT));
  EXPECT_EQ(FileName(system->Instance()->Face().Path()), "tahoma.ttf");
  for (int index : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT}) {
    auto stock = MakeStockFont(index);
    ASSERT_NE(stock, nullptr) << index;
    EXPECT_EQ(stock->Kind(), TGdiObjectKind::Font);
  }
  // Through the stock handle table.
  EXPECT_NE(FindFontObject(GetStockObject(DEFAULT_GUI_FONT)), nullptr);
}

TEST(FontObject, FallbackFaceForCharactersTheFaceLacks) {
  TFontObject font(MakeLogFont(u"Arial", -2048));
  const TFontInstance& arial = *font.Instance();
  // U+2620 and U+1F600 are in DejaVu Sans, not in Liberation Sans.
  for (char32_t c : {U'\u2620', U'\U0001F600'}) {
    // Slot 0 is the face itself and a higher slot is a fallback instance. The glyph index counts
    // within the face of that slot, so it has to be looked up through SlotInstance and not in
    // Arial.
    TFontInstance::TGlyphRef ref = arial.Glyph(c);
    ASSERT_GT(ref.slot, 0);
    const TFontInstance* other = arial.SlotInstance(ref.slot);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Face().FamilyName(), u"DejaVu Sans");
    EXPECT_EQ(other->EmPixels(), 2048);
    EXPECT_NE(ref.glyph, 0u);
    EXPECT_EQ(ref.advance, other->Face().AdvanceUnits(ref.glyph));  // same size: design units at em 2048
  }
  EXPECT_EQ(arial.Glyph(U'A').slot, 0);
  // Controls take no width; an unpaired surrogate shows the missing glyph.
  EXPECT_EQ(arial.Advance(u'\t'), 0);
  EXPECT_EQ(arial.Advance(u'\x85'), 0);
  // A lone surrogate is no character, so it takes the width of glyph 0 of the font's own face,
  // without a search for a fallback.
  EXPECT_EQ(arial.Advance(u'\xD800'), arial.Face().AdvanceUnits(0));
}

TEST(FontObject, CjkFallbackWhenAFaceIsInstalled) {
  TFontObject font(MakeLogFont(u"Arial", -16));
  TFontInstance::TGlyphRef ref = font.Instance()->Glyph(U'\u4E2D');
  // Liberation Sans has no ideographs, so slot 0 here means that no fallback was found. That
  // depends on the machine's fonts, and the test is skipped, not failed.
  if (ref.slot == 0) GTEST_SKIP() << "no installed face has CJK ideographs";
  EXPECT_NE(ref.glyph, 0u);
  // More than half of the 16-pixel em, as ideographs are normally about a full em wide.
  EXPECT_GT(ref.advance, 8);
}

TEST(FontObject, ConcurrentMeasuringAgrees) {
  // Threads realise one font object at once and fill its advance blocks and fallbacks at once;
  // others realise the same font in objects of their own.
  std::u16string text;
  // 1751 characters spread from U+0020 to just below U+3000, so many scripts and fallbacks are
  // touched. The range ends before the surrogates, so each unit is a whole character.
  for (char32_t c = 0x20; c < 0x3000; c += 7) text += static_cast<char16_t>(c);
  const LOGFONTW lf = MakeLogFont(u"Arial", -777);
  const TFontObject shared(lf);
  std::vector<int> widths(8);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      const TFontObject own(lf);
      // Odd threads measure with the shared object and even ones with their own, four of each.
      const TFontObject& font = t % 2 ? shared : own;
      // Each thread writes one element of its own in a vector sized beforehand, so the results
      // need no lock.
      widths[static_cast<std::size_t>(t)] =
          font.Instance()->MeasureText(text.data(), static_cast<int>(text.size()), 0, 0, nullptr, nullptr);
    });
  // All threads must end before widths is read. The expected value is then measured on one thread
  // with a fresh object.
  for (std::thread& thread : threads) thread.join();
  TFontObject font(lf);
  const int expected = font.Instance()->MeasureText(text.data(), static_cast<int>(text.size()), 0, 0, nullptr, nullptr);
  for (int w : widths) EXPECT_EQ(w, expected);
}

// The list holds Windows names such as Arial, which are drawn by another family, next to the names
// of installed families.
TEST(FontCatalog, FamiliesAndCharsets) {
  const std::vector<std::u16string> families = InstalledFontFamilies();
  auto has = [&](const char16_t* name) { return std::find(families.begin(), families.end(), name) != families.end(); };
  for (const char16_t* name : {u"Arial", u"Times New Roman", u"Courier New", u"Liberation Sans", u"DejaVu Sans", u"Tahoma",
                               u"Wingdings", u"Symbol"})
    EXPECT_TRUE(has(name)) << std::string(name, name + std::char_traits<char16_t>::length(name));
  EXPECT_FALSE(has(u"No Such Font Anywhere"));
  // The order ignores case. Only the letters A to Z are folded, by adding 32, so other letters
  // compare by their code values.
  EXPECT_TRUE(std::is_sorted(families.begin(), families.end(), [](const std::u16string& a, const std::u16string& b) {
    auto fold = [](std::u16string s) {
      for (char16_t& c : s)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
      return s;
    };
    return fold(a) < fold(b);
  }));
  // Only the presence of these charsets is checked, so the list may hold more.
  const std::vector<Byte> arial = FontFamilyCharsets(u"Arial");
  for (Byte c : {ANSI_CHARSET, EASTEUROPE_CHARSET, RUSSIAN_CHARSET, GREEK_CHARSET, TURKISH_CHARSET, HEBREW_CHARSET,
                 BALTIC_CHARSET, VIETNAMESE_CHARSET})
    EXPECT_NE(std::find(arial.begin(), arial.end(), c), arial.end()) << int(c);
  EXPECT_EQ(FontFamilyCharsets(u"Wingdings"), std::vector<Byte>{SYMBOL_CHARSET});
  // An unknown family gives an empty list here, while creating a font with such a name falls back
  // to the default family.
  EXPECT_TRUE(FontFamilyCharsets(u"No Such Font Anywhere").empty());
}

}  // namespace
}  // namespace platform
