/*
 * Gathers a document's size, scroll offsets, alignment and rotation and passes them to the
 * canvas-level transform functions, which build and apply the matrix. For a recursive base,
 * PrepareTransform and the DoPrepareTransform overload defined here call each other up the parent
 * chain, so the outermost document's transform goes on first. All levels share one state object,
 * and its Used flag tells an inner level that the original canvas has already been recorded. One
 * RestoreTransform therefore undoes the whole chain. The item functions look up a drawing item and
 * derive its place from the stored layout boxes.
 */
#include "layout/doc_transforms.h"

#include "foundation/styles/zt_style.h"
#include "layout/draw_item_lookup.h"
#include "layout/rotated_coords.h"

namespace zt {

namespace {

TZTGraphicInterface* GraphicInterfaceOf(TCustomZTFormattedData& data) {
  TZTStyle* style = data.GetZTStyle();
  return style ? style->GraphicInterface() : nullptr;
}

TZTDocRotation RotationOfBase(TCustomZTFormattedData& data, TZTTransformBase base) {
  switch (base) {
    case zttrbLocal: return data.GetRotation();
    case zttrbRoot:
    case zttrbRecursive: return data.GetRealRotation(false);
    case zttrbAbsRoot: return data.GetRealRotation(true);
    case zttrbInplaceBackground: {
      TCustomZTData* absParent = data.GetAbsoluteParentData();
      return absParent ? absParent->GetRealRotation(true) : ztrotNone;
    }
  }
  return ztrotNone;
}

}  // namespace

void PrepareTransform(TCustomZTFormattedData& data, TCanvas* canvas, TZTStoreDocTransform& state, Integer extraX,
                      Integer extraY, TZTTransformBase base, Integer docHeight) {
  if (docHeight < 0) docHeight = data.DocumentHeight;
  Integer hOffs = data.GetHOffs(), vOffs = data.GetVOffs();
  TZTVerticalAlign vAlign = data.GetVerticalAlign();
  if (base == zttrbInplaceBackground) {
    // The background of an inplace document is placed from the top, whatever the document's own
    // alignment.
    vAlign = ztveraTop;
    TCustomZTData* absParent = data.GetAbsoluteParentData();
    // Scroll offsets count for this base only when the absolute parent carries ztflRoot. A missing
    // absolute parent is treated like one without the flag.
    if (!absParent || !absParent->GetFlags().Contains(ztflRoot)) hOffs = vOffs = 0;
  }
  DoPrepareTransform(data, canvas, state, extraX, extraY, hOffs, vOffs, data.GetWidth(), data.GetHeight(), docHeight,
                     vAlign, base);
}

void DoPrepareTransform(TCustomZTFormattedData& data, TCanvas* canvas, TZTStoreDocTransform& state, Integer extraX,
                        Integer extraY, Integer hOffs, Integer vOffs, Integer width, Integer height, Integer docHeight,
                        TZTVerticalAlign vAlign, TZTTransformBase base) {
  TZTGraphicInterface* gi = GraphicInterfaceOf(data);
  if (!canvas || !gi) return;
  TCustomZTData* parentData = data.GetParentData();
  // A parent that is not formatted data ends the recursion, but it still counts for HasParent
  // below, which tests the uncast pointer.
  auto* parent = dynamic_cast<TCustomZTFormattedData*>(parentData);
  if (base == zttrbRecursive && parent) {
    PrepareTransform(*parent, canvas, state, extraX, extraY, zttrbRecursive, -1);
    // The extra offsets were handed to the parent, so they must not be counted a second time at
    // this level.
    extraX = extraY = 0;
  }
  // Used is read after the parent's call. If the parent applied something, recording again would
  // save the parent's transform as the old one, and restoring would stop halfway. If it applied
  // nothing, this level does the recording.
  const bool own = !(base == zttrbRecursive && parent && state.Used);
  TZTDocTransformParams p;
  p.Rotation = RotationOfBase(data, base);
  p.OwnRotation = data.GetRotation();
  p.HasParent = parentData != nullptr;
  p.X = hOffs + extraX;
  p.Y = vOffs + extraY;
  p.Width = width;
  p.Height = height;
  p.DocHeight = docHeight;
  p.VAlign = vAlign;
  DoPrepareTransform(canvas, gi, state, own, p);
}

void RestoreTransform(TCustomZTFormattedData& data, TCanvas* canvas, TZTStoreDocTransform& state) {
  if (TZTGraphicInterface* gi = GraphicInterfaceOf(data)) RestoreTransform(canvas, gi, state);
}

bool GetItemCoords(TCustomZTFormattedData& data, Integer itemNo, Integer& left, Integer& top) {
  Integer d = -1;
  Item2FirstDrawItem(data, itemNo, d);
  // The lookup falls back to a neighbouring shown item when itemNo is hidden, so the coordinates
  // can be those of the neighbour.
  if (d < 0 || d >= data.DrawItems.Count()) return false;
  left = data.DrawItems[d]->Left;
  top = data.DrawItems[d]->Top;
  return true;
}

bool GetItemClientCoords(TCustomZTFormattedData& data, Integer itemNo, Integer& left, Integer& top) {
  if (!GetItemCoords(data, itemNo, left, top)) return false;
  left -= data.GetHOffs();
  top -= data.GetVOffs();
  return true;
}

bool GetItemCoordsAbsRoot(TCustomZTFormattedData& data, Integer itemNo, Integer part, bool allowFloating, TRect& r) {
  Integer first = -1;
  Item2FirstDrawItem(data, itemNo, first);
  // Unlike GetItemCoords, this refuses a neighbour found in place of a hidden item, because the
  // piece's item number must equal itemNo. If the first piece is drawing item 7, part 2 asks for
  // drawing item 9.
  const Integer d = ItemPieceIndex(itemNo, first, part, data.DrawItems.Count(),
                                   [&](Integer i) { return data.DrawItems[i]->ItemNo; });
  if (d < 0) return false;
  const TZTDrawLineInfo* di = data.DrawItems[d];
  r = allowFloating ? BoxRect(di->GetObjectLeft(), di->GetObjectTop(), di->GetObjectWidth(), di->GetObjectHeight())
                    : BoxRect(di->Left, di->Top, di->Width, di->Height);
  RotateRectFromDocToScreen(data, r, zttrbAbsRoot);
  return true;
}

}  // namespace zt
