/*
 * Measures, draws and exports a tab as a document item. OnDocWidthChange takes the height from the
 * font and resets the width to zero; the final DrawWidth must be set from outside before painting.
 * Paint and Print both end in DrawTab, which uses those stored sizes and changes no item state.
 * The exporters ignore the laid-out size: text and RTF write a tab character or control word,
 * while HTML imitates the tab with repeated text. TextStyleNo ties the item to the style sheet, so
 * it has to follow when unused styles are deleted.
 */
#include "model/items/tab_items.h"

#include <algorithm>

#include "foundation/graphics/text_run_drawing.h"
#include "foundation/text/html_text.h"
#include "model/draw_line_info.h"
#include "model/items/inline_items_common.h"
#include "model/zt_checkpoints.h"
#include "model/zt_item_registry.h"
#include "platform/gdi/font_text.h"
#include "platform/graphics/canvas.h"

namespace zt {

using platform::TCanvas;
using platform::TColor;

const TZTItemClass& TZTTabItemInfo::StaticItemClass() { return ZTItemClassOf<TZTTabItemInfo>("TZTTabItemInfo"); }
const TZTItemClass& TZTTabItemInfo::ItemClass() const { return StaticItemClass(); }

// The laid-out size is not copied here, since it belongs to the layout of the item. A source of
// another class skips the tab fields but still reaches the inherited Assign.
void TZTTabItemInfo::Assign(const platform::TPersistent& Source) {
  if (auto* src = dynamic_cast<const TZTTabItemInfo*>(&Source)) {
    TextStyleNo = src->TextStyleNo;
    Leader = src->Leader;
  }
  TZTRectItemInfo::Assign(Source);
}

Integer TZTTabItemInfo::GetActualTextStyleNo(TZTStyle* ZTStyle) const {
  return ResolveItemTextStyleNo(ZTStyle, TextStyleNo, ParaNo);
}

bool TZTTabItemInfo::GetBoolValue(TZTItemBoolProperty Prop) const {
  switch (Prop) {
    case ztbpDrawingChangesFont:
    case ztbpAlwaysInText:
    case ztbpSwitchToAssStyleNo:
      return true;
    default:
      return TZTRectItemInfo::GetBoolValue(Prop);
  }
}

// Properties not decided here go straight to TCustomZTItemInfo, so an override in the direct base
// TZTRectItemInfo would not be consulted.
bool TZTTabItemInfo::GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const {
  if (Prop == ztbpPrintToBMP) return false;
  if (Prop == ztbpActualPrintSize) return true;
  return TCustomZTItemInfo::GetBoolValueEx(Prop, ZTStyle);
}

void TZTTabItemInfo::MarkStylesInUse(TZTDeleteUnusedStylesData& Data) const {
  TZTRectItemInfo::MarkStylesInUse(Data);
  // ZTParaDefaultStyleNo is a marker for the paragraph's default and not an index into the style
  // list, so there is nothing to mark.
  if (TextStyleNo != ZTParaDefaultStyleNo) TZTDeleteUnusedStylesData::MarkUsed(Data.UsedTextStyles(), TextStyleNo);
}

// Counterpart of MarkStylesInUse: once unused styles are dropped the remaining ones are
// renumbered, and TextStyleNo must move to the new number. The paragraph default marker stays as
// it is.
void TZTTabItemInfo::UpdateStyles(const TZTDeleteUnusedStylesData& Data) {
  TZTRectItemInfo::UpdateStyles(Data);
  if (TextStyleNo != ZTParaDefaultStyleNo)
    TextStyleNo = TZTDeleteUnusedStylesData::NewStyleNo(Data.UsedTextStyles(), TextStyleNo);
}

void TZTTabItemInfo::OnDocWidthChange(Integer, TZTDrawLineInfo* dli, bool, TCanvas* Canvas, platform::TPersistent* ZTData,
                                      const TZTScreenAndDevice*, Integer& HShift, Integer& Desc, bool, bool, bool) {
  // These defaults are what the caller gets when there is no canvas, no font or no text metrics.
  // On those early returns DrawWidth, DrawHeight and dli keep their earlier values.
  HShift = 0;
  Desc = 1;
  TCustomZTData* data = ItemDocument(ZTData);
  TZTStyle* style = data ? data->GetZTStyle() : nullptr;
  TFontInfo* font = ItemTextStyle(style, TextStyleNo, ParaNo);
  if (!Canvas || !font) return;
  const bool customPPI = data->GetFlags().Contains(ztflCanUseCustomPPI);
  // The font must be selected into the canvas before the metrics are read, otherwise they would
  // describe whatever font was there before.
  font->Apply(Canvas, ztbdUnspecified, customPPI, nullptr, false, false, style->GraphicInterface());
  platform::TEXTMETRICW tm{};
  if (!platform::GetTextMetricsW(Canvas->Handle(), &tm)) return;
  DrawHeight = tm.tmHeight;
  DrawWidth = 0;
  Desc = tm.tmDescent;
  // The layout keeps this size (actual print size) and gives the width later.
  if (dli) {
    dli->Width = 0;
    dli->Height = DrawHeight;
  }
}

// The first slot of width w and at least the last w stay empty, so the leader never touches the
// neighbouring text. With X = 0, width = 50 and w = 10 the result is 10, 20, 30: the copy at 30
// ends at 40, exactly w before the edge. With width = 25 there is none, as a copy at 10 would end
// at 20, past 15.
std::vector<Integer> TabLeaderPositions(Integer X, Integer width, Integer w) {
  std::vector<Integer> out;
  // A leader that measures zero would never advance x, and the loop would not end.
  if (w <= 0) return out;
  for (Integer x = X + w; x + w <= X + width - w; x += w) out.push_back(x);
  return out;
}

void TZTTabItemInfo::DrawTab(TCanvas* Canvas, Integer X, Integer Y, TZTColorMode ColorMode, bool Printing,
                             bool ShowSpecialChars, bool RTL, bool CanUseCustomPPI, TZTTextDrawStates DrawState,
                             TZTStyle* ZTStyle) const {
  TFontInfo* font = ItemTextStyle(ZTStyle, TextStyleNo, ParaNo);
  // Leaves before ZTStyle is dereferenced; Print passes a null style when it has no document.
  if (!Canvas || !font) return;
  TZTGraphicInterface* gi = ZTStyle->GraphicInterface();
  font->Apply(Canvas, ztbdUnspecified, CanUseCustomPPI, nullptr, false, false, gi);
  font->ApplyColor(Canvas, ZTStyle, DrawState, Printing, ColorMode);
  const Integer width = DrawWidth, height = DrawHeight;
  const platform::TRect r{X, Y, X + width, Y + height};
  if (Canvas->Brush().Style() != platform::bsClear && Canvas->Brush().Color() != platform::clNone)
    Canvas->FillRect(r);
  const TColor fontColor = Canvas->Font().Color();
  const bool selected = DrawState.Contains(zttsSelected);
  const platform::TFontStyles fs = Canvas->Font().Style();
  // A hidden tab gets the dotted line in place of its underline, never both.
  if (Hidden) {
    DrawDottedLine(Canvas, fontColor, X - 1, X + width + 1, Y + height - 1, gi);
  } else if (fs.Contains(platform::fsUnderline)) {
    // For a selected tab the canvas font color wins over every underline color. Otherwise the
    // later checks take precedence: hover underline color, then underline color, then the font's
    // own color.
    TColor color = selected ? fontColor : font->Color();
    if (!selected && font->UnderlineColor() != platform::clNone) color = font->UnderlineColor();
    if (!selected && DrawState.Contains(zttsHover) && font->HoverUnderlineColor() != platform::clNone)
      color = font->HoverUnderlineColor();
    Canvas->Pen().SetStyle(platform::psSolid);
    Canvas->Pen().SetWidth(1);
    Canvas->Pen().SetColor(color);
    Canvas->MoveTo(X - 1, Y + height - 1);
    // LineTo leaves out its end point, so the line covers X - 1 to X + width and overlaps the
    // neighbours by a pixel, which keeps an underline unbroken across items.
    Canvas->LineTo(X + width + 1, Y + height - 1);
  }
  if (fs.Contains(platform::fsStrikeOut)) {
    Canvas->Pen().SetColor(fontColor);
    Canvas->MoveTo(X - 1, Y + height / 2);
    Canvas->LineTo(X + width + 1, Y + height / 2);
  }
  if (!Leader.empty()) {
    const Integer w = Canvas->TextWidth(Leader);
    // With a solid brush each leader copy would paint its text background over the underline and
    // strikeout drawn above.
    Canvas->Brush().SetStyle(platform::bsClear);
    for (Integer x : TabLeaderPositions(X, width, w)) Canvas->TextOut(x, Y, Leader);
  }
  if (ShowSpecialChars) {
    // The arrow mark is 5 to 10 pixels long and centered, so in a very narrow tab it sticks out on
    // both sides. For width = 40 it is 10 long and starts at X + 15.
    const Integer a = std::clamp<Integer>(width, 5, 10);
    const TColor color =
        selected || ZTStyle->SpecialCharactersColor() == platform::clNone ? fontColor : ZTStyle->SpecialCharactersColor();
    Canvas->Pen().SetStyle(platform::psSolid);
    Canvas->Pen().SetWidth(1);
    Canvas->Pen().SetColor(color);
    const Integer y = Y + height / 2, left = X + (width - a) / 2, right = left + a;
    Canvas->MoveTo(left, y);
    Canvas->LineTo(right, y);
    // The head is three vertical strokes, 3, 5 and 5 pixels high, stepping back from the tip. The
    // tip is right - 1 because LineTo did not draw the pixel at right; in RTL it is at left and
    // the strokes step rightwards.
    const Integer head = RTL ? left : right - 1, step = RTL ? 1 : -1;
    Canvas->MoveTo(head, y - 1);
    Canvas->LineTo(head, y + 2);
    Canvas->MoveTo(head + step, y - 2);
    Canvas->LineTo(head + step, y + 3);
    Canvas->MoveTo(head + 2 * step, y - 2);
    Canvas->LineTo(head + 2 * step, y + 3);
  }
  Canvas->Brush().SetStyle(platform::bsClear);
}

void TZTTabItemInfo::Paint(Integer x, Integer y, TCanvas* Canvas, TZTItemDrawStates State, TZTStyle* Style,
                           TZTDrawLineInfo*) {
  TZTTextDrawStates drawState;
  if (State.Contains(ztidsSelected)) drawState.Include(zttsSelected);
  if (State.Contains(ztidsHover)) drawState.Include(zttsHover);
  if (State.Contains(ztidsControlFocused)) drawState.Include(zttsControlFocused);
  // On screen the color mode is fixed to ztcmColor; only Print passes on the mode it is given.
  DrawTab(Canvas, x, y, ztcmColor, false, State.Contains(ztidsShowSpecialCharacters), State.Contains(ztidsRTL),
          State.Contains(ztidsCanUseCustomPPI), drawState, Style);
}

void TZTTabItemInfo::Print(TCanvas* Canvas, Integer x, Integer y, Integer, bool, bool, const TZTScreenAndDevice&,
                           TZTDrawLineInfo*, Integer, TZTColorMode ColorMode, platform::TPersistent* ZTData) {
  TCustomZTData* data = ItemDocument(ZTData);
  // Printed output has no special character marks and no selected or hover state.
  DrawTab(Canvas, x, y, ColorMode, true, false, false, data && data->GetFlags().Contains(ztflCanUseCustomPPI), {},
          data ? data->GetZTStyle() : nullptr);
}

TZTAnsiString TZTTabItemInfo::SaveZTFHeaderTail(platform::TPersistent* ZTData) const {
  return ItemTextStyleRef(ZTData, TextStyleNo);
}

bool TZTTabItemInfo::ReadZTFHeaderTail(std::string_view tail, std::size_t& pos, platform::TPersistent* ZTData,
                                       bool UTF8Strings, bool& AssStyleNameUsed) {
  // A header without a style reference is valid and leaves TextStyleNo unchanged.
  if (pos >= tail.size()) return true;
  bool byName = false;
  if (!ReadItemTextStyleRef(tail, pos, ZTData, UTF8Strings, TextStyleNo, byName)) return false;
  // The flag is only ever set, so a reference by name found in an earlier item is not lost.
  if (byName) AssStyleNameUsed = true;
  return true;
}

void TZTTabItemInfo::SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer, Integer ParaRef,
                             const TZTRawByteString&, TZTMultiDrawItemPart*, bool) const {
  // The header counts no lines, so no extra properties follow.
  std::string header = ItemZTFHeader(*this, ZTData, ParaRef, -GetZTFExtraPropertyCount(), false);
  ZTFWriteLine(Stream, header);
}

TZTRawByteString TZTTabItemInfo::AsText(Integer, platform::TPersistent*, const TZTRawByteString&, const std::string&,
                                        bool, bool Unicode, platform::Cardinal) const {
  // The Unicode form is the two bytes of a UTF-16LE tab. The explicit length is needed because
  // construction from a plain literal would stop at the zero byte.
  return Unicode ? TZTRawByteString("\t\0", 2) : TZTRawByteString("\t");
}

void TZTTabItemInfo::SaveToHTMLEx(platform::TStream& Stream, platform::TPersistent* ZTData, std::uint32_t SaveOptions,
                                  bool UseCSS, bool NextItemFromSpace) const {
  TZTStyle* style = ItemStyleSheet(ZTData);
  Integer spaces = style ? style->SpacesInTab() : 8;
  if (spaces <= 0) spaces = 8;
  std::string text;
  // Number of characters one copy of the text stands for: the default is a plain space plus a
  // no-break space, which browsers do not collapse.
  Integer length = 2;
  if (!Leader.empty()) {
    length = static_cast<Integer>(Leader.size());
    text = MakeHTMLTextA(TCustomZTData::EncodeHTMLText(Leader, SaveOptions, style), false, NextItemFromSpace);
  } else {
    // XML parsers that read no document type know no "&nbsp;".
    text = (SaveOptions & ztsoXHTML) ? " &#160;" : " &nbsp;";
  }
  const bool hide = UseCSS && Hidden;
  std::string out = hide ? "<span style=\"{display : none}\">" : "";
  // Rounds up so the tab is at least spaces characters wide. With 8 spaces the default pair is
  // written (8 + 2 - 1) / 2 = 4 times, and a leader of 3 characters 3 times, giving 9.
  for (Integer i = 0, n = (spaces + length - 1) / length; i < n; ++i) out += text;
  if (hide) out += "</span>";
  WriteBytes(Stream, out);
}

void TZTTabItemInfo::SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                                const TZTRawByteString&, const std::string&, const std::string&, Integer&, TColor,
                                std::uint32_t SaveOptions, bool UseCSS, TZTList*) {
  TCustomZTData* data = ItemDocument(ZTData);
  // An ItemNo outside the document counts as not followed by a space.
  const bool nextFromSpace = data && ItemNo >= 0 && ItemNo < data->ItemCount() && data->NextItemFromSpace(ItemNo);
  SaveToHTMLEx(Stream, ZTData, SaveOptions, UseCSS, nextFromSpace);
}

void TZTTabItemInfo::SaveRTF(platform::TStream& Stream, const std::string&, platform::TPersistent*, Integer, Integer,
                             TCustomZTRTFTables*, TZTIntegerList*, TZTIntegerList*, TZTIntegerList*,
                             bool HiddenParent) {
  // The braces confine \v to this tab, so following text is not hidden. In the plain form the
  // trailing space ends the control word and is not part of the text.
  WriteBytes(Stream, Hidden || HiddenParent ? "{\\v\\tab}" : "\\tab ");
}

// Ties the style number ztsnTab, which the constructor gives to each tab, to this class.
void EnsureTabItemClass() { SetBuiltinItemClass(ztsnTab, TZTTabItemInfo::StaticItemClass()); }

}  // namespace zt
