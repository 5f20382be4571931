// EMF to WMF: the header, the mapping to units and the record dispatch.
#include "platform/metafile/wmf_from_emf.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/metafile/wmf_from_emf_impl.h"

namespace platform {
namespace wmf_detail {

namespace {

// The largest signed 16-bit value: the upper limit for lengths, and the bound to which
// EmfToPlaceableWmf fits the whole picture.
constexpr double kMaxUnits = 32767;

TAffine Scale(double sx, double sy) { return TAffine{sx, 0, 0, sy, 0, 0}; }

}  // namespace

TEmfToWmf::TEmfToWmf(const TEmfReader& reader, double unitsPerPixelX, double unitsPerPixelY)
    : reader_(reader), unitsPerPixelX_(unitsPerPixelX), unitsPerPixelY_(unitsPerPixelY) {
  // The pixel size must be known before the first UpdateTransform, since the metric mapping modes
  // divide by it.
  EmfMillimetresPerPixel(reader.Header(), mmPerPixelX_, mmPerPixelY_);
  UpdateTransform();
}

// Writes a mapping whose window is the placeable box, then converts the records one by one. The
// later coordinates are already in these units, so the three mapping records have to come first.
bool TEmfToWmf::Convert(const WMFPLACEABLEHEADER& placeable) {
  TWmfParams mode, org, ext;
  mode.Add(MM_ANISOTROPIC);
  out_.Record(META_SETMAPMODE, mode);
  // WMF records store their parameters in reverse order, y before x.
  org.Add(placeable.top).Add(placeable.left);
  out_.Record(META_SETWINDOWORG, org);
  // At least 1, so that a frame without area does not produce a zero window extent.
  ext.Add(std::max(1, placeable.bottom - placeable.top)).Add(std::max(1, placeable.right - placeable.left));
  out_.Record(META_SETWINDOWEXT, ext);
  bool ok = true;
  const TEmfStatus status = reader_.ForEachRecord([&](const TEmfRecord& r) {
    // The callback returns false both on a failure and at the regular end, so `ok` is kept apart
    // to tell the two cases from each other.
    ok = Record(r);
    return ok && r.type != EMR_EOF;
  });
  return ok && status.Ok();
}

// ---- coordinates ----

void TEmfToWmf::UpdateTransform() {
  // Rebuilds the one transform from logical coordinates to WMF units: world, then page mapping to
  // pixels, then pixels to units. It has to run after every change to the mapping, because points
  // are converted as their records arrive.
  const TEmfMapping& m = emf_.map;
  double sx = 1, sy = 1;
  auto metric = [&](double mm) {
    sx = mm / mmPerPixelX_;
    // In the metric modes y grows upwards, hence the sign. With pixels of 0.25 mm, MM_LOMETRIC
    // gives 0.1 / 0.25 = 0.4 pixels per unit.
    sy = -mm / mmPerPixelY_;
  };
  switch (m.mode) {
    case MM_LOMETRIC: metric(0.1); break;
    case MM_HIMETRIC: metric(0.01); break;
    case MM_LOENGLISH: metric(0.254); break;
    case MM_HIENGLISH: metric(0.0254); break;
    case MM_TWIPS: metric(25.4 / 1440); break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
      // The extents are divisors here, which is why the record handlers refuse to store a zero
      // extent. A window of 200 on a viewport of 100 gives 0.5.
      sx = m.viewportExt.x / m.windowExt.x;
      sy = m.viewportExt.y / m.windowExt.y;
      if (m.mode == MM_ISOTROPIC) {
        // Both axes take the smaller scale but keep their own direction: 2 and -0.5 become 0.5 and
        // -0.5.
        const double s = std::min(std::fabs(sx), std::fabs(sy));
        sx = std::copysign(s, sx);
        sy = std::copysign(s, sy);
      }
      break;
    default: break;
  }
  TAffine page = Scale(sx, sy);
  // Makes the window origin land on the viewport origin: with origins 10 and 50 and a scale of 2,
  // dx is 30, and x = 10 maps to 50.
  page.dx = m.viewportOrg.x - m.windowOrg.x * sx;
  page.dy = m.viewportOrg.y - m.windowOrg.y * sy;
  const TAffine all = TAffine::Then(TAffine::Then(m.world, page), Scale(unitsPerPixelX_, unitsPerPixelY_));
  const double values[] = {all.m11, all.m12, all.m21, all.m22, all.dx, all.dy};
  // A transform with an infinite or NaN part is dropped and the previous one stays in force, so
  // one bad record does not spoil the later coordinates.
  if (std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); })) toUnits_ = all;
}

std::int16_t TEmfToWmf::Clamp16(double v) {
  // Only NaN differs from itself. It must be caught first, because clamping does not remove it and
  // converting it to an integer is undefined; other values saturate, 40000 to 32767.
  if (!(v == v)) return 0;
  return static_cast<std::int16_t>(std::clamp(std::round(v), -32768.0, 32767.0));
}

POINTS TEmfToWmf::Pt(double x, double y) const { return Pt(Units(x, y)); }

bool TEmfToWmf::Aligned() const {
  // The tolerance follows the scale, so rounding noise does not count as rotation. After a quarter
  // turn both diagonal terms are 0, the tolerance is 0 too, and the result is false.
  const double tiny = 1e-9 * (std::fabs(toUnits_.m11) + std::fabs(toUnits_.m22));
  return std::fabs(toUnits_.m12) <= tiny && std::fabs(toUnits_.m21) <= tiny;
}

// Measures the length of a transformed unit step along the axis, so the scale stays right under
// rotation, where m11 alone would shrink.
double TEmfToWmf::ScaleX() const { return std::hypot(toUnits_.m11, toUnits_.m12); }
double TEmfToWmf::ScaleY() const { return std::hypot(toUnits_.m21, toUnits_.m22); }

// All four corners are needed, because under rotation or mirroring any of them can be the
// outermost. The box returned is always ordered left to right and top to bottom.
TRect TEmfToWmf::UnitBox(double left, double top, double right, double bottom) const {
  const TDPoint c[4] = {Units(left, top), Units(right, top), Units(left, bottom), Units(right, bottom)};
  double l = c[0].x, t = c[0].y, r = l, b = t;
  for (const TDPoint& p : c) {
    l = std::min(l, p.x);
    t = std::min(t, p.y);
    r = std::max(r, p.x);
    b = std::max(b, p.y);
  }
  return TRect{Clamp16(l), Clamp16(t), Clamp16(r), Clamp16(b)};
}

// For sizes rather than positions, so the sign is dropped: -12 at a scale of 2.5 gives 30.
std::int16_t TEmfToWmf::Length16(double logical, double scale) {
  const double v = std::fabs(logical) * scale;
  return static_cast<std::int16_t>(std::clamp(std::round(v), 0.0, kMaxUnits));
}

// ---- dispatch ----

bool TEmfToWmf::Record(const TEmfRecord& r) {
  // Reads the single 32-bit value after the record header. The record types that use it share that
  // layout, so one struct serves for them all.
  auto value = [&]() { return r.As<EMRSELECTCLIPPATH>()->iMode; };
  auto mapChanged = [&]() {
    UpdateTransform();
    return true;
  };
  TEmfMapping& map = emf_.map;
  switch (r.type) {
    // ---- mapping: absorbed into the units ----
    case EMR_SETMAPMODE: {
      const int mode = static_cast<int>(value());
      // Returning true skips a record and goes on; false would make the whole conversion fail.
      if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return true;
      // Coming from a fixed mode the extents start again at 1:1. A switch between the isotropic
      // and anisotropic modes keeps those already set.
      if (mode != map.mode && (mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC) && map.mode != MM_ISOTROPIC &&
          map.mode != MM_ANISOTROPIC) {
        map.windowExt = map.viewportExt = {1, 1};
      }
      map.mode = mode;
      return mapChanged();
    }
    case EMR_SETWINDOWEXTEX:
    case EMR_SETVIEWPORTEXTEX: {
      const SIZEL e = r.As<EMRSETWINDOWEXTEX>()->szlExtent;
      // The fixed modes define their own scale and ignore extents; a zero extent would become a
      // divisor in UpdateTransform.
      if (e.cx == 0 || e.cy == 0 || (map.mode != MM_ISOTROPIC && map.mode != MM_ANISOTROPIC)) return true;
      (r.type == EMR_SETWINDOWEXTEX ? map.windowExt : map.viewportExt) = TDPoint{double(e.cx), double(e.cy)};
      return mapChanged();
    }
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTORGEX: {
      const POINTL p = r.As<EMRSETWINDOWORGEX>()->ptlOrigin;
      (r.type == EMR_SETWINDOWORGEX ? map.windowOrg : map.viewportOrg) = TDPoint{double(p.x), double(p.y)};
      return mapChanged();
    }
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX: {
      const auto* s = r.As<EMRSCALEVIEWPORTEXTEX>();
      if (s->xDenom == 0 || s->yDenom == 0 || (map.mode != MM_ISOTROPIC && map.mode != MM_ANISOTROPIC)) return true;
      TDPoint& e = r.type == EMR_SCALEWINDOWEXTEX ? map.windowExt : map.viewportExt;
      const TDPoint n{std::trunc(e.x * s->xNum / s->xDenom), std::trunc(e.y * s->yNum / s->yDenom)};
      // Truncation can reach zero, as 100 * 1 / 200 does. The old extent is then kept, so the
      // divisor in UpdateTransform stays non-zero.
      if (n.x == 0 || n.y == 0) return true;
      e = n;
      return mapChanged();
    }
    case EMR_SETWORLDTRANSFORM:
      map.world = TAffine::FromXform(r.As<EMRSETWORLDTRANSFORM>()->xform);
      return mapChanged();
    case EMR_MODIFYWORLDTRANSFORM: {
      const auto* m = r.As<EMRMODIFYWORLDTRANSFORM>();
      const TAffine x = TAffine::FromXform(m->xform);
      if (m->iMode == std::uint32_t(MWT_IDENTITY)) map.world = TAffine{};
      else if (m->iMode == std::uint32_t(MWT_LEFTMULTIPLY)) map.world = TAffine::Then(x, map.world);
      else if (m->iMode == std::uint32_t(MWT_RIGHTMULTIPLY)) map.world = TAffine::Then(map.world, x);
      return mapChanged();
    }
    // ---- device state ----
    case EMR_SETBKMODE: SetValue(META_SETBKMODE, int(value() & 0xFFFF), dc_.bkMode); return true;
    case EMR_SETPOLYFILLMODE: SetValue(META_SETPOLYFILLMODE, int(value() & 0xFFFF), dc_.polyFillMode); return true;
    case EMR_SETROP2: SetValue(META_SETROP2, int(value() & 0xFFFF), dc_.rop2); return true;
    case EMR_SETSTRETCHBLTMODE: SetValue(META_SETSTRETCHBLTMODE, int(value() & 0xFFFF), dc_.stretchMode); return true;
    case EMR_SETTEXTALIGN: {
      int align = 0;
      SetValue(META_SETTEXTALIGN, int(value() & 0xFFFF), align);
      dc_.textAlign = value() & 0xFFFF;
      return true;
    }
    case EMR_SETTEXTCOLOR: SetColor(META_SETTEXTCOLOR, r.As<EMRSETTEXTCOLOR>()->crColor, dc_.textColor); return true;
    case EMR_SETBKCOLOR: SetColor(META_SETBKCOLOR, r.As<EMRSETTEXTCOLOR>()->crColor, dc_.bkColor); return true;
    case EMR_SETMAPPERFLAGS: {
      TWmfParams p;
      p.Add32(r.As<EMRSETMAPPERFLAGS>()->dwFlags);
      out_.Record(META_SETMAPPERFLAGS, p);
      return true;
    }
    case EMR_SETLAYOUT: {
      TWmfParams p;
      p.Add32(value());
      out_.Record(META_SETLAYOUT, p);
      return true;
    }
    case EMR_SETARCDIRECTION:
      emf_.arcDirection = static_cast<int>(r.As<EMRSETARCDIRECTION>()->iArcDirection);
      return true;
    case EMR_MOVETOEX: {
      const POINTL p = r.As<EMRMOVETOEX>()->ptl;
      // Kept in logical units even while a path is open, because a later BEGINPATH converts it
      // with the transform of that moment.
      emf_.position = {double(p.x), double(p.y)};
      if (pathOpen_) {
        // A figure of one point has nothing to draw and is dropped. The new point is assigned
        // afterwards, which also gives the moved-from vector a definite content again.
        if (pathFigure_.size() > 1) path_.push_back({std::move(pathFigure_), false});
        pathFigure_ = {Units(p.x, p.y)};
        return true;
      }
      MoveTo(Pt(p.x, p.y));
      return true;
    }
    case EMR_SAVEDC: SaveDC(); return true;
    case EMR_RESTOREDC: RestoreDC(r.As<EMRRESTOREDC>()->iRelative); return true;
    // ---- objects ----
    case EMR_SELECTOBJECT: Select(r.As<EMRSELECTOBJECT>()->ihObject); return true;
    case EMR_DELETEOBJECT: DeleteEmfObject(r.As<EMRSELECTOBJECT>()->ihObject); return true;
    case EMR_CREATEPEN:
    case EMR_EXTCREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
    case EMR_EXTCREATEFONTINDIRECTW:
    case EMR_CREATEPALETTE: return CreateRecord(r);
    case EMR_SELECTPALETTE: Select(r.As<EMRSELECTPALETTE>()->ihPal); return true;
    case EMR_REALIZEPALETTE: out_.Record(META_REALIZEPALETTE, std::span<const Byte>{}); return true;
    case EMR_SETPALETTEENTRIES: return CreateRecord(r);
    // ---- clipping ----
    case EMR_INTERSECTCLIPRECT:
    case EMR_EXCLUDECLIPRECT: {
      const RECTL c = r.As<EMRINTERSECTCLIPRECT>()->rclClip;
      EnsureClipLevel();
      // WMF clips by upright rectangles only here, so under a rotation the bounding box is used,
      // which is larger than the rectangle itself.
      ClipRect(r.type == EMR_INTERSECTCLIPRECT ? META_INTERSECTCLIPRECT : META_EXCLUDECLIPRECT,
               UnitBox(c.left, c.top, c.right, c.bottom));
      return true;
    }
    case EMR_OFFSETCLIPRGN: {
      const POINTL o = r.As<EMROFFSETCLIPRGN>()->ptlOffset;
      // An offset is a distance, not a position, so it goes through ApplyVector instead of Units,
      // which maps points.
      const TDPoint d = toUnits_.ApplyVector(o.x, o.y);
      EnsureClipLevel();
      TWmfParams p;
      p.Add(Clamp16(d.y)).Add(Clamp16(d.x));
      out_.Record(META_OFFSETCLIPRGN, p);
      return true;
    }
    case EMR_EXTSELECTCLIPRGN: return ClipRegion(r);
    // ---- paths ----
    case EMR_BEGINPATH:
      pathOpen_ = true;
      path_.clear();
      // The figure starts at the current position, so a line that follows directly has its first
      // point. If nothing follows, the size check in the later records drops it.
      pathFigure_ = {Units(emf_.position.x, emf_.position.y)};
      return true;
    case EMR_ENDPATH:
      if (pathOpen_ && pathFigure_.size() > 1) path_.push_back({std::move(pathFigure_), false});
      pathFigure_.clear();
      pathOpen_ = false;
      return true;
    case EMR_CLOSEFIGURE:
      if (pathOpen_ && pathFigure_.size() > 1) {
        // Copied before the figure is moved away, since the next figure begins at the point where
        // this one was closed.
        const TDPoint start = pathFigure_.front();
        path_.push_back({std::move(pathFigure_), true});
        pathFigure_ = {start};
      }
      return true;
    case EMR_ABORTPATH:
    case EMR_SELECTCLIPPATH:  // not expressible: the path is dropped
      pathOpen_ = false;
      path_.clear();
      pathFigure_.clear();
      return true;
    case EMR_FILLPATH:
    case EMR_STROKEPATH:
    case EMR_STROKEANDFILLPATH: PaintPath(r.type); return true;
    // ---- text ----
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW: {
      auto v = EmfExtTextOut(r);
      // A text record that cannot be decoded ends the conversion, unlike the records without a WMF
      // form, which are skipped.
      if (!v) return false;
      Text(v->text);
      return true;
    }
    case EMR_POLYTEXTOUTA:
    case EMR_POLYTEXTOUTW: {
      auto v = EmfPolyTextOut(r);
      if (!v) return false;
      for (const TEmfText& t : *v) Text(t);
      return true;
    }
    // ---- images ----
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_MASKBLT:
    case EMR_PLGBLT:
    case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT: return Blit(r);
    case EMR_FILLRGN:
    case EMR_FRAMERGN:
    case EMR_INVERTRGN:
    case EMR_PAINTRGN: return RegionPaint(r);
    default:
      // The ranges here and below rely on the consecutive numbering of the EMF record types:
      // ellipse to pie are the closed and arc shapes, and the poly records follow in a 32-bit and
      // a 16-bit block.
      if (r.type == EMR_LINETO || r.type == EMR_SETPIXELV || (r.type >= EMR_ELLIPSE && r.type <= EMR_PIE) ||
          r.type == EMR_ARCTO)
        return Shape(r);
      if ((r.type >= EMR_POLYBEZIER && r.type <= EMR_POLYPOLYGON) || r.type == EMR_POLYDRAW ||
          (r.type >= EMR_POLYBEZIER16 && r.type <= EMR_POLYDRAW16))
        return Poly(r);
      return true;  // header, EOF, comments and records WMF has no form for
  }
}

}  // namespace wmf_detail

std::optional<std::vector<Byte>> EmfToPlaceableWmf(std::span<const Byte> emf, Word inch) {
  TEmfReader reader(emf);
  // The whole metafile is validated before any record is converted.
  if (!reader.Ok() || !reader.Validate().Ok()) return std::nullopt;
  const ENHMETAHEADER& h = reader.Header();
  double mmX, mmY;
  EmfMillimetresPerPixel(h, mmX, mmY);
  // The frame in 0.01 mm; one without area falls back to the drawn bounds.
  double left = h.rclFrame.left, top = h.rclFrame.top, right = h.rclFrame.right, bottom = h.rclFrame.bottom;
  if (!(right > left) || !(bottom > top)) {
    left = h.rclBounds.left * mmX * 100;
    top = h.rclBounds.top * mmY * 100;
    // The bounds include their last pixel, hence the 1: bounds from 0 to 99 cover 100 pixels. The
    // factor 100 turns millimetres into the frame's 0.01 mm.
    right = (double(h.rclBounds.right) + 1) * mmX * 100;
    bottom = (double(h.rclBounds.bottom) + 1) * mmY * 100;
    if (!(right > left) || !(bottom > top)) left = top = right = bottom = 0;
  }
  double units = inch ? inch : WMF_DEFAULT_INCH;
  // An inch is 2540 hundredths of a millimetre, so a width of 21000 at 1440 units per inch comes
  // to about 11906 units. Edges and extents are both tested, since each has to fit 16 bits.
  const double largest = std::max({std::fabs(left), std::fabs(top), std::fabs(right), std::fabs(bottom),
                                   right - left, bottom - top}) * units / 2540;
  // One unit to spare for the rounding of both edges.
  if (largest > wmf_detail::kMaxUnits - 1) {
    // Too large a picture gets a coarser unit instead of clipped coordinates: a width of 100000
    // needs about 56693 units at 1440, so the resolution drops to 832 and the width to about
    // 32756.
    units = std::floor(units * (wmf_detail::kMaxUnits - 1) / largest);
    if (units < 1) return std::nullopt;
  }
  // Must follow the reduction above, since the box and the converter's scale have to use the same
  // final resolution.
  const double k = units / 2540;
  WMFPLACEABLEHEADER placeable;
  placeable.left = static_cast<std::int16_t>(std::lround(left * k));
  placeable.top = static_cast<std::int16_t>(std::lround(top * k));
  placeable.right = static_cast<std::int16_t>(std::lround(right * k));
  placeable.bottom = static_cast<std::int16_t>(std::lround(bottom * k));
  placeable.inch = static_cast<Word>(units);
  // Millimetres per pixel times 100 times k gives units per pixel: a 0.25 mm pixel at 1440 units
  // per inch is about 14.17 units.
  wmf_detail::TEmfToWmf converter(reader, mmX * 100 * k, mmY * 100 * k);
  if (!converter.Convert(placeable)) return std::nullopt;
  return converter.Finish(placeable);
}

}  // namespace platform
