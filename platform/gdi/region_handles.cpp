// Region handles and the RGNDATA form.
#include <cstring>
#include <limits>

#include "platform/gdi/region.h"

namespace platform {
namespace {

HRGN Register(TRegion region) { return RegisterGdiObject(std::make_shared<TRegionObject>(std::move(region))); }

// The bytes may sit at any alignment, so the value is copied out rather than read through a cast
// pointer.
std::uint32_t ReadU32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

std::int32_t ReadI32(const std::uint8_t* p) {
  std::int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace

std::shared_ptr<TRegionObject> FindRegion(HRGN handle) {
  return FindGdiObjectAs<TRegionObject>(handle, TGdiObjectKind::Region);
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  // Reversed corners are put in order.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // Equal edges still produce a handle, to an empty region; 0 is not used to signal emptiness.
  return Register(TRegion(TRect{left, top, right, bottom}));
}

HRGN CreateRectRgnIndirect(const TRect* rect) {
  if (!rect) return 0;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// The points of all polygons lie in one flat array, cut up by counts: with counts 3 and 4, the
// second polygon starts at point 3.
HRGN CreatePolyPolygonRgn(const TPoint* points, const int* counts, int polygonCount, int fillMode) {
  if (!points || !counts || polygonCount <= 0 || (fillMode != ALTERNATE && fillMode != WINDING)) return 0;
  std::vector<std::vector<TDPoint>> polygons;
  std::size_t offset = 0;
  for (int i = 0; i < polygonCount; ++i) {
    // One polygon with fewer than two points rejects the whole call, whereas FromPolygons would
    // merely skip it.
    if (counts[i] < 2) return 0;
    std::vector<TDPoint> poly;
    for (int k = 0; k < counts[i]; ++k) {
      const TPoint& p = points[offset + k];
      poly.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    }
    offset += static_cast<std::size_t>(counts[i]);
    polygons.push_back(std::move(poly));
  }
  std::optional<TRegion> region = TRegion::FromPolygons(polygons, fillMode);
  // Polygons too costly to convert give 0, like bad arguments.
  return region ? Register(std::move(*region)) : 0;
}

HRGN CreatePolygonRgn(const TPoint* points, int count, int fillMode) {
  return CreatePolyPolygonRgn(points, &count, 1, fillMode);
}

// The object keeps its handle and gets new contents, so other holders of the handle see the
// change.
bool SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
  auto r = FindRegion(handle);
  if (!r) return false;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  r->region = TRegion(TRect{left, top, right, bottom});
  return true;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  auto d = FindRegion(dest), a = FindRegion(src1);
  if (!d || !a || mode < RGN_AND || mode > RGN_COPY) return RGN_ERROR;
  // src2 is not looked up for RGN_COPY, so it may be 0 there.
  if (mode == RGN_COPY) {
    d->region = a->region;
  } else {
    auto b = FindRegion(src2);
    if (!b) return RGN_ERROR;
    // Combine builds a separate result before the assignment, so dest may also be one of the
    // sources.
    d->region = TRegion::Combine(a->region, b->region, mode);
  }
  return d->region.Complexity();
}

int OffsetRgn(HRGN handle, int dx, int dy) {
  auto r = FindRegion(handle);
  // A move out of range reports RGN_ERROR and leaves the region where it was.
  if (!r || !r->region.Offset(dx, dy)) return RGN_ERROR;
  return r->region.Complexity();
}

int GetRgnBox(HRGN handle, TRect* box) {
  auto r = FindRegion(handle);
  if (!r || !box) return RGN_ERROR;
  *box = r->region.Box();
  // An empty region yields a zero box with NULLREGION, which tells it apart from a failed lookup.
  return r->region.Complexity();
}

bool PtInRegion(HRGN handle, int x, int y) {
  auto r = FindRegion(handle);
  return r && r->region.Contains(x, y);
}

bool RectInRegion(HRGN handle, const TRect* rect) {
  auto r = FindRegion(handle);
  if (!r || !rect) return false;
  // Intersects treats reversed edges as empty, so they are put in order first, on a copy that
  // leaves the caller's rectangle alone.
  TRect n = *rect;
  if (n.left > n.right) std::swap(n.left, n.right);
  if (n.top > n.bottom) std::swap(n.top, n.bottom);
  return r->region.Intersects(n);
}

bool EqualRgn(HRGN a, HRGN b) {
  auto ra = FindRegion(a), rb = FindRegion(b);
  // Comparing rectangle lists is enough because equal pixel sets have equal lists; an unknown
  // handle equals nothing, not even itself.
  return ra && rb && ra->region == rb->region;
}

std::vector<std::uint8_t> RegionToData(const TRegion& region) {
  const std::vector<TRect>& rects = region.Rects();
  std::vector<std::uint8_t> out(sizeof(RGNDATAHEADER) + rects.size() * sizeof(TRect));
  RGNDATAHEADER h{};
  h.dwSize = sizeof(RGNDATAHEADER);
  h.iType = RDH_RECTANGLES;
  h.nCount = static_cast<std::uint32_t>(rects.size());
  // nRgnSize counts the rectangles without the header: two rectangles give 32 here and 64 bytes in
  // total.
  h.nRgnSize = static_cast<std::uint32_t>(rects.size() * sizeof(TRect));
  h.rcBound = region.Box();
  std::memcpy(out.data(), &h, sizeof h);
  // An empty vector may have a null data pointer, which memcpy must not be given.
  if (!rects.empty()) std::memcpy(out.data() + sizeof h, rects.data(), rects.size() * sizeof(TRect));
  return out;
}

std::uint32_t GetRegionData(HRGN handle, std::uint32_t size, RGNDATA* data) {
  auto r = FindRegion(handle);
  if (!r) return 0;
  std::vector<std::uint8_t> bytes = RegionToData(r->region);
  // A size that does not fit the 32-bit result is reported as failure instead of being cut short.
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) return 0;
  auto needed = static_cast<std::uint32_t>(bytes.size());
  if (!data) return needed;
  // A short buffer is left untouched; there is no partial copy.
  if (size < needed) return 0;
  std::memcpy(data, bytes.data(), bytes.size());
  return needed;
}

// Bounds and nRgnSize in the header are not consulted; the rectangles alone determine the region.
std::optional<TRegion> RegionFromData(const std::uint8_t* data, std::size_t size, const XFORM* xform) {
  if (!data || size < sizeof(RGNDATAHEADER)) return std::nullopt;
  std::uint32_t dwSize = ReadU32(data), iType = ReadU32(data + 4), nCount = ReadU32(data + 8);
  if (dwSize != sizeof(RGNDATAHEADER) || iType != RDH_RECTANGLES) return std::nullopt;
  // Dividing the remaining bytes avoids overflow in nCount * 16, and the earlier size check keeps
  // the subtraction from wrapping. 64 bytes allow (64 - 32) / 16 = 2 rectangles.
  if (nCount > (size - sizeof(RGNDATAHEADER)) / sizeof(TRect)) return std::nullopt;
  std::vector<TRect> rects(nCount);
  const std::uint8_t* p = data + sizeof(RGNDATAHEADER);
  for (std::uint32_t i = 0; i < nCount; ++i, p += 16) {
    rects[i] = {ReadI32(p), ReadI32(p + 4), ReadI32(p + 8), ReadI32(p + 12)};
  }
  if (!xform) return TRegion::FromRects(rects);
  TAffine map = TAffine::FromXform(*xform);
  if (map.AxisAligned()) {
    for (TRect& r : rects) {
      TDPoint a = map.Apply(r.left, r.top), b = map.Apply(r.right, r.bottom);
      // A mirroring transform swaps the sides: x scaled by -1 turns 10..20 into -10..-20, which
      // min and max store as -20..-10. Without this FromRects would drop the rectangle as empty.
      double l = std::min(a.x, b.x), rr = std::max(a.x, b.x), t = std::min(a.y, b.y), bb = std::max(a.y, b.y);
      r = {ToDeviceInt(l), ToDeviceInt(t), ToDeviceInt(rr), ToDeviceInt(bb)};
    }
    return TRegion::FromRects(rects);
  }
  std::vector<std::vector<TDPoint>> polygons;
  for (const TRect& r : rects) {
    // A reversed rectangle would turn into a polygon with real area, so it is skipped before
    // mapping.
    if (r.left >= r.right || r.top >= r.bottom) continue;
    polygons.push_back({map.Apply(r.left, r.top), map.Apply(r.right, r.top), map.Apply(r.right, r.bottom),
                        map.Apply(r.left, r.bottom)});
  }
  // One map gives all the polygons the same orientation, so with WINDING overlaps add up and stay
  // filled; ALTERNATE would cut holes where two rectangles overlap.
  return TRegion::FromPolygons(polygons, WINDING);
}

HRGN ExtCreateRegion(const XFORM* xform, std::uint32_t size, const RGNDATA* data) {
  // A null data pointer is passed on, since RegionFromData rejects it before reading.
  std::optional<TRegion> region = RegionFromData(reinterpret_cast<const std::uint8_t*>(data), size, xform);
  return region ? Register(std::move(*region)) : 0;
}

}  // namespace platform
