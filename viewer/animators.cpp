/*
 * Plays pictures that hold their frames side by side in one bitmap. UpdateBitmapAnimator,
 * installed as the model's animator hook, creates, refreshes or drops a picture's animator as its
 * interval and size require. TZTAnimatorList counts down the intervals on each timer event; when
 * one is due it changes the frame, and IsVisible finds the box that DrawFrame then asks to have
 * repainted. The picture item owns its animator, and the list holds plain pointers, so the two
 * sides must unlink from each other before an animator goes.
 */
#include "viewer/animators.h"

#include <algorithm>

#include "foundation/graphics/graphic_interface.h"
#include "foundation/styles/zt_style.h"
#include "layout/doc_transforms.h"
#include "layout/draw_item_lookup.h"
#include "layout/formatted_data.h"
#include "model/items/picture_items.h"
#include "model/zt_model_hooks.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/ui/window_registry.h"
#include "viewer/viewer.h"

namespace zt {

namespace {

// The largest 32-bit Integer, so that std::min replaces it with the first real interval.
constexpr Integer kNoInterval = 2147483647;

TCustomZentrova* RootViewerOf(TCustomZTFormattedData* data) {
  auto* root = data ? dynamic_cast<TZentrovaZTData*>(data->GetAbsoluteRootData()) : nullptr;
  return root ? root->Zentrova() : nullptr;
}

// An item without a draw item has no place in the layout, so there is no box to find or repaint.
bool DrawItemValid(TCustomZTFormattedData* data, const TZTRectItemInfo* item) {
  return data && item && FirstDrawItemOfItem(*data, *item) >= 0;
}

}  // namespace

// ---- TZTAnimator

TZTAnimator::TZTAnimator(TCustomZTFormattedData* AZTData, TZTRectItemInfo* AItem) : Item(AItem), ZTData(AZTData) {}

// Unlinks both ways, or the list and the item would keep pointers to a destroyed animator. Code
// that has already cut a link sets List or Item to null first.
TZTAnimator::~TZTAnimator() {
  if (List) List->Remove(this);
  if (Item) Item->RemoveLinkToAnimator();
}

void TZTAnimator::Update(TCustomZTFormattedData* AZTData, TZTRectItemInfo* AItem) {
  Item = AItem;
  // A null document keeps the former one, whereas the item is always replaced.
  if (AZTData) ZTData = AZTData;
}

void TZTAnimator::GetExportImageSize(Integer& Width, Integer& Height) {
  TZTStyle* style = ZTData ? ZTData->GetZTStyle() : nullptr;
  Width = Item->GetImageWidth(style);
  Height = Item->GetImageHeight(style);
}

// More than a test: on the way it stores the item's box in document and client coordinates and
// sets Moved. DrawFrame repaints the stored client box, so call this first, as TimerEvent does.
bool TZTAnimator::IsVisible() {
  if (!DrawItemValid(ZTData, Item)) return false;
  TCustomZentrova* viewer = RootViewerOf(ZTData);
  if (!viewer) return false;
  // The page-layout editor shows its hidden inner editors' documents on its pages: its own
  // window decides whether a frame can be seen.
  IZTNimbaraInterface* nmb = ZTData->GetNimbaraInterface();
  const platform::TControl* shownBy = nmb ? nmb->GetNimbaraEdit() : viewer;
  if (!shownBy || !shownBy->Showing()) return false;
  platform::TRect box{};
  if (!GetItemCoordsAbsRoot(*ZTData, ZTData->GetItemNo(Item), 0, true, box)) return false;
  FZTZTDataRect = box;
  const platform::TPoint topLeft = viewer->DocumentToClient({box.left, box.top});
  const platform::TPoint bottomRight = viewer->DocumentToClient({box.right, box.bottom});
  box = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  // Compare before storing, since the next line overwrites the previous box.
  Moved = box != FZTClientRect;
  FZTClientRect = box;
  if (nmb) {
    FNMBClientRect = box;
    return nmb->IsAniRectVisible(viewer, FNMBClientRect, FZoomPercent);
  }
  // Only the vertical position counts, and a part in view is enough. In a client area 600 high, a
  // box from 590 to 650 is visible and one from -40 to 0 is not.
  return box.bottom >= 1 && box.top < viewer->ClientHeight();
}

void TZTAnimator::DrawFrame() {
  if (!DrawItemValid(ZTData, Item)) return;
  // The frame is drawn by the item's own painting; only its box is repainted.
  TCustomZentrova* viewer = RootViewerOf(ZTData);
  if (IZTNimbaraInterface* nmb = ZTData->GetNimbaraInterface()) {
    // The page editor shows its pages from a picture of them that it redraws where asked.
    if (viewer) nmb->DoOnRepaint(viewer, ztrrInvalidate, &FZTClientRect);
    return;
  }
  if (viewer && viewer->HandleAllocated()) platform::InvalidateRect(viewer->Handle(), &FZTClientRect);
}

// ---- TZTBitmapAnimator

platform::TGraphic* TZTBitmapAnimator::DrawnGraphic() const {
  auto* picture = dynamic_cast<TZTGraphicItemInfo*>(Item);
  if (!picture) return nullptr;
  // The copy, where there is one, takes precedence over the original image; frame counting and
  // drawing both go through here and so use the same graphic.
  return picture->ImageCopy ? picture->ImageCopy.get() : picture->Image();
}

// The item's size is the size of one frame. A 200 x 100 bitmap shown at 50 x 50 has 4 * 2 = 8
// frames; a remainder too small for a whole frame is dropped. 0 means that there is nothing to
// play.
Integer TZTBitmapAnimator::GetFrameCount() const {
  platform::TGraphic* g = DrawnGraphic();
  TZTStyle* style = ZTData ? ZTData->GetZTStyle() : nullptr;
  const Integer w = Item->GetImageWidth(style), h = Item->GetImageHeight(style);
  if (!g || w <= 0 || h <= 0) return 0;
  return (g->Width() / w) * (g->Height() / h);
}

platform::TRect TZTBitmapAnimator::FrameRect(Integer index) const {
  platform::TGraphic* g = DrawnGraphic();
  TZTStyle* style = ZTData ? ZTData->GetZTStyle() : nullptr;
  const Integer w = Item->GetImageWidth(style), h = Item->GetImageHeight(style);
  // Frames run row by row from the top left. With 4 columns of 50 x 50, frame 5 is at x = 50, y =
  // 50. At least one column is assumed, so that the division below cannot be by zero.
  const Integer columns = g && w > 0 ? std::max<Integer>(g->Width() / w, 1) : 1;
  const Integer x = (index % columns) * w, y = (index / columns) * h;
  return {x, y, x + w, y + h};
}

void TZTBitmapAnimator::Reset() {
  auto* picture = dynamic_cast<TZTGraphicItemInfo*>(Item);
  Interval = picture ? picture->Interval * 10 : 0;
  FrameIndex = 0;
}

void TZTBitmapAnimator::ChangeFrame() {
  auto* picture = dynamic_cast<TZTGraphicItemInfo*>(Item);
  // TimerEvent has counted Interval down, so it is loaded afresh for the next frame.
  Interval = picture ? picture->Interval * 10 : 0;
  const Integer count = GetFrameCount();
  // Wraps to the start: with 8 frames, 7 is followed by 0.
  FrameIndex = count > 0 ? (FrameIndex + 1) % count : 0;
}

void TZTBitmapAnimator::Draw(Integer X, Integer Y, platform::TCanvas* Canvas) {
  auto* bitmap = dynamic_cast<platform::TBitmap*>(DrawnGraphic());
  TZTStyle* style = ZTData ? ZTData->GetZTStyle() : nullptr;
  if (!bitmap || !Canvas || !style || !style->GraphicInterface()) return;
  const Integer count = GetFrameCount();
  if (count <= 0) return;
  // The item may have been resized since the frame was chosen, leaving fewer frames than
  // FrameIndex expects.
  const platform::TRect source = FrameRect(std::clamp<Integer>(FrameIndex, 0, count - 1));
  const platform::TRect dest{X, Y, X + source.Width(), Y + source.Height()};
  style->GraphicInterface()->CopyRect(Canvas, dest, bitmap->Canvas(), source);
}

void TZTBitmapAnimator::DrawForExport(platform::TCanvas* Canvas) {
  // An export shows the first frame; the index is put back so that the animation on screen goes on
  // where it was.
  const Integer saved = FrameIndex;
  FrameIndex = 0;
  Draw(0, 0, Canvas);
  FrameIndex = saved;
}

// ---- TZTAnimatorList

void TZTAnimatorList::Add(std::unique_ptr<TZTPictureAnimator>& Owner) {
  auto* animator = dynamic_cast<TZTAnimator*>(Owner.get());
  if (!animator) return;
  // Once the limit is reached the animator is destroyed through its owner's pointer, which the
  // caller then finds null.
  if (Count() >= ZTMaxAnimatorCount) {
    Owner.reset();
    return;
  }
  // Reset loads Interval, which the next line needs.
  animator->Reset();
  MinInterval = std::min(MinInterval, animator->Interval);
  items_.push_back(animator);
  animator->List = this;
}

void TZTAnimatorList::Remove(TZTAnimator* Animator) {
  std::erase(items_, Animator);
  if (items_.empty()) Active = false;
}

void TZTAnimatorList::Clear() {
  // The animators live on with their items; without this their destructors would call back into
  // the list.
  for (TZTAnimator* a : items_) a->List = nullptr;
  items_.clear();
  Active = false;
}

void TZTAnimatorList::FreeAnimators() {
  std::vector<TZTAnimator*> all;
  // The list is emptied before anything is destroyed, so the loop walks a vector that no
  // destructor can change.
  all.swap(items_);
  Active = false;
  for (TZTAnimator* a : all) {
    a->List = nullptr;
    TZTRectItemInfo* item = a->Item;
    // The item owns the animator: it lets go of it, then the animator goes.
    if (auto* picture = dynamic_cast<TZTGraphicItemInfo*>(item)) {
      picture->SetAnimator(nullptr);
    } else {
      a->Item = nullptr;
      delete a;
    }
  }
}

void TZTAnimatorList::Reset() {
  // Starts from the maximum, otherwise an old shorter interval would survive.
  MinInterval = kNoInterval;
  for (TZTAnimator* a : items_) {
    a->Reset();
    MinInterval = std::min(MinInterval, a->Interval);
  }
}

void TZTAnimatorList::ResetBackground() {
  for (TZTAnimator* a : items_) a->ResetBackground();
}

void TZTAnimatorList::TimerEvent() {
  // No clock is read: the event counts as coming MinInterval after the last. With intervals of 100
  // and 250, the first event leaves 100 (reloaded) and 150, the second 100 and 50, so the next
  // wait is 50.
  const Integer elapsed = MinInterval;
  MinInterval = kNoInterval;
  // Copied: drawing may not change the list, but an animator's item could be freed meanwhile.
  const std::vector<TZTAnimator*> all = items_;
  for (TZTAnimator* a : all) {
    a->Interval -= elapsed;
    if (a->Interval < 1) {
      // The frame advances even when out of view, so a picture scrolled back in is where it would
      // have been.
      a->ChangeFrame();
      if (a->IsVisible())
        a->DrawFrame();
      else
        a->ResetBackground();
    }
    // Must follow ChangeFrame, which reloads an expired interval; before it, the minimum could be
    // 0 or less.
    MinInterval = std::min(MinInterval, a->Interval);
  }
}

// ---- The factory

void UpdateBitmapAnimator(TZTGraphicItemInfo& Item, std::unique_ptr<TZTPictureAnimator>& Animator,
                          platform::TObject* ZTData) {
  auto* data = dynamic_cast<TCustomZTFormattedData*>(ZTData);
  const bool bitmap = dynamic_cast<platform::TBitmap*>(Item.Image()) != nullptr;
  // Setting the interval to 0 or replacing the bitmap with another kind of graphic ends the
  // animation.
  if (Item.Interval <= 0 || !bitmap) {
    Animator.reset();
    return;
  }
  if (Animator && !dynamic_cast<TZTBitmapAnimator*>(Animator.get())) Animator.reset();
  if (!Animator) {
    auto fresh = std::make_unique<TZTBitmapAnimator>(data, &Item);
    // A single frame needs no timer; the trial animator is destroyed on return and the picture
    // stays still.
    if (fresh->GetFrameCount() <= 1) return;
    Animator = std::move(fresh);
    if (data) data->InsertAnimator(Animator);
    return;
  }
  // The cast holds because an animator of any other class was dropped above.
  auto* existing = static_cast<TZTBitmapAnimator*>(Animator.get());
  existing->Update(data, &Item);
  if (existing->GetFrameCount() <= 1) {
    Animator.reset();
    return;
  }
  existing->Reset();
}

void InstallBitmapAnimatorFactory() {
  // The first hook installed stays, so repeated calls change nothing and a hook set earlier is
  // kept.
  if (!ZTAnimatorHook) ZTAnimatorHook = UpdateBitmapAnimator;
}

}  // namespace zt
