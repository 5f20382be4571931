// Applying text styles to a measuring canvas: LOGFONT fields, font sizes for the resolutions,
// scaled characters, subscript and superscript heights, direction and character extra, and the
// colours of every draw state and colour mode.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "foundation/graphics/drawing_helpers.h"
#include "foundation/graphics/win_graphic_interface.h"
#include "foundation/styles/text_styles.h"
#include "platform/gdi/font_object.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/canvas.h"
#include "tests/foundation/style_test_support.h"

namespace zt {
namespace {

using platform::clNone;
using platform::LOGFONTW;
using style_test::TTestSheet;

// The real interface, recording the fonts it is given; it can pretend a font has no outline
// metrics or text metrics.
class TRecordingGI : public TZTWinGraphicInterface {
 public:
  // The font is recorded before it is passed on, so fonts keeps the requests in call order while
  // the canvas still really changes. Tests can compare the last entry with what CurrentLogFont
  // reads back.
  void SetLogFont(TCanvas* canvas, const LOGFONTW& lf) override {
    fonts.push_back(lf);
    TZTWinGraphicInterface::SetLogFont(canvas, lf);
  }
  // A result of 0 means that no metrics are available. This drives Apply into its fallback for
  // subscript and superscript heights without needing a bitmap font.
  Cardinal GetOutlineTextMetrics(TCanvas* canvas, Cardinal size, platform::OUTLINETEXTMETRICW* otm) override {
    return noOutline ? 0 : TZTWinGraphicInterface::GetOutlineTextMetrics(canvas, size, otm);
  }
  // On the pretended failure neither tm nor lastAveCharWidth is touched, so lastAveCharWidth still
  // holds the value of an earlier successful call.
  bool GetTextMetrics(TCanvas* canvas, platform::TEXTMETRICW& tm) override {
    if (noTextMetrics) return false;
    const bool ok = TZTWinGraphicInterface::GetTextMetrics(canvas, tm);
    // Kept so that a test can work out the expected lfWidth from the very metric the code under
    // test received, whatever font the machine supplies.
    lastAveCharWidth = tm.tmAveCharWidth;
    return ok;
  }
  // Grows across calls. A test that counts the fonts of a second Apply has to clear it first.
  std::vector<LOGFONTW> fonts;
  bool noOutline = false, noTextMetrics = false;
  Integer lastAveCharWidth = 0;
};

// Gives the face as a string value, so EXPECT_EQ compares the text and prints it on failure.
std::u16string Face(const LOGFONTW& lf) { return lf.lfFaceName; }

// Draws on the screen's device context with one default style in a sheet. A new fixture object is
// built for every test, so changed resolutions, styles and recorded fonts do not carry over from
// one test to the next.
class ApplyStyle : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = platform::GetDC(0);
    canvas_.SetHandle(dc_);
    style_ = sheet_.styles.Add();
  }
  // The canvas lets go of the context before it is released; in the other order the canvas would
  // still hold a handle that is no longer valid.
  void TearDown() override {
    canvas_.SetHandle(nullptr);
    platform::ReleaseDC(0, dc_);
  }
  // Reads the record behind the font handle instead of the font's properties. This is how the
  // tests see lfWidth, which a height, name or style check would not reveal.
  LOGFONTW CurrentLogFont() {
    LOGFONTW lf;
    platform::GetObjectW(canvas_.Font().Handle(), sizeof lf, &lf);
    return lf;
  }

  platform::HDC dc_ = nullptr;
  TCanvas canvas_;
  TRecordingGI gi_;
  TTestSheet sheet_;
  // Points at the first style of sheet_, which the collection made; the fixture does not delete
  // it.
  TFontInfo* style_ = nullptr;
};

// The three flags after the canvas are, in order: allow the custom resolution, leave out the
// underline, and measure for the formatting canvas.
TEST_F(ApplyStyle, AssignToLogFontFields) {
  LOGFONTW lf;
  // Leftover values in two fields that a style does not set, to show that nothing from the
  // caller's record survives.
  lf.lfWidth = 5;
  lf.lfQuality = 3;
  style_->AssignToLogFont(lf, &canvas_, false, false, false);
  // 10 * 96 / 72 = 13.33, rounded to 13. In a LOGFONT a negative height means the character
  // height, a positive one the cell height, so the sign matters.
  EXPECT_EQ(lf.lfHeight, -13);  // 10 pt at the canvas font's 96 ppi
  EXPECT_EQ(lf.lfWidth, 0);     // the record is cleared first
  EXPECT_EQ(lf.lfQuality, 0);
  EXPECT_EQ(lf.lfWeight, 400);
  EXPECT_EQ(lf.lfCharSet, 1);
  EXPECT_EQ(Face(lf), u"Arial");

  style_->SetSize(12);
  style_->SetStyle({platform::fsBold, platform::fsItalic, platform::fsUnderline, platform::fsStrikeOut});
  style_->SetCharset(204);
  style_->AssignToLogFont(lf, &canvas_, false, false, false);
  // 12 * 96 / 72 is exactly 16.
  EXPECT_EQ(lf.lfHeight, -16);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfStrikeOut, 1);
  EXPECT_EQ(lf.lfCharSet, 204);
  // The style keeps its underline; just the record omits it, for callers that draw the line
  // themselves.
  style_->AssignToLogFont(lf, &canvas_, false, true, false);
  EXPECT_EQ(lf.lfUnderline, 0);

  // Resolutions: the formatting canvas, then a custom one when allowed, then the canvas font's.
  style_->SetSize(10);
  sheet_.styles.PixelsPerInch = 120;
  style_->AssignToLogFont(lf, &canvas_, true, false, false);
  // 10 * 120 / 72 = 16.67, rounded to 17: the sheet's custom resolution is used because the first
  // flag allows it.
  EXPECT_EQ(lf.lfHeight, -17);
  style_->AssignToLogFont(lf, &canvas_, false, false, false);
  // The same sheet setting has no effect when the flag is off, and the canvas font's 96 ppi counts
  // again.
  EXPECT_EQ(lf.lfHeight, -13);
  style_->AssignToLogFont(lf, &canvas_, true, false, true);
  // The formatting canvas wins although the custom resolution is allowed too. The height is a
  // hundred times the unrounded 13.33, so layout is measured much more finely than the screen.
  EXPECT_EQ(lf.lfHeight, -1333);
  canvas_.Font().SetPixelsPerInch(600);
  style_->AssignToLogFont(lf, &canvas_, false, false, false);
  // 10 * 600 / 72 = 83.33. The resolution is read from the canvas font on each call.
  EXPECT_EQ(lf.lfHeight, -83);

  // A face name longer than the record keeps its first 31 characters.
  style_->SetFontName(std::string(40, 'F'));
  style_->AssignToLogFont(lf, &canvas_, false, false, false);
  // The record has room for 32 characters, and the last one is needed for the terminating zero.
  EXPECT_EQ(Face(lf), std::u16string(31, u'F'));
}

// At the default character scale of 100 no width has to be forced, so Apply sets the canvas font's
// properties and does not go through SetLogFont. The heights must agree with those of
// AssignToLogFont.
TEST_F(ApplyStyle, FontPropertiesAtFullScale) {
  struct Case {
    bool customPPI, toFormat;
    Integer height;
  };
  sheet_.styles.PixelsPerInch = 120;
  style_->SetFontName("Liberation Serif");
  style_->SetStyle({platform::fsItalic});
  style_->SetCharset(238);
  // The last case turns both flags on, which checks that the formatting resolution takes
  // precedence here as well.
  for (const Case& c : {Case{false, false, -13}, Case{true, false, -17}, Case{true, true, -1333}}) {
    style_->Apply(&canvas_, ztbdUnspecified, c.customPPI, nullptr, false, c.toFormat, &gi_);
    EXPECT_EQ(canvas_.Font().Height(), c.height);
    EXPECT_EQ(canvas_.Font().Name(), "Liberation Serif");
    EXPECT_EQ(canvas_.Font().Style(), platform::TFontStyles({platform::fsItalic}));
    EXPECT_EQ(canvas_.Font().Charset(), 238);
  }
  EXPECT_TRUE(gi_.fonts.empty());  // set through the font's properties
}

// A script height is the larger of the font's own subscript or superscript size and a third of its
// text height. The caller may supply the height instead, and a fixed fraction is used when the
// font has no outline metrics.
TEST_F(ApplyStyle, SubAndSuperscriptHeights) {
  // The expected heights from the outline metrics of the full-size font.
  style_->Apply(&canvas_, ztbdUnspecified, false, nullptr, false, false, &gi_);
  // The metrics have to be read now, while the full-size font is selected. After the next Apply
  // they would describe the reduced font.
  const auto otm = AllocOutlineTextMetrics(&canvas_, &gi_);
  ASSERT_TRUE(otm.has_value());
  // The lower limit keeps script text readable for fonts that report a tiny script size.
  const Integer third = otm->otmTextMetrics.tmHeight / 3;
  const Integer sub = std::max(otm->otmptSubscriptSize.y, third);
  const Integer super = std::max(otm->otmptSuperscriptSize.y, third);
  // Guards for the test itself: the height must lie strictly between 3 and the full 13, or the
  // checks below could not tell a script font from a normal one.
  ASSERT_GT(sub, 3);
  ASSERT_LT(sub, 13);

  style_->SetSubSuperScriptType(ztsssSubscript);
  style_->Apply(&canvas_, ztbdUnspecified, false, nullptr, false, false, &gi_);
  EXPECT_EQ(canvas_.Font().Height(), -sub);
  style_->SetSubSuperScriptType(ztsssSuperScript);
  style_->Apply(&canvas_, ztbdUnspecified, false, nullptr, false, false, &gi_);
  EXPECT_EQ(canvas_.Font().Height(), -super);

  // Given by the caller; or ignored.
  const TZTExtraFontInfo extra{7};
  // The style is still superscript from above, but the supplied 7 replaces the height taken from
  // the metrics.
  style_->Apply(&canvas_, ztbdUnspecified, false, &extra, false, false, &gi_);
  EXPECT_EQ(canvas_.Font().Height(), -7);
  // The fifth argument switches script handling off and outranks the supplied height, so the full
  // 13 pixels return.
  style_->Apply(&canvas_, ztbdUnspecified, false, &extra, true, false, &gi_);
  EXPECT_EQ(canvas_.Font().Height(), -13);

  // Without outline metrics: two thirds of the font height, rounded.
  gi_.noOutline = true;
  style_->Apply(&canvas_, ztbdUnspecified, false, nullptr, false, false, &gi_);
  EXPECT_EQ(canvas_.Font().Height(), -9);  // 2/3 of 13 = 8.67
  // The fraction is taken of the height for the chosen resolution, so the formatting canvas starts
  // from 1333 and not from the 13 used on the screen.
  style_->Apply(&canvas_, ztbdUnspecified, false, nullptr, false, true, &gi_);
  EXPECT_EQ(canvas_.Font().Height(), -889);  // 2/3 of 1333 = 888.67
  style_->SetSubSuperScriptType(ztsssNormal);
  // Zero stands for "no script height" and is the answer for normal text, with or without outline
  // metrics.
  EXPECT_EQ(style_->GetScriptHeight(&canvas_, &gi_), 0);
}

// A scale other than 100 needs an explicit lfWidth, and that can be computed only once a font of
// the right height has been measured. Hence the sequence: full size, script height, then the
// script height again with the scaled width.
TEST_F(ApplyStyle, ScaledCharactersBuildTheFontThreeTimes) {
  style_->SetCharScale(50);
  style_->SetStyle({platform::fsUnderline, platform::fsBold});
  style_->SetSubSuperScriptType(ztsssSuperScript);
  const TZTExtraFontInfo extra{8};
  style_->Apply(&canvas_, ztbdUnspecified, false, &extra, false, false, &gi_);
  ASSERT_EQ(gi_.fonts.size(), 3u);
  EXPECT_EQ(gi_.fonts[0].lfHeight, -13);
  EXPECT_EQ(gi_.fonts[0].lfUnderline, 0);  // the underline is drawn by hand
  EXPECT_EQ(gi_.fonts[0].lfWeight, 700);
  // The second font has the script height but width 0, which lets the system choose the natural
  // width. The average width must be measured at this point, not on the full-size font.
  EXPECT_EQ(gi_.fonts[1].lfHeight, -8);
  EXPECT_EQ(gi_.fonts[1].lfWidth, 0);
  // With an average of 1, half of it would truncate to 0, and a width of 0 asks for the natural
  // width again. The scaling check would then prove nothing.
  ASSERT_GT(gi_.lastAveCharWidth, 1);
  EXPECT_EQ(gi_.fonts[2].lfHeight, -8);
  // Integer division truncates: an average width of 7 at 50 percent gives 3.
  EXPECT_EQ(gi_.fonts[2].lfWidth, gi_.lastAveCharWidth * 50 / 100);
  // The canvas must end up with the last of the three fonts, not one of the measuring steps.
  EXPECT_EQ(CurrentLogFont().lfWidth, gi_.fonts[2].lfWidth);

  // Without text metrics the width of "x" stands in for the average width.
  gi_.fonts.clear();
  gi_.noTextMetrics = true;
  style_->SetCharScale(300);
  style_->SetSubSuperScriptType(ztsssNormal);
  style_->Apply(&canvas_, ztbdUnspecified, false, nullptr, false, false, &gi_);
  // Normal text has no script step, so just the measured font and the scaled one remain.
  ASSERT_EQ(gi_.fonts.size(), 2u);
  // Rebuilds the unscaled font on the canvas, so that "x" is measured with the same font that
  // Apply measured.
  canvas_.Font().SetHandle(platform::CreateFontIndirectW(gi_.fonts[0]));
  const Integer x = gi_.TextWidth(&canvas_, u"x");
  EXPECT_EQ(gi_.fonts[1].lfWidth, x * 3);
}

// A style of the same face and size after a scaled one sets the font through properties that
// are all as they were: the canvas draws at the face's own width again, not at the scaled one.
TEST_F(ApplyStyle, AFullWidthStyleAfterAScaledOneDropsTheWidth) {
  TFontInfo* scaled = sheet_.styles.Add();
  // Copies all settings first, so the two styles differ in the character scale and in nothing
  // else.
  scaled->Assign(*style_);
  scaled->SetCharScale(50);
  style_->Apply(&canvas_, ztbdUnspecified, false, nullptr, false, false, &gi_);
  // The natural width, taken before any scaled font has been on the canvas.
  const Integer own = gi_.TextWidth(&canvas_, u"scaleWidth50");
  scaled->Apply(&canvas_, ztbdUnspecified, false, nullptr, false, false, &gi_);
  ASSERT_NE(CurrentLogFont().lfWidth, 0);
  // The limit is 60 percent and not 50, because the scaled width comes from a truncated average
  // and a real string need not shrink to exactly half.
  EXPECT_LT(gi_.TextWidth(&canvas_, u"scaleWidth50"), own * 6 / 10);
  // The order matters: the second round ends at the screen resolution, so the final width can be
  // compared with the one measured at the start.
  for (const bool toFormatCanvas : {true, false}) {
    SCOPED_TRACE(toFormatCanvas ? "format canvas" : "canvas");
    // Put on first in each round, at the same resolution, so that height, name and style already
    // match when the full-width style follows and the width is the one thing left to undo.
    scaled->Apply(&canvas_, ztbdUnspecified, false, nullptr, false, toFormatCanvas, &gi_);
    style_->Apply(&canvas_, ztbdUnspecified, false, nullptr, false, toFormatCanvas, &gi_);
    EXPECT_EQ(CurrentLogFont().lfWidth, 0);
  }
  EXPECT_EQ(gi_.TextWidth(&canvas_, u"scaleWidth50"), own);
}

// Sizes, scales and spacings come from documents: extreme ones saturate instead of wrapping.
TEST_F(ApplyStyle, ExtremeValuesSaturate) {
  constexpr Integer kMax = std::numeric_limits<Integer>::max(), kMin = std::numeric_limits<Integer>::min();
  LOGFONTW lf;
  // At 72 ppi one point is one pixel, so the size reaches the height unscaled.
  canvas_.Font().SetPixelsPerInch(72);
  style_->SetSize(kMin);
  style_->AssignToLogFont(lf, &canvas_, false, false, false);
  // Negating the smallest Integer gives 2147483648, one more than an Integer can hold, so the
  // result stops at the maximum.
  EXPECT_EQ(lf.lfHeight, kMax);
  style_->SetSize(10);
  style_->SetCharScale(kMax);
  style_->Apply(&canvas_, ztbdUnspecified, false, nullptr, false, false, &gi_);
  ASSERT_EQ(gi_.fonts.size(), 2u);
  // The product is formed in 64 bits, since even 2 * 2147483647 overflows 32. Divided by 100 it
  // fits again: an average of 5 gives 107374182.
  EXPECT_EQ(gi_.fonts[1].lfWidth, static_cast<platform::Int64>(gi_.lastAveCharWidth) * kMax / 100);
  style_->SetCharSpacing(kMax);
  // The formatting canvas multiplies spacing, so the largest value would overflow here if it were
  // not limited.
  style_->ApplyBiDiMode(&canvas_, ztbdUnspecified, true, &gi_);
  EXPECT_EQ(gi_.GetTextCharacterExtra(&canvas_), kMax);
}

// A direction, whether from the style or the paragraph, replaces the text alignment and sets the
// character extra to 0. With no direction the alignment stays as it was and the spacing is
// applied.
TEST_F(ApplyStyle, DirectionAndCharacterExtra) {
  struct Case {
    const char* what;
    // mode is the style's own direction and def the paragraph's. The style's wins unless it is
    // unspecified, as the left to right case shows.
    TZTBiDiMode mode, def;
    TZTStyleUnits units;
    TZTStyleLength spacing;
    bool toFormat;
    Integer extra;
    Cardinal align;
  };
  const Cardinal keep = platform::TA_BASELINE;
  const Case cases[] = {
      {"right to left drops spacing", ztbdRightToLeft, ztbdUnspecified, ztstuPixels, 5, false, 0, platform::TA_RTLREADING},
      {"left to right", ztbdLeftToRight, ztbdRightToLeft, ztstuPixels, 5, false, 0, 0},
      {"from the paragraph", ztbdUnspecified, ztbdRightToLeft, ztstuPixels, 5, false, 0, platform::TA_RTLREADING},
      {"no direction: spacing", ztbdUnspecified, ztbdUnspecified, ztstuPixels, 5, false, 5, keep},
      {"twips spacing", ztbdUnspecified, ztbdUnspecified, ztstuTwips, 30, false, 2, keep},
      {"formatting canvas", ztbdUnspecified, ztbdUnspecified, ztstuPixels, 5, true, 500, keep},
  };
  // For the spacing results: 30 twips at 15 twips per pixel give 2, and 5 pixels on the formatting
  // canvas give 500, the same factor of 100 as for font heights.
  for (const Case& c : cases) {
    sheet_.units = c.units;
    style_->SetBiDiMode(c.mode);
    style_->SetCharSpacing(c.spacing);
    gi_.SetTextAlign(&canvas_, keep);
    // A value that no case expects, so a result of 0 proves that ApplyBiDiMode really reset the
    // extra.
    gi_.SetTextCharacterExtra(&canvas_, 77);
    style_->ApplyBiDiMode(&canvas_, c.def, c.toFormat, &gi_);
    EXPECT_EQ(gi_.GetTextCharacterExtra(&canvas_), c.extra) << c.what;
    EXPECT_EQ(gi_.GetTextAlign(&canvas_), c.align) << c.what;
  }
}

// The selected state decides first, then hover and disabled, and the colour mode matters just for
// unselected text that is being printed.
TEST_F(ApplyStyle, ColoursForEveryStateAndMode) {
  struct Case {
    const char* what;
    TZTTextDrawStates state;
    bool printing;
    TZTColorMode mode;
    TColor color, back, hover, hoverBack;
    // Fallbacks held by the sheet. The loop copies them in before each case, because all cases
    // share one sheet.
    TColor sheetSelText, sheetHover, sheetDisabled;
    TColor text, brush;  // expected; brush clNone means a clear brush
  };
  const TColor wt = platform::clWindowText, none = clNone;
  // Not to be confused with none: this is the empty set of states, while none is the absence of a
  // colour.
  const TZTTextDrawStates none_{};
  // 0x112233, 0x778899 and 0xAABBCC appear in no input column, so they come from the sheet's own
  // selection colours. Colours are stored blue, green, red: 0x0000FF is red. Grey uses brightness,
  // so pure green gives about 0.59 * 255 = 150, or 0x96. In black and white the darker of text and
  // background turns black and the other white; without a background, white text stays white and
  // the tested red becomes black.
  const Case cases[] = {
      {"selected, focused", {zttsSelected, zttsControlFocused}, false, ztcmColor, 0x1, 0x2, none, none, 0x445566, none, none, 0x445566, 0x112233},
      {"selected, unfocused", {zttsSelected}, false, ztcmColor, 0x1, 0x2, none, none, 0x445566, none, none, 0xAABBCC, 0x778899},
      {"selected, sheet has no text colour", {zttsSelected, zttsControlFocused}, true, ztcmBlackOnWhite, 0x1, 0x2, none, none, none, none, none, 0x1, 0x112233},
      {"hover colour", {zttsHover}, false, ztcmColor, 0x1, 0x2, 0x3, 0x4, 0, none, none, 0x3, 0x4},
      {"hover: the sheet's colour", {zttsHover}, false, ztcmColor, 0x1, 0x2, none, none, 0, 0x5, none, 0x5, none},
      {"hover: no hover colour", {zttsHover}, false, ztcmColor, 0x1, 0x2, none, none, 0, none, none, 0x1, none},
      {"hover, disabled", {zttsHover, zttstControlDisabled}, false, ztcmColor, 0x1, 0x2, 0x3, 0x4, 0, none, 0x808080, 0x808080, 0x4},
      {"printing in colour", none_, true, ztcmColor, wt, platform::clWindow, none, none, 0, none, 0x9, wt, platform::clWindow},
      {"printer colours", none_, true, ztcmPrinterColor, wt, platform::clBtnFace, none, none, 0, none, none, 0x000000, 0xC0C0C0},
      {"grey", none_, true, ztcmGrayScale, 0x00FF00, none, none, none, 0, none, none, 0x969696, none},
      {"black and white, white text", none_, true, ztcmBlackAndWhite, 0xFFFFFF, none, none, none, 0, none, none, 0xFFFFFF, none},
      {"black and white, red text", none_, true, ztcmBlackAndWhite, 0x0000FF, none, none, none, 0, none, none, 0x000000, none},
      {"black and white, darker text", none_, true, ztcmBlackAndWhite, 0x0000FF, 0x00FFFF, none, none, 0, none, none, 0x000000, 0xFFFFFF},
      {"black and white, lighter text", none_, true, ztcmBlackAndWhite, 0xFF0000, 0x000000, none, none, 0, none, none, 0xFFFFFF, 0x000000},
      {"black on white", none_, true, ztcmBlackOnWhite, 0x00FF00, 0x0000FF, none, none, 0, none, none, 0x000000, none},
      {"disabled", {zttstControlDisabled}, false, ztcmGrayScale, 0x1, 0x2, none, none, 0, none, 0x808080, 0x808080, 0x2},
      {"disabled, sheet has no colour", {zttstControlDisabled}, false, ztcmColor, 0x1, 0x2, none, none, 0, none, none, 0x1, 0x2},
      {"plain", none_, false, ztcmBlackOnWhite, 0x1, 0x2, none, none, 0, none, 0x808080, 0x1, 0x2},
  };
  for (const Case& c : cases) {
    style_->SetColor(c.color);
    style_->SetBackColor(c.back);
    style_->SetHoverColor(c.hover);
    style_->SetHoverBackColor(c.hoverBack);
    sheet_.selTextColor = c.sheetSelText;
    sheet_.hoverColor = c.sheetHover;
    sheet_.disabledFontColor = c.sheetDisabled;
    // Starts from a clear brush, so a solid one found below was set by this case and not left over
    // from the one before.
    canvas_.Brush().SetStyle(platform::bsClear);
    style_->ApplyColor(&canvas_, &sheet_, c.state, c.printing, c.mode);
    EXPECT_EQ(canvas_.Font().Color(), c.text) << c.what;
    // A clear brush paints no background, so its colour is not checked.
    if (c.brush == none) {
      EXPECT_EQ(canvas_.Brush().Style(), platform::bsClear) << c.what;
    } else {
      EXPECT_EQ(canvas_.Brush().Style(), platform::bsSolid) << c.what;
      EXPECT_EQ(canvas_.Brush().Color(), c.brush) << c.what;
    }
  }

  // Hover with the underline effect underlines the canvas font.
  canvas_.Font().SetStyle({});
  // The first call shows that the hover state by itself does not underline; the effect has to be
  // set on the style.
  style_->ApplyTextColor(&canvas_, &sheet_, {zttsHover}, false, ztcmColor);
  EXPECT_FALSE(canvas_.Font().Style().Contains(platform::fsUnderline));
  style_->SetHoverEffects({ztheUnderline});
  style_->ApplyTextColor(&canvas_, &sheet_, {zttsHover}, false, ztcmColor);
  EXPECT_TRUE(canvas_.Font().Style().Contains(platform::fsUnderline));
}

}  // namespace
}  // namespace zt
