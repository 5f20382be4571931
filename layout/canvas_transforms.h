// World transforms of rotated documents on a canvas, single-step conversions of points and
// rectangles between document and screen (area) coordinates, and the box of an item's piece.
// A document answers its own measures; parent chains are walked by the document itself.
#pragma once

#include "foundation/device_units.h"
#include "foundation/graphics/graphic_interface.h"

namespace zt {

// How far up a transform or conversion goes.
enum TZTTransformBase { zttrbLocal, zttrbRoot, zttrbAbsRoot, zttrbRecursive, zttrbInplaceBackground };

// Canvas state saved by a prepared transform.
struct TZTStoreDocTransform {
  bool Used = false;          // a transform was applied and must be undone
  bool AdvancedMode = false;  // the canvas was in the advanced mode before
  platform::XFORM XForm{};    // the transform before (only when AdvancedMode)
};

// The rotation a base selects, from the document's own rotation and its effective rotations
// (GetRealRotation(False), GetRealRotation(True), and the absolute parent's GetRealRotation(True)).
TZTDocRotation SelectTransformRotation(TZTTransformBase base, TZTDocRotation local, TZTDocRotation real,
                                       TZTDocRotation absReal, TZTDocRotation absParentReal);

// What one document contributes to a canvas transform.
struct TZTDocTransformParams {
  TZTDocRotation Rotation = ztrotNone;     // selected by the base
  TZTDocRotation OwnRotation = ztrotNone;  // the document's own rotation
  bool HasParent = false;
  Integer X = 0, Y = 0;  // HOffs + ExtraX, VOffs + ExtraY
  Integer Width = 0, Height = 0, DocHeight = 0;
  TZTVerticalAlign VAlign = ztveraTop;
};

// Applies the document's rotation to the canvas. Own: this call records the saved state (false
// for a nested call whose parent already applied a transform). The transform composes with one
// already in force (the document's applied first).
void DoPrepareTransform(TCanvas* canvas, TZTGraphicInterface* gi, TZTStoreDocTransform& state, bool own,
                        const TZTDocTransformParams& p);
// Puts back what a prepared transform changed; does nothing unless state.Used. Clears Used.
void RestoreTransform(TCanvas* canvas, TZTGraphicInterface* gi, TZTStoreDocTransform& state);

// Restores the canvas transform when it goes out of scope, also on an exception.
class TZTTransformGuard {
 public:
  TZTTransformGuard(TCanvas* canvas, TZTGraphicInterface* gi) : canvas_(canvas), gi_(gi) {}
  ~TZTTransformGuard() { RestoreTransform(canvas_, gi_, state_); }
  TZTTransformGuard(const TZTTransformGuard&) = delete;
  TZTTransformGuard& operator=(const TZTTransformGuard&) = delete;
  TZTStoreDocTransform& State() { return state_; }
  void Restore() { RestoreTransform(canvas_, gi_, state_); }

 private:
  TCanvas* canvas_;
  TZTGraphicInterface* gi_;
  TZTStoreDocTransform state_;
};

// One document's conversion: rotation, area size (W, H), DocumentHeight and vertical alignment.
struct TZTRotationFrame {
  TZTDocRotation Rotation = ztrotNone;
  Integer Width = 0, Height = 0, DocHeight = 0;
  TZTVerticalAlign VAlign = ztveraTop;
};

// Screen (area) point to document point for one frame.
void RotatePointScreenToDoc(Integer& x, Integer& y, const TZTRotationFrame& f);
// Document point to screen point for one frame; alignNone: apply the alignment shift of an
// unrotated frame (a document without parent, or a local conversion).
void RotatePointDocToScreen(Integer& x, Integer& y, const TZTRotationFrame& f, bool alignNone);
// Both corners converted, then ordered so that Left <= Right and Top <= Bottom.
void RotateRectDocToScreen(TRect& r, const TZTRotationFrame& f, bool alignNone);

// Where the transform puts a document point.
TPoint TransformPoint(const platform::XFORM& xf, double x, double y);

// Document rectangle of a drawing item's box.
inline TRect BoxRect(Integer left, Integer top, Integer width, Integer height) {
  return TRect{left, top, left + width, top + height};
}

// Index of piece `part` (0 = first) of an item whose first drawing item is `first`, or -1 when
// the item has no such piece. itemOf(i) answers the item number of drawing item i.
template <class ItemOf>
Integer ItemPieceIndex(Integer itemNo, Integer first, Integer part, Integer drawItemCount, ItemOf itemOf) {
  if (first < 0 || part < 0 || first >= drawItemCount || part >= drawItemCount - first) return -1;
  const Integer d = first + part;
  return itemOf(d) == itemNo ? d : -1;
}

}  // namespace zt
