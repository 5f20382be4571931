// Adding, reading and changing the non-text items of a document by index: tabs, breaks,
// bullets, hotspots, pictures and embedded controls, their extra properties, and the list
// marker that starts a paragraph. Nothing here reformats: the caller does.
#include <memory>
#include <utility>

#include "foundation/zt_error.h"
#include "model/items/bullet_items.h"
#include "model/items/control_items.h"
#include "model/items/list_marker_items.h"
#include "model/items/picture_items.h"
#include "model/items/tab_items.h"
#include "model/zt_data.h"
#include "platform/ui/controls.h"

namespace zt {

namespace {

// Appends item named name in paragraph paraNo (-1 continues) with tag.
void AddNamed(TCustomZTData& data, const TZTAnsiString& name, std::unique_ptr<TCustomZTItemInfo> item,
              Integer paraNo, const TZTTag& tag) {
  // Must be set before AddItemR, which reads ParaNo to decide whether the item continues the last
  // paragraph and then takes the item over.
  item->ParaNo = paraNo;
  item->Tag = tag;
  data.AddItemR(name, std::move(item));
}

}  // namespace

// One place for raising the wrong-kind error, so that methods which meet an item of another kind
// report it alike.
void TCustomZTData::ThrowWrongItemInfo() { throw EZentrovaError(errWrongItemInfo); }

// ---- Adding

void TCustomZTData::AddTab(Integer textStyleNo, Integer paraNo) {
  auto tab = std::make_unique<TZTTabItemInfo>(this);
  tab->TextStyleNo = textStyleNo;
  tab->ParaNo = paraNo;
  // A tab has no text of its own, so an empty string is stored. With paraNo -1 AddItemR joins the
  // tab to the last paragraph, unless the document is empty or its last item takes the full width.
  AddItemR({}, std::move(tab));
}

void TCustomZTData::AddBreakExTag(TZTStyleLength width, TZTBreakStyle style, platform::TColor color,
                                  const TZTTag& tag) {
  auto item = std::make_unique<TZTBreakItemInfo>(this);
  item->LineWidth = width;
  item->Style = style;
  item->Color = color;
  // Paragraph 0, not -1, is what makes the break start its own paragraph: with -1 AddItemR could
  // join it to the text before it.
  AddNamed(*this, {}, std::move(item), 0, tag);
}

void TCustomZTData::AddBreakTag(const TZTTag& tag) { AddBreakExTag(1, ztbsLine, platform::clNone, tag); }

void TCustomZTData::AddHotspotExTag(const TZTAnsiString& name, Integer imageIndex, Integer hotImageIndex,
                                    platform::TCustomImageList* imageList, Integer paraNo, const TZTTag& tag) {
  // The image list is passed as a plain pointer, so it is not taken over here as a picture or a
  // control would be. The vertical alignment is fixed to the baseline, as the method has no
  // parameter for it.
  AddNamed(*this, name, std::make_unique<TZTHotspotItemInfo>(this, imageIndex, hotImageIndex, imageList, ztvaBaseline),
           paraNo, tag);
}

void TCustomZTData::AddBulletExTag(const TZTAnsiString& name, Integer imageIndex,
                                   platform::TCustomImageList* imageList, Integer paraNo, const TZTTag& tag) {
  AddNamed(*this, name, std::make_unique<TZTBulletItemInfo>(this, imageIndex, imageList, ztvaBaseline), paraNo, tag);
}

void TCustomZTData::AddPictureExTag(const TZTAnsiString& name, std::unique_ptr<platform::TGraphic> gr,
                                    Integer paraNo, TZTVAlign vAlign, const TZTTag& tag) {
  // Ownership of the picture passes to the item, and with it to the document. The caller's pointer
  // is empty afterwards, so use GetPictureInfo to reach the picture again.
  AddNamed(*this, name, std::make_unique<TZTGraphicItemInfo>(this, std::move(gr), vAlign), paraNo, tag);
}

void TCustomZTData::AddHotPictureTag(const TZTAnsiString& name, std::unique_ptr<platform::TGraphic> gr,
                                     Integer paraNo, TZTVAlign vAlign, const TZTTag& tag) {
  AddNamed(*this, name, std::make_unique<TZTHotGraphicItemInfo>(this, std::move(gr), vAlign), paraNo, tag);
}

void TCustomZTData::AddControlExTag(const TZTAnsiString& name, std::unique_ptr<platform::TControl> ctrl,
                                    Integer paraNo, TZTVAlign vAlign, const TZTTag& tag) {
  // Inserting attaches the control to the document's parent window.
  AddNamed(*this, name, std::make_unique<TZTControlItemInfo>(this, ctrl.release(), vAlign), paraNo, tag);
}

void TCustomZTData::AddControlEx(const TZTAnsiString& name, std::unique_ptr<platform::TControl> ctrl,
                                 Integer paraNo, TZTVAlign vAlign) {
  // The same as AddControlExTag with an empty tag, including the hand-over of the control.
  AddControlExTag(name, std::move(ctrl), paraNo, vAlign, {});
}

void TCustomZTData::AddFmt(std::string_view formatStr, std::initializer_list<platform::FormatArg> args,
                           Integer styleNo, Integer paraNo) {
  const std::string text = platform::Format(formatStr, args);
  // The formatted text is 8-bit, so it goes through AddNLATag, which converts it to Unicode if the
  // style calls for that and replaces tabs.
  AddNLATag(text, styleNo, paraNo, {});
}

// ---- Reading and changing

TZTVAlign TCustomZTData::GetItemVAlign(Integer itemNo) const {
  TCustomZTItemInfo* item = GetItem(itemNo);
  auto* rect = dynamic_cast<TZTRectItemInfo*>(item);
  // Tabs and list markers are turned away even when the rectangle cast succeeds, so this accepts
  // only the remaining rectangular items, such as pictures and controls. A null rect also ends
  // here, which makes the read below valid.
  if (!rect || dynamic_cast<TZTTabItemInfo*>(item) || dynamic_cast<TZTMarkerItemInfo*>(item)) ThrowWrongItemInfo();
  return rect->VAlign;
}

void TCustomZTData::SetItemVAlign(Integer itemNo, TZTVAlign vAlign) {
  GetItemVAlign(itemNo);  // checks the kind
  // The static cast holds because GetItemVAlign has already thrown for an item of another kind.
  // The layout is not touched, so the caller has to reformat.
  static_cast<TZTRectItemInfo*>(GetItem(itemNo))->VAlign = vAlign;
}

void TCustomZTData::GetBreakInfo(Integer itemNo, TZTStyleLength& width, TZTBreakStyle& style,
                                 platform::TColor& color, TZTTag& tag) const {
  // The item is fetched before any output is written, so if fetching throws, the caller's
  // variables keep their values.
  const auto& item = GetItemAs<TZTBreakItemInfo>(itemNo);
  width = item.LineWidth;
  style = item.Style;
  color = item.Color;
  tag = item.Tag;
}

void TCustomZTData::SetBreakInfo(Integer itemNo, TZTStyleLength width, TZTBreakStyle style,
                                 platform::TColor color, const TZTTag& tag) {
  auto& item = GetItemAs<TZTBreakItemInfo>(itemNo);
  item.LineWidth = width;
  item.Style = style;
  item.Color = color;
  item.Tag = tag;
}

void TCustomZTData::GetBulletInfo(Integer itemNo, TZTAnsiString& name, Integer& imageIndex,
                                  platform::TCustomImageList*& imageList, TZTTag& tag) const {
  const auto& item = GetItemAs<TZTBulletItemInfo>(itemNo);
  name = item.ItemText;
  imageIndex = item.ImageIndex;
  // Gives out the pointer the item uses, not a copy, so the caller must not free the list.
  imageList = item.ImageList();
  tag = item.Tag;
}

void TCustomZTData::SetBulletInfo(Integer itemNo, const TZTAnsiString& name, Integer imageIndex,
                                  const TZTTag& tag) {
  auto& item = GetItemAs<TZTBulletItemInfo>(itemNo);
  // The name is changed through the item list, by index, not by assigning to the item's text
  // directly. The image list can't be changed here, as there is no parameter for it.
  Items().Put(itemNo, name);
  item.ImageIndex = imageIndex;
  item.Tag = tag;
}

void TCustomZTData::GetHotspotInfo(Integer itemNo, TZTAnsiString& name, Integer& imageIndex,
                                   Integer& hotImageIndex, platform::TCustomImageList*& imageList,
                                   TZTTag& tag) const {
  // Fetched as a hotspot first, so a plain bullet is refused before GetBulletInfo fills any
  // output. The shared fields are then read as for a bullet, and only the hot image index is added
  // here.
  const auto& item = GetItemAs<TZTHotspotItemInfo>(itemNo);
  GetBulletInfo(itemNo, name, imageIndex, imageList, tag);
  hotImageIndex = item.HotImageIndex;
}

void TCustomZTData::SetHotspotInfo(Integer itemNo, const TZTAnsiString& name, Integer imageIndex,
                                   Integer hotImageIndex, const TZTTag& tag) {
  // The kind is settled before SetBulletInfo changes anything, otherwise a plain bullet could be
  // left with a new name and image and an error on top.
  auto& item = GetItemAs<TZTHotspotItemInfo>(itemNo);
  SetBulletInfo(itemNo, name, imageIndex, tag);
  item.HotImageIndex = hotImageIndex;
}

void TCustomZTData::GetPictureInfo(Integer itemNo, TZTAnsiString& name, platform::TGraphic*& gr,
                                   TZTVAlign& vAlign, TZTTag& tag) const {
  const auto& item = GetItemAs<TZTGraphicItemInfo>(itemNo);
  name = item.ItemText;
  // The picture still belongs to the item. The pointer may go stale once SetPictureInfo installs
  // another picture or the item is deleted.
  gr = item.Image();
  vAlign = item.VAlign;
  tag = item.Tag;
}

// Returns whether the layout is out of date: true if the alignment or the measured size changed.
// Replacing a 100 by 50 picture with one of 100 by 60 gives true, while another picture of 100 by
// 50 with the same alignment gives false.
bool TCustomZTData::SetPictureInfo(Integer itemNo, const TZTAnsiString& name,
                                   std::unique_ptr<platform::TGraphic> gr, TZTVAlign vAlign, const TZTTag& tag) {
  auto& item = GetItemAs<TZTGraphicItemInfo>(itemNo);
  TZTStyle* style = GetZTStyle();
  // Has to be measured before SetImage, with the same style as in the return statement, or the
  // comparison would say nothing about the change.
  const Integer oldWidth = item.GetWidth(style), oldHeight = item.GetHeight(style);
  const bool realign = item.VAlign != vAlign;
  Items().Put(itemNo, name);
  item.VAlign = vAlign;
  item.Tag = tag;
  // A null gr means that the present picture stays. The name, alignment and tag have been changed
  // by then all the same.
  if (gr && gr.get() != item.Image()) {
    // An owned picture is freed by SetImage; a shared one stays with whoever shared it.
    item.SetImage(std::move(gr));
    // Both updates follow SetImage because they concern the new picture: its animation, and its
    // palette data for the document's current palette mode.
    item.UpdateAnimator(this);
    item.UpdatePaletteInfo(GetDoInPaletteMode(), true, GetZTPalette(), nullptr);
  }
  return realign || item.GetWidth(style) != oldWidth || item.GetHeight(style) != oldHeight;
}

void TCustomZTData::GetControlInfo(Integer itemNo, TZTAnsiString& name, platform::TControl*& ctrl,
                                   TZTVAlign& vAlign, TZTTag& tag) const {
  const auto& item = GetItemAs<TZTControlItemInfo>(itemNo);
  name = item.ItemText;
  // The item keeps the control. The pointer is lent for reading or changing it, not for deleting
  // it.
  ctrl = item.Control();
  vAlign = item.VAlign;
  tag = item.Tag;
}

bool TCustomZTData::SetControlInfo(Integer itemNo, const TZTAnsiString& name, TZTVAlign vAlign,
                                   const TZTTag& tag) {
  auto& item = GetItemAs<TZTControlItemInfo>(itemNo);
  const bool realign = item.VAlign != vAlign;
  Items().Put(itemNo, name);
  item.VAlign = vAlign;
  item.Tag = tag;
  // The control itself can't be replaced here, so only a new alignment calls for a reformat. A new
  // name or tag alone gives false.
  return realign;
}

bool TCustomZTData::GetItemExtraIntProperty(Integer itemNo, TZTExtraItemProperty prop, Integer& value) const {
  return GetItem(itemNo)->GetExtraIntProperty(prop, value);
}

bool TCustomZTData::SetItemExtraIntProperty(Integer itemNo, TZTExtraItemProperty prop, Integer value) {
  TCustomZTItemInfo* item = GetItem(itemNo);
  // False means that the item did not take the property, and the animator is then left alone.
  if (!item->SetExtraIntProperty(prop, value)) return false;
  // Size and interval bear on how an animated picture is played, so the animator is brought up to
  // date once the item holds the new value. Other properties skip this.
  if (prop == ztepImageWidth || prop == ztepImageHeight || prop == ztepAnimationInterval) item->UpdateAnimator(this);
  return true;
}

bool TCustomZTData::GetItemExtraStrProperty(Integer itemNo, TZTExtraItemStrProperty prop,
                                            std::u16string& value) const {
  return GetItem(itemNo)->GetExtraStrProperty(prop, value);
}

bool TCustomZTData::SetItemExtraStrProperty(Integer itemNo, TZTExtraItemStrProperty prop,
                                            const std::u16string& value) {
  return GetItem(itemNo)->SetExtraStrProperty(prop, value);
}

// Asks the items in order and returns the first that claims the control, or -1 if none does. The
// const is cast away only because OwnsControl takes a plain pointer.
Integer TCustomZTData::FindControlItemNo(const platform::TControl* ctrl) const {
  for (Integer i = 0; i < ItemCount(); ++i)
    if (GetItem(i)->OwnsControl(const_cast<platform::TControl*>(ctrl))) return i;
  return -1;
}

// ---- List markers

namespace {

// Walks back to the item that opens the paragraph. If paragraphs start at items 0 and 3, item 5
// gives 3 and item 2 gives 0. Item 0 ends the walk without being asked, and a negative index comes
// back unchanged.
Integer ParaStartOf(const TCustomZTData& data, Integer itemNo) {
  while (itemNo > 0 && !data.IsParaStart(itemNo)) --itemNo;
  return itemNo;
}

}  // namespace

// Gives a paragraph a list marker in one of three ways: a new paragraph is appended, an existing
// marker is changed in place, or a marker is inserted before the paragraph's first item. Returns
// -1, with nothing changed, if the paragraph opens with a full-width item.
Integer TCustomZTData::SetListMarkerInfo(Integer aItemNo, Integer aListNo, Integer aListLevel, Integer aStartFrom,
                                         Integer aParaNo, bool aUseStartFrom) {
  // An index outside the document, such as -1, asks for a new paragraph at the end. In an empty
  // document no index is in range, so a call there appends as well.
  const bool appending = aItemNo < 0 || aItemNo >= ItemCount();
  Integer first = appending ? ItemCount() : ParaStartOf(*this, aItemNo);
  if (!appending) {
    TCustomZTItemInfo* start = GetItem(first);
    // A full-width item fills its paragraph, so it can't follow a marker on the same line.
    if (start->GetBoolValue(ztbpFullWidth)) return -1;
    if (auto* marker = dynamic_cast<TZTMarkerItemInfo*>(start)) {
      marker->ListNo = aListNo;
      marker->Level = aListLevel;
      marker->StartFrom = aStartFrom;
      marker->Reset = aUseStartFrom;
      // The fields must be set first, since the marker is recalculated from them. The paragraph
      // style is kept here: aParaNo is not used for an existing marker.
      RecalcMarker(first, true);
      return first;
    }
  }
  auto marker = std::make_unique<TZTMarkerItemInfo>(this, aListNo, aListLevel, aStartFrom, aUseStartFrom);
  if (appending) {
    // A negative aParaNo takes the style of the last paragraph, or 0 in an empty document. The
    // marker must not reach AddItemR with -1, which would let it join the paragraph before it.
    marker->ParaNo = aParaNo >= 0 ? aParaNo : LastParaNo();
    AddItemR({}, std::move(marker));
    AddMarkerInList(first);
    return first;
  }
  TCustomZTItemInfo* follower = GetItem(first);
  // The paragraph keeps its own style, so aParaNo plays no part when a marker is inserted.
  marker->ParaNo = follower->ParaNo;
  // The paragraph's start flags move to the marker; the former first item continues behind it.
  marker->SetBR(follower->BR());
  marker->SetPageBreakBefore(follower->PageBreakBefore());
  follower->SetSameAsPrev(true);
  TZTRawByteString none;
  // Keeps the order AppendItem uses: Inserting runs before the item is in the list, and Inserted
  // runs after, when its index is known.
  marker->Inserting(this, none, false);
  // The list stores plain pointers, so the smart pointer gives the item up before insertion. From
  // then on the document frees it, through FreeItem.
  TCustomZTItemInfo* raw = marker.release();
  Items().InsertObject(first, none, raw);
  raw->Inserted(this, first);
  // Comes last because the marker is looked up by its index, which is valid only once it is in the
  // item list.
  AddMarkerInList(first);
  return first;
}

Integer TCustomZTData::GetListMarkerInfo(Integer aItemNo, Integer& aListNo, Integer& aListLevel,
                                         Integer& aStartFrom, bool& aUseStartFrom) const {
  const Integer first = ParaStartOf(*this, aItemNo);
  auto* marker = dynamic_cast<const TZTMarkerItemInfo*>(GetItem(first));
  // Without a marker the four outputs keep the values the caller gave them, so check for -1 before
  // using them.
  if (!marker) return -1;
  aListNo = marker->ListNo;
  aListLevel = marker->Level;
  aStartFrom = marker->StartFrom;
  aUseStartFrom = marker->Reset;
  return first;
}

void TCustomZTData::RemoveListMarker(Integer itemNo) {
  // Any item of the paragraph will do as itemNo, since the marker is looked for at the paragraph's
  // start.
  const Integer first = ParaStartOf(*this, itemNo);
  auto* marker = dynamic_cast<TZTMarkerItemInfo*>(GetItem(first));
  if (!marker) return;
  if (first + 1 < ItemCount()) {
    TCustomZTItemInfo* next = GetItem(first + 1);
    // Only an item of the same paragraph takes over as its start. If the next item opens another
    // paragraph, the marker stood alone and its paragraph goes with it.
    if (next->SameAsPrev()) {
      next->SetSameAsPrev(false);
      // The page break was moved to the marker when it was inserted, so it goes back to the text.
      // This must come before DeleteItems, which frees the marker.
      next->SetPageBreakBefore(marker->PageBreakBefore());
    }
  }
  DeleteItems(first, 1);
}

}  // namespace zt
