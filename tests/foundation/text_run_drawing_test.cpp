// Drawing text runs: the advances of positioned printing, read back from recorded metafiles,
// and the decorations (underlines, hidden-text dots, overline, leading gap, special-character
// marks) as pixels of a raster canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/graphics/drawing_helpers.h"
#include "foundation/graphics/text_run_drawing.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_settings.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_records.h"
#include "platform/metafile/emf_views.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile_dc.h"
#include "tests/foundation/unicode_item_bytes.h"

namespace zt {
namespace {

using platform::Byte;
using platform::TColor;

using item_text_test::Raw;

// Natural advances of `text` on the canvas's current font.
std::vector<Integer> AdvancesOn(TCanvas* canvas, const std::u16string& text, TZTGraphicInterface* gi) {
  std::vector<Integer> ext(text.size());
  Integer fit = 0;
  TSize size;
  gi->GetTextExtentExPoint_W(canvas, text.data(), static_cast<Integer>(text.size()), 1 << 30, &fit, ext.data(), size);
  for (std::size_t i = ext.size(); i-- > 1;) ext[i] -= ext[i - 1];
  return ext;
}

Integer Sum(const std::vector<Integer>& v) {
  Integer s = 0;
  for (Integer a : v) s += a;
  return s;
}

struct RecordedText {
  std::u16string text;
  platform::POINTL reference{};
  std::vector<Integer> dx;
};

struct Recording {
  std::vector<RecordedText> texts;
  std::vector<std::pair<std::uint32_t, platform::SIZEL>> windowExtents;  // record index, extent
};

// A metafile canvas with the sheet's style 0 applied; Close() reads the records back.
class MetafileCanvas {
 public:
  MetafileCanvas() {
    const TRect frame{0, 0, platform::EmfPixelsToHimetric(400) - 1, platform::EmfPixelsToHimetric(100) - 1};
    dc_ = platform::CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    canvas.SetHandle(dc_);
  }
  ~MetafileCanvas() {
    if (dc_) Close();
  }
  Recording Close() {
    canvas.SetHandle(nullptr);
    const platform::HENHMETAFILE handle = platform::CloseEnhMetaFile(dc_);
    dc_ = nullptr;
    std::vector<Byte> bytes(platform::GetEnhMetaFileBits(handle, 0, nullptr));
    platform::GetEnhMetaFileBits(handle, static_cast<std::uint32_t>(bytes.size()), bytes.data());
    platform::DeleteEnhMetaFile(handle);
    Recording out;
    platform::TEmfReader reader(bytes);
    EXPECT_TRUE(reader.Ok());
    std::uint32_t index = 0;
    reader.ForEachRecord([&](const platform::TEmfRecord& r) {
      ++index;
      if (r.type == platform::EMR_EXTTEXTOUTW) {
        auto view = platform::EmfExtTextOut(r);
        EXPECT_TRUE(view) << view.Error();
        if (view) {
          RecordedText t{view->text.Text(), view->text.reference, {}};
          for (std::int32_t d : view->text.dx) t.dx.push_back(d);
          out.texts.push_back(t);
        }
      } else if (r.type == platform::EMR_SETWINDOWEXTEX) {
        platform::SIZEL ext{};
        std::memcpy(&ext, r.data + 8, sizeof ext);
        out.windowExtents.push_back({index, ext});
      }
      return true;
    });
    return out;
  }
  platform::TCanvas canvas;

 private:
  platform::HDC dc_ = nullptr;
};

class TextRunPrinting : public ::testing::Test {
 protected:
  TextRunPrinting() : savedPpi_(ZTPixelsPerInch) {
    ZTPixelsPerInch = 96;
    gi = sheet.GraphicInterface();
    style = sheet.TextStyles()->Items(0);
  }
  ~TextRunPrinting() override { ZTPixelsPerInch = savedPpi_; }

  void Print(TCanvas* canvas, const std::string& s, Integer spaceAtLeft, Integer width, bool correction,
             TCanvas* refCanvas = nullptr) {
    style->Draw(s, canvas, 0, spaceAtLeft, 10, 5, width, 20, 0, &sheet, {}, true, correction, ztcmColor,
                ztbdUnspecified, refCanvas, gi);
  }

  TZTStyle sheet;
  TZTGraphicInterface* gi;
  TFontInfo* style;

 private:
  Integer savedPpi_;
};

// A run laid out at the enlarged scale of the format canvas and printed on a canvas of its own
// pixels (the page's metafile): each character starts where the formatting placed it, to the
// nearest pixel, and the run ends at its width. Room the run has beyond its formatted width
// goes to the spaces between its words; a run without spaces shares it evenly among its
// characters, so that no single gap inside a word grows. The style's character spacing is part
// of every formatted advance, and a style changed between runs is measured as it is now.
TEST_F(TextRunPrinting, CorrectionPlacesTheCharactersWhereTheFormattingDid) {
  struct Case {
    std::u16string text;
    Integer extraWidth, spaceAtLeft;
    bool unicode;
    TZTStyleLength charSpacing = 0;
    Integer size = 11;  // 14.67 pixels: the page's pixels cannot hold the formatted widths
    platform::TFontStyles fontStyle = {};
    std::string face = "Arial";
  };
  const Case cases[] = {
      {u"Checkpoints", 0, 0, true},
      {u"Each of them saves itself to the native format", 0, 0, true},
      {u"measured at low water", 0, 6, true},
      {u"ab cd ef", 8, 0, true},    // stretched: 4 pixels at each space
      {u"ab cd ef", -3, 0, true},   // squeezed at the spaces
      {u"abcdefghij", 23, 0, true}, // no spaces: 2.3 pixels at every character
      {u"abcde", 2, 0, false},
      {u"Widely spaced", 0, 0, true, 2},
      {u"Widely spaced", 0, 0, true, 0, 13},
      {u"Widely spaced", 0, 0, true, 0, 11, {platform::fsBold}},
      {u"Widely spaced", 0, 0, true, 0, 11, {}, "Times New Roman"},
      {u"Widely spaced", 0, 0, true, 0, 11, {platform::fsItalic}, "Times New Roman"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + " " + std::to_string(c.extraWidth));
    style->SetUnicode(c.unicode);
    style->SetCharSpacing(c.charSpacing);
    style->SetSize(c.size);
    style->SetStyle(c.fontStyle);
    style->SetFontName(c.face);
    platform::TBitmap formatBitmap(4, 4, platform::pf24bit);
    TCanvas* format = formatBitmap.Canvas();
    sheet.ApplyStyle(format, 0, ztbdUnspecified, false, nullptr, false, true);
    const std::vector<Integer> formatted = AdvancesOn(format, c.text, gi);  // in 1/CanvasScaleFactor pixels
    const Integer width = DivideByCanvasScale(Sum(formatted), true) + c.extraWidth;

    MetafileCanvas mf;
    sheet.ApplyStyle(&mf.canvas, 0, ztbdUnspecified, false, nullptr, false, false);
    ASSERT_NE(Sum(AdvancesOn(&mf.canvas, c.text, gi)), width) << "the run must need correcting";
    Print(&mf.canvas, c.unicode ? Raw(c.text) : std::string(c.text.begin(), c.text.end()), c.spaceAtLeft,
          width + c.spaceAtLeft, true);
    const Recording r = mf.Close();
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_EQ(r.texts[0].text, c.text);
    EXPECT_EQ(r.texts[0].reference.x, 10 + c.spaceAtLeft);
    const std::vector<Integer>& dx = r.texts[0].dx;
    ASSERT_EQ(dx.size(), c.text.size());
    EXPECT_EQ(Sum(dx), width);

    const double scale = CanvasScaleFactor;
    const double room = width - Sum(formatted) / scale;  // the extra width and the rounding of the formatted one
    const Integer spaces = static_cast<Integer>(std::count(c.text.begin(), c.text.end(), u' '));
    double formattedStart = 0, extraBefore = 0;
    Integer start = 0;
    for (std::size_t i = 0; i < dx.size(); ++i) {
      // Where the formatting put character i, with the extra room given before it.
      EXPECT_LE(std::abs(start - (formattedStart + extraBefore)), 0.5 + 1 / scale) << "character " << i;
      const double own = formatted[i] / scale;
      const double share = spaces > 0 ? (c.text[i] == u' ' ? room / spaces : 0.0) : room / static_cast<double>(dx.size());
      // No gap inside a word strays a whole pixel from its share.
      if (c.text[i] != u' ') {
        EXPECT_LT(std::abs(dx[i] - own - share), 1.0) << "character " << i;
      }
      formattedStart += own;
      extraBefore += share;
      start += dx[i];
    }
  }
}

// A handler that applies the style itself changes the canvas's font (here its face only), which
// the format canvas then enlarges: the run is measured the same way for its positions, run after
// run, and not from a font enlarged before.
TEST_F(TextRunPrinting, CorrectionMeasuresAStyleThatAHandlerAppliesAsTheFormattingDid) {
  sheet.OnApplyStyle = [](TZTStyle*, TCanvas* canvas, Integer, bool& doDefault) {
    canvas->Font().SetName("Arial");
    doDefault = false;
  };
  const std::u16string text = u"Checkpoints";
  platform::TBitmap formatBitmap(4, 4, platform::pf24bit);
  TCanvas* format = formatBitmap.Canvas();
  format->Font().SetHeight(-15);
  sheet.ApplyStyle(format, 0, ztbdUnspecified, false, nullptr, false, true);
  std::vector<Integer> formatted = AdvancesOn(format, text, gi);
  const Integer width = DivideByCanvasScale(Sum(formatted), true);
  for (std::size_t i = 1; i < formatted.size(); ++i) formatted[i] += formatted[i - 1];
  for (int run = 0; run < 2; ++run) {
    MetafileCanvas mf;
    mf.canvas.Font().SetHeight(-15);
    sheet.ApplyStyle(&mf.canvas, 0, ztbdUnspecified, false, nullptr, false, false);
    ASSERT_NE(Sum(AdvancesOn(&mf.canvas, text, gi)), width) << "the run must need correcting";
    Print(&mf.canvas, Raw(text), 0, width, true);
    const Recording r = mf.Close();
    ASSERT_EQ(r.texts.size(), 1u);
    const std::vector<Integer>& dx = r.texts[0].dx;
    ASSERT_EQ(dx.size(), text.size());
    Integer end = 0;
    for (std::size_t i = 0; i + 1 < dx.size(); ++i) {
      end += dx[i];
      EXPECT_LE(std::abs(end - formatted[i] / static_cast<double>(CanvasScaleFactor)), 0.5 + 1.0 / CanvasScaleFactor)
          << "run " << run << ", character " << i;
    }
    EXPECT_EQ(end + dx.back(), width);
  }
}

TEST_F(TextRunPrinting, CorrectionLeavesARunThatFitsToBeDrawnNormally) {
  const std::u16string text = u"abcdefghij";
  MetafileCanvas mf;
  sheet.ApplyStyle(&mf.canvas, 0, ztbdUnspecified, false, nullptr, false, false);
  const std::vector<Integer> natural = AdvancesOn(&mf.canvas, text, gi);
  Print(&mf.canvas, Raw(text), 3, Sum(natural) + 3, true);
  const Recording r = mf.Close();
  ASSERT_EQ(r.texts.size(), 1u);
  EXPECT_EQ(r.texts[0].reference.x, 13);
  EXPECT_EQ(r.texts[0].dx, natural);
}

TEST_F(TextRunPrinting, CharacterExtraBecomesPartOfTheAdvances) {
  const std::u16string text = u"Type";
  MetafileCanvas mf;
  sheet.ApplyStyle(&mf.canvas, 0, ztbdUnspecified, false, nullptr, false, false);
  const std::vector<Integer> natural = AdvancesOn(&mf.canvas, text, gi);
  gi->SetTextCharacterExtra(&mf.canvas, 3);
  Print(&mf.canvas, Raw(text), 0, 100, false);
  EXPECT_EQ(gi->GetTextCharacterExtra(&mf.canvas), 3);  // given back
  const Recording r = mf.Close();
  ASSERT_EQ(r.texts.size(), 1u);
  std::vector<Integer> expected = natural;
  for (Integer& a : expected) a += 3;
  EXPECT_EQ(r.texts[0].dx, expected);
}

TEST_F(TextRunPrinting, EmptyTextDrawsNothingPositioned) {
  MetafileCanvas mf;
  sheet.ApplyStyle(&mf.canvas, 0, ztbdUnspecified, false, nullptr, false, false);
  Print(&mf.canvas, "", 0, 30, true);
  const Recording r = mf.Close();
  for (const RecordedText& t : r.texts) EXPECT_TRUE(t.text.empty());
}

TEST_F(TextRunPrinting, WithAReferenceCanvasTheAdvancesComeFromTheFormatCanvas) {
  const std::u16string text = u"Wide text";
  // The format canvas is enlarged by the canvas scale; the drawing canvas gets the same
  // enlarged font and is scaled down for the output.
  platform::TBitmap formatBitmap(4, 4, platform::pf24bit);
  TCanvas* format = formatBitmap.Canvas();
  sheet.ApplyStyle(format, 0, ztbdUnspecified, false, nullptr, false, true);
  const std::vector<Integer> natural = AdvancesOn(format, text, gi);

  MetafileCanvas mf;
  gi->SetMapMode(&mf.canvas, platform::MM_ANISOTROPIC);
  gi->SetWindowExtEx(&mf.canvas, 1, 1, nullptr);
  gi->SetViewportExtEx(&mf.canvas, 1, 1, nullptr);
  sheet.ApplyStyle(&mf.canvas, 0, ztbdUnspecified, false, nullptr, false, true);
  gi->SetTextCharacterExtra(&mf.canvas, 5);  // X0 goes to the format canvas's measuring
  Print(&mf.canvas, Raw(text), 4, 999, true, format);
  EXPECT_EQ(gi->GetTextCharacterExtra(&mf.canvas), 5);
  TSize ext;
  gi->GetWindowExtEx(&mf.canvas, ext);
  EXPECT_EQ(ext.cx, 1);  // restored
  const Recording r = mf.Close();
  ASSERT_EQ(r.texts.size(), 1u);
  EXPECT_EQ(r.texts[0].reference.x, (10 + 4) * CanvasScaleFactor);
  EXPECT_EQ(r.texts[0].reference.y, 5 * CanvasScaleFactor);
  std::vector<Integer> expected = natural;
  for (Integer& a : expected) a += 5;
  EXPECT_EQ(r.texts[0].dx, expected);
  // The window extent was multiplied for the text and put back.
  ASSERT_GE(r.windowExtents.size(), 3u);
  EXPECT_EQ(r.windowExtents[r.windowExtents.size() - 2].second.cx, CanvasScaleFactor);
  EXPECT_EQ(r.windowExtents.back().second.cx, 1);
}

TEST_F(TextRunPrinting, DirectionUsesCharacterPlacementOnTheFormatCanvas) {
  const std::u16string text = u"\u05E9\u05DC\u05D5\u05DD";  // Hebrew, drawn right to left
  style->SetBiDiMode(ztbdRightToLeft);
  platform::TBitmap formatBitmap(4, 4, platform::pf24bit);
  TCanvas* format = formatBitmap.Canvas();
  sheet.ApplyStyle(format, 0, ztbdUnspecified, false, nullptr, false, false);
  std::vector<Integer> single;
  for (char16_t c : text) {
    TSize size;
    gi->GetTextExtentPoint32_W(format, &c, 1, size);
    single.push_back(size.cx);
  }
  MetafileCanvas mf;
  sheet.ApplyStyle(&mf.canvas, 0, ztbdUnspecified, false, nullptr, false, false);
  Print(&mf.canvas, Raw(text), 0, 999, true, format);
  const Recording r = mf.Close();
  ASSERT_EQ(r.texts.size(), 1u);
  EXPECT_EQ(r.texts[0].text, text);  // characters, not glyph numbers
  EXPECT_EQ(r.texts[0].dx, single);  // each character's own advance, in logical order
}

// ---- decorations on a raster canvas

class TextRunDecorations : public ::testing::Test {
 protected:
  static constexpr Integer kLeft = 10, kTop = 10, kWidth = 120, kHeight = 24;

  TextRunDecorations() : savedPpi_(ZTPixelsPerInch), bmp(160, 50, platform::pf24bit) {
    ZTPixelsPerInch = 96;
    gi = sheet.GraphicInterface();
    canvas = bmp.Canvas();
    Clear();
    style = sheet.TextStyles()->Items(0);
    style->SetColor(0x000080);
    style->SetSize(14);
  }
  ~TextRunDecorations() override { ZTPixelsPerInch = savedPpi_; }

  void Clear() {
    canvas->Brush().SetStyle(platform::bsSolid);
    canvas->Brush().SetColor(platform::clWhite);
    canvas->FillRect(platform::Rect(0, 0, 160, 50));
  }
  void Prepare(TZTTextDrawStates state = {}) {
    sheet.ApplyStyle(canvas, 0, ztbdUnspecified, false, nullptr, false, false);
    sheet.ApplyStyleColor(canvas, 0, state, false, ztcmColor);
  }
  void Draw(const std::u16string& text, Integer spaceAtLeft, TZTTextDrawStates state = {}, bool printing = false) {
    style->Draw(Raw(text), canvas, 0, spaceAtLeft, kLeft, kTop, kWidth, kHeight, 0, &sheet, state, printing, false,
                ztcmColor, ztbdUnspecified, nullptr, gi);
  }
  // The y of the underline of the canvas font.
  Integer UnderlineY() {
    auto otm = AllocOutlineTextMetrics(canvas, gi);
    EXPECT_TRUE(otm.has_value());
    return kTop + static_cast<Integer>(otm->otmTextMetrics.tmAscent) +
           static_cast<Integer>(otm->otmsUnderscoreSize) / 2 - otm->otmsUnderscorePosition;
  }
  Integer CountInRow(Integer y, Integer from, Integer to, TColor color) {
    Integer n = 0;
    for (Integer x = from; x < to; ++x) n += canvas->Pixel(x, y) == color;
    return n;
  }
  std::vector<TColor> Pixels() {
    std::vector<TColor> p;
    for (Integer y = 0; y < 50; ++y)
      for (Integer x = 0; x < 160; ++x) p.push_back(canvas->Pixel(x, y));
    return p;
  }

  TZTStyle sheet;
  TZTGraphicInterface* gi;
  TFontInfo* style;

 private:
  Integer savedPpi_;

 protected:
  platform::TBitmap bmp;
  TCanvas* canvas;
};

TEST_F(TextRunDecorations, PlainUnderlineIsTheFontsOwn) {
  style->SetStyle({platform::fsUnderline});
  Prepare();
  // What the font's own underline looks like.
  gi->TextOut_W(canvas, kLeft, kTop, u"Under", 5);
  const std::vector<TColor> reference = Pixels();
  Clear();
  Prepare();
  Draw(u"Under", 0);
  EXPECT_EQ(Pixels(), reference);
  EXPECT_TRUE(canvas->Font().Style().Contains(platform::fsUnderline));
  // Nothing hand-drawn beyond the text.
  EXPECT_EQ(CountInRow(UnderlineY(), kLeft + 80, kLeft + kWidth, 0x000080), 0);
}

TEST_F(TextRunDecorations, LeadingGapGetsAHandDrawnUnderlineAcrossTheWholeWidth) {
  style->SetStyle({platform::fsUnderline});
  Prepare();
  const Integer y = UnderlineY();
  Draw(u"Under", 10);
  EXPECT_EQ(CountInRow(y, kLeft, kLeft + kWidth, 0x000080), kWidth);
  EXPECT_EQ(canvas->Pixel(kLeft - 1, y), platform::clWhite);
  EXPECT_EQ(canvas->Pixel(kLeft + kWidth, y), platform::clWhite);
  EXPECT_TRUE(canvas->Font().Style().Contains(platform::fsUnderline));  // put back
}

TEST_F(TextRunDecorations, UnderlineColourAndKind) {
  style->SetStyle({platform::fsUnderline});
  style->SetUnderlineColor(0x00A000);
  Prepare();
  const Integer y = UnderlineY();
  Draw(u"Under", 0);
  EXPECT_EQ(CountInRow(y, kLeft, kLeft + kWidth, 0x00A000), kWidth);  // its own colour, by hand

  // Selected: the font colour, so the font's own underline under the text only.
  Clear();
  sheet.SetSelTextColor(0x00FF00);
  sheet.SetSelColor(platform::clNone);
  Prepare({zttsSelected, zttsControlFocused});
  Draw(u"Under", 0, {zttsSelected, zttsControlFocused});
  EXPECT_EQ(CountInRow(y, 0, 160, 0x00A000), 0);
  const Integer own = CountInRow(y, kLeft, kLeft + kWidth, 0x00FF00);
  EXPECT_GT(own, 20);
  EXPECT_LT(own, kWidth);

  Clear();
  style->SetUnderlineColor(platform::clNone);
  style->SetUnderlineType(ztutDotted);
  Prepare();
  Draw(u"Under", 0);
  const Integer dotted = CountInRow(y, kLeft, kLeft + kWidth, 0x000080);
  EXPECT_GT(dotted, kWidth / 4);
  EXPECT_LT(dotted, kWidth * 3 / 4);
}

TEST_F(TextRunDecorations, HiddenTextIsMarkedBySparseDotsInsteadOfAnUnderline) {
  style->SetStyle({platform::fsUnderline});
  style->SetOptions({ztteoHidden});
  Prepare();
  const Integer y = UnderlineY();
  Draw(u"Hidden", 0);
  const Integer dots = CountInRow(y, kLeft, kLeft + kWidth, 0x000080);
  EXPECT_EQ(dots, kWidth / 3);
  for (Integer x = kLeft; x + 1 < kLeft + kWidth; ++x)
    ASSERT_FALSE(canvas->Pixel(x, y) == 0x000080 && canvas->Pixel(x + 1, y) == 0x000080) << x;
  for (Integer row : {y - 1, y + 1}) EXPECT_EQ(CountInRow(row, kLeft + 75, kLeft + kWidth, 0x000080), 0);
  EXPECT_TRUE(canvas->Font().Style().Contains(platform::fsUnderline));
}

TEST_F(TextRunDecorations, HiddenTextWithoutUnderlineKeepsTheFontPlain) {
  style->SetOptions({ztteoHidden});
  Prepare();
  Draw(u"Hidden", 0);
  EXPECT_FALSE(canvas->Font().Style().Contains(platform::fsUnderline));
}

TEST_F(TextRunDecorations, OverlineAboveTheRun) {
  style->SetStyleEx({ztfsOverline});
  Prepare();
  Draw(u"Over", 0);
  Integer rows = 0;
  for (Integer y = kTop - 3; y <= kTop + 1; ++y) rows += CountInRow(y, kLeft, kLeft + kWidth, 0x000080) == kWidth;
  EXPECT_GE(rows, 1);
  EXPECT_EQ(CountInRow(kTop - 4, 0, 160, 0x000080), 0);
}

TEST_F(TextRunDecorations, LeadingGapTakesTheBackground) {
  style->SetBackColor(0x00FFFF);
  Prepare();
  ASSERT_EQ(canvas->Brush().Style(), platform::bsSolid);
  Draw(u"Gap", 12);
  EXPECT_EQ(canvas->Pixel(kLeft, kTop + 2), 0x00FFFF);
  EXPECT_EQ(canvas->Pixel(kLeft + 11, kTop + kHeight - 1), 0x00FFFF);
  EXPECT_EQ(canvas->Pixel(kLeft - 1, kTop + 2), platform::clWhite);
  EXPECT_EQ(canvas->Pixel(kLeft, kTop + kHeight), platform::clWhite);
  EXPECT_EQ(canvas->Brush().Style(), platform::bsClear);
}

TEST_F(TextRunDecorations, PrintingFillsTheWholeBoxFirst) {
  style->SetBackColor(0x00FFFF);
  Prepare();
  Draw(u"Box", 0, {}, true);
  EXPECT_EQ(canvas->Pixel(kLeft + kWidth - 1, kTop + kHeight - 1), 0x00FFFF);
  EXPECT_EQ(canvas->Pixel(kLeft + kWidth, kTop), platform::clWhite);
}

TEST_F(TextRunDecorations, SpecialCharacterMarks) {
  const std::u16string text = u"a b\u00A0c";
  Prepare();
  Draw(text, 0);
  const std::vector<TColor> plain = Pixels();

  Clear();
  Prepare();
  sheet.SetSpecialCharactersColor(0x00C000);
  Draw(text, 0, {zttsSpecialCharacters});
  const std::vector<TColor> marked = Pixels();
  EXPECT_NE(marked, plain);
  // Marks only inside the cells of the space and the non-breaking space, in their colour.
  const std::vector<Integer> adv = AdvancesOn(canvas, text, gi);
  const Integer spaceFrom = kLeft + adv[0], nbspTo = kLeft + adv[0] + adv[1] + adv[2] + adv[3];
  Integer markPixels = 0;
  for (Integer y = 0; y < 50; ++y)
    for (Integer x = 0; x < 160; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * 160 + x);
      if (marked[i] == plain[i]) continue;
      EXPECT_GE(x, spaceFrom - 3);
      EXPECT_LE(x, nbspTo + 3);
      markPixels += marked[i] == 0x00C000;
    }
  EXPECT_GT(markPixels, 0);
  EXPECT_EQ(canvas->Font().Color(), 0x000080);  // given back

  // Not when printing without a reference canvas; not for kinds that are switched off.
  Clear();
  Prepare();
  Draw(text, 0, {zttsSpecialCharacters}, true);
  const std::vector<TColor> printed = Pixels();
  Clear();
  Prepare();
  Draw(text, 0, {}, true);
  EXPECT_EQ(printed, Pixels());

  const TZTVisibleSpecialCharacters saved = ZTVisibleSpecialCharacters;
  ZTVisibleSpecialCharacters = {};
  ZTVisibleSpecialCharacters.Include(ztvcTab);
  Clear();
  Prepare();
  Draw(text, 0, {zttsSpecialCharacters});
  ZTVisibleSpecialCharacters = saved;
  EXPECT_EQ(Pixels(), plain);
}

TEST_F(TextRunDecorations, UnderlineKindsAsLines) {
  struct Case {
    TZTUnderlineType type;
    Integer width;
    std::vector<Integer> rows;  // relative to y, fully coloured
    std::vector<Integer> blank;
  };
  const Case cases[] = {
      {ztutNormal, 1, {0}, {-1, 1}},
      {ztutThick, 1, {-1, 0}, {-2, 1}},
      {ztutDouble, 2, {-2, 2}, {-1, 0, 1}},
      {ztutDouble, 1, {-1, 1}, {0}},
      {ztutThick, 2, {-2, -1, 0, 1}, {-3, 2}},
  };
  const Integer y = 25;
  for (const Case& c : cases) {
    Clear();
    DrawUnderline(canvas, c.type, 0x0000FF, 20, 100, y, c.width, gi);
    for (Integer r : c.rows) EXPECT_EQ(CountInRow(y + r, 0, 160, 0x0000FF), 80) << c.type << " row " << r;
    for (Integer r : c.blank) EXPECT_EQ(CountInRow(y + r, 0, 160, 0x0000FF), 0) << c.type << " row " << r;
  }
  Clear();
  DrawUnderline(canvas, ztutNormal, 0x0000FF, 20, 20, y, 3, gi);
  EXPECT_EQ(CountInRow(y, 0, 160, 0x0000FF), 0);
  // Dashed kinds leave gaps; their thick forms are twice as high.
  Clear();
  DrawUnderline(canvas, ztutThickDashed, 0x0000FF, 20, 100, y, 1, gi);
  const Integer dashed = CountInRow(y, 0, 160, 0x0000FF);
  EXPECT_GT(dashed, 20);
  EXPECT_LT(dashed, 80);
  EXPECT_EQ(CountInRow(y - 1, 0, 160, 0x0000FF), dashed);
}

}  // namespace
}  // namespace zt
