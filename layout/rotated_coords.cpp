/*
 * Converts points and rectangles between screen and document by climbing or descending the parent
 * chain, and uses the resulting layout to place embedded controls and raise checkpoint events.
 * Each conversion step fills a TZTRotationFrame with a document's rotation, size, alignment and
 * height, hands it to the point functions of canvas_transforms, and shifts the point by the
 * difference of two origins. The control and checkpoint code reads drawing items, so it needs a
 * formatted document. The document itself carries state between calls: LastRaisedCP limits events
 * to changes, and ztstChangingBkPalette marks a palette update in progress.
 */
#include "layout/rotated_coords.h"

#include <algorithm>
#include <utility>

#include "foundation/graphics/zt_background.h"
#include "layout/draw_item_lookup.h"
#include "model/items/zt_text_items.h"
#include "platform/ui/win_control.h"

namespace zt {

namespace {

// Null passes through as null, so callers can hand over the result of a parent lookup directly.
TCustomZTFormattedData* AsFormatted(TCustomZTData* d) { return dynamic_cast<TCustomZTFormattedData*>(d); }

}  // namespace

void RotateCoordsFromScreenToDoc(TCustomZTFormattedData& data, Integer& X, Integer& Y, bool alwaysLocal,
                                 bool parentInplace) {
  // The three branches differ only in whose rotation, size and alignment fill the frame. With
  // parentInplace set, alwaysLocal is not looked at.
  TZTRotationFrame f;
  f.DocHeight = data.DocumentHeight;
  if (parentInplace) {
    TCustomZTData* absParent = data.GetAbsoluteParentData();
    f.Rotation = absParent ? absParent->GetRealRotation(true) : ztrotNone;
    f.VAlign = ztveraTop;
    f.Width = data.GetWidth();
    f.Height = data.GetHeight();
  } else if (alwaysLocal) {
    f.Rotation = data.GetRotation();
    data.GetPrerotatedSize(f.Width, f.Height);
    f.VAlign = data.GetVerticalAlign();
  } else {
    f.Rotation = data.GetRealRotation(false);
    // An unrotated document leaves the point as it is when it is nested or uses no rotation. An
    // unrotated top document that does use rotation goes on, so its vertical alignment still
    // enters the conversion.
    if (f.Rotation == ztrotNone && (data.GetParentData() || !data.IsRotationUsed())) return;
    f.Width = data.GetWidth();
    f.Height = data.GetHeight();
    f.VAlign = data.GetVerticalAlign();
  }
  RotatePointScreenToDoc(X, Y, f);
}

// The recursion reaches the outermost parent first, so the point is already in the parent's
// document coordinates when it is shifted into this one. With the parent's origin at (10, 5) and
// this one's at (40, 25), (100, 50) becomes (70, 30) before this document's own frame is applied.
// DocToScreenUp does the same steps in reverse order.
void RotateCoordsFromScreenToDocAbs(TCustomZTFormattedData& data, Integer& X, Integer& Y) {
  if (TCustomZTFormattedData* parent = AsFormatted(data.GetAbsoluteParentData())) {
    RotateCoordsFromScreenToDocAbs(*parent, X, Y);
    Integer pl = 0, pt = 0, l = 0, t = 0;
    parent->GetOriginEx(pl, pt);
    data.GetOriginEx(l, t);
    X += pl - l;
    Y += pt - t;
  }
  RotateCoordsFromScreenToDoc(data, X, Y, true, false);
}

namespace {

// Iterative walk up the parents: each step converts in its own frame, then moves the point into
// the parent's coordinates. Without rootFrame the walk ends at the top document before its frame.
void DocToScreenUp(TCustomZTFormattedData& data, Integer& X, Integer& Y, TZTTransformBase base, bool rootFrame) {
  for (TCustomZTFormattedData* d = &data; d;) {
    TCustomZTData* parentData = base == zttrbAbsRoot ? d->GetAbsoluteParentData() : d->GetParentData();
    // For the root itself this returns on the first pass, so the point stays untouched.
    if (!parentData && !rootFrame) return;
    TCustomZTFormattedData* parent = AsFormatted(parentData);
    TZTRotationFrame f;
    f.DocHeight = d->DocumentHeight;
    f.VAlign = d->GetVerticalAlign();
    // Only zttrbRoot takes the real rotation with the current size; the other bases pair each
    // document's own rotation with its pre-rotated size. Rotation and size must come from the same
    // pair.
    if (base == zttrbRoot) {
      f.Rotation = d->GetRealRotation(true);
      f.Width = d->GetWidth();
      f.Height = d->GetHeight();
    } else {
      f.Rotation = d->GetRotation();
      d->GetPrerotatedSize(f.Width, f.Height);
    }
    RotatePointDocToScreen(X, Y, f, !parentData || base == zttrbLocal);
    if (!parent || base == zttrbLocal) return;
    Integer l = 0, t = 0, pl = 0, pt = 0;
    d->GetOriginEx(l, t);
    parent->GetOriginEx(pl, pt);
    // The opposite shift of RotateCoordsFromScreenToDocAbs: with origins (40, 25) here and (10, 5)
    // in the parent, (70, 30) becomes (100, 50).
    X += l - pl;
    Y += t - pt;
    d = parent;
  }
}

// Turning a rectangle can exchange which corner is left or upper; left 50 and right 10 come out as
// 10 and 50.
void OrderCorners(TRect& R) {
  if (R.left > R.right) std::swap(R.left, R.right);
  if (R.top > R.bottom) std::swap(R.top, R.bottom);
}

}  // namespace

void RotateCoordsFromDocToScreen(TCustomZTFormattedData& data, Integer& X, Integer& Y, TZTTransformBase base) {
  DocToScreenUp(data, X, Y, base, true);
}

void RotateRectFromDocToScreen(TCustomZTFormattedData& data, TRect& R, TZTTransformBase base) {
  RotateCoordsFromDocToScreen(data, R.left, R.top, base);
  RotateCoordsFromDocToScreen(data, R.right, R.bottom, base);
  OrderCorners(R);
}

void RectToAbsoluteRoot(TCustomZTFormattedData& data, TRect& R) {
  DocToScreenUp(data, R.left, R.top, zttrbAbsRoot, false);
  DocToScreenUp(data, R.right, R.bottom, zttrbAbsRoot, false);
  OrderCorners(R);
}

namespace {

// How many drawing items, and how many items, ahead the scan for embedded controls asks memory for
// what it meets next.
constexpr Integer kChildScanDrawItemsAhead = 16;
// Both distances affect prefetching alone, so changing them changes speed and not the result.
constexpr Integer kChildScanAhead = 4;

}  // namespace

void AdjustChildrenCoords(TCustomZTFormattedData& data, Integer fromDrawItem, Integer toDrawItem) {
  if (data.GetFlags().Contains(ztflShareContents) || data.State.Contains(ztstDoNotMoveChildren)) return;
  auto* parent = dynamic_cast<platform::TWinControl*>(data.GetParentControl());
  // Without child controls the whole scan is skipped, and so is the call to the absolute root at
  // the end.
  if (!parent || parent->ControlCount() == 0) return;
  TCustomZTData* root = data.GetRootData();
  auto* rootControl = dynamic_cast<platform::TWinControl*>(root ? root->GetParentControl() : nullptr);
  // Holds back alignment in the root document's window while controls move one by one. The
  // destructor turns it on again on every way out, an exception included; a null control is
  // accepted.
  struct TAlignGuard {
    platform::TWinControl* c;
    explicit TAlignGuard(platform::TWinControl* ctl) : c(ctl) {
      if (c) c->DisableAlign();
    }
    ~TAlignGuard() {
      if (c) c->EnableAlign();
    }
  } guard(rootControl);
  // Controls are placed relative to the scrolled view: an object at document top 500 with a
  // vertical offset of 300 goes to 200.
  const Integer hOffs = data.GetHOffs(), vOffs = data.GetVOffs();
  const Integer end = std::min(toDrawItem, data.DrawItems.Count());
  Integer textItemNo = -1;  // the text item of the drawing item before, whose pieces hold no control
  for (Integer i = std::max<Integer>(fromDrawItem, 0); i < end; ++i) {
    // Drawing items and items lie scattered in memory; each is asked for a few steps before it is met.
    if (i + kChildScanDrawItemsAhead < end) __builtin_prefetch(data.DrawItems[i + kChildScanDrawItemsAhead]);
    const TZTDrawLineInfo* d = data.DrawItems[i];
    if (!d || d->ItemNo == textItemNo) continue;
    if (d->ItemNo + kChildScanAhead < data.ItemCount()) __builtin_prefetch(data.GetItem(d->ItemNo + kChildScanAhead));
    // Text items have style numbers from 0 up (the paragraph's default one too); other items below.
    TCustomZTItemInfo* at = data.GetItem(d->ItemNo);
    // Testing the style number first spares text items the dynamic_cast, and remembering the item
    // lets its further pieces be skipped above.
    if (at->StyleNo >= 0) {
      textItemNo = d->ItemNo;
      continue;
    }
    if (auto* item = dynamic_cast<TZTNonTextItemInfo*>(at))
      item->AdjustInserted(d->GetObjectLeft() - hOffs, d->GetObjectTop() - vOffs, true);
  }
  if (TCustomZTFormattedData* absRoot = AsFormatted(data.GetAbsoluteRootData()))
    absRoot->AdjustSpecialControlsCoords(&data);
}

// A document without a window, or with a window that has no controls, gives True. The first
// control no item claims ends the search with False.
bool ControlsPlacedWithin(TCustomZTFormattedData& data, Integer first, Integer end) {
  auto* parent = dynamic_cast<platform::TWinControl*>(data.GetParentControl());
  if (!parent) return true;
  end = std::min(end, data.DrawItems.Count());
  for (Integer c = 0; c < parent->ControlCount(); ++c) {
    platform::TControl* control = parent->Controls(c);
    bool placed = false;
    Integer itemNo = -1;
    // The range is scanned again for each control, so the cost grows with controls times drawing
    // items; neighbouring drawing items of one item are tested once.
    for (Integer i = std::max<Integer>(first, 0); i < end && !placed; ++i) {
      const TZTDrawLineInfo* d = data.DrawItems[i];
      if (!d || d->ItemNo == itemNo) continue;
      itemNo = d->ItemNo;
      const TCustomZTItemInfo* item = data.GetItem(itemNo);
      placed = item->StyleNo < 0 && (item->OwnsInplaceEditor(control) || item->OwnsControl(control));
    }
    if (!placed) return false;
  }
  return true;
}

// ---- Checkpoint-visible event

namespace {

class TCheckpointScan {
 public:
  explicit TCheckpointScan(TCustomZTFormattedData& data) : data_(data) {}

  // Item of an item checkpoint (its cached index when still right).
  Integer ItemNoOf(TZTCPInfo* cp) const {
    // Inserting or deleting items can make the cached index stale, so it counts only if it is in
    // range and still leads to the same item. Otherwise the item is searched for by its pointer.
    if (cp->ItemNo >= 0 && cp->ItemNo < data_.ItemCount() && data_.GetItem(cp->ItemNo) == cp->ItemInfo)
      return cp->ItemNo;
    return cp->ItemInfo ? data_.GetItemNo(cp->ItemInfo) : -1;
  }
  // Top of the item's first drawing item; false when it has none.
  bool TopOf(TZTCPInfo* cp, Integer& top) const {
    const Integer d = FindDrawItemByItem(data_, ItemNoOf(cp));
    if (d < 0) return false;
    top = data_.DrawItems[d]->Top;
    return true;
  }
  // LastRaisedCP is set before the event is raised, so a handler that scrolls and comes back here
  // with the same checkpoint raises nothing more.
  void Report(TZTCPInfo* cp) {
    if (cp == data_.LastRaisedCP) return;
    data_.LastRaisedCP = cp;
    data_.DoCheckpointVisible(cp);
  }
  void ReportNone() {
    if (!data_.LastRaisedCP) return;
    data_.LastRaisedCP = nullptr;
    data_.DoCheckpointVisible(nullptr);
  }

 private:
  TCustomZTFormattedData& data_;
};

}  // namespace

// Looks for the first event checkpoint at or below the view's top, relying on the list being in
// document order. Take a view from 100 to 300 with checkpoints at 40 and 350: cpeAsSectionStart
// reports the one at 40, whose section fills the view, while the other kind reports none. Were the
// second at 250, both kinds would report it.
void AfterVScroll(TCustomZTFormattedData& data) {
  const TCPEventKind kind = data.GetCPEventKind();
  if (!data.IsAssignedCheckpointVisible() || kind == cpeNone) return;
  const Integer v = data.GetVOffs(), bottom = v + data.GetHeight();
  TCheckpointScan scan(data);
  TZTCPInfo* prev = nullptr;
  Integer prevTop = 0;
  for (TZTCPInfo* cp = data.FirstCP(); cp; cp = cp->Next) {
    if (!cp->RaiseEvent) continue;
    Integer top = 0;
    if (!scan.TopOf(cp, top)) return;
    if (top >= v) {
      if (kind == cpeAsSectionStart) {
        if (top > bottom) {
          if (prev) scan.Report(prev);
        } else {
          scan.Report(cp);
        }
      } else if (top > bottom) {
        scan.ReportNone();
      } else {
        scan.Report(cp);
      }
      return;
    }
    prev = cp;
    prevTop = top;
  }
  // Reached when every event checkpoint lies above the view's top. The checkpoint not yet added to
  // an item then counts as standing at the document's end, and is reported if that end is above
  // the view's bottom.
  TZTCPInfo* end = data.NotAddedCP();
  if (end && end->RaiseEvent && data.DocumentHeight < bottom) {
    scan.Report(end);
  } else if (kind == cpeAsSectionStart) {
    if (prev && v >= prevTop) scan.Report(prev);
  } else {
    scan.ReportNone();
  }
}

// ---- Palette of the background

void UpdateBackgroundPaletteInfo(TCustomZTFormattedData& data, TZTBackground* background) {
  if (!background) return;
  // In a nested call the flag is already set and stays set; only the call that set it clears it,
  // also when the update throws.
  const bool already = data.State.Contains(ztstChangingBkPalette);
  data.State.Include(ztstChangingBkPalette);
  try {
    background->UpdatePaletted(data.GetDoInPaletteMode());
  } catch (...) {
    if (!already) data.State.Exclude(ztstChangingBkPalette);
    throw;
  }
  if (!already) data.State.Exclude(ztstChangingBkPalette);
}

bool UpdatingBackgroundPalette(const TCustomZTFormattedData& data) {
  return data.State.Contains(ztstChangingBkPalette);
}

}  // namespace zt
