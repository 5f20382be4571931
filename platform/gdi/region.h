// Regions: sets of pixels kept as rectangles sorted in horizontal bands (every rectangle of a
// band has the band's top and bottom; bands do not overlap and are sorted downwards; rectangles
// of a band are sorted, do not touch, and equal neighbouring bands are merged), so equal sets
// have equal rectangle lists. Coordinates are limited to +-2^27 like the original device layer.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/device_geometry.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_types.h"

namespace platform {

constexpr int kRegionCoordinateLimit = 1 << 27;

class TRegion {
 public:
  TRegion() = default;
  // The rectangle's pixels (left..right-1, top..bottom-1); empty when not positive in size.
  explicit TRegion(const TRect& rect);

  // The union of any rectangles (unsorted, overlapping, empty ones ignored). Nothing when the
  // work would be unreasonable (the result of a hostile list).
  static std::optional<TRegion> FromRects(const std::vector<TRect>& rects);
  // The pixels whose integer points lie inside the polygons (ALTERNATE or WINDING; points on left
  // and top edges count, on right and bottom edges not: (0,0)-(10,0)-(10,10)-(0,10) gives 0..9). `limit`, when given,
  // restricts the result (and the work) to that rectangle. Nothing when the work would be
  // unreasonable.
  static std::optional<TRegion> FromPolygons(const std::vector<std::vector<TDPoint>>& polygons, int fillMode,
                                             const TRect* limit = nullptr);

  // RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF (a minus b), RGN_COPY (a).
  static TRegion Combine(const TRegion& a, const TRegion& b, int mode);

  bool Empty() const { return rects_.empty(); }
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Complexity() const;
  // The bounding box (all zero for an empty region).
  TRect Box() const;
  const std::vector<TRect>& Rects() const { return rects_; }
  bool Contains(int x, int y) const;
  // True when some pixel of the rectangle is in the region.
  bool Intersects(const TRect& rect) const;
  // Moves the region; false (and no change) when it would leave the coordinate range.
  bool Offset(int dx, int dy);
  TRegion Intersected(const TRect& rect) const { return Combine(*this, TRegion(rect), RGN_AND); }

  // Calls f(rect) for the region's rectangles clipped to `bounds`, top to bottom.
  template <class F>
  void ForEachRectIn(const TRect& bounds, F&& f) const {
    for (const TRect& r : rects_) {
      if (r.bottom <= bounds.top) continue;
      if (r.top >= bounds.bottom) break;
      TRect c{r.left > bounds.left ? r.left : bounds.left, r.top > bounds.top ? r.top : bounds.top,
              r.right < bounds.right ? r.right : bounds.right, r.bottom < bounds.bottom ? r.bottom : bounds.bottom};
      if (c.left < c.right && c.top < c.bottom) f(c);
    }
  }

  friend bool operator==(const TRegion&, const TRegion&) = default;

 private:
  friend class TRegionBuilder;
  std::vector<TRect> rects_;
};

// A region behind an HRGN.
class TRegionObject : public TGdiObject {
 public:
  explicit TRegionObject(TRegion region = {}) : region(std::move(region)) {}
  TGdiObjectKind Kind() const override { return TGdiObjectKind::Region; }
  TRegion region;
};

// The region behind a handle, or null.
std::shared_ptr<TRegionObject> FindRegion(HRGN handle);

// RGNDATA: a 32-byte header (dwSize 32, iType RDH_RECTANGLES, nCount, nRgnSize, rcBound), then
// nCount RECTs.
constexpr std::uint32_t RDH_RECTANGLES = 1;
struct RGNDATAHEADER {
  std::uint32_t dwSize;
  std::uint32_t iType;
  std::uint32_t nCount;
  std::uint32_t nRgnSize;
  TRect rcBound;
};
static_assert(sizeof(RGNDATAHEADER) == 32);
struct RGNDATA {
  RGNDATAHEADER rdh;
  char Buffer[1];
};

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const TRect* rect);
// Points as device coordinates; fillMode ALTERNATE or WINDING.
HRGN CreatePolygonRgn(const TPoint* points, int count, int fillMode);
HRGN CreatePolyPolygonRgn(const TPoint* points, const int* counts, int polygonCount, int fillMode);
bool SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// Sets dest to the combination of src1 and src2; the region's complexity or RGN_ERROR.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, TRect* box);
bool PtInRegion(HRGN region, int x, int y);
bool RectInRegion(HRGN region, const TRect* rect);
bool EqualRgn(HRGN a, HRGN b);
// With a null buffer: the bytes needed. Otherwise the bytes written, or 0 when `size` is too small.
std::uint32_t GetRegionData(HRGN region, std::uint32_t size, RGNDATA* data);
// A region from `size` bytes of RGNDATA; 0 for malformed data. `xform`, when given, maps the
// rectangles (rotations give the pixels of the rotated rectangles).
HRGN ExtCreateRegion(const XFORM* xform, std::uint32_t size, const RGNDATA* data);

// The bytes of RGNDATA describing a region (the serialised form metafiles store).
std::vector<std::uint8_t> RegionToData(const TRegion& region);
// Parses RGNDATA bytes; nothing when malformed (bad header, counts past the end).
std::optional<TRegion> RegionFromData(const std::uint8_t* data, std::size_t size, const XFORM* xform = nullptr);

}  // namespace platform
