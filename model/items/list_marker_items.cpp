// The list marker item: fields, level lookup, size, drawing and its native-format record.
#include "model/items/list_marker_items.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/graphics/graphic_interface.h"
#include "foundation/styles/list_levels.h"
#include "foundation/styles/list_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/ztf/ztf_lines.h"
#include "foundation/ztf/ztf_reading.h"
#include "model/draw_line_info.h"
#include "model/items/marker_list.h"
#include "model/zt_checkpoints.h"
#include "model/zt_data.h"
#include "model/zt_item_registry.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace zt {

// Turns a paragraph marker's list number and level into a size, a drawing and a native-format
// record. The level object is looked up afresh for each operation, and its type decides between a
// picture, an image-list image and text. CalcSize computes the pixels, OnDocWidthChange hands them
// to the drawing item and, for the screen, remembers them, and Paint, Print and PrintToBitmap all
// draw through DoPaint. The undo methods take the marker out of the document's marker list and put
// it back. Saving and reading the header must keep the same order of values.
Integer ClampListLevel(Integer Level) { return std::clamp<Integer>(Level, -1, ZTMaxListLevel); }

TZTListLevel* GetListLevelInfo(TZTStyle* ZTStyle, Integer ListNo, Integer Level) {
  if (!ZTStyle || !ZTStyle->ListStyles() || ListNo < 0 || Level < 0) return nullptr;
  TZTListInfos& lists = *ZTStyle->ListStyles();
  if (ListNo >= lists.Count()) return nullptr;
  TZTListLevelCollection& levels = lists.Items(ListNo)->Levels();
  if (levels.Count() == 0) return nullptr;
  // With 3 levels, Level 7 becomes min(7, 2) = 2, so a marker deeper than its style still gets a
  // level. The empty check above keeps this index from becoming -1.
  return levels.Items(std::min(Level, levels.Count() - 1));
}

// A null ZTData is accepted too: dynamic_cast of a null pointer yields null.
TZTStyle* ZTStyleOfData(platform::TPersistent* ZTData) {
  auto* data = dynamic_cast<TCustomZTData*>(ZTData);
  return data ? data->GetZTStyle() : nullptr;
}

TZTMarkerItemInfo::TZTMarkerItemInfo(platform::TPersistent* ZTData) : TZTRectItemInfo(ZTData), FZTData(ZTData) {
  StyleNo = ztsnListMarker;
  SetSameAsPrev(false);
}

// Delegates first, so StyleNo and the document pointer are set before the four values. Level is
// stored as given, without the clamping that ReadZTFHeaderTail applies.
TZTMarkerItemInfo::TZTMarkerItemInfo(platform::TPersistent* ZTData, Integer AListNo, Integer ALevel,
                                     Integer AStartFrom, bool AReset)
    : TZTMarkerItemInfo(ZTData) {
  ListNo = AListNo;
  Level = ALevel;
  StartFrom = AStartFrom;
  Reset = AReset;
}

const TZTItemClass& TZTMarkerItemInfo::ItemClass() const { return StaticItemClass(); }
const TZTItemClass& TZTMarkerItemInfo::StaticItemClass() {
  return ZTItemClassOf<TZTMarkerItemInfo>("TZTMarkerItemInfo");
}

// A source of another class skips the marker fields but still goes to the base. FZTData is not
// copied here, so the copy keeps drawing with its own document.
void TZTMarkerItemInfo::Assign(const platform::TPersistent& Source) {
  if (auto* m = dynamic_cast<const TZTMarkerItemInfo*>(&Source)) {
    ListNo = m->ListNo;
    Level = m->Level;
    StartFrom = m->StartFrom;
    Reset = m->Reset;
    NoHTMLImageSize = m->NoHTMLImageSize;
  }
  TZTRectItemInfo::Assign(Source);
}

TZTListLevel* TZTMarkerItemInfo::GetLevelInfo(TZTStyle* ZTStyle) const {
  return GetListLevelInfo(ZTStyle, ListNo, Level);
}

// Looks up another level of the marker's own list; the marker's Level plays no part.
TZTListLevel* TZTMarkerItemInfo::GetLevelInfoEx(TZTStyle* ZTStyle, Integer ALevel) const {
  return GetListLevelInfo(ZTStyle, ListNo, ALevel);
}

Integer TZTMarkerItemInfo::GetIndexInList(const TZTMarkerList* List) const {
  return List ? List->IndexOf(this) : -1;
}

// ---- Capabilities and size.

namespace {

// The font of text markers, selected on the canvas (sized for the custom resolution when asked).
void SelectMarkerFont(platform::TCanvas& canvas, TZTListLevel& level, TZTStyle* style, bool customPPI) {
  canvas.Font().Assign(*level.Font());
  const Integer ppi = style && style->TextStyles() ? style->TextStyles()->PixelsPerInch : 0;
  // At size 12 and 120 pixels per inch the height becomes -MulDiv(12, 120, 72) = -20; the minus
  // sign asks for character height without internal leading. A font whose size is not positive
  // keeps the height it was assigned.
  if (customPPI && ppi > 0 && level.Font()->Size() > 0)
    canvas.Font().SetHeight(-platform::MulDiv(level.Font()->Size(), ppi, 72));
}

// The text a text marker shows; zero-width characters of a Unicode bullet are not measured.
std::u16string MarkerText(const TZTListLevel& level, const std::u16string& displayString, bool forMeasuring) {
  // A Unicode bullet takes its format string directly, so it does not depend on DisplayString
  // having been calculated. DoPaint passes false for forMeasuring and therefore still outputs the
  // characters that CalcSize leaves out.
  if (level.ListType() != ztlstUnicodeBullet) return displayString;
  std::u16string s = level.FormatStringW();
  if (forMeasuring) std::erase_if(s, [](char16_t c) { return c == 0x200B || c == 0x2060; });
  return s;
}

// The extent of a marker text in the font selected on the canvas.
platform::TSize MarkerTextExtent(platform::TCanvas& canvas, TZTStyle* style, const std::u16string& text) {
  TZTGraphicInterface* gi = style ? style->GraphicInterface() : nullptr;
  if (!gi) return canvas.TextExtent(text);
  platform::TSize size{0, 0};
  // Extra spacing and alignment are canvas state that earlier text output may have left behind.
  // DoPaint sets the same two values, so the measured width matches what is drawn.
  gi->SetTextCharacterExtra(&canvas, 0);
  gi->SetTextAlign(&canvas, platform::TA_LEFT);
  gi->GetTextExtentPoint32_(&canvas, text.data(), static_cast<Integer>(text.size()), size);
  return size;
}

bool CanUseCustomPPI(platform::TPersistent* ZTData) {
  auto* data = dynamic_cast<TCustomZTData*>(ZTData);
  return data && data->GetFlags().Contains(ztflCanUseCustomPPI);
}

}  // namespace

bool TZTMarkerItemInfo::GetBoolValue(TZTItemBoolProperty Prop) const {
  // Measuring or drawing a text marker leaves the marker font selected on the canvas, so other
  // code must select its own font again afterwards.
  if (Prop == ztbpDrawingChangesFont || Prop == ztbpCanSaveUnicode) return true;
  return TZTRectItemInfo::GetBoolValue(Prop);
}

bool TZTMarkerItemInfo::GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const {
  if (Prop == ztbpActualPrintSize) return true;
  // Image-list images and non-metafile pictures can go through PrintToBitmap. A metafile, a
  // picture without a graphic and a text marker answer false.
  if (Prop == ztbpPrintToBMP) {
    const TZTListLevel* level = GetLevelInfo(ZTStyle);
    if (!level) return false;
    if (IsImageListKind(level->ListType())) return true;
    if (level->ListType() != ztlstPicture || !level->HasPicture()) return false;
    const platform::TGraphic* g = level->PictureOrNull()->Graphic();
    return g && g->ClassName() != "TMetafile";
  }
  return TZTRectItemInfo::GetBoolValueEx(Prop, ZTStyle);
}

// The width is in the image's own pixels, unscaled; CalcSize does the device conversion. Text
// levels and levels without an image give 0.
Integer TZTMarkerItemInfo::GetImageWidth(TZTStyle* ZTStyle) const {
  const TZTListLevel* level = GetLevelInfo(ZTStyle);
  if (!level) return 0;
  if (level->ListType() == ztlstPicture) return level->HasPicture() ? level->PictureOrNull()->Width() : 0;
  if (IsImageListKind(level->ListType())) return level->ImageList() ? level->ImageList()->Width() : 0;
  return 0;
}

Integer TZTMarkerItemInfo::GetImageHeight(TZTStyle* ZTStyle) const {
  const TZTListLevel* level = GetLevelInfo(ZTStyle);
  if (!level) return 0;
  if (level->ListType() == ztlstPicture) return level->HasPicture() ? level->PictureOrNull()->Height() : 0;
  if (IsImageListKind(level->ListType())) return level->ImageList() ? level->ImageList()->Height() : 0;
  return 0;
}

TZTMarkerSize TZTMarkerItemInfo::CalcSize(platform::TCanvas* Canvas, platform::TPersistent* ZTData,
                                         const TZTScreenAndDevice* sad, bool MinWidthMode, bool RightToLeft) const {
  TZTMarkerSize r;
  TZTStyle* style = ZTStyleOfData(ZTData);
  // Without a level the result stays all zero, so a marker with no list takes up no room.
  TZTListLevel* level = ListNo >= 0 && Level >= 0 ? GetLevelInfo(style) : nullptr;
  if (!level) return r;
  Integer w = 0, h = 0;
  const TZTListType type = level->ListType();
  if (type == ztlstPicture || IsImageListKind(type)) {
    w = GetImageWidth(style);
    h = GetImageHeight(style);
    // Image sizes are screen pixels and need scaling: 16 pixels at 96 ppi become 100 at 600 ppi.
    // Text is not scaled, because it is measured on the target canvas itself.
    if (sad) {
      w = platform::MulDiv(w, sad->ppixDevice, sad->ppixScreen);
      h = platform::MulDiv(h, sad->ppiyDevice, sad->ppiyScreen);
    }
  } else if (Canvas) {
    SelectMarkerFont(*Canvas, *level, style, CanUseCustomPPI(ZTData));
    const platform::TSize size = MarkerTextExtent(*Canvas, style, MarkerText(*level, DisplayString, true));
    if (TZTGraphicInterface* gi = style ? style->GraphicInterface() : nullptr) {
      platform::TEXTMETRICW tm{};
      if (gi->GetTextMetrics(Canvas, tm)) r.Descent = tm.tmDescent;
    }
    w = size.cx;
    h = size.cy;
  }
  // The marker's width on each side of the marker position.
  Integer left = 0, right = 0;
  // The marker position is the zero point, and left plus right always equals w here. A centred
  // marker 15 pixels wide gets right = 7 and left = 8, so the odd pixel goes to the left.
  switch (level->MarkerAlignment()) {
    case ztmaLeft: right = w; break;
    case ztmaRight: left = w; break;
    case ztmaCenter:
      right = w / 2;
      left = w - right;
      break;
  }
  r.Height = h;
  // The space counts on the right side only, whatever the alignment. The font is selected again
  // because a picture or image-list marker has not selected it above.
  if (level->MarkerFollow() == ztmfSpace && Canvas) {
    SelectMarkerFont(*Canvas, *level, style, CanUseCustomPPI(ZTData));
    right += MarkerTextExtent(*Canvas, style, u" ").cx;
  }
  // Only a tab fills the room up to the text's indent; the text after a space or nothing
  // follows the marker.
  if (level->MarkerFollow() == ztmfTab) {
    // Counted wide and kept short of the range by more than a marker is wide, so that the
    // marker's width added to it still fits.
    const auto fit = [](std::int64_t v) {
      // The limit is 2147483647 - 16777216 = 2130706431, applied on both sides of zero. It bounds
      // the length before the conversion and the pixel count after it.
      constexpr std::int64_t limit = std::numeric_limits<Integer>::max() - (1 << 24);
      return static_cast<Integer>(std::clamp<std::int64_t>(v, -limit, limit));
    };
    // The room runs from the marker position to the start of the first line's text: a left indent
    // of 48, a first indent of 0 and a marker indent of 24 leave 24. The first operand is widened
    // so that the sum cannot overflow before it is clamped.
    const TZTStyleLength roomLen =
        fit(std::int64_t{level->LeftIndent()} + level->FirstIndent() - level->MarkerIndent());
    const Integer room = style ? fit(style->GetAsDevicePixelsX(roomLen, sad)) : 0;
    // With room 24, a right part of 10 gives Room 14 and grows to 24. A right part of 30 sets
    // TabFollows, leaves Room at 0 and stays 30. An empty marker (w = 0) never sets TabFollows.
    // Both values must be taken before right is widened below.
    r.TabFollows = w > 0 && right >= room;
    r.Room = std::max<Integer>(0, room - right);
    right = std::max(right, room);
  }
  // The minimum width leaves out the part to the left of the marker position. HShift, SpaceAtLeft
  // and Overhang stay 0 in this mode.
  if (MinWidthMode) {
    r.Width = right;
    return r;
  }
  // In a right-to-left paragraph the space or tab room lies to the left of the marker. A
  // left-aligned marker 10 pixels wide in a room of 24 has left = 0 and right = 24, so SpaceAtLeft
  // is 14. Otherwise that room stays on the right and the shift is -left.
  if (RightToLeft) {
    r.HShift = left;
    r.SpaceAtLeft = left + right - w;
  } else {
    r.HShift = -left;
    r.SpaceAtLeft = 0;
  }
  r.Width = left + right;
  r.Overhang = r.HShift;
  return r;
}

// These four values are what GetWidth, GetHeight, GetDescent and GetLeftOverhang return until the
// next call.
void TZTMarkerItemInfo::SetRememberedSize(const TZTMarkerSize& size) {
  FWidth = size.Width;
  FHeight = size.Height;
  FDescent = size.Descent;
  FOverhang = size.Overhang;
}

Integer TZTMarkerItemInfo::GetMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas* Canvas,
                                       platform::TPersistent* ZTData) const {
  return CalcSize(Canvas, ZTData, sad, true, false).Width;
}

void TZTMarkerItemInfo::OnDocWidthChange(Integer, TZTDrawLineInfo* dli, bool Printing, platform::TCanvas* Canvas,
                                         platform::TPersistent* ZTData, const TZTScreenAndDevice* sad,
                                         Integer& HShift, Integer& Desc, bool, bool, bool) {
  // The layout keeps the size given to the drawing item (actual print size).
  const TZTMarkerSize size = CalcSize(Canvas, ZTData, sad, false, false);
  // Both fields are overwritten for printing as well, so after a print layout RoomWidth is in
  // device pixels until the screen is laid out again.
  FTabFollows = size.TabFollows;
  FRoom = size.Room;
  HShift = size.HShift;
  Desc = size.Descent;
  if (dli) {
    dli->Width = size.Width;
    dli->Height = size.Height;
    dli->SetSpaceAtLeft(size.SpaceAtLeft);
  }
  // Device pixels must not reach the remembered size, because GetWidth and GetHeight take no
  // device argument and would return them as screen values.
  if (!Printing) SetRememberedSize(size);
}

// ---- Drawing.

void TZTMarkerItemInfo::DoPaint(Integer x, Integer y, bool UseCustomPPI, TZTColorMode ColorMode, Integer SpaceAtLeft,
                                TZTStyle* Style, bool Disabled, platform::TCanvas* Canvas) const {
  TZTListLevel* level = GetLevelInfo(Style);
  if (!level || !Canvas) return;
  // Skips the room that CalcSize put before the marker in a right-to-left paragraph.
  x += SpaceAtLeft;
  TZTGraphicInterface* gi = Style ? Style->GraphicInterface() : nullptr;
  const TZTListType type = level->ListType();
  if (type == ztlstPicture) {
    // A picture level without a graphic draws nothing; it does not fall back to text.
    if (level->HasPicture() && level->PictureOrNull()->Graphic()) {
      if (gi)
        gi->DrawGraphic(Canvas, x, y, level->PictureOrNull()->Graphic());
      else
        Canvas->Draw(x, y, level->PictureOrNull()->Graphic());
    }
    return;
  }
  if (IsImageListKind(type)) {
    platform::TCustomImageList* images = level->ImageList();
    // Counter starts at 1, so with ImageIndex 3 the first marker shows image 3 and the fourth
    // shows 3 + 4 - 1 = 6. The 64-bit sum cannot overflow, and an index outside the image list
    // draws nothing.
    const platform::Int64 index =
        platform::Int64{level->ImageIndex()} + (type == ztlstImageListCounter ? platform::Int64{Counter} - 1 : 0);
    if (images && index >= 0 && index < images->Count()) {
      if (gi)
        gi->DrawImageList(Canvas, images, static_cast<Integer>(index), x, y, platform::clNone);
      else
        images->Draw(Canvas, x, y, static_cast<Integer>(index), true);
    }
    return;
  }
  SelectMarkerFont(*Canvas, *level, Style, UseCustomPPI);
  TColor color = GetTextColorForColorMode(level->Font()->Color(), ColorMode);
  // The disabled colour replaces the font colour after the colour mode was applied, so the mode
  // does not affect it. clNone means that the style sets no such colour.
  if (Disabled && Style && Style->DisabledFontColor() != platform::clNone) color = Style->DisabledFontColor();
  Canvas->Font().SetColor(color);
  // A clear brush keeps the text from filling its rectangle and covering the background already
  // painted there.
  Canvas->Brush().SetStyle(platform::bsClear);
  const std::u16string text = MarkerText(*level, DisplayString, false);
  if (gi) {
    gi->SetTextCharacterExtra(Canvas, 0);
    gi->SetTextAlign(Canvas, platform::TA_LEFT);
    gi->TextOut_(Canvas, x, y, text.data(), static_cast<Integer>(text.size()));
  } else {
    Canvas->TextOut(x, y, text);
  }
}

void TZTMarkerItemInfo::Paint(Integer x, Integer y, platform::TCanvas* Canvas, TZTItemDrawStates State,
                              TZTStyle* Style, TZTDrawLineInfo* dli) {
  // The painting document's own custom-resolution setting comes with the state.
  DoPaint(x, y, State.Contains(ztidsCanUseCustomPPI), ztcmColor, dli ? dli->GetSpaceAtLeft() : 0, Style,
          State.Contains(ztidsControlDisabled), Canvas);
}

void TZTMarkerItemInfo::Print(platform::TCanvas* Canvas, Integer x, Integer y, Integer, bool, bool,
                              const TZTScreenAndDevice&, TZTDrawLineInfo*, Integer, TZTColorMode ColorMode,
                              platform::TPersistent* ZTData) {
  // Print gets no drawing state, so the custom-resolution setting comes from the flags of the
  // document being printed.
  DoPaint(x, y, CanUseCustomPPI(ZTData), ColorMode, 0, ZTStyleOfData(ZTData), false, Canvas);
}

bool TZTMarkerItemInfo::PrintToBitmap(platform::TBitmap* Bkgnd, bool, platform::TControl*, TZTDrawLineInfo*,
                                      Integer, TZTColorMode ColorMode) {
  if (!Bkgnd) return false;
  // No document is passed in, so the style sheet comes from FZTData, which Inserted keeps pointing
  // at the current holder. The marker is drawn at the bitmap's top left corner.
  DoPaint(0, 0, false, ColorMode, 0, ZTStyleOfData(FZTData), false, Bkgnd->Canvas());
  return true;
}

// ---- Styles, undo.

void TZTMarkerItemInfo::MarkStylesInUse(TZTDeleteUnusedStylesData& Data) const {
  TZTRectItemInfo::MarkStylesInUse(Data);
  if (ListNo >= 0) TZTDeleteUnusedStylesData::MarkUsed(Data.UsedListStyles(), ListNo);
}

void TZTMarkerItemInfo::UpdateStyles(const TZTDeleteUnusedStylesData& Data) {
  TZTRectItemInfo::UpdateStyles(Data);
  // Maps the number to the one valid after the deletion. This relies on MarkStylesInUse having
  // marked the same ListNo in Data beforehand; a negative number means no list and is left alone.
  if (ListNo >= 0) ListNo = TZTDeleteUnusedStylesData::NewStyleNo(Data.UsedListStyles(), ListNo);
}

void TZTMarkerItemInfo::MovingToUndoList(Integer ItemNo, platform::TObject* ZTData,
                                         platform::TObject* AContainerUndoItem) {
  TZTRectItemInfo::MovingToUndoList(ItemNo, ZTData, AContainerUndoItem);
  // While the marker is in the undo list it must not count among the document's markers.
  // MovingFromUndoList is the counterpart that adds it again.
  if (auto* data = dynamic_cast<TCustomZTData*>(ZTData)) data->DeleteMarkerFromList(this, false);
}

void TZTMarkerItemInfo::Inserted(platform::TObject* ZTData, Integer ItemNo) {
  // An owner that is not a document leaves the previous pointer in place.
  if (auto* data = dynamic_cast<TCustomZTData*>(ZTData)) FZTData = data;
  TZTRectItemInfo::Inserted(ZTData, ItemNo);
}

void TZTMarkerItemInfo::MovingFromUndoList(Integer ItemNo, platform::TObject* ZTData) {
  TZTRectItemInfo::MovingFromUndoList(ItemNo, ZTData);
  // The marker is registered by item number, not by pointer, so ItemNo must already be its place
  // in this document.
  if (auto* data = dynamic_cast<TCustomZTData*>(ZTData)) data->AddMarkerInList(ItemNo);
}

// ---- Native format.

namespace {

// Anything that is not a document gives an empty option set, so the list is then saved by number.
TZTFOptions ZTFOptionsOf(platform::TPersistent* ZTData) {
  auto* data = dynamic_cast<TCustomZTData*>(ZTData);
  return data ? data->GetZTFOptions() : TZTFOptions{};
}

}  // namespace

TZTAnsiString TZTMarkerItemInfo::SaveZTFHeaderTail(platform::TPersistent* ZTData) const {
  std::string list = std::to_string(ListNo);
  TZTStyle* style = ZTStyleOfData(ZTData);
  // A ListNo outside the style sheet has no name to write, so its plain number is kept even when
  // style names are in use.
  if (style && style->ListStyles() && ListNo >= 0 && ListNo < style->ListStyles()->Count() &&
      ZTFOptionsOf(ZTData).Contains(ztfoUseStyleNames)) {
    const std::string& name = style->ListStyles()->Items(ListNo)->StyleName();
    if (!name.empty()) list = MakeZTFQuotedString(platform::UTF8ToUTF16(name));  // empty would read as 0
  }
  // List 2, level 0, start 1 with reset gives "2 0 1 1". ReadZTFHeaderTail expects exactly this
  // order.
  return list + " " + std::to_string(Level) + " " + std::to_string(StartFrom) + " " + (Reset ? "1" : "0");
}

// Reads on from pos and moves it only on success. After a failure ListNo may already hold a new
// value, while Level, StartFrom and Reset are unchanged.
bool TZTMarkerItemInfo::ReadZTFHeaderTail(std::string_view tail, std::size_t& pos, platform::TPersistent* ZTData,
                                          bool UTF8Strings, bool& AssStyleNameUsed) {
  TZTFCursor p(tail, pos);
  const char c = p.Peek();
  // A leading quote tells a style name from a number, so both forms can be read whatever the
  // current saving options are.
  if (c == '"') {
    std::string quoted;
    ZTFReadQuotedString(p, quoted);
    const std::u16string name = ZTFToString(quoted, UTF8Strings);
    // An unknown name, or a document without list styles, falls back to list 0. If several styles
    // share the name, the first one wins.
    ListNo = 0;
    if (TZTStyle* style = ZTStyleOfData(ZTData); style && style->ListStyles()) {
      TZTListInfos& lists = *style->ListStyles();
      for (Integer i = 0; i < lists.Count(); ++i)
        if (platform::UTF8ToUTF16(lists.Items(i)->StyleName()) == name) {
          ListNo = i;
          break;
        }
    }
    // Set even when no style matched: it reports that the file used a name, not that the name was
    // found.
    AssStyleNameUsed = true;
  } else if (!ZTFReadInteger(p, ListNo)) {
    return false;
  }
  // All three numbers go through locals, so a malformed tail cannot leave the marker with only
  // some of them changed.
  Integer level = 0, startFrom = 0, reset = 0;
  if (!ZTFReadInteger(p, level) || !ZTFReadInteger(p, startFrom) || !ZTFReadInteger(p, reset)) return false;
  // A level of 300 becomes 255 and -5 becomes -1, which GetListLevelInfo treats as no level.
  Level = ClampListLevel(level);
  StartFrom = startFrom;
  Reset = reset != 0;
  pos = p.pos;
  return true;
}

Integer TZTMarkerItemInfo::GetZTFExtraPropertyCount() const {
  // Must use the same condition as SaveZTFExtraProperties, or the count and the properties written
  // would disagree.
  return TZTRectItemInfo::GetZTFExtraPropertyCount() + (NoHTMLImageSize ? 1 : 0);
}

void TZTMarkerItemInfo::SaveZTFExtraProperties(platform::TStream& Stream) const {
  TZTRectItemInfo::SaveZTFExtraProperties(Stream);
  // Written only when set; a file without the property leaves the default of false.
  if (NoHTMLImageSize) WriteZTFExtraIntProperty(Stream, ztepNoHTMLImageSize, 1);
}

bool TZTMarkerItemInfo::SetExtraIntProperty(TZTExtraItemProperty Prop, Integer Value) {
  if (Prop == ztepNoHTMLImageSize) {
    // Any nonzero value counts as set, though saving writes 1.
    NoHTMLImageSize = Value != 0;
    return true;
  }
  return TZTRectItemInfo::SetExtraIntProperty(Prop, Value);
}

bool TZTMarkerItemInfo::GetExtraIntProperty(TZTExtraItemProperty Prop, Integer& Value) const {
  if (Prop == ztepNoHTMLImageSize) {
    Value = NoHTMLImageSize ? 1 : 0;
    return true;
  }
  return TZTRectItemInfo::GetExtraIntProperty(Prop, Value);
}

void TZTMarkerItemInfo::SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer, Integer ParaNo,
                                const TZTRawByteString&, TZTMultiDrawItemPart*, bool) const {
  // Markers always start their paragraph: ForceSameAsPrev does not apply.
  TZTStyle* style = ZTStyleOfData(ZTData);
  // The header line goes first and the extra properties follow. No text is written, since the item
  // name parameter is unused and DisplayString is not saved here.
  ZTFWriteLine(Stream,
               ZTFHeaderLine(style, ZTFOptionsOf(ZTData).Contains(ztfoUseStyleNames), ParaNo, 0, 0, false, ZTData));
  SaveZTFExtraProperties(Stream);
}

// ---- Registration.

void RegisterListMarkerItemClass() { SetBuiltinItemClass(ztsnListMarker, TZTMarkerItemInfo::StaticItemClass()); }

}  // namespace zt
