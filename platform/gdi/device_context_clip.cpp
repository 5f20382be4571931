// Device context: clip regions (kept in device coordinates).
#include <algorithm>
#include <cmath>

#include "platform/gdi/device_context.h"

namespace platform {

// Works out which device pixels a context may touch, and narrows, widens or moves that area. The
// clip sits in state_.clip as a shared pointer to a const region; a change builds a new region and
// swaps the pointer, so a copied state keeps the old one. Logical rectangles pass through
// toDevice_ once, on entry, so a later change of mapping does not move an existing clip. Drawing
// code takes EffectiveClip or DeviceRegionOfRect, which also cut to the device bounds.
bool TDeviceContext::DeviceRectOf(const TRect& logical, TRect& device) const {
  if (!toDevice_.AxisAligned()) return false;
  TPoint a = LogicalToDevice(logical.left, logical.top), b = LogicalToDevice(logical.right, logical.bottom);
  device = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return true;
}

TRegion TDeviceContext::DeviceRegionOfRect(const TRect& logical) const {
  TRegion clip = EffectiveClip();
  TRect device;
  if (DeviceRectOf(logical, device)) return clip.Intersected(device);
  std::vector<std::vector<TDPoint>> polygon{{toDevice_.Apply(logical.left, logical.top),
                                             toDevice_.Apply(logical.right, logical.top),
                                             toDevice_.Apply(logical.right, logical.bottom),
                                             toDevice_.Apply(logical.left, logical.bottom)}};
  for (TDPoint& p : polygon[0]) p = {RoundCoordinate(p.x), RoundCoordinate(p.y)};
  // The clip's box bounds the polygon's pixels. It may be larger than the clip itself, so the
  // result is still combined with the clip below.
  TRect limit = clip.Box();
  std::optional<TRegion> r = TRegion::FromPolygons(polygon, WINDING, &limit);
  // A polygon that cannot be built gives an empty region, so nothing is drawn for it.
  return r ? TRegion::Combine(clip, *r, RGN_AND) : TRegion();
}

TRegion TDeviceContext::EffectiveClip() const {
  TRegion bounds(DeviceBounds());
  return state_.clip ? TRegion::Combine(*state_.clip, bounds, RGN_AND) : bounds;
}

bool TDeviceContext::SetClip(std::shared_ptr<const TRegion> clip) {
  state_.clip = std::move(clip);
  return true;
}

int TDeviceContext::ClipResult() const {
  // No clip region counts as one rectangle, the device bounds. The maximum keeps a valid clip from
  // being reported as RGN_ERROR.
  return state_.clip ? std::max(state_.clip->Complexity(), NULLREGION) : SIMPLEREGION;
}

// The region of a logical rectangle without clipping (rotations give the rotated pixels).
static TRegion UnclippedRegionOfRect(const TAffine& map, const TRect& logical, const TRect& limit) {
  // This branch does not cut to `limit`; the clip may reach past the device, and EffectiveClip
  // cuts it later.
  if (map.AxisAligned()) {
    TDPoint a = map.Apply(logical.left, logical.top), b = map.Apply(logical.right, logical.bottom);
    return TRegion(TRect{ToDeviceInt(std::min(a.x, b.x)), ToDeviceInt(std::min(a.y, b.y)),
                         ToDeviceInt(std::max(a.x, b.x)), ToDeviceInt(std::max(a.y, b.y))});
  }
  std::vector<std::vector<TDPoint>> polygon{{map.Apply(logical.left, logical.top), map.Apply(logical.right, logical.top),
                                             map.Apply(logical.right, logical.bottom),
                                             map.Apply(logical.left, logical.bottom)}};
  for (TDPoint& p : polygon[0]) p = {RoundCoordinate(p.x), RoundCoordinate(p.y)};
  std::optional<TRegion> r = TRegion::FromPolygons(polygon, WINDING, &limit);
  return r ? std::move(*r) : TRegion();
}

int TDeviceContext::IntersectClipRect(int left, int top, int right, int bottom) {
  TRegion rect = UnclippedRegionOfRect(toDevice_, {left, top, right, bottom}, DeviceBounds());
  SetClip(std::make_shared<TRegion>(state_.clip ? TRegion::Combine(*state_.clip, rect, RGN_AND) : rect));
  return ClipResult();
}

int TDeviceContext::ExcludeClipRect(int left, int top, int right, int bottom) {
  TRegion rect = UnclippedRegionOfRect(toDevice_, {left, top, right, bottom}, DeviceBounds());
  // Subtraction needs a starting area: without a clip it is the whole device, so excluding the
  // left half leaves the right half.
  TRegion base = state_.clip ? *state_.clip : TRegion(DeviceBounds());
  SetClip(std::make_shared<TRegion>(TRegion::Combine(base, rect, RGN_DIFF)));
  return ClipResult();
}

int TDeviceContext::ExtSelectClipRgn(const TRegion* region, int mode) {
  if (mode < RGN_AND || mode > RGN_COPY) return RGN_ERROR;
  if (mode == RGN_COPY) {
    // The region is copied, so the caller may change or destroy its own afterwards.
    SetClip(region ? std::make_shared<TRegion>(*region) : nullptr);
    return ClipResult();
  }
  if (!region) return RGN_ERROR;
  TRegion base = state_.clip ? *state_.clip : TRegion(DeviceBounds());
  SetClip(std::make_shared<TRegion>(TRegion::Combine(base, *region, mode)));
  return ClipResult();
}

int TDeviceContext::OffsetClipRgn(int dx, int dy) {
  if (!state_.clip) return SIMPLEREGION;
  // The offset is mapped as a vector: scale and rotation apply, the origins do not.
  TDPoint v = toDevice_.ApplyVector(dx, dy);
  // Moving a copy leaves the current clip untouched when Offset fails.
  TRegion moved = *state_.clip;
  if (!moved.Offset(ToDeviceInt(v.x), ToDeviceInt(v.y))) return RGN_ERROR;
  SetClip(std::make_shared<TRegion>(std::move(moved)));
  return ClipResult();
}

int TDeviceContext::GetClipBox(TRect* box) const {
  if (!box) return RGN_ERROR;
  TRegion clip = EffectiveClip();
  if (clip.Empty()) {
    *box = {};
    return NULLREGION;
  }
  TRect d = clip.Box();
  TAffine inverse = toDevice_;
  if (!inverse.Invert()) return RGN_ERROR;
  // Under rotation any corner may hold an extreme, so all four are mapped back and the box is
  // taken around them.
  TDPoint corners[4] = {inverse.Apply(d.left, d.top), inverse.Apply(d.right, d.top), inverse.Apply(d.left, d.bottom),
                        inverse.Apply(d.right, d.bottom)};
  double l = corners[0].x, r = l, t = corners[0].y, b = t;
  for (const TDPoint& c : corners) {
    l = std::min(l, c.x);
    r = std::max(r, c.x);
    t = std::min(t, c.y);
    b = std::max(b, c.y);
  }
  *box = {ToDeviceInt(l), ToDeviceInt(t), ToDeviceInt(r), ToDeviceInt(b)};
  // This is the complexity of the clip itself; a clip of several rectangles is not reported as
  // simple although one box is returned.
  return clip.Complexity();
}

}  // namespace platform
