/*
 * Implements an item that shows a string as one unit, from measuring and drawing to saving and
 * export. MeasureText is the one source of sizes: UpdateMe keeps its screen result until FUpdated
 * is cleared, and OnDocWidthChange stores a separate size for layout and printing. Paint and Print
 * each work out a rectangle and hand it to PaintText, which fits the string into it. Saving and
 * loading are split into the same steps, and the order of the lines is the format, so both sides
 * must change together.
 */
#include "model/items/label_items.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/graphics/text_run_drawing.h"
#include "foundation/text/display_text.h"
#include "foundation/text/item_text.h"
#include "foundation/text/rtf_text.h"
#include "model/draw_line_info.h"
#include "model/items/inline_items_common.h"
#include "model/zt_checkpoints.h"
#include "model/zt_item_registry.h"
#include "platform/gdi/font_text.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/codepage.h"

namespace zt {

using platform::TCanvas;
using platform::TColor;

TZTLabelItemInfo::TZTLabelItemInfo(platform::TPersistent* ZTData) : TZTRectItemInfo(ZTData) {
  StyleNo = ztsnLabel;
  DoSetParentZTData(ZTData);
}

std::unique_ptr<TZTLabelItemInfo> TZTLabelItemInfo::CreateEx(platform::TPersistent* ZTData, Integer TextStyleNo,
                                                             const std::u16string& Text) {
  auto item = std::make_unique<TZTLabelItemInfo>(ZTData);
  item->VAlign = ztvaBaseline;
  item->SetTextStyleNo(TextStyleNo);
  item->SetText(Text);
  return item;
}

const TZTItemClass& TZTLabelItemInfo::StaticItemClass() { return ZTItemClassOf<TZTLabelItemInfo>("TZTLabelItemInfo"); }
const TZTItemClass& TZTLabelItemInfo::ItemClass() const { return StaticItemClass(); }

void TZTLabelItemInfo::SetText(const std::u16string& Value) {
  FText = Value;
  Changed();
}

void TZTLabelItemInfo::SetMinWidth(TZTStyleLength Value) {
  if (Value == FMinWidth) return;
  FMinWidth = Value;
  Changed();
}

void TZTLabelItemInfo::DoSetTextStyleNo(Integer Value) {
  FTextStyleNo = Value;
  Changed();
}

// The custom PPI flag is copied from the document here, so measuring and painting need no lookup
// of it. If Value is null or no document, the flag keeps its earlier value.
void TZTLabelItemInfo::DoSetParentZTData(platform::TPersistent* Value) {
  FParentZTData = Value;
  if (TCustomZTData* data = ItemDocument(Value)) FCanUseCustomPPI = data->GetFlags().Contains(ztflCanUseCustomPPI);
}

TZTStyle* TZTLabelItemInfo::ZTStyle() const { return ItemStyleSheet(FParentZTData); }

// A source that is no label skips the block and passes on just what the base class copies. Text,
// style and minimum width go through their setters because these affect the measured size and must
// reach Changed().
void TZTLabelItemInfo::Assign(const platform::TPersistent& Source) {
  if (auto* src = dynamic_cast<const TZTLabelItemInfo*>(&Source)) {
    DoSetTextStyleNo(src->GetTextStyleNo());
    SetText(src->FText);
    ProtectTextStyleNo = src->ProtectTextStyleNo;
    SetMinWidth(src->FMinWidth);
    FAlignment = src->FAlignment;
    Cursor = src->Cursor;
  }
  TZTRectItemInfo::Assign(Source);
}

bool TZTLabelItemInfo::GetBoolValue(TZTItemBoolProperty Prop) const {
  switch (Prop) {
    case ztbpDrawingChangesFont:
    case ztbpCanSaveUnicode:
    case ztbpAlwaysInText:
      return true;
    case ztbpSwitchToAssStyleNo:
      // A label with a protected style opts out of being switched to an associated style.
      return !ProtectTextStyleNo;
    default:
      return TZTRectItemInfo::GetBoolValue(Prop);
  }
}

bool TZTLabelItemInfo::GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const {
  TFontInfo* font = ItemTextStyle(ZTStyle, GetTextStyleNo(), ParaNo);
  const bool jump = font && font->Jump();
  switch (Prop) {
    case ztbpDisplayActiveState:
      return ZTStyle && ZTStyle->FieldHighlightType() == ztfhCurrent;
    case ztbpPrintToBMP:
      return false;
    case ztbpJump:
    case ztbpAllowsFocus:
    case ztbpXORFocus:
      return jump;
    case ztbpHotColdJump:
      // ZTStyle needs no null check here: jump is true just when a font was found, and
      // ItemTextStyle finds none without a sheet. The style number is resolved first because it
      // may stand for the paragraph default.
      return jump && ZTStyle->StyleHoverSensitive(ResolveItemTextStyleNo(ZTStyle, GetTextStyleNo(), ParaNo));
    case ztbpActualPrintSize:
      return true;
  }
  return false;
}

// Without a font the outputs are left untouched, so callers must give them usable values
// beforehand. Sizes are in the pixels of Canvas, or of a temporary screen bitmap when Canvas is
// null.
void TZTLabelItemInfo::MeasureText(Integer& W, Integer& H, TCanvas* Canvas, const std::u16string& Text,
                                   platform::TPersistent* ZTData, bool ApplyMinWidth, bool CanUseCustomPPI,
                                   Integer& ADescend, Integer& AYOffs) const {
  TZTStyle* style = ItemStyleSheet(ZTData);
  TFontInfo* font = ItemTextStyle(style, GetTextStyleNo(), ParaNo);
  if (!font) return;
  // Declared outside the block so that the bitmap, and with it the canvas taken from it, lives
  // until measuring ends.
  std::unique_ptr<platform::TBitmap> screen;
  if (!Canvas) {
    screen = std::make_unique<platform::TBitmap>(1, 1, platform::pf24bit);
    Canvas = screen->Canvas();
  }
  font->Apply(Canvas, ztbdUnspecified, CanUseCustomPPI, nullptr, false, false, style->GraphicInterface());
  platform::TEXTMETRICW tm{};
  platform::GetTextMetricsW(Canvas->Handle(), &tm);
  ADescend = tm.tmDescent;
  // Dropping the internal leading shortens the box and moves the text up by the same amount. With
  // a height of 20 and a leading of 4, H is 16 and AYOffs is -4.
  if (RemoveInternalLeading) {
    H = tm.tmHeight - tm.tmInternalLeading;
    AYOffs = -tm.tmInternalLeading;
  } else {
    H = tm.tmHeight;
    AYOffs = 0;
  }
  W = Canvas->TextWidth(Text);
  // This conversion gives screen pixels. Callers that measure for a device pass false and apply
  // the minimum themselves in device pixels.
  if (ApplyMinWidth && FMinWidth > 0) W = std::max(W, style->GetAsPixels(FMinWidth));
}

// Computes the cached screen size once. Code that reads Width, Height, Descend or YOffs must call
// this first, as the getters, Paint and Print do.
void TZTLabelItemInfo::UpdateMe() const {
  if (FUpdated) return;
  MeasureText(Width, Height, nullptr, FText, FParentZTData, true, FCanUseCustomPPI, Descend, YOffs);
  FUpdated = true;
}

// Measures the text that Print will draw, which GetTextForPrinting may base on dli, so the width
// can differ from the one found at formatting. The PPI flag comes from the ZTData passed in, as in
// Print, and not from the stored parent.
Integer TZTLabelItemInfo::GetFinalPrintingWidth(TCanvas* Canvas, const TZTDrawLineInfo* dli,
                                                platform::TPersistent* ZTData, const TZTScreenAndDevice& sad) const {
  Integer w = 0, h = 0, desc = 0, yoffs = 0;
  TCustomZTData* data = ItemDocument(ZTData);
  MeasureText(w, h, Canvas, GetTextForPrinting(ZTData, dli), ZTData, false,
              data && data->GetFlags().Contains(ztflCanUseCustomPPI), desc, yoffs);
  if (TZTStyle* style = ItemStyleSheet(ZTData); style && FMinWidth > 0)
    w = std::max(w, style->GetAsDevicePixelsX(FMinWidth, &sad));
  return w;
}

Integer TZTLabelItemInfo::GetMinWidth(const TZTScreenAndDevice* sad, TCanvas*, platform::TPersistent*) const {
  UpdateMe();
  Integer w = ScreenToDeviceX(Width, sad);
  // Width already includes the minimum in screen pixels. Converting FMinWidth directly as well
  // keeps rounding in the scaled value from taking the result below the device minimum.
  if (TZTStyle* style = ZTStyle(); style && FMinWidth > 0) w = std::max(w, style->GetAsDevicePixelsX(FMinWidth, sad));
  return w;
}

Integer TZTLabelItemInfo::GetWidth(TZTStyle*) const {
  UpdateMe();
  return Width;
}

Integer TZTLabelItemInfo::GetHeight(TZTStyle*) const {
  UpdateMe();
  return Height;
}

void TZTLabelItemInfo::Inserted(platform::TObject* ZTData, Integer ItemNo) {
  if (auto* data = dynamic_cast<TCustomZTData*>(ZTData)) DoSetParentZTData(data);
  TZTRectItemInfo::Inserted(ZTData, ItemNo);
}

// An item coming back from the undo list is tied to the receiving document again, which also
// refreshes its PPI flag.
void TZTLabelItemInfo::MovingFromUndoList(Integer ItemNo, platform::TObject* ZTData) {
  TZTRectItemInfo::MovingFromUndoList(ItemNo, ZTData);
  if (auto* data = dynamic_cast<TCustomZTData*>(ZTData)) DoSetParentZTData(data);
}

// Chooses the size used for layout. When the device resolution differs from the screen's, or the
// caller asks for the format canvas, the text is measured on Canvas; otherwise, or without a
// canvas, the cached screen size serves.
void TZTLabelItemInfo::OnDocWidthChange(Integer, TZTDrawLineInfo* dli, bool, TCanvas* Canvas,
                                        platform::TPersistent* ZTData, const TZTScreenAndDevice* sad, Integer& HShift,
                                        Integer& Desc, bool, bool, bool UseFormatCanvas) {
  HShift = 0;
  // This value remains if MeasureText finds no font and so leaves Desc alone.
  Desc = 1;
  const bool device = sad && (sad->ppixDevice != sad->ppixScreen || sad->ppiyDevice != sad->ppiyScreen);
  if ((UseFormatCanvas || device) && Canvas) {
    Integer yoffs = 0;
    MeasureText(DrawWidth, DrawHeight, Canvas, GetTextForPrintMeasuring(ZTData), ZTData, false, FCanUseCustomPPI,
                Desc, yoffs);
    if (TZTStyle* style = ItemStyleSheet(ZTData); style && FMinWidth > 0)
      DrawWidth = std::max(DrawWidth, style->GetAsDevicePixelsX(FMinWidth, sad));
  } else {
    UpdateMe();
    DrawWidth = Width;
    DrawHeight = Height;
    Desc = Descend;
  }
  // The layout keeps this size (actual print size).
  if (dli) {
    dli->Width = DrawWidth;
    dli->Height = DrawHeight;
  }
}

// Spreads D extra pixels, or -D missing ones, over the character advances so that their sum
// changes by exactly D. For five advances of 10 and D = 7, each first gets 1, leaving 2; the loop
// then adds 1 at index 1 and at index 2, giving 11, 12, 12, 11, 11.
void StretchLabelAdvances(std::vector<Integer>& advances, Integer D) {
  const Integer C = static_cast<Integer>(advances.size());
  if (C == 0) return;
  if (std::abs(D) >= C) {
    for (Integer& a : advances) a += D / C;
    // The remainder keeps the sign of D, so a shrink of 7 over five characters takes 1 from each
    // and leaves -2 for the loop.
    D %= C;
  }
  Integer index = 0;
  while (index < C && D != 0) {
    // Divides the characters still ahead into one more part than there are pixels left, which
    // spaces the corrections out. After the first step index moves on by at least 1, so no
    // character is corrected twice.
    index += (C - index - 1) / (std::abs(D) + 1);
    advances[static_cast<std::size_t>(index)] += D > 0 ? 1 : -1;
    D += D > 0 ? -1 : 1;
  }
}

// Draws the background, then the text, then the mark of a hidden item. Nothing is drawn without a
// canvas or a font. Rect decides the final width: the text is stretched or aligned to it, not the
// other way round.
void TZTLabelItemInfo::PaintText(const platform::TRect& Rect, TCanvas* Canvas, const std::u16string& Text,
                                 TZTColorMode ColorMode, TZTStyle* Style, TZTItemDrawStates State) const {
  TFontInfo* font = ItemTextStyle(Style, GetTextStyleNo(), ParaNo);
  if (!Canvas || !font) return;
  TZTGraphicInterface* gi = Style->GraphicInterface();
  font->Apply(Canvas, ztbdUnspecified, State.Contains(ztidsCanUseCustomPPI), nullptr, false, false, gi);
  const bool selected = State.Contains(ztidsSelected);
  TZTTextDrawStates ds;
  if (selected) ds = TZTTextDrawStates{zttsSelected};
  if (State.Contains(ztidsHover)) ds.bits |= TZTTextDrawStates{zttsHover}.bits;
  font->ApplyColor(Canvas, Style, ds, false, ColorMode);
  // Runs after ApplyColor so that the field highlight replaces the brush set there, while a
  // selected label keeps its selection colours. The ztfhCurrent kind needs both the current item
  // and a focused control.
  if (!selected) {
    const TZTFieldHighlightType t = Style->FieldHighlightType();
    if (t == ztfhAlways || (t == ztfhCurrent && State.Contains(ztidsCurrent) && State.Contains(ztidsControlFocused))) {
      Canvas->Brush().SetStyle(platform::bsSolid);
      Canvas->Brush().SetColor(Style->FieldHighlightColor());
    }
  }
  if (Canvas->Brush().Style() != platform::bsClear) Canvas->FillRect(Rect);
  // The underline is removed because a dotted line is drawn along the bottom of the rectangle
  // instead.
  if (Hidden) {
    platform::TFontStyles fs = Canvas->Font().Style();
    fs.Exclude(platform::fsUnderline);
    Canvas->Font().SetStyle(fs);
  }
  // The background is already filled, so the text must be drawn with a clear brush.
  Canvas->Brush().SetStyle(platform::bsClear);
  const Integer rectWidth = Rect.right - Rect.left;
  const Integer textWidth = Canvas->TextWidth(Text);
  // Without a minimum width, a difference between text and rectangle is a measuring difference,
  // and it is spread over the characters. With one, the spare room belongs to the alignment in the
  // other branch, which also takes empty text and text with an explicit direction.
  if (FMinWidth < 1 && textWidth != rectWidth && font->BiDiMode() == ztbdUnspecified && !Text.empty()) {
    const int count = static_cast<int>(Text.size());
    std::vector<int> ends(Text.size());
    int fit = 0;
    platform::TSize size{};
    platform::GetTextExtentExPointW(Canvas->Handle(), Text.data(), count, 0x7FFFFFFF, &fit, ends.data(), &size);
    std::vector<Integer> advances(Text.size());
    // GDI returns running totals, so each advance is the difference from the one before: ends of
    // 6, 11 and 18 give 6, 5 and 7.
    for (std::size_t i = 0; i < Text.size(); ++i) advances[i] = ends[i] - (i ? ends[i - 1] : 0);
    StretchLabelAdvances(advances, rectWidth - textWidth);
    std::vector<int> dx(advances.begin(), advances.end());
    platform::ExtTextOutW(Canvas->Handle(), Rect.left, Rect.top, 0, nullptr, Text.data(), count, dx.data());
  } else {
    // For a rectangle from 10 to 110 and a text width of 40, x is 10 for left, 70 for right and 40
    // for centre.
    Integer x = Rect.left;
    if (FAlignment == platform::taRightJustify) x = Rect.right - textWidth;
    if (FAlignment == platform::taCenter) x = Rect.left + (rectWidth - textWidth) / 2;
    Canvas->TextRect(Rect, x, Rect.top, Text);
  }
  if (Hidden) DrawDottedLine(Canvas, Canvas->Font().Color(), Rect.left, Rect.right, Rect.bottom - 1, gi);
  Canvas->Brush().SetStyle(platform::bsClear);
}

void TZTLabelItemInfo::Paint(Integer x, Integer y, TCanvas* Canvas, TZTItemDrawStates State, TZTStyle* Style,
                             TZTDrawLineInfo*) {
  UpdateMe();
  TZTItemDrawStates state = State;
  // PaintText learns of custom PPI just through the state, so the flag is added to a copy before
  // the call; it must match the one UpdateMe measured with.
  if (FCanUseCustomPPI) state.Include(ztidsCanUseCustomPPI);
  PaintText(platform::TRect{x, y + YOffs, x + Width, y + YOffs + Height}, Canvas, FText, ztcmColor, Style, state);
}

void TZTLabelItemInfo::Print(TCanvas* Canvas, Integer x, Integer y, Integer, bool, bool,
                             const TZTScreenAndDevice& sad, TZTDrawLineInfo* dli, Integer, TZTColorMode ColorMode,
                             platform::TPersistent* ZTData) {
  UpdateMe();
  TCustomZTData* data = ItemDocument(ZTData);
  TZTItemDrawStates state;
  if (data && data->GetFlags().Contains(ztflCanUseCustomPPI)) state.Include(ztidsCanUseCustomPPI);
  const Integer top = y + ScreenToDeviceY(YOffs, &sad);
  // The drawing item's size: printing may give it its final width after formatting.
  Integer w = DrawWidth > 0 ? DrawWidth : ScreenToDeviceX(Width, &sad);
  Integer h = DrawHeight > 0 ? DrawHeight : ScreenToDeviceY(Height, &sad);
  // The line's own size takes precedence over the one stored at formatting, which in turn takes
  // precedence over the scaled screen size. Width and height are taken together from the same dli.
  if (dli && dli->Width > 0) {
    w = dli->Width;
    h = dli->Height;
  }
  PaintText(platform::TRect{x, top, x + w, top + h}, Canvas, GetTextForPrinting(ZTData, dli), ColorMode,
            data ? data->GetZTStyle() : ZTStyle(), state);
}

// The text style is held apart from the item's StyleNo, so it must be marked here; otherwise a
// style used by labels alone would count as unused. UpdateStyles later maps the number using the
// same table.
void TZTLabelItemInfo::MarkStylesInUse(TZTDeleteUnusedStylesData& Data) const {
  TZTRectItemInfo::MarkStylesInUse(Data);
  TZTDeleteUnusedStylesData::MarkUsed(Data.UsedTextStyles(), GetTextStyleNo());
}

void TZTLabelItemInfo::UpdateStyles(const TZTDeleteUnusedStylesData& Data) {
  TZTRectItemInfo::UpdateStyles(Data);
  DoSetTextStyleNo(TZTDeleteUnusedStylesData::NewStyleNo(Data.UsedTextStyles(), GetTextStyleNo()));
}

void TZTLabelItemInfo::ConvertToDifferentUnits(TZTStyleUnits NewUnits, TZTStyle* ZTStyle, bool Recursive) {
  TZTRectItemInfo::ConvertToDifferentUnits(NewUnits, ZTStyle, Recursive);
  // The minimum width is stored in the sheet's units and must be converted along with the other
  // lengths.
  FMinWidth = ZTGetAsDifferentUnits(ZTStyle, FMinWidth, NewUnits);
}

bool TZTLabelItemInfo::SetExtraCustomProperty(const TZTAnsiString& PropName, const std::u16string& Value) {
  if (PropName == "removeinternalleading") {
    RemoveInternalLeading = Value != u"0";
    Changed();
    return true;
  }
  return TZTRectItemInfo::SetExtraCustomProperty(PropName, Value);
}

// The count must rise by one exactly when SaveZTFExtraProperties writes its line, so both test the
// same condition.
Integer TZTLabelItemInfo::GetZTFExtraPropertyCount() const {
  return TZTRectItemInfo::GetZTFExtraPropertyCount() + (RemoveInternalLeading ? 1 : 0);
}

void TZTLabelItemInfo::SaveZTFExtraProperties(platform::TStream& Stream) const {
  TZTRectItemInfo::SaveZTFExtraProperties(Stream);
  if (RemoveInternalLeading) ZTFWriteLine(Stream, "removeinternalleading=1");
}

// Writes four lines in the order of the indexes in ReadLabelLine: style, minimum width, alignment,
// protection.
void TZTLabelItemInfo::SaveLabelLines(platform::TStream& Stream, platform::TPersistent* ZTData) const {
  ZTFWriteLine(Stream, ItemTextStyleRef(ZTData, GetTextStyleNo()));
  ZTFWriteLine(Stream, std::to_string(FMinWidth));
  ZTFWriteLine(Stream, std::to_string(static_cast<int>(FAlignment)));
  ZTFWriteLine(Stream, ProtectTextStyleNo ? "protect" : "no-protect");
}

bool TZTLabelItemInfo::ReadLabelLine(Integer index, std::string_view s, platform::TPersistent* ZTData,
                                     bool UTF8Strings, bool& AssStyleNameUsed) {
  Integer value = 0;
  switch (index) {
    case 0: {
      Integer styleNo = 0;
      bool byName = false;
      std::size_t pos = 0;
      if (!ReadItemTextStyleRef(s, pos, ZTData, UTF8Strings, styleNo, byName)) return false;
      // The flag is set but never cleared here, so a name found in an earlier record is not
      // forgotten.
      if (byName) AssStyleNameUsed = true;
      DoSetTextStyleNo(styleNo);
      return true;
    }
    case 1:
      if (!ZTFStrictInt(s, value)) return false;
      SetMinWidth(value);
      return true;
    case 2:
      // The range is checked before the cast, so a number outside the alignment values rejects the
      // line and leaves FAlignment as it was.
      if (!ZTFStrictInt(s, value) || value < platform::taLeftJustify || value > platform::taCenter) return false;
      FAlignment = static_cast<platform::TAlignment>(value);
      return true;
    case 3:
      // Anything other than "protect" counts as unprotected, so this line cannot fail.
      ProtectTextStyleNo = s == "protect";
      return true;
  }
  return false;
}

void TZTLabelItemInfo::SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer, Integer ParaRef,
                               const TZTRawByteString& Name, TZTMultiDrawItemPart*, bool ForceSameAsPrev) const {
  // The 6 counts the text, the four lines of SaveLabelLines and the name. It must agree with cases
  // 0 to 5 of ReadZTFLine; extra properties follow and are not included.
  ZTFWriteLine(Stream, ItemZTFHeader(*this, ZTData, ParaRef, 6, ForceSameAsPrev));
  ZTFWriteLine(Stream, StringToZTF(FText));
  SaveLabelLines(Stream, ZTData);
  ZTFWriteLine(Stream, EncodeZTFLineBreaks(Name));
  SaveZTFExtraProperties(Stream);
}

bool TZTLabelItemInfo::ReadZTFLine(std::string_view s, platform::TPersistent* ZTData, Integer ReadType,
                                   Integer LineNo, Integer LineCount, TZTRawByteString& Name, TZTFReadMode& ReadMode,
                                   TZTFReadState& ReadState, bool UTF8Strings, bool& AssStyleNameUsed) {
  switch (LineNo) {
    case 0:
      SetText(ZTFToString(s, UTF8Strings));
      return true;
    case 1:
    case 2:
    case 3:
    case 4:
      return ReadLabelLine(LineNo - 1, s, ZTData, UTF8Strings, AssStyleNameUsed);
    case 5:
      Name = DecodeZTFLineBreaks(s);
      DoSetParentZTData(ZTData);
      return true;
    default:
      return TZTRectItemInfo::ReadZTFLine(s, ZTData, ReadType, LineNo, LineCount, Name, ReadMode, ReadState,
                                          UTF8Strings, AssStyleNameUsed);
  }
}

TZTRawByteString TZTLabelItemInfo::AsText(Integer, platform::TPersistent*, const TZTRawByteString&,
                                          const std::string&, bool, bool Unicode, platform::Cardinal CodePage) const {
  return Unicode ? UnicodeToRaw(FText) : platform::WideToAnsi(FText, CodePage);
}

// A side-aligned label is wrapped in a floating div, but just when CSS is allowed. Characters not
// valid in XML are filtered out before escaping, and ztsoUTF8 chooses between UTF-8 output and
// entities.
void TZTLabelItemInfo::SaveToHTMLEx(platform::TStream& Stream, std::uint32_t SaveOptions, bool UseCSS,
                                    bool NextItemFromSpace) const {
  const bool floating = UseCSS && (VAlign == ztvaLeft || VAlign == ztvaRight);
  std::string out;
  if (floating) out = std::string("<div style=\"float: ") + (VAlign == ztvaLeft ? "left" : "right") + ";\">";
  const std::string raw = UnicodeToRaw(WithOnlyXMLCharacters(FText));
  out += (SaveOptions & ztsoUTF8) ? RawUnicodeToHTMLUTF8(raw, false, NextItemFromSpace)
                                  : RawUnicodeToHTMLEntities(raw, false, NextItemFromSpace);
  if (floating) out += "</div>";
  WriteBytes(Stream, out);
}

void TZTLabelItemInfo::SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                                  const TZTRawByteString&, const std::string&, const std::string&, Integer&, TColor,
                                  std::uint32_t SaveOptions, bool UseCSS, TZTList*) {
  TCustomZTData* data = ItemDocument(ZTData);
  // The index is checked before the document is asked about the next item; without a document the
  // answer is false.
  const bool nextFromSpace = data && ItemNo >= 0 && ItemNo < data->ItemCount() && data->NextItemFromSpace(ItemNo);
  SaveToHTMLEx(Stream, SaveOptions, UseCSS, nextFromSpace);
}

void TZTLabelItemInfo::SaveRTF(platform::TStream& Stream, const std::string&, platform::TPersistent* ZTData, Integer,
                               Integer, TCustomZTRTFTables*, TZTIntegerList*, TZTIntegerList*, TZTIntegerList*,
                               bool HiddenParent) {
  TCustomZTData* data = ItemDocument(ZTData);
  // The code page follows the style after the paragraph default is resolved; without a document it
  // is 1252.
  const platform::Cardinal codePage =
      data ? data->GetStyleCodePage(ResolveItemTextStyleNo(data->GetZTStyle(), GetTextStyleNo(), ParaNo)) : 1252;
  const bool uc1 = data && (data->GetRTFOptions() & ZTRTFDuplicateUnicodeOption);
  const bool hidden = Hidden || HiddenParent;
  std::string out = hidden ? "{\\v" : "";
  // The space ends the RTF control word. Without it, hidden text "abc" would be read as the word
  // \vabc; for empty text the closing brace ends it.
  if (hidden && !FText.empty()) out += " ";
  out += MakeRTFString(FText, codePage, uc1, false, false, false);
  if (hidden) out += "}";
  WriteBytes(Stream, out);
}

// Registers the class under the same number that the constructor puts in StyleNo.
void EnsureLabelItemClass() { RegisterItemClass(ztsnLabel, TZTLabelItemInfo::StaticItemClass()); }

}  // namespace zt
