// Canvas transforms of rotated documents and point conversions between document and screen.
#include "layout/canvas_transforms.h"

#include <cmath>
#include <utility>

namespace zt {

// A base outside the listed values ends up at ztrotNone, so the caller gets an unrotated document
// rather than an undefined result.
TZTDocRotation SelectTransformRotation(TZTTransformBase base, TZTDocRotation local, TZTDocRotation real,
                                       TZTDocRotation absReal, TZTDocRotation absParentReal) {
  switch (base) {
    case zttrbLocal: return local;
    case zttrbRoot:
    case zttrbRecursive: return real;
    case zttrbAbsRoot: return absReal;
    case zttrbInplaceBackground: return absParentReal;
  }
  return ztrotNone;
}

void DoPrepareTransform(TCanvas* canvas, TZTGraphicInterface* gi, TZTStoreDocTransform& state, bool own,
                        const TZTDocTransformParams& p) {
  // A rotated document without a parent needs a transform even when the base selects no rotation.
  // In that case p.Rotation is ztrotNone below and the matrix is still built and applied.
  const bool rootRotated = !p.HasParent && p.OwnRotation != ztrotNone;
  // Written before the early return, so an own call that applies nothing leaves Used false and the
  // later restore does nothing. A nested call must not touch the flag its parent has set.
  if (own) state.Used = p.Rotation != ztrotNone || rootRotated;
  if (p.Rotation == ztrotNone && !rootRotated) return;
  // Read the old transform before switching: leaving nothing unrecorded if the switch throws.
  const bool wasAdvanced = gi->IsAdvancedGraphicsMode(canvas);
  platform::XFORM old{};
  if (wasAdvanced) gi->GetWorldTransform(canvas, old);
  if (own) {
    state.AdvancedMode = wasAdvanced;
    state.XForm = old;
  }
  // A world transform can only be set in the advanced graphics mode, so the switch has to come
  // before either call below.
  gi->SetGraphicsMode(canvas, true);
  platform::XFORM t;
  MakeRotationTransform(t, p.Rotation, p.X, p.Y, p.Width, p.Height, p.DocHeight, p.VAlign);
  // A canvas that was already in the advanced mode may carry a transform that must stay in force,
  // so the new one is multiplied into it instead of replacing it.
  if (wasAdvanced)
    gi->ModifyWorldTransform(canvas, t);
  else
    gi->SetWorldTransform(canvas, t);
}

void RestoreTransform(TCanvas* canvas, TZTGraphicInterface* gi, TZTStoreDocTransform& state) {
  if (!state.Used) return;
  // Cleared first, so a guard's explicit Restore followed by its destructor changes the canvas
  // only once.
  state.Used = false;
  if (state.AdvancedMode)
    gi->SetWorldTransform(canvas, state.XForm);
  else
    gi->SetGraphicsMode(canvas, false);
}

// The alignment shift lies on the screen axes, so it is taken out before the axes are turned. With
// Width 100, DocHeight 60, ztrot90 and middle alignment, screen point (70, 30) first becomes (90,
// 30) and then document point (30, 10).
void RotatePointScreenToDoc(Integer& x, Integer& y, const TZTRotationFrame& f) {
  const Integer w = f.Width, h = f.Height, dh = f.DocHeight;
  const bool middle = f.VAlign == ztveraMiddle, bottom = f.VAlign == ztveraBottom;
  switch (f.Rotation) {
    case ztrotNone:
      if (middle) y -= (h - dh) / 2;
      else if (bottom) y -= h - dh;
      break;
    case ztrot90: {
      if (middle) x += (w - dh) / 2;
      else if (bottom) x += w - dh;
      // Both results are computed before either is stored, because each needs an old coordinate.
      const Integer nx = y, ny = w - x;
      x = nx;
      y = ny;
      break;
    }
    case ztrot180:
      if (middle) y += (h - dh) / 2;
      else if (bottom) y += h - dh;
      x = w - x;
      y = h - y;
      break;
    case ztrot270: {
      if (middle) x -= (w - dh) / 2;
      else if (bottom) x += dh - w;
      const Integer nx = h - y, ny = x;
      x = nx;
      y = ny;
      break;
    }
  }
}

// The steps of RotatePointScreenToDoc in reverse order: turn first, then add the alignment shift.
// At 90 and 270 degrees the document's vertical direction runs along the screen's x axis, so x
// takes the shift.
void RotatePointDocToScreen(Integer& x, Integer& y, const TZTRotationFrame& f, bool alignNone) {
  const Integer w = f.Width, h = f.Height, dh = f.DocHeight;
  const bool middle = f.VAlign == ztveraMiddle, bottom = f.VAlign == ztveraBottom;
  switch (f.Rotation) {
    case ztrot90: {
      const Integer nx = w - y, ny = x;
      x = nx;
      y = ny;
      if (middle) x -= (w - dh) / 2;
      else if (bottom) x += dh - w;
      break;
    }
    case ztrot180:
      x = w - x;
      y = h - y;
      if (middle) y -= (h - dh) / 2;
      else if (bottom) y += dh - h;
      break;
    case ztrot270: {
      const Integer nx = y, ny = h - x;
      x = nx;
      y = ny;
      if (middle) x += (w - dh + 1) / 2;
      else if (bottom) x += w - dh;
      break;
    }
    case ztrotNone:
      if (!alignNone) break;
      if (middle) y += (h - dh + 1) / 2;
      else if (bottom) y += h - dh;
      break;
  }
}

void RotateRectDocToScreen(TRect& r, const TZTRotationFrame& f, bool alignNone) {
  RotatePointDocToScreen(r.left, r.top, f, alignNone);
  RotatePointDocToScreen(r.right, r.bottom, f, alignNone);
  // Turning can exchange the corners. With ztrot90, Width 100 and top alignment, (10, 20)-(30, 50)
  // gives (80, 10) and (50, 30), ordered here to (50, 10)-(80, 30).
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
}

TPoint TransformPoint(const platform::XFORM& xf, double x, double y) {
  // lround rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  return TPoint{static_cast<Integer>(std::lround(x * xf.eM11 + y * xf.eM21 + xf.eDx)),
                static_cast<Integer>(std::lround(x * xf.eM12 + y * xf.eM22 + xf.eDy))};
}

}  // namespace zt
