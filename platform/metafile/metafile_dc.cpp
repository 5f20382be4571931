// The recording context's state changes, shapes and paths: the base call first (it keeps the
// state and reports the device extent through the render hooks), then the record.
#include "platform/metafile/metafile_dc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gdi/device_geometry.h"

namespace platform {

namespace {

// Far beyond any page, well inside the 32-bit range after mapping.
constexpr int kUnbounded = 1 << 27;

}  // namespace

TMetafileDC::TMetafileDC(TEmfWriterOptions options) : writer_(std::move(options)) {}

// Reaches 2^27 = 134,217,728 units each way from the origin. The full width of 2^28 still fits an
// int, so right - left cannot overflow.
TRect TMetafileDC::DeviceBounds() const { return TRect{-kUnbounded, -kUnbounded, kUnbounded, kUnbounded}; }

std::vector<Byte> TMetafileDC::Finish() {
  // When nothing is being recorded any more, the caller gets an empty vector and the writer is not
  // closed again.
  if (!Recording()) return {};
  return writer_.Close();
}

// ---- bounds ----

void TMetafileDC::AddBounds(const RECTL& device) {
  // The edges are inclusive: equal left and right mean one pixel column, and only right < left or
  // bottom < top means empty.
  if (device.right < device.left || device.bottom < device.top) return;
  // The first box replaces the empty marker {0, 0, -1, -1}. Merged with it, a box from 50 to 60
  // would wrongly start at 0.
  if (drawn_.right < drawn_.left || drawn_.bottom < drawn_.top) {
    drawn_ = device;
    return;
  }
  drawn_.left = std::min(drawn_.left, device.left);
  drawn_.top = std::min(drawn_.top, device.top);
  drawn_.right = std::max(drawn_.right, device.right);
  drawn_.bottom = std::max(drawn_.bottom, device.bottom);
}

RECTL TMetafileDC::EndBounds() {
  // Closes the bracket that BeginBounds opens around a drawing call. The box gathered by the
  // render hooks in between is added to the writer's total and returned for the record, and drawn_
  // goes back to empty so that the next call starts afresh. When nothing was drawn, the returned
  // box is the empty one.
  const RECTL bounds = drawn_;
  writer_.IncludeBounds(bounds);
  drawn_ = RECTL{0, 0, -1, -1};
  return bounds;
}

RECTL TMetafileDC::DeviceBoxOf(double left, double top, double right, double bottom) const {
  // All four corners are mapped because a world transform may rotate or mirror the box. With x' =
  // -y and y' = x, the box 0,0 to 10,20 lands on x from -20 to 0 and y from 0 to 10, which two
  // corners taken in order would give reversed.
  const TDPoint corners[4] = {LogicalToDeviceExact(left, top), LogicalToDeviceExact(right, top),
                              LogicalToDeviceExact(left, bottom), LogicalToDeviceExact(right, bottom)};
  double l = corners[0].x, t = corners[0].y, r = l, b = t;
  for (const TDPoint& p : corners) {
    l = std::min(l, p.x);
    t = std::min(t, p.y);
    r = std::max(r, p.x);
    b = std::max(b, p.y);
  }
  // Clamped before the cast, because converting a double outside the int range is undefined.
  auto clamp = [](double v) { return static_cast<int>(std::clamp(v, -double(kUnbounded), double(kUnbounded))); };
  // Rounded outwards so that partly touched pixels count: 1.2 to 3.7 becomes 1 to 4.
  return RECTL{clamp(std::floor(l)), clamp(std::floor(t)), clamp(std::ceil(r)), clamp(std::ceil(b))};
}

void TMetafileDC::RenderFigures(const TFigureList& figures, bool fill, bool stroke) {
  double l, t, r, b;
  if (!FiguresBounds(figures, l, t, r, b)) return;
  auto to = [](double v) { return static_cast<int>(std::clamp(v, -double(kUnbounded), double(kUnbounded))); };
  // Filling covers the pixels inside, right and bottom edges excluded.
  if (fill) AddBounds(RECTL{to(std::ceil(l)), to(std::ceil(t)), to(std::ceil(r) - 1), to(std::ceil(b) - 1)});
  // Outlines cover the pixels along the figures, widened by the pen.
  if (stroke && state_.pen && !state_.pen->Null()) {
    // Half the pen's device width beyond its first pixel lies on each side. A pen 5 wide gives
    // grow = 2, so a line from 10 to 20 counts from 8 to 22; pens of width 1 or less add nothing.
    const double grow = std::max(0.0, LogicalLengthToDevice(state_.pen->width) - 1) / 2;
    AddBounds(RECTL{to(std::round(l - grow)), to(std::round(t - grow)), to(std::round(r + grow)),
                    to(std::round(b + grow))});
  }
}

void TMetafileDC::RenderRegion(const TRegion& region, const TBrushObject* brush, std::uint8_t) {
  // The brush is noted before the test for an empty region, so it is remembered even when no pixel
  // is covered.
  if (brush) lastBrush_ = brush->ToLogBrush();
  if (region.Empty()) return;
  const TRect box = region.Box();
  // A region's right and bottom edges are exclusive while the bounds are inclusive: a box from 0
  // to 10 becomes 0 to 9.
  AddBounds(RECTL{box.left, box.top, box.right - 1, box.bottom - 1});
}

// ---- saved states ----

int TMetafileDC::SaveDC() {
  const int result = TMeasureDC::SaveDC();
  // Written only when the base call saved a state, so the saves and restores in the file pair up
  // as they do in this context.
  if (result && Recording()) writer_.AddEmpty(EMR_SAVEDC);
  return result;
}

bool TMetafileDC::RestoreDC(int savedDC) {
  // The record counts back from the newest state.
  const int relative = savedDC < 0 ? savedDC : savedDC - SavedStateCount() - 1;
  // `relative` has to be worked out before this call, which drops saved states and so changes the
  // count. With three states saved, restoring number 3 is written as 3 - 3 - 1 = -1, the newest,
  // and number 2 as -2. A negative argument is already relative and is kept.
  const bool ok = TMeasureDC::RestoreDC(savedDC);
  if (ok && Recording()) writer_.AddValue(EMR_RESTOREDC, static_cast<std::uint32_t>(relative));
  return ok;
}

// ---- mapping ----

int TMetafileDC::SetMapMode(int mode) {
  // As with the other setters that return the old mode, 0 means the base call refused the value.
  // No record is written then, so a player does not meet a mode this context never had.
  const int old = TMeasureDC::SetMapMode(mode);
  if (old && Recording()) writer_.AddValue(EMR_SETMAPMODE, static_cast<std::uint32_t>(mode));
  return old;
}

bool TMetafileDC::SetWindowExtEx(int x, int y, TSize* old) {
  const bool ok = TMeasureDC::SetWindowExtEx(x, y, old);
  // The window size is written as passed in, in the caller's units. The empty first member is the
  // record's header, and the type is given to the writer separately.
  if (ok && Recording()) writer_.Add(EMR_SETWINDOWEXTEX, EMRSETWINDOWEXTEX{{}, SIZEL{x, y}});
  return ok;
}

bool TMetafileDC::SetWindowOrgEx(int x, int y, TPoint* old) {
  const bool ok = TMeasureDC::SetWindowOrgEx(x, y, old);
  if (ok && Recording()) writer_.Add(EMR_SETWINDOWORGEX, EMRSETWINDOWORGEX{{}, POINTL{x, y}});
  return ok;
}

bool TMetafileDC::SetViewportExtEx(int x, int y, TSize* old) {
  const bool ok = TMeasureDC::SetViewportExtEx(x, y, old);
  if (ok && Recording()) writer_.Add(EMR_SETVIEWPORTEXTEX, EMRSETVIEWPORTEXTEX{{}, SIZEL{x, y}});
  return ok;
}

bool TMetafileDC::SetViewportOrgEx(int x, int y, TPoint* old) {
  const bool ok = TMeasureDC::SetViewportOrgEx(x, y, old);
  if (ok && Recording()) writer_.Add(EMR_SETVIEWPORTORGEX, EMRSETVIEWPORTORGEX{{}, POINTL{x, y}});
  return ok;
}

// The format has no offset records: the new origin is written.
bool TMetafileDC::OffsetWindowOrgEx(int dx, int dy, TPoint* old) {
  const bool ok = TMeasureDC::OffsetWindowOrgEx(dx, dy, old);
  // WindowOrg() is read after the base call, so it is the moved origin: from (10, 5), an offset of
  // (3, 0) is written as (13, 5).
  if (ok && Recording()) writer_.Add(EMR_SETWINDOWORGEX, EMRSETWINDOWORGEX{{}, WindowOrg()});
  return ok;
}

bool TMetafileDC::OffsetViewportOrgEx(int dx, int dy, TPoint* old) {
  const bool ok = TMeasureDC::OffsetViewportOrgEx(dx, dy, old);
  if (ok && Recording()) writer_.Add(EMR_SETVIEWPORTORGEX, EMRSETVIEWPORTORGEX{{}, ViewportOrg()});
  return ok;
}

bool TMetafileDC::ScaleWindowExtEx(int xNum, int xDenom, int yNum, int yDenom, TSize* old) {
  const bool ok = TMeasureDC::ScaleWindowExtEx(xNum, xDenom, yNum, yDenom, old);
  // Scaling has a record of its own, so the factors are written rather than the resulting extent,
  // and the player works the extent out from its own state.
  if (ok && Recording()) writer_.Add(EMR_SCALEWINDOWEXTEX, EMRSCALEWINDOWEXTEX{{}, xNum, xDenom, yNum, yDenom});
  return ok;
}

bool TMetafileDC::ScaleViewportExtEx(int xNum, int xDenom, int yNum, int yDenom, TSize* old) {
  const bool ok = TMeasureDC::ScaleViewportExtEx(xNum, xDenom, yNum, yDenom, old);
  if (ok && Recording()) writer_.Add(EMR_SCALEVIEWPORTEXTEX, EMRSCALEVIEWPORTEXTEX{{}, xNum, xDenom, yNum, yDenom});
  return ok;
}

// The graphics mode has no record; leaving the advanced mode resets the player's transform.
int TMetafileDC::SetGraphicsMode(int mode) {
  const int old = TMeasureDC::SetGraphicsMode(mode);
  // Entering the advanced mode, or staying in it, writes nothing. A refused call returns 0, which
  // is not GM_ADVANCED, and so writes nothing either.
  if (old == GM_ADVANCED && mode != GM_ADVANCED && Recording()) {
    EMRMODIFYWORLDTRANSFORM record{};
    record.xform = XFORM{1, 0, 0, 1, 0, 0};
    record.iMode = MWT_IDENTITY;
    writer_.Add(EMR_MODIFYWORLDTRANSFORM, record);
  }
  return old;
}

bool TMetafileDC::SetWorldTransform(const XFORM& xform) {
  const bool ok = TMeasureDC::SetWorldTransform(xform);
  if (ok && Recording()) writer_.Add(EMR_SETWORLDTRANSFORM, EMRSETWORLDTRANSFORM{{}, xform});
  return ok;
}

bool TMetafileDC::ModifyWorldTransform(const XFORM* xform, int mode) {
  const bool ok = TMeasureDC::ModifyWorldTransform(xform, mode);
  if (ok && Recording()) {
    EMRMODIFYWORLDTRANSFORM record{};
    // The matrix may be null when the mode is MWT_IDENTITY. The record has a matrix field all the
    // same, so it is filled with the identity.
    record.xform = xform ? *xform : XFORM{1, 0, 0, 1, 0, 0};
    record.iMode = static_cast<std::uint32_t>(mode);
    writer_.Add(EMR_MODIFYWORLDTRANSFORM, record);
  }
  return ok;
}

// ---- attributes ----

COLORREF TMetafileDC::SetTextColor(COLORREF color) {
  const COLORREF old = TMeasureDC::SetTextColor(color);
  // Written without looking at `old`: 0 is black, a proper earlier colour, and cannot be taken as
  // a failure.
  if (Recording()) writer_.AddValue(EMR_SETTEXTCOLOR, color);
  return old;
}

COLORREF TMetafileDC::SetBkColor(COLORREF color) {
  const COLORREF old = TMeasureDC::SetBkColor(color);
  if (Recording()) writer_.AddValue(EMR_SETBKCOLOR, color);
  return old;
}

int TMetafileDC::SetBkMode(int mode) {
  const int old = TMeasureDC::SetBkMode(mode);
  if (old && Recording()) writer_.AddValue(EMR_SETBKMODE, static_cast<std::uint32_t>(mode));
  return old;
}

std::uint32_t TMetafileDC::SetTextAlign(std::uint32_t align) {
  const std::uint32_t old = TMeasureDC::SetTextAlign(align);
  // Here too `old` is no sign of failure, as 0 is the default alignment, left and top.
  if (Recording()) writer_.AddValue(EMR_SETTEXTALIGN, align);
  return old;
}

int TMetafileDC::SetROP2(int rop2) {
  const int old = TMeasureDC::SetROP2(rop2);
  if (old && Recording()) writer_.AddValue(EMR_SETROP2, static_cast<std::uint32_t>(rop2));
  return old;
}

int TMetafileDC::SetPolyFillMode(int mode) {
  const int old = TMeasureDC::SetPolyFillMode(mode);
  if (old && Recording()) writer_.AddValue(EMR_SETPOLYFILLMODE, static_cast<std::uint32_t>(mode));
  return old;
}

int TMetafileDC::SetStretchBltMode(int mode) {
  const int old = TMeasureDC::SetStretchBltMode(mode);
  if (old && Recording()) writer_.AddValue(EMR_SETSTRETCHBLTMODE, static_cast<std::uint32_t>(mode));
  return old;
}

int TMetafileDC::SetArcDirection(int direction) {
  const int old = TMeasureDC::SetArcDirection(direction);
  if (old && Recording()) writer_.AddValue(EMR_SETARCDIRECTION, static_cast<std::uint32_t>(direction));
  return old;
}

bool TMetafileDC::SetBrushOrgEx(int x, int y, TPoint* old) {
  const bool ok = TMeasureDC::SetBrushOrgEx(x, y, old);
  if (ok && Recording()) writer_.Add(EMR_SETBRUSHORGEX, EMRSETBRUSHORGEX{{}, POINTL{x, y}});
  return ok;
}

bool TMetafileDC::SetMiterLimit(float limit, float* old) {
  const bool ok = TMeasureDC::SetMiterLimit(limit, old);
  if (ok && Recording()) {
    // The record holds a whole number, so a limit of 10.4 is played back as 10. The clamp keeps
    // the value within range for the cast to unsigned.
    const double value = std::clamp<double>(std::lround(limit), 0, std::numeric_limits<std::int32_t>::max());
    writer_.AddValue(EMR_SETMITERLIMIT, static_cast<std::uint32_t>(value));
  }
  return ok;
}

bool TMetafileDC::MoveToEx(int x, int y, TPoint* old) {
  const bool ok = TMeasureDC::MoveToEx(x, y, old);
  // The position is recorded in logical units, since LineTo and the other calls that start from
  // the current position do not write their starting point.
  if (ok && Recording()) writer_.Add(EMR_MOVETOEX, EMRMOVETOEX{{}, POINTL{x, y}});
  return ok;
}

// ---- clipping ----

int TMetafileDC::IntersectClipRect(int left, int top, int right, int bottom) {
  const int result = TMeasureDC::IntersectClipRect(left, top, right, bottom);
  // Compared with RGN_ERROR rather than tested for a particular region kind: a clip that has
  // become empty is a success too, and it must be recorded or the player would go on drawing.
  if (result != RGN_ERROR && Recording())
    writer_.Add(EMR_INTERSECTCLIPRECT, EMRINTERSECTCLIPRECT{{}, RECTL{left, top, right, bottom}});
  return result;
}

int TMetafileDC::ExcludeClipRect(int left, int top, int right, int bottom) {
  const int result = TMeasureDC::ExcludeClipRect(left, top, right, bottom);
  if (result != RGN_ERROR && Recording())
    writer_.Add(EMR_EXCLUDECLIPRECT, EMREXCLUDECLIPRECT{{}, RECTL{left, top, right, bottom}});
  return result;
}

int TMetafileDC::ExtSelectClipRgn(const TRegion* region, int mode) {
  const int result = TMeasureDC::ExtSelectClipRgn(region, mode);
  if (result != RGN_ERROR && Recording()) {
    // A null region is a valid argument, which with RGN_COPY removes the clip. It is written as a
    // record with the mode and no region data.
    if (region) {
      const std::vector<std::uint8_t> data = RegionToData(*region);
      writer_.ExtSelectClipRgn(static_cast<std::uint32_t>(mode), data);
    } else {
      writer_.ExtSelectClipRgn(static_cast<std::uint32_t>(mode), {});
    }
  }
  return result;
}

int TMetafileDC::OffsetClipRgn(int dx, int dy) {
  const int result = TMeasureDC::OffsetClipRgn(dx, dy);
  if (result != RGN_ERROR && Recording()) writer_.Add(EMR_OFFSETCLIPRGN, EMROFFSETCLIPRGN{{}, POINTL{dx, dy}});
  return result;
}

// ---- lines, curves and shapes ----

namespace {

bool FitsShort(const TPoint* points, std::size_t count) {
  // One coordinate outside -32768 to 32767 makes the whole record use 32-bit points, as a record
  // cannot mix the two sizes. No points at all count as fitting.
  return std::all_of(points, points + count, [](const TPoint& p) {
    return p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX;
  });
}

std::vector<POINTS> ToShort(const TPoint* points, std::size_t count) {
  // Only for points that passed FitsShort, because the casts drop the high bits: 40000 would come
  // out as -25536.
  std::vector<POINTS> out(count);
  for (std::size_t i = 0; i < count; ++i)
    out[i] = POINTS{static_cast<std::int16_t>(points[i].x), static_cast<std::int16_t>(points[i].y)};
  return out;
}

}  // namespace

void TMetafileDC::RecordPoly(std::uint32_t type16, std::uint32_t type32, const RECTL& bounds, const TPoint* points,
                             int count) {
  // Callers make sure that `count` is positive and `points` is not null; a negative count would
  // turn into a huge size here.
  const std::size_t n = static_cast<std::size_t>(count);
  // Short points take 4 bytes each instead of 8. The temporary vector from ToShort lives until the
  // end of the full expression, so the span over it stays valid throughout the writer's call.
  if (FitsShort(points, n))
    writer_.Poly(type16, bounds, std::span<const POINTS>(ToShort(points, n)));
  else
    writer_.Poly(type32, bounds, std::span<const POINTL>(points, n));
}

bool TMetafileDC::LineTo(int x, int y) {
  BeginBounds();
  const bool ok = TMeasureDC::LineTo(x, y);
  // The line record has no bounds field, so the returned box is not used. The call is still needed
  // to add the line to the writer's total and to empty drawn_.
  EndBounds();
  if (ok && Recording()) writer_.Add(EMR_LINETO, EMRLINETO{{}, POINTL{x, y}});
  return ok;
}

// Defines one recording method for a single list of points. The base call has to run between
// BeginBounds and EndBounds, as its render hooks are what fill the box. The bounds are closed even
// when it fails, so nothing is left over for the next shape. The points are then written as the
// caller gave them, in logical units, while the box is in device units.
#define ZT_RECORD_POLY(Name, type16, type32)                          \
  bool TMetafileDC::Name(const TPoint* points, int count) {           \
    BeginBounds();                                                    \
    const bool ok = TMeasureDC::Name(points, count);                  \
    const RECTL bounds = EndBounds();                                 \
    if (ok && Recording() && count > 0 && points)                     \
      RecordPoly(type16, type32, bounds, points, count);              \
    return ok;                                                        \
  }

ZT_RECORD_POLY(Polyline, EMR_POLYLINE16, EMR_POLYLINE)
ZT_RECORD_POLY(PolylineTo, EMR_POLYLINETO16, EMR_POLYLINETO)
ZT_RECORD_POLY(PolyBezier, EMR_POLYBEZIER16, EMR_POLYBEZIER)
ZT_RECORD_POLY(PolyBezierTo, EMR_POLYBEZIERTO16, EMR_POLYBEZIERTO)
ZT_RECORD_POLY(Polygon, EMR_POLYGON16, EMR_POLYGON)
#undef ZT_RECORD_POLY


bool TMetafileDC::PolyPolyline(const TPoint* points, const std::uint32_t* counts, int polylineCount) {
  BeginBounds();
  const bool ok = TMeasureDC::PolyPolyline(points, counts, polylineCount);
  const RECTL bounds = EndBounds();
  // These tests protect the reads below: `counts` is copied and `points` is walked only when both
  // are there and there is at least one polyline.
  if (!ok || !Recording() || polylineCount <= 0 || !points || !counts) return ok;
  std::vector<std::uint32_t> list(counts, counts + polylineCount);
  std::size_t total = 0;
  // The polylines share one array of points, one after another: counts of 2 and 3 mean that five
  // points are checked and written.
  for (std::uint32_t c : list) total += c;
  if (FitsShort(points, total))
    writer_.PolyPoly(EMR_POLYPOLYLINE16, bounds, list, ToShort(points, total));
  else
    writer_.PolyPoly(EMR_POLYPOLYLINE, bounds, list, std::span<const POINTL>(points, total));
  return ok;
}

bool TMetafileDC::PolyPolygon(const TPoint* points, const int* counts, int polygonCount) {
  BeginBounds();
  const bool ok = TMeasureDC::PolyPolygon(points, counts, polygonCount);
  const RECTL bounds = EndBounds();
  if (!ok || !Recording() || polygonCount <= 0 || !points || !counts) return ok;
  std::vector<std::uint32_t> list;
  std::size_t total = 0;
  for (int i = 0; i < polygonCount; ++i) {
    // Counts are signed here, unlike in PolyPolyline. A negative one would become a huge unsigned
    // number and carry the point reads past the array, so the method leaves without a record.
    if (counts[i] < 0) return ok;
    list.push_back(static_cast<std::uint32_t>(counts[i]));
    total += static_cast<std::size_t>(counts[i]);
  }
  if (FitsShort(points, total))
    writer_.PolyPoly(EMR_POLYPOLYGON16, bounds, list, ToShort(points, total));
  else
    writer_.PolyPoly(EMR_POLYPOLYGON, bounds, list, std::span<const POINTL>(points, total));
  return ok;
}

bool TMetafileDC::PolyDraw(const TPoint* points, const std::uint8_t* types, int count) {
  BeginBounds();
  const bool ok = TMeasureDC::PolyDraw(points, types, count);
  const RECTL bounds = EndBounds();
  if (!ok || !Recording() || count <= 0 || !points || !types) return ok;
  const std::size_t n = static_cast<std::size_t>(count);
  // There is one type byte for each point, so `n` is the length of both arrays. The type bytes are
  // the same in either record; only the size of the points differs.
  if (FitsShort(points, n))
    writer_.PolyDraw(bounds, ToShort(points, n), std::span<const Byte>(types, n));
  else
    writer_.PolyDraw(bounds, std::span<const POINTL>(points, n), std::span<const Byte>(types, n));
  return ok;
}

void TMetafileDC::RecordBox(std::uint32_t type, int left, int top, int right, int bottom) {
  // EMRRECTANGLE serves for ellipses as well, since both records are just a header and a box; the
  // type alone tells them apart.
  writer_.Add(type, EMRRECTANGLE{{}, RECTL{left, top, right, bottom}});
}

void TMetafileDC::RecordArc(std::uint32_t type, int left, int top, int right, int bottom, int xStart, int yStart,
                            int xEnd, int yEnd) {
  // The arc, chord and pie records share this layout: the box, then the start and end points. The
  // drawing direction is not part of it, so playback relies on the EMR_SETARCDIRECTION record
  // written by SetArcDirection.
  writer_.Add(type, EMRARC{{}, RECTL{left, top, right, bottom}, POINTL{xStart, yStart}, POINTL{xEnd, yEnd}});
}

bool TMetafileDC::Rectangle(int left, int top, int right, int bottom) {
  BeginBounds();
  const bool ok = TMeasureDC::Rectangle(left, top, right, bottom);
  EndBounds();
  // The corners are written as passed, in logical units. The device box gathered above goes only
  // into the writer's total.
  if (ok && Recording()) RecordBox(EMR_RECTANGLE, left, top, right, bottom);
  return ok;
}

bool TMetafileDC::Ellipse(int left, int top, int right, int bottom) {
  BeginBounds();
  const bool ok = TMeasureDC::Ellipse(left, top, right, bottom);
  EndBounds();
  if (ok && Recording()) RecordBox(EMR_ELLIPSE, left, top, right, bottom);
  return ok;
}

bool TMetafileDC::RoundRect(int left, int top, int right, int bottom, int width, int height) {
  BeginBounds();
  const bool ok = TMeasureDC::RoundRect(left, top, right, bottom, width, height);
  EndBounds();
  // The last two values are the width and height of the corner ellipse, kept in logical units like
  // the box.
  if (ok && Recording())
    writer_.Add(EMR_ROUNDRECT, EMRROUNDRECT{{}, RECTL{left, top, right, bottom}, SIZEL{width, height}});
  return ok;
}

// Defines one recording method for each of the four arc shapes. As with Rectangle, the bounds are
// gathered around the base call and only added to the total, because these records have no bounds
// field.
#define ZT_RECORD_ARC(Name, type)                                                                            \
  bool TMetafileDC::Name(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) { \
    BeginBounds();                                                                                           \
    const bool ok = TMeasureDC::Name(left, top, right, bottom, xStart, yStart, xEnd, yEnd);                  \
    EndBounds();                                                                                             \
    if (ok && Recording()) RecordArc(type, left, top, right, bottom, xStart, yStart, xEnd, yEnd);            \
    return ok;                                                                                               \
  }

ZT_RECORD_ARC(Arc, EMR_ARC)
ZT_RECORD_ARC(ArcTo, EMR_ARCTO)
ZT_RECORD_ARC(Chord, EMR_CHORD)
ZT_RECORD_ARC(Pie, EMR_PIE)
#undef ZT_RECORD_ARC

// ---- paths ----

bool TMetafileDC::BeginPath() {
  const bool ok = TMeasureDC::BeginPath();
  // Shapes drawn between this record and EMR_ENDPATH are still written as records of their own,
  // and a player builds the path again from them. A bracket the base call refused must therefore
  // not be written, or those shapes would go into a path instead of being painted.
  if (ok && Recording()) writer_.AddEmpty(EMR_BEGINPATH);
  return ok;
}

bool TMetafileDC::EndPath() {
  const bool ok = TMeasureDC::EndPath();
  if (ok && Recording()) writer_.AddEmpty(EMR_ENDPATH);
  return ok;
}

bool TMetafileDC::CloseFigure() {
  const bool ok = TMeasureDC::CloseFigure();
  if (ok && Recording()) writer_.AddEmpty(EMR_CLOSEFIGURE);
  return ok;
}

bool TMetafileDC::AbortPath() {
  const bool ok = TMeasureDC::AbortPath();
  if (ok && Recording()) writer_.AddEmpty(EMR_ABORTPATH);
  return ok;
}

// Defines the methods that paint the finished path. They take no points: the figures come from the
// path the base context holds, and the record carries only the device box of what was painted.
// EMRFILLPATH fits all three, as each record is a header and a bounds box.
#define ZT_RECORD_PATH_PAINT(Name, type)            \
  bool TMetafileDC::Name() {                        \
    BeginBounds();                                  \
    const bool ok = TMeasureDC::Name();             \
    const RECTL bounds = EndBounds();               \
    if (ok && Recording())                          \
      writer_.Add(type, EMRFILLPATH{{}, bounds});   \
    return ok;                                      \
  }

ZT_RECORD_PATH_PAINT(FillPath, EMR_FILLPATH)
ZT_RECORD_PATH_PAINT(StrokePath, EMR_STROKEPATH)
ZT_RECORD_PATH_PAINT(StrokeAndFillPath, EMR_STROKEANDFILLPATH)
#undef ZT_RECORD_PATH_PAINT

bool TMetafileDC::SelectClipPath(int mode) {
  const bool ok = TMeasureDC::SelectClipPath(mode);
  // Nothing is painted, so no bounds are gathered. Only the combine mode is written, and the
  // player applies it to the path it has built from the earlier records.
  if (ok && Recording()) writer_.AddValue(EMR_SELECTCLIPPATH, static_cast<std::uint32_t>(mode));
  return ok;
}

}  // namespace platform
