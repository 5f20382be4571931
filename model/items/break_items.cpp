/*
 * Implements a horizontal rule that spans the document width: its layout, its drawing on screen
 * and paper, and its conversion to the native format, plain text, HTML and RTF. OnDocWidthChange
 * stores DrawWidth and DrawHeight, and PaintFullWidth and Print place the rule from them, so
 * layout has to run before either. LineWidth stays in style sheet units and is converted at each
 * use, while a colour of clNone is resolved only when the rule is drawn or exported. For RTF,
 * FillRTFTables must add the colour before SaveRTF asks for its index.
 */
#include "model/items/break_items.h"

#include <algorithm>
#include <cmath>

#include "foundation/graphics/drawing_helpers.h"
#include "foundation/graphics/text_run_drawing.h"
#include "foundation/text/css_lengths.h"
#include "foundation/text/html_text.h"
#include "foundation/text/rtf_text.h"
#include "foundation/zt_helpers.h"
#include "foundation/ztf/ztf_reading.h"
#include "model/draw_line_info.h"
#include "model/items/inline_items_common.h"
#include "model/zt_item_registry.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/format.h"

namespace zt {

using platform::TCanvas;
using platform::TColor;

TZTBreakItemInfo::TZTBreakItemInfo(platform::TPersistent* ZTData) : TZTFullLineItemInfo(ZTData) {
  StyleNo = ztsnBreak;
}

std::unique_ptr<TZTBreakItemInfo> TZTBreakItemInfo::CreateEx(platform::TPersistent* ZTData, platform::Byte ALineWidth,
                                                             TZTBreakStyle AStyle, TColor AColor) {
  auto item = std::make_unique<TZTBreakItemInfo>(ZTData);
  item->LineWidth = ALineWidth;
  item->Style = AStyle;
  item->Color = AColor;
  return item;
}

const TZTItemClass& TZTBreakItemInfo::StaticItemClass() { return ZTItemClassOf<TZTBreakItemInfo>("TZTBreakItemInfo"); }
const TZTItemClass& TZTBreakItemInfo::ItemClass() const { return StaticItemClass(); }

void TZTBreakItemInfo::Assign(const platform::TPersistent& Source) {
  // A source of another class leaves the three rule fields alone, and the base class still copies
  // what it can.
  if (auto* src = dynamic_cast<const TZTBreakItemInfo*>(&Source)) {
    LineWidth = src->LineWidth;
    Color = src->Color;
    Style = src->Style;
  }
  TZTFullLineItemInfo::Assign(Source);
}

bool TZTBreakItemInfo::GetBoolValue(TZTItemBoolProperty Prop) const {
  if (Prop == ztbpIgnorePara) return true;
  return TZTFullLineItemInfo::GetBoolValue(Prop);
}

bool TZTBreakItemInfo::GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const {
  if (Prop == ztbpPrintToBMP) return false;
  // Print works in device pixels from a size that layout has already scaled, so the size must not
  // be scaled again.
  if (Prop == ztbpActualPrintSize) return true;
  return TZTFullLineItemInfo::GetBoolValueEx(Prop, ZTStyle);
}

void TZTBreakItemInfo::ConvertToDifferentUnits(TZTStyleUnits NewUnits, TZTStyle* ZTStyle, bool) {
  LineWidth = ZTGetAsDifferentUnits(ZTStyle, LineWidth, NewUnits);
}

Integer TZTBreakItemInfo::LineWidthPixels(TZTStyle* ZTStyle) const {
  // Without a style sheet there are no units to convert from, and the stored number is taken as
  // pixels.
  return ZTStyle ? ZTStyle->GetAsPixels(LineWidth) : LineWidth;
}

TColor TZTBreakItemInfo::ActualColor(TZTStyle* ZTStyle) const {
  // clNone stands for "follow the text colour", so such a rule changes with the style sheet.
  return Color != platform::clNone ? Color : ItemTextStyle0Color(ZTStyle);
}

void TZTBreakItemInfo::OnDocWidthChange(Integer DocWidth, TZTDrawLineInfo* dli, bool, TCanvas*,
                                        platform::TPersistent* ZTData, const TZTScreenAndDevice* sad,
                                        Integer& HShift, Integer& Desc, bool, bool, bool) {
  HShift = 0;
  // These are the side margin and the half height, both starting from five screen pixels scaled to
  // the device.
  const Integer a = ScreenToDeviceX(5, sad);
  Integer b = ScreenToDeviceY(5, sad);
  const Integer w = LineWidthPixels(ItemStyleSheet(ZTData));
  // A thick rule gets a taller box so that it still fits. Unscaled, a width of 3 keeps b at 5 and
  // gives a height of 11, while a width of 20 gives b = 10 and a height of 21. The added 1 in the
  // height is the middle row.
  if (w > 10) b = ScreenToDeviceY(w / 2, sad);
  DrawHeight = 2 * b + 1;
  // A document narrower than both margins gives a width of 0, not a negative one. Unscaled, a
  // DocWidth of 600 gives 590.
  DrawWidth = std::max<Integer>(DocWidth - 2 * a, 0);
  Desc = b;
  // The layout keeps this size (actual print size).
  if (dli) {
    dli->Width = DrawWidth;
    dli->Height = DrawHeight;
  }
}

void TZTBreakItemInfo::PaintFullWidth(Integer Left, Integer, Integer Top, TCanvas* Canvas, TZTItemDrawStates State,
                                      TZTStyle* ZTStyle, const platform::TRect&, TZTDrawLineInfo*, Integer ExtraX,
                                      Integer ExtraY) {
  if (!Canvas) return;
  const TColor color = ActualColor(ZTStyle);
  TZTGraphicInterface* gi = ZTStyle ? ZTStyle->GraphicInterface() : nullptr;
  Canvas->Pen().SetStyle(platform::psInsideFrame);
  Canvas->Pen().SetColor(color);
  Canvas->Brush().SetStyle(platform::bsClear);
  const Integer w = LineWidthPixels(ZTStyle);
  const Integer l = Left - ExtraX;
  // The rule is centred in its box. With Top 100, DrawHeight 11, ExtraY 0 and w = 3, y is 105, t
  // is 104 and b is 107, which is one past the last row.
  const Integer y = Top + DrawHeight / 2 - ExtraY;
  const Integer t = y - w / 2, b = t + w, r = l + DrawWidth;
  switch (Style) {
    case ztbsLine:
      DrawStyledHorizontalLine(Canvas, color, 0, w, l, r, y, 0, gi);
      break;
    case ztbsRectangle:
      Canvas->Pen().SetWidth(1);
      Canvas->Rectangle(l, t, r, b);
      break;
    case ztbs3d:
      Canvas->Pen().SetWidth(1);
      Canvas->Pen().SetColor(platform::clBtnShadow);
      // The dark pass goes up the left side and along the top. The light pass continues from the
      // pen position left by the last LineTo, so the order of these calls matters.
      Canvas->MoveTo(l, b - 1);
      Canvas->LineTo(l, t);
      Canvas->LineTo(r - 1, t);
      // A rule one pixel thick has its top and bottom on the same row, and the light pass would
      // paint over the dark one.
      if (b - 1 > t) {
        Canvas->Pen().SetColor(platform::clBtnFace);
        Canvas->LineTo(r - 1, b - 1);
        Canvas->LineTo(l, b - 1);
      }
      break;
    case ztbsDotted:
      DrawStyledHorizontalLine(Canvas, color, 1, w, l, r, y, 0, gi);
      break;
    case ztbsDashed:
      DrawStyledHorizontalLine(Canvas, color, 3, w, l, r, y, 0, gi);
      break;
  }
  // The styles above leave the pen in different states, so it is reset before the selection frame.
  // The clear brush keeps the frame from filling over the rule.
  Canvas->Pen().SetStyle(platform::psSolid);
  Canvas->Pen().SetWidth(1);
  Canvas->Brush().SetStyle(platform::bsClear);
  // The frame lies one pixel outside the rule above and below. Its colours come from the style
  // sheet, and a selection colour of clNone means no frame.
  if (State.Contains(ztidsSelected) && ZTStyle) {
    const TColor sel = State.Contains(ztidsControlFocused) ? ZTStyle->SelColor() : ZTStyle->InactiveSelColor();
    if (sel != platform::clNone) {
      Canvas->Pen().SetColor(sel);
      Canvas->Rectangle(l, t - 1, r, b + 1);
    }
  }
  // The mark for hidden text goes below the rule, where it doesn't cover it.
  if (Hidden) DrawDottedLine(Canvas, ItemTextStyle0Color(ZTStyle), l, r, b + 1, gi);
}

void TZTBreakItemInfo::Print(TCanvas* Canvas, Integer x, Integer y, Integer, bool, bool,
                             const TZTScreenAndDevice& sad, TZTDrawLineInfo*, Integer, TZTColorMode ColorMode,
                             platform::TPersistent* ZTData) {
  if (!Canvas) return;
  TZTStyle* style = ItemStyleSheet(ZTData);
  TZTGraphicInterface* gi = style ? style->GraphicInterface() : nullptr;
  const TColor color = GetTextColorForColorMode(ActualColor(style), ColorMode);
  Canvas->Pen().SetStyle(platform::psInsideFrame);
  Canvas->Pen().SetMode(platform::pmCopy);
  Canvas->Pen().SetColor(color);
  // Thickness is a vertical measure, so it is converted with the vertical resolution of the
  // device.
  const Integer w = style ? style->GetAsDevicePixelsY(LineWidth, &sad) : ScreenToDeviceY(LineWidth, &sad);
  const Integer middle = y + DrawHeight / 2;
  const Integer t = middle - w / 2;
  const Integer right = x + DrawWidth;
  switch (Style) {
    case ztbsLine:
    case ztbsDotted:
    case ztbsDashed: {
      // These are the same kind numbers that PaintFullWidth passes, so paper and screen agree;
      // keep the two in step.
      const Integer kind = Style == ztbsLine ? 0 : Style == ztbsDotted ? 1 : 3;
      DrawStyledHorizontalLine(Canvas, color, kind, w, x, right, middle, 0, gi);
      break;
    }
    case ztbsRectangle:
      // The outline is as thick as one screen pixel, since a single device pixel would be hairline
      // thin on a printer.
      Canvas->Pen().SetWidth(ScreenToDeviceY(1, &sad));
      Canvas->Rectangle(x, t, right, t + w);
      break;
    case ztbs3d: {
      Canvas->Pen().SetWidth(1);
      // The bevel is drawn as nested one-pixel frames, each inset by one more pixel, to make its
      // edge about one screen pixel thick. A 600 dpi printer and a 96 dpi screen give 6.25, so 6
      // passes. An unknown screen resolution gives one pass and avoids dividing by zero.
      const Integer times =
          sad.ppiyScreen > 0 ? std::max<Integer>(1, static_cast<Integer>(std::lround(double(sad.ppiyDevice) /
                                                                                       sad.ppiyScreen)))
                             : 1;
      for (Integer i = 0; i < times; ++i) {
        const Integer l = x + i, tt = t + i, r = right - 1 - i, b = t + w - 1 - i;
        Canvas->Pen().SetColor(GetTextColorForColorMode(platform::clBtnShadow, ColorMode));
        Canvas->MoveTo(l, b);
        Canvas->LineTo(l, tt);
        Canvas->LineTo(r, tt);
        Canvas->Pen().SetColor(GetTextColorForColorMode(platform::clBtnHighlight, ColorMode));
        Canvas->LineTo(r, b);
        Canvas->LineTo(l, b);
      }
      break;
    }
  }
  Canvas->Pen().SetStyle(platform::psSolid);
}

TZTAnsiString TZTBreakItemInfo::SaveZTFHeaderTail(platform::TPersistent*) const {
  // ReadZTFHeaderTail expects this order of colour, style and width. The style is saved as its
  // enumeration value, so reordering TZTBreakStyle would change the meaning of saved documents.
  return std::to_string(Color) + " " + std::to_string(static_cast<int>(Style)) + " " + std::to_string(LineWidth);
}

bool TZTBreakItemInfo::ReadZTFHeaderTail(std::string_view tail, std::size_t& pos, platform::TPersistent* ZTData,
                                         bool, bool&) {
  TZTFCursor p(tail, pos);
  // A header without a tail is valid and gives a plain line, one pixel thick, in the text colour.
  if (p.AtEnd()) {
    Color = platform::clNone;
    Style = ztbsLine;
    TZTStyle* style = ItemStyleSheet(ZTData);
    LineWidth = style ? style->PixelsToUnits(1) : 1;
    return true;
  }
  // Values are read into locals and stored only after every check passes, so a malformed tail
  // leaves the three fields as they were.
  Integer color = 0, style = 0, width = 0;
  if (!ZTFReadInteger(p, color) || !ZTFReadInteger(p, style) || !ZTFReadInteger(p, width)) return false;
  // The range check has to come before the cast to TZTBreakStyle, as the number comes straight
  // from the stream.
  if (style < ztbsLine || style > ztbsDashed || width < 0) return false;
  Color = color;
  Style = static_cast<TZTBreakStyle>(style);
  LineWidth = width;
  pos = p.pos;
  return true;
}

void TZTBreakItemInfo::SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer, Integer ParaRef,
                               const TZTRawByteString&, TZTMultiDrawItemPart*, bool) const {
  ZTFWriteLine(Stream, ItemZTFHeader(*this, ZTData, ParaRef, 0, false));
  SaveZTFExtraProperties(Stream);
}

TZTRawByteString TZTBreakItemInfo::AsText(Integer Width, platform::TPersistent* ZTData, const TZTRawByteString&,
                                          const std::string&, bool, bool Unicode, platform::Cardinal) const {
  // Text can't show thickness, so rules of two pixels or more become a row of "=" and thinner ones
  // a row of "-". A Width of 0 or less still gives one character.
  const char ch = LineWidthPixels(ItemStyleSheet(ZTData)) >= 2 ? '=' : '-';
  const std::size_t count = static_cast<std::size_t>(std::max<Integer>(Width, 1));
  if (!Unicode) return TZTRawByteString(count, ch);
  TZTRawByteString out;
  out.reserve(count * 2);
  // Each character is written as two bytes, low byte first (UTF-16 little-endian): a Width of 3
  // gives 6 bytes.
  for (std::size_t i = 0; i < count; ++i) {
    out += ch;
    out += '\0';
  }
  return out;
}

void TZTBreakItemInfo::SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer,
                                  const TZTRawByteString&, const std::string&, const std::string&, Integer&, TColor,
                                  std::uint32_t SaveOptions, bool UseCSS, TZTList*) {
  TZTStyle* style = ItemStyleSheet(ZTData);
  std::string title;
  if (!Hint.empty())
    title = TCustomZTData::EncodeHTMLText(MakeHintString(1, Hint), SaveOptions, style) + " ";
  const std::string color = ColorToHTMLA(ActualColor(style), false);
  // The rule is described by plain hr attributes unless the caller uses CSS or ztsoForceNonTextCSS
  // asks for inline styles anyway.
  const bool attrMode = !UseCSS && !(SaveOptions & ztsoForceNonTextCSS);
  std::string css;
  if (!attrMode) {
    AppendWithSpaceA(css, "height: " + ZTCSSSize(style, LineWidth) + ";");
    if (Style != ztbs3d) AppendWithSpaceA(css, "color : " + color + ";");
    // A plain line is a filled box without a border, while the other flat styles are a transparent
    // box drawn by its border. The 3-D style sets no colours and keeps the browser's own look.
    if (Style == ztbsLine) {
      AppendWithSpaceA(css, "background-color : " + color + ";");
      AppendWithSpaceA(css, "border-width : 0px;");
    } else if (Style != ztbs3d) {
      const char* kind = Style == ztbsRectangle ? "solid" : Style == ztbsDotted ? "dotted" : "dashed";
      AppendWithSpaceA(css, std::string("background-color : transparent; border-style : ") + kind + ";");
      AppendWithSpaceA(css, "border-color : " + color + ";");
      if (Style == ztbsRectangle) AppendWithSpaceA(css, "border-width : 1px;");
    }
    if (Hidden) AppendWithSpaceA(css, "display : none;");
  }
  std::string out;
  if (attrMode || css.empty()) {
    // noshade turns off the browser's bevel, so the 3-D style has to leave it out.
    std::string noshade = attrMode && Style != ztbs3d ? GetHTMLBooleanAttr("noshade", SaveOptions) + " " : "";
    out = "<hr " + noshade + "size=" + GetHTMLIntAttrValue(LineWidthPixels(style), SaveOptions) + " " + title +
          "color=" + ColorToHTMLA(ActualColor(style), true) + GetXHTMLEmptyTagEnd(SaveOptions) + ">";
  } else {
    out = "<hr " + title + "style=\"" + css + "\"" + GetXHTMLEmptyTagEnd(SaveOptions) + ">";
  }
  WriteBytes(Stream, out);
}

void TZTBreakItemInfo::SaveRTF(platform::TStream& Stream, const std::string&, platform::TPersistent* ZTData, Integer,
                               Integer Level, TCustomZTRTFTables* RTFTables, TZTIntegerList*, TZTIntegerList*,
                               TZTIntegerList*, bool HiddenParent) {
  TZTStyle* style = ItemStyleSheet(ZTData);
  // Index 0 is the automatic colour in RTF. The test mirrors FillRTFTables, which adds no entry
  // for clNone.
  const int colorIndex = Color == platform::clNone || !RTFTables ? 0 : RTFTables->GetColorIndex(Color);
  std::string table;
  if (Level == 1)
    table = "\\intbl\\itap1";
  else if (Level > 1)
    table = "\\itap" + std::to_string(Level);
  const bool hidden = Hidden || HiddenParent;
  const Integer twips = style ? style->GetAsTwips(LineWidth) : TZTStyle::PixelsToTwips(LineWidth);
  std::string out = hidden ? "{\\v" : "";
  // RTF gets the rule as the bottom border of an empty paragraph in 3-point type (\fs6 counts half
  // points). Every style becomes a single border. The closing \pard stops the border from passing
  // to the next paragraph, and since \pard also clears table membership, the table words are
  // repeated after each one.
  out += "\\pard" + table + "\\plain\\fs6\\brdrb\\brdrs\\brdrw" + std::to_string(twips) + "\\brdrcf" +
         std::to_string(colorIndex) + "\\par\\pard" + table;
  // Closes the group opened for \v, so hidden text ends with the rule.
  if (hidden) out += "}";
  WriteBytes(Stream, out);
}

void TZTBreakItemInfo::FillRTFTables(TCustomZTRTFTables* RTFTables, TZTIntegerList*, platform::TPersistent*) {
  if (RTFTables && Color != platform::clNone) RTFTables->AddColor(Color);
}

// Registers the class under the style number that the constructor stores in StyleNo; the two must
// stay the same.
void EnsureBreakItemClass() { SetBuiltinItemClass(ztsnBreak, TZTBreakItemInfo::StaticItemClass()); }

}  // namespace zt
