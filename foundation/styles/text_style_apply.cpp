// Applying a text style to a canvas: font, direction and colours.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "foundation/graphics/drawing_helpers.h"
#include "foundation/styles/text_styles.h"
#include "foundation/zt_settings.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace zt {

using platform::LOGFONTW;
using platform::MulDiv;

namespace {

// Values from documents may be anything: products and negations saturate instead of wrapping.
Integer Saturate(platform::Int64 v) {
  return static_cast<Integer>(std::clamp<platform::Int64>(v, std::numeric_limits<Integer>::min(),
                                                          std::numeric_limits<Integer>::max()));
}
// Widened before negating, because the lowest Integer has no positive counterpart: -2147483648
// becomes 2147483647.
Integer Neg(Integer v) { return Saturate(-static_cast<platform::Int64>(v)); }

}  // namespace

// Builds the font description from zero, so lfWidth stays 0 and the font keeps its natural width
// until Apply sets one. The resolution is CanvasScaledPixelsPerInch for a format canvas; otherwise
// it is the custom one if allowed and not 0, and failing that the resolution of the canvas font.
void TCustomZTFontInfo::AssignToLogFont(LOGFONTW& LogFont, TCanvas* Canvas, bool CanUseCustomPPI,
                                        bool ExcludeUnderline, bool ToFormatCanvas) const {
  LogFont = LOGFONTW{};
  Integer ppi = 0;
  if (ToFormatCanvas) {
    ppi = CanvasScaledPixelsPerInch;
  } else {
    if (CanUseCustomPPI) ppi = CustomPixelsPerInch();
    if (ppi == 0) ppi = Canvas->Font().PixelsPerInch();
  }
  // A negative lfHeight asks for a character height instead of a cell height. Size 12 at 96 pixels
  // per inch gives 12 * 96 / 72 = 16, stored as -16.
  LogFont.lfHeight = Neg(MulDiv(FSize, ppi, 72));
  LogFont.lfWeight = FStyle.Contains(platform::fsBold) ? 700 : 400;
  LogFont.lfItalic = FStyle.Contains(platform::fsItalic) ? 1 : 0;
  LogFont.lfStrikeOut = FStyle.Contains(platform::fsStrikeOut) ? 1 : 0;
  LogFont.lfUnderline = FStyle.Contains(platform::fsUnderline) && !ExcludeUnderline ? 1 : 0;
  LogFont.lfCharSet = FCharset;
  LogFont.lfPitchAndFamily = FFamilyClass;
  const std::u16string face = platform::UTF8ToUTF16(FFontName);
  // Copies at most LF_FACESIZE - 1 units, so the last element keeps its zero and ends the name.
  const std::size_t n = std::min<std::size_t>(face.size(), platform::LF_FACESIZE - 1);
  std::copy_n(face.begin(), n, LogFont.lfFaceName);
}

// Returns a positive height, which Apply negates. It measures the font now on the canvas, so the
// full-size font has to be set there first. With outline metrics the font's own script size is
// used, but not less than a third of the text height. Without them it is two thirds of the font
// height: -18 gives 12.
Integer TCustomZTFontInfo::GetScriptHeight(TCanvas* Canvas, TZTGraphicInterface* GraphicInterface) const {
  if (FSubSuperScriptType == ztsssNormal) return 0;
  if (auto otm = AllocOutlineTextMetrics(Canvas, GraphicInterface)) {
    const Integer h = FSubSuperScriptType == ztsssSubscript ? otm->otmptSubscriptSize.y : otm->otmptSuperscriptSize.y;
    return std::max(h, otm->otmTextMetrics.tmHeight / 3);
  }
  return static_cast<Integer>(std::abs(platform::Round(Canvas->Font().Height() * 2.0L / 3.0L)));
}

void TCustomZTFontInfo::Apply(TCanvas* Canvas, TZTBiDiMode DefBiDiMode, bool CanUseCustomPPI,
                              const TZTExtraFontInfo* ExtraFontInfo, bool IgnoreSubSuperScript, bool ToFormatCanvas,
                              TZTGraphicInterface* GraphicInterface) const {
  const bool script = !IgnoreSubSuperScript && FSubSuperScriptType != ztsssNormal;
  // Evaluated where it is called, after the base font is in place. A height supplied in
  // ExtraFontInfo saves the measuring.
  auto scriptHeight = [&] { return ExtraFontInfo ? ExtraFontInfo->ScriptHeight : GetScriptHeight(Canvas, GraphicInterface); };
  // An unscaled font is set through the canvas font's own properties. Any other scale needs an
  // explicit character width, which is passed through a LOGFONTW.
  if (FCharScale == 100) {
    platform::TFont& font = Canvas->Font();
    if (font.Style() != FStyle) font.SetStyle(FStyle);
    const Integer customPPI = CanUseCustomPPI ? CustomPixelsPerInch() : 0;
    // Same order of choice as in AssignToLogFont: the format canvas first, then the custom
    // resolution, then the plain size.
    if (ToFormatCanvas) font.SetHeight(Neg(MulDiv(FSize, CanvasScaledPixelsPerInch, 72)));
    else if (customPPI != 0) font.SetHeight(Neg(MulDiv(FSize, customPPI, 72)));
    else font.SetSize(FSize);
    font.SetName(FFontName);
    font.SetFamilyClass(FFamilyClass);
    if (font.Charset() != FCharset) font.SetCharset(FCharset);
    // Comes last because the measured height depends on the name, style and size set above.
    if (script) font.SetHeight(Neg(scriptHeight()));
  } else {
    LOGFONTW lf;
    AssignToLogFont(lf, Canvas, CanUseCustomPPI, true, ToFormatCanvas);
    // Selected at full size first, since scriptHeight may measure the canvas. The smaller font
    // must then be selected before its average width is read.
    GraphicInterface->SetLogFont(Canvas, lf);
    if (script) {
      lf.lfHeight = Neg(scriptHeight());
      GraphicInterface->SetLogFont(Canvas, lf);
    }
    Integer w = 0;
    platform::TEXTMETRICW tm{};
    if (GraphicInterface->GetTextMetrics(Canvas, tm)) w = tm.tmAveCharWidth;
    else w = GraphicInterface->TextWidth(Canvas, u"x");
    // The width is a percentage of the natural average: 8 pixels at a scale of 150 give 12. The
    // product is formed in 64 bits, so a large scale cannot overflow before it is saturated.
    lf.lfWidth = Saturate(static_cast<platform::Int64>(w) * FCharScale / 100);
    GraphicInterface->SetLogFont(Canvas, lf);
  }
  ApplyBiDiMode(Canvas, DefBiDiMode, ToFormatCanvas, GraphicInterface);
}

void TCustomZTFontInfo::ApplyBiDiMode(TCanvas* Canvas, TZTBiDiMode DefBiDiMode, bool ToFormatCanvas,
                                      TZTGraphicInterface* GraphicInterface) const {
  // The style's own direction wins over the default. A definite direction resets character spacing
  // to 0; when neither gives one, the spacing is applied and the text alignment is left as it was.
  const TZTBiDiMode mode = FBiDiMode == ztbdUnspecified ? DefBiDiMode : FBiDiMode;
  switch (mode) {
    case ztbdLeftToRight:
      GraphicInterface->SetTextCharacterExtra(Canvas, 0);
      GraphicInterface->SetTextAlign(Canvas, 0);
      break;
    case ztbdRightToLeft:
      GraphicInterface->SetTextCharacterExtra(Canvas, 0);
      GraphicInterface->SetTextAlign(Canvas, platform::TA_RTLREADING);
      break;
    case ztbdUnspecified:
      GraphicInterface->SetTextCharacterExtra(Canvas, TextCharacterExtra(DefBiDiMode, ToFormatCanvas));
      break;
  }
}

// Gives the spacing in canvas pixels. It is 0 for a definite direction, which agrees with what
// ApplyBiDiMode sets. Without a style sheet the stored number is used unconverted. Scaling for a
// format canvas comes after the conversion to pixels.
Integer TCustomZTFontInfo::TextCharacterExtra(TZTBiDiMode DefBiDiMode, bool ToFormatCanvas) const {
  const TZTBiDiMode mode = FBiDiMode == ztbdUnspecified ? DefBiDiMode : FBiDiMode;
  // No spacing is no pixels in any unit: the style sheet is not looked for then.
  if (mode != ztbdUnspecified || FCharSpacing == 0) return 0;
  const IZTStyleSheet* sheet = GetZTStyle();
  platform::Int64 extra = sheet ? sheet->GetAsPixels(FCharSpacing) : FCharSpacing;
  if (ToFormatCanvas) extra *= CanvasScaleFactor;
  return Saturate(extra);
}

namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBlack = 0x000000;

Integer Luma(TColor c) { return ColorToGrayLevel(c); }

}  // namespace

void TCustomZTFontInfo::ApplyColor(TCanvas* Canvas, const IZTStyleSheet* ZTStyle, TZTTextDrawStates DrawState,
                                   bool Printing, TZTColorMode ColorMode) const {
  ApplyTextColor(Canvas, ZTStyle, DrawState, Printing, ColorMode);
  ApplyBackColor(Canvas, ZTStyle, DrawState, Printing, ColorMode);
}

// Selection takes precedence over hover, hover over printing, and printing over the disabled look.
void TCustomZTFontInfo::ApplyTextColor(TCanvas* Canvas, const IZTStyleSheet* ZTStyle, TZTTextDrawStates DrawState,
                                       bool Printing, TZTColorMode ColorMode) const {
  platform::TFont& font = Canvas->Font();
  const bool focused = DrawState.Contains(zttsControlFocused);
  const bool disabled = DrawState.Contains(zttstControlDisabled);
  const TColor disabledColor = ZTStyle ? ZTStyle->DisabledFontColor() : platform::clNone;
  // Tested apart from the colour choice, so the hover underline is added to selected text as well.
  if (DrawState.Contains(zttsHover) && FHoverEffects.Contains(ztheUnderline)) {
    platform::TFontStyles style = font.Style();
    style.Include(platform::fsUnderline);
    font.SetStyle(style);
  }
  TColor c = FColor;
  if (DrawState.Contains(zttsSelected)) {
    if (ZTStyle) c = focused ? ZTStyle->SelTextColor() : ZTStyle->InactiveSelTextColor();
    if (c == platform::clNone) c = FColor;
  } else if (DrawState.Contains(zttsHover)) {
    // On a disabled control the sheet's disabled colour replaces the hover colour. If the sheet
    // has none, hover works as usual: the style's hover colour, then the sheet's, then the normal
    // text colour.
    if (disabled && disabledColor != platform::clNone) {
      c = disabledColor;
    } else {
      c = FHoverColor;
      if (c == platform::clNone && ZTStyle) c = ZTStyle->HoverColor();
      if (c == platform::clNone) c = FColor;
    }
  } else if (Printing) {
    const TColor p = SystemColorToPrinterColor(FColor);
    switch (ColorMode) {
      case ztcmColor: c = FColor; break;
      case ztcmPrinterColor: c = p; break;
      case ztcmGrayScale: c = ColorToGray(p); break;
      case ztcmBlackAndWhite:
        // Without a background, white text stays white and other colours turn black. With one, the
        // brighter side becomes white: text of level 200 on 100 is white on black. Equal levels
        // also give white on black, because this >= is the exact complement of the < in
        // ApplyBackColor; change the two together.
        if (FBackColor == platform::clNone) c = p == kWhite ? kWhite : kBlack;
        else c = Luma(p) >= Luma(SystemColorToPrinterColor(FBackColor)) ? kWhite : kBlack;
        break;
      case ztcmBlackOnWhite: c = kBlack; break;
    }
  } else if (disabled) {
    c = disabledColor != platform::clNone ? disabledColor : FColor;
  }
  font.SetColor(c);
}

// Follows the precedence of ApplyTextColor but has no disabled case, so disabled text keeps its
// own background.
void TCustomZTFontInfo::ApplyBackColor(TCanvas* Canvas, const IZTStyleSheet* ZTStyle, TZTTextDrawStates DrawState,
                                       bool Printing, TZTColorMode ColorMode) const {
  platform::TBrush& brush = Canvas->Brush();
  TColor c = FBackColor;
  if (DrawState.Contains(zttsSelected)) {
    brush.SetStyle(platform::bsSolid);
    const bool focused = DrawState.Contains(zttsControlFocused);
    // Without a sheet the system highlight colour marks the selection, focused or not.
    c = ZTStyle ? (focused ? ZTStyle->SelColor() : ZTStyle->InactiveSelColor()) : platform::clHighlight;
  } else if (DrawState.Contains(zttsHover)) {
    // There is no fallback to FBackColor: a hover background of clNone leaves the text without a
    // fill.
    c = FHoverBackColor;
  } else if (Printing) {
    const TColor p = SystemColorToPrinterColor(FBackColor);
    switch (ColorMode) {
      case ztcmColor: c = FBackColor; break;
      case ztcmPrinterColor: c = p; break;
      case ztcmGrayScale: c = ColorToGray(p); break;
      case ztcmBlackAndWhite:
        if (FBackColor == platform::clNone) c = platform::clNone;
        else c = Luma(SystemColorToPrinterColor(FColor)) < Luma(p) ? kWhite : kBlack;
        break;
      case ztcmBlackOnWhite: c = platform::clNone; break;
    }
  }
  // The final colour decides the style, overriding the solid style set for a selection: clNone
  // means a clear brush.
  brush.SetColor(c);
  brush.SetStyle(c == platform::clNone ? platform::bsClear : platform::bsSolid);
}

}  // namespace zt
