// A document's own canvas transform: the rotation of the document (and, recursively, of its
// parents) applied to a canvas before drawing or measuring in document coordinates, and where
// an item lies in document, client and absolute-root screen coordinates. Every preparation is
// paired with a RestoreTransform on the same canvas and state.
#pragma once

#include "layout/canvas_transforms.h"
#include "layout/formatted_data.h"

namespace zt {

// Applies data's transform to canvas and fills state; docHeight -1 stands for DocumentHeight.
// Without a style sheet (no graphics interface) the canvas is left alone.
void PrepareTransform(TCustomZTFormattedData& data, TCanvas* canvas, TZTStoreDocTransform& state, Integer extraX,
                      Integer extraY, TZTTransformBase base, Integer docHeight = -1);
// The same with every measure given by the caller (a table passes a cell's measures). With
// zttrbRecursive the parent document applies its transform first; only the outermost call that
// applies something records the saved state.
void DoPrepareTransform(TCustomZTFormattedData& data, TCanvas* canvas, TZTStoreDocTransform& state, Integer extraX,
                        Integer extraY, Integer hOffs, Integer vOffs, Integer width, Integer height, Integer docHeight,
                        TZTVerticalAlign vAlign, TZTTransformBase base);
// Undoes what PrepareTransform applied (nothing unless state.Used).
void RestoreTransform(TCustomZTFormattedData& data, TCanvas* canvas, TZTStoreDocTransform& state);

// Puts the document's transform back when it goes out of scope, also on an exception.
class TZTDocTransformGuard {
 public:
  TZTDocTransformGuard(TCustomZTFormattedData& data, TCanvas* canvas) : data_(data), canvas_(canvas) {}
  ~TZTDocTransformGuard() { RestoreTransform(data_, canvas_, state_); }
  TZTDocTransformGuard(const TZTDocTransformGuard&) = delete;
  TZTDocTransformGuard& operator=(const TZTDocTransformGuard&) = delete;
  void Prepare(Integer extraX, Integer extraY, TZTTransformBase base, Integer docHeight = -1) {
    PrepareTransform(data_, canvas_, state_, extraX, extraY, base, docHeight);
  }
  void Restore() { RestoreTransform(data_, canvas_, state_); }
  TZTStoreDocTransform& State() { return state_; }

 private:
  TCustomZTFormattedData& data_;
  TCanvas* canvas_;
  TZTStoreDocTransform state_;
};

// Document coordinates of the item's first drawing item; false (left, top untouched) when the
// item has none.
bool GetItemCoords(TCustomZTFormattedData& data, Integer itemNo, Integer& left, Integer& top);
// The same less the scroll offsets.
bool GetItemClientCoords(TCustomZTFormattedData& data, Integer itemNo, Integer& left, Integer& top);
// Box of the item's drawing item number part (0 = first) in screen coordinates of the absolute
// root; allowFloating: the object box (a floating item's box). False when the item has no
// such piece.
bool GetItemCoordsAbsRoot(TCustomZTFormattedData& data, Integer itemNo, Integer part, bool allowFloating, TRect& r);

}  // namespace zt
