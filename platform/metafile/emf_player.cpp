// The player keeps the metafile's own mapping (map mode, window, viewport, world transform) and
// sets the context's world transform to that mapping followed by the placement of the frame,
// so the metafile's coordinates land where they belong whatever the context's own mapping is.
#include "platform/metafile/emf_player.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/gdi/font_object.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/pen_brush.h"
#include "platform/gdi/raster_dib.h"
#include "platform/gdi/region.h"
#include "platform/graphics/dib_codec.h"
#include "platform/graphics/graphic_draw.h"
#include "platform/metafile/alpha_blend_picture.h"
#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_views.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/left_out_picture.h"
#include "platform/metafile/metafile_dib.h"
#include "platform/metafile/word_cut_note.h"
#include "platform/rtl/exceptions.h"

namespace platform {
namespace {

// Store refuses indexes from here up, so one record with a huge index cannot make the object table
// grow without limit.
constexpr std::size_t kMaxObjects = 65536;

// p * a, then * b (row vectors, as XFORM is applied).
XFORM Multiply(const XFORM& a, const XFORM& b) {
  // The offset of a passes through the scale of b before b adds its own: a move by 10 followed by
  // a scale of 2 with a move of 5 gives 10 * 2 + 5 = 25. The other order would give 15, so the
  // arguments cannot be swapped.
  XFORM r;
  r.eM11 = a.eM11 * b.eM11 + a.eM12 * b.eM21;
  r.eM12 = a.eM11 * b.eM12 + a.eM12 * b.eM22;
  r.eM21 = a.eM21 * b.eM11 + a.eM22 * b.eM21;
  r.eM22 = a.eM21 * b.eM12 + a.eM22 * b.eM22;
  r.eDx = a.eDx * b.eM11 + a.eDy * b.eM21 + b.eDx;
  r.eDy = a.eDx * b.eM12 + a.eDy * b.eM22 + b.eDy;
  return r;
}

// Transforms come from floats in the file, which may be NaN or infinite; such a transform must not
// reach the context or the stored mapping.
bool Finite(const XFORM& x) {
  return std::isfinite(x.eM11) && std::isfinite(x.eM12) && std::isfinite(x.eM21) && std::isfinite(x.eM22) &&
         std::isfinite(x.eDx) && std::isfinite(x.eDy);
}

// A bitmap with uncompressed rows.
struct TPlainDib {
  std::vector<Byte> info, bits;
};

// The blitter reads uncompressed rows only, so RLE8/RLE4 bitmaps (LibreOffice writes its
// 8-bit pictures so) are expanded first. Nothing for other bitmaps, and for bad run data.
std::optional<TPlainDib> ExpandRle(const TEmfDib& dib) {
  const BITMAPINFOHEADER h = dib.InfoHeader();
  // DecodeDib is not told the usage, so a colour table of palette indexes could not be told from
  // one of colours; those bitmaps are left as they are.
  if ((h.biCompression != BI_RLE8 && h.biCompression != BI_RLE4) || dib.usage != DIB_RGB_COLORS) return std::nullopt;
  TDecodedDib decoded;
  try {
    decoded = DecodeDib(dib.bmi.data(), dib.bmi.size(), dib.bits.data(), dib.bits.size());
  } catch (const Exception&) {
    return std::nullopt;
  }
  const TPixelSurface& s = decoded.surface;
  BITMAPINFOHEADER out;
  out.biWidth = s.Width();
  out.biHeight = s.Height();
  out.biBitCount = static_cast<Word>(s.BitCount());
  out.biSizeImage = static_cast<std::uint32_t>(s.BitsSize());
  out.biClrUsed = static_cast<std::uint32_t>(s.Palette().size());
  TPlainDib plain;
  plain.info.resize(sizeof out);
  std::memcpy(plain.info.data(), &out, sizeof out);
  // The colour table follows the header directly, four bytes an entry in the order blue, green,
  // red, zero; biClrUsed above gives its length, which is what tells a reader of the DIB how many
  // entries to expect.
  for (const RGBQUAD& q : s.Palette()) plain.info.insert(plain.info.end(), {q.rgbBlue, q.rgbGreen, q.rgbRed, 0});
  plain.bits.assign(s.Bits(), s.Bits() + s.BitsSize());
  return plain;
}

// The metafile's mapping from its logical units to the reference device.
struct TMapState {
  int mode = MM_TEXT;
  POINTL windowOrg{0, 0}, viewportOrg{0, 0};
  // The extents count only in the isotropic and anisotropic modes. Their ratio is the scale, so 1
  // to 1 is the neutral start.
  SIZEL windowExt{1, 1}, viewportExt{1, 1};
  XFORM world;
};

// Plays one metafile once: the constructor works out the placement, and Play sets up the context,
// sends the records through Record and puts the context back. The context and the reader belong to
// the caller and must outlive the player.
class TEmfPlayer {
 public:
  TEmfPlayer(HDC dc, const TEmfReader& reader, const TRect& rect) : dc_(dc), reader_(reader) {
    const ENHMETAHEADER& h = reader.Header();
    EmfMillimetresPerPixel(h, mmPerPixelX_, mmPerPixelY_);
    // The frame in reference pixels; a frame without area falls back to the bounds.
    double left = h.rclFrame.left / (100 * mmPerPixelX_), top = h.rclFrame.top / (100 * mmPerPixelY_);
    // The frame is in hundredths of a millimetre. At 0.25 mm per pixel a frame 21000 wide is 21000
    // / 25 = 840 reference pixels.
    double width = (double(h.rclFrame.right) - h.rclFrame.left) / (100 * mmPerPixelX_);
    double height = (double(h.rclFrame.bottom) - h.rclFrame.top) / (100 * mmPerPixelY_);
    // Written as a negation so that NaN, for which every comparison is false, takes the fallback
    // as well as zero and negative sizes.
    if (!(width > 0) || !(height > 0)) {
      left = h.rclBounds.left;
      top = h.rclBounds.top;
      // The bounds include their last pixel, hence the 1: from 0 to 99 is 100 pixels.
      width = double(h.rclBounds.right) - h.rclBounds.left + 1;
      height = double(h.rclBounds.bottom) - h.rclBounds.top + 1;
      if (!(width > 0) || !(height > 0)) width = height = 1;
    }
    const double sx = (double(rect.right) - rect.left) / width, sy = (double(rect.bottom) - rect.top) / height;
    placement_.eM11 = float(sx);
    placement_.eM22 = float(sy);
    // Makes the frame's corner land on the rectangle's corner: with a frame left of 100, a scale
    // of 0.5 and a rectangle left of 10, the offset is -40, and 100 * 0.5 - 40 = 10.
    placement_.eDx = float(rect.left - left * sx);
    placement_.eDy = float(rect.top - top * sy);
  }

  bool Play() {
    // This level is the base for EMR_RESTOREDC, which counts the metafile's own saves from it, and
    // the level restored at the end.
    savedLevel_ = SaveDC(dc_);
    if (savedLevel_ <= 0) return false;
    // The player needs the world transform; boxes keep the edges they had when recorded
    // (EMF has no record of the graphics mode, and recorders draw them compatibly).
    SetGraphicsMode(dc_, GM_ADVANCED);
    SetBoxMode(dc_, GM_COMPATIBLE);
    GetWorldTransform(dc_, &original_);
    // The page mapping is left out of base_ because the context applies it after the world
    // transform by itself. Regions are handed over in device pixels and bypass it, so
    // deviceOfReference_ has to include it. PageToDevice uses original_, which must have been read
    // before.
    base_ = Multiply(placement_, original_);
    deviceOfReference_ = Multiply(base_, PageToDevice());
    initialClip_ = CreateRectRgn(0, 0, 0, 0);
    // A result of 1 means that the context has a clip region. Otherwise the handle becomes 0,
    // which the clipping code below takes as no limit.
    if (GetClipRgn(dc_, initialClip_) != 1) {
      DeleteObject(initialClip_);
      initialClip_ = 0;
    }
    // At least one slot exists even when the header gives no handles; index 0 stands for the
    // metafile itself and is refused by Store.
    objects_.assign(std::max<std::size_t>(reader_.Header().nHandles, 1), 0);
    ApplyTransform();
    bool failed = false;
    // Playback stops at the EOF record or at the first record that cannot be read. What was drawn
    // before a failure stays drawn, and the cleanup below runs in both cases.
    const TEmfStatus status = reader_.ForEachRecord([&](const TEmfRecord& r) {
      if (!Record(r)) failed = true;
      return !failed && r.type != EMR_EOF;
    });
    // Restoring comes before deleting: the metafile's objects may still be selected, and GDI does
    // not delete a selected pen, brush or font properly. The absolute level also unwinds saves the
    // metafile did not restore.
    RestoreDC(dc_, savedLevel_);
    for (HGDIOBJ h : objects_)
      if (h) DeleteObject(h);
    if (initialClip_) DeleteObject(initialClip_);
    return status.Ok() && !failed;
  }

 private:
  // The context's own page-to-device mapping as a transform, read through LPtoDP.
  XFORM PageToDevice() const {
    const XFORM saved = original_;
    XFORM identity;
    // With the world transform at identity, LPtoDP shows the page mapping alone. The caller's
    // transform is put back after the points are read.
    SetWorldTransform(dc_, &identity);
    // The origin gives the offset and the other two points the axes. LPtoDP rounds to whole
    // pixels, so the points lie far out to keep the scale accurate: at 0.3, 65536 units give 19661
    // pixels, and 19661 / 65536 is 0.300003.
    TPoint p[3] = {{0, 0}, {1 << 16, 0}, {0, 1 << 16}};
    LPtoDP(dc_, p, 3);
    SetWorldTransform(dc_, &saved);
    XFORM m;
    m.eDx = float(p[0].x);
    m.eDy = float(p[0].y);
    m.eM11 = float((p[1].x - p[0].x) / 65536.0);
    m.eM12 = float((p[1].y - p[0].y) / 65536.0);
    m.eM21 = float((p[2].x - p[0].x) / 65536.0);
    m.eM22 = float((p[2].y - p[0].y) / 65536.0);
    return m;
  }

  XFORM Mapping() const {
    // The scale is in reference pixels per logical unit. It stays at 1 in MM_TEXT, and also in the
    // scalable modes if a window extent is zero.
    double sx = 1, sy = 1;
    const TMapState& s = map_;
    // Takes the size of a logical unit in millimetres. In MM_LOMETRIC at 0.25 mm per pixel a unit
    // is 0.1 / 0.25 = 0.4 pixels. The vertical scale is negative because y grows upwards in the
    // metric modes and downwards on the device.
    auto metric = [&](double mm) {
      sx = mm / mmPerPixelX_;
      sy = -mm / mmPerPixelY_;
    };
    switch (s.mode) {
      case MM_LOMETRIC: metric(0.1); break;
      case MM_HIMETRIC: metric(0.01); break;
      case MM_LOENGLISH: metric(0.254); break;
      case MM_HIENGLISH: metric(0.0254); break;
      case MM_TWIPS: metric(25.4 / 1440); break;
      case MM_ISOTROPIC:
      case MM_ANISOTROPIC:
        if (s.windowExt.cx != 0 && s.windowExt.cy != 0) {
          sx = double(s.viewportExt.cx) / s.windowExt.cx;
          sy = double(s.viewportExt.cy) / s.windowExt.cy;
          if (s.mode == MM_ISOTROPIC) {
            // Isotropic units are equally long on both axes, so the smaller scale serves for both
            // while each axis keeps its direction: 2 and -3 become 2 and -2.
            const double m = std::min(std::fabs(sx), std::fabs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
          }
        }
        break;
      default: break;
    }
    XFORM m;
    m.eM11 = float(sx);
    m.eM22 = float(sy);
    // Maps the window origin onto the viewport origin: window 100, scale 0.5 and viewport 20 give
    // an offset of -30, and 100 * 0.5 - 30 = 20.
    m.eDx = float(s.viewportOrg.x - s.windowOrg.x * sx);
    m.eDy = float(s.viewportOrg.y - s.windowOrg.y * sy);
    return m;
  }

  // Must follow every change of map_, since the context sees the mapping only through this world
  // transform. The order is the metafile's world, its page mapping, then the placement. Products
  // that overflow are not set, and the transform set before stays in force.
  void ApplyTransform() {
    const XFORM total = Multiply(Multiply(map_.world, Mapping()), base_);
    if (Finite(total)) SetWorldTransform(dc_, &total);
  }

  // Stock objects are marked by a high bit over the GetStockObject number, so 0x80000005 asks for
  // stock object 5. An empty slot or an index past the table gives 0, which the selecting records
  // skip.
  HGDIOBJ Object(std::uint32_t index) const {
    if (IsEmfStockObject(index)) return GetStockObject(int(index & ~ENHMETA_STOCK_OBJECT));
    return index < objects_.size() ? objects_[index] : 0;
  }

  // Puts a new object at `index` (replacing what was there); false for an index out of range.
  bool Store(std::uint32_t index, HGDIOBJ object) {
    // Store takes ownership in both outcomes: a refused object is deleted here, so callers may
    // ignore the result without leaking it.
    if (index == 0 || index >= kMaxObjects) {
      if (object) DeleteObject(object);
      return false;
    }
    // The header's handle count is a starting size, not a limit; a metafile that creates more
    // objects than it announced still plays.
    if (index >= objects_.size()) objects_.resize(index + 1, 0);
    if (objects_[index]) DeleteObject(objects_[index]);
    objects_[index] = object;
    return true;
  }

  static HBRUSH PatternBrush(const TEmfPatternBrushView& v, bool mono) {
    return PatternBrushFromDib(v.pattern.bmi, v.pattern.bits, v.pattern.usage, mono);
  }

  // A record that cannot be read gives false and ends playback; a region that cannot be built is
  // passed over and leaves the clipping as it was.
  bool ClipRegion(const TEmfRecord& r) {
    auto v = EmfRegion(r);
    if (!v) return false;
    const int mode = int(v->mode);
    if (v->data.empty()) {
      // Only RGN_COPY may go without a region: back to the clipping playback began with.
      if (mode != RGN_COPY) return true;
      // If playback began without a clip region, initialClip_ is 0 and this call removes the
      // clipping altogether.
      SelectClipRgn(dc_, initialClip_);
      return true;
    }
    // The region is in reference pixels; the context wants its own device pixels.
    HRGN region = ExtCreateRegion(&deviceOfReference_, std::uint32_t(v->data.size()),
                                  reinterpret_cast<const RGNDATA*>(v->data.data()));
    if (!region) return true;
    ExtSelectClipRgn(dc_, region, mode);
    DeleteObject(region);
    // The metafile draws only inside the clipping playback began with.
    if (initialClip_) ExtSelectClipRgn(dc_, initialClip_, RGN_AND);
    return true;
  }

  bool RegionPaint(const TEmfRecord& r) {
    auto v = EmfRegion(r);
    if (!v) return false;
    if (v->data.empty()) return true;
    // Regions are kept in device pixels, so the record holds reference pixels.
    HRGN region = ExtCreateRegion(&deviceOfReference_, std::uint32_t(v->data.size()),
                                  reinterpret_cast<const RGNDATA*>(v->data.data()));
    if (!region) return true;
    // A fill or frame names its brush by table index; the default case, EMR_PAINTRGN, uses the
    // brush selected in the context.
    switch (r.type) {
      case EMR_FILLRGN: FillRgn(dc_, region, Object(v->ihBrush)); break;
      case EMR_FRAMERGN: FrameRgn(dc_, region, Object(v->ihBrush), v->stroke.cx, v->stroke.cy); break;
      case EMR_INVERTRGN: InvertRgn(dc_, region); break;
      default: PaintRgn(dc_, region); break;
    }
    DeleteObject(region);
    return true;
  }

  // The 16-bit and 32-bit forms of a record come through the same view, which hands out full-size
  // points, so both share one drawing call.
  bool Poly(const TEmfRecord& r) {
    auto v = EmfPoly(r);
    if (!v) return false;
    std::vector<TPoint> pts(v->PointCount());
    for (std::size_t i = 0; i < pts.size(); ++i) pts[i] = v->Point(i);
    const int n = int(std::min<std::size_t>(pts.size(), 0x7FFFFFFF));
    switch (r.type) {
      case EMR_POLYBEZIER: case EMR_POLYBEZIER16: PolyBezier(dc_, pts.data(), n); break;
      case EMR_POLYGON: case EMR_POLYGON16: Polygon(dc_, pts.data(), n); break;
      case EMR_POLYLINE: case EMR_POLYLINE16: Polyline(dc_, pts.data(), n); break;
      case EMR_POLYBEZIERTO: case EMR_POLYBEZIERTO16: PolyBezierTo(dc_, pts.data(), n); break;
      case EMR_POLYLINETO: case EMR_POLYLINETO16: PolylineTo(dc_, pts.data(), n); break;
      case EMR_POLYDRAW: case EMR_POLYDRAW16: {
        std::vector<std::uint8_t> types = v->pointTypes.ToVector();
        // PolyDraw reads one type byte per point, so a record with differing counts draws nothing
        // and does not read past the shorter array.
        if (types.size() == pts.size()) PolyDraw(dc_, pts.data(), types.data(), n);
        break;
      }
      case EMR_POLYPOLYLINE: case EMR_POLYPOLYLINE16: {
        std::vector<std::uint32_t> counts = v->polyCounts.ToVector();
        PolyPolyline(dc_, pts.data(), counts.data(), int(counts.size()));
        break;
      }
      default: {  // POLYPOLYGON, POLYPOLYGON16
        std::vector<int> counts;
        counts.reserve(v->polyCounts.size());
        // PolyPolygon takes signed counts, unlike PolyPolyline. Holding them at the largest int
        // keeps a huge count from turning negative.
        for (std::uint32_t c : v->polyCounts) counts.push_back(int(std::min<std::uint32_t>(c, 0x7FFFFFFF)));
        PolyPolygon(dc_, pts.data(), counts.data(), int(counts.size()));
        break;
      }
    }
    return true;
  }

  void Text(const TEmfText& t) {
    std::u16string text;
    if (t.wide) {
      text = t.Text();
    } else {
      for (Byte b : t.ansiText) text.push_back(char16_t(b));  // Latin-1 for the A records
    }
    std::vector<int> dx(t.dx.begin(), t.dx.end());
    // With ETO_PDY the spacing comes in pairs of x and y, so 5 characters need 10 entries. An
    // array that is too short is dropped and the text is spaced by the font, since ExtTextOutW
    // would read past its end.
    const std::size_t needed = text.size() * ((t.options & ETO_PDY) ? 2 : 1);
    const bool haveDx = !dx.empty() && dx.size() >= needed;
    TRect rect;
    if (t.rect) rect = {t.rect->left, t.rect->top, t.rect->right, t.rect->bottom};
    // ETO_NO_RECT belongs to the record format and is taken out of the options; the null rectangle
    // says the same to the call.
    ExtTextOutW(dc_, t.reference.x, t.reference.y, t.options & ~ETO_NO_RECT, t.rect ? &rect : nullptr, text.data(),
                int(text.size()), haveDx ? dx.data() : nullptr);
  }

  bool Blit(const TEmfRecord& r) {
    auto v = EmfBlit(r);
    if (!v) return false;
    TEmfDib s = v->source;
    const std::optional<TPlainDib> plain = ExpandRle(s);
    // The expanded copy replaces the source for the blits that pass raw rows on. EMR_ALPHABLEND
    // below goes back to v->source, as AlphaBlendPicture decodes the bitmap itself.
    if (plain) {
      s.bmi = plain->info;
      s.bits = plain->bits;
    }
    // The record's source rectangle, its rows counted as StretchDIBits counts them: from the
    // bottom of a bottom-up bitmap.
    auto dib = [&](int x, int y, int w, int h, std::uint32_t rop) {
      const TEmfBlitSource& part = v->sourcePart;
      const std::int64_t ys = RowFromOtherEnd(part.y, part.height, s.InfoHeader().biHeight);
      // Values outside the range of int are held at its ends, where a plain cast would wrap them
      // to the other sign.
      const auto clamp = [](std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); };
      dc_->StretchDIBits(x, y, w, h, clamp(part.x), clamp(ys), clamp(part.width), clamp(part.height), s.bits.data(),
                         s.bits.size(), s.bmi.data(), s.bmi.size(), s.usage, rop);
    };
    switch (r.type) {
      case EMR_BITBLT: {
        const auto* b = r.As<EMRBITBLT>();
        // A record without a bitmap carries a raster operation on brush and destination alone,
        // such as a solid fill, which PatBlt performs.
        if (!s.Present()) PatBlt(dc_, b->xDest, b->yDest, b->cxDest, b->cyDest, b->dwRop);
        else dib(b->xDest, b->yDest, b->cxDest, b->cyDest, b->dwRop);
        break;
      }
      case EMR_STRETCHBLT: {
        const auto* b = r.As<EMRSTRETCHBLT>();
        if (!s.Present()) PatBlt(dc_, b->xDest, b->yDest, b->cxDest, b->cyDest, b->dwRop);
        else dib(b->xDest, b->yDest, b->cxDest, b->cyDest, b->dwRop);
        break;
      }
      case EMR_MASKBLT: {  // drawn without its mask
        const auto* b = r.As<EMRMASKBLT>();
        // MASKBLT packs two raster operations: the low 24 bits are the one for the foreground, the
        // top byte the background's. Without the mask the foreground one applies everywhere, so
        // 0xAACC0020 is drawn as 0x00CC0020, SRCCOPY.
        if (s.Present()) dib(b->xDest, b->yDest, b->cxDest, b->cyDest, b->dwRop & 0xFFFFFF);
        break;
      }
      case EMR_STRETCHDIBITS: {
        const auto* b = r.As<EMRSTRETCHDIBITS>();
        if (s.Present()) dib(b->xDest, b->yDest, b->cxDest, b->cyDest, b->dwRop);
        break;
      }
      case EMR_SETDIBITSTODEVICE: {
        // This record does not scale, so the source size is also the destination size. The first
        // scan and the scan count go along because the bits may hold just a band of the bitmap.
        const auto* b = r.As<EMRSETDIBITSTODEVICE>();
        if (s.Present())
          dc_->SetDIBitsToDevice(b->xDest, b->yDest, b->cxSrc, b->cySrc, b->xSrc, b->ySrc, b->iStartScan, b->cScans,
                                 s.bits.data(), s.bits.size(), s.bmi.data(), s.bmi.size(), s.usage);
        break;
      }
      case EMR_ALPHABLEND: {
        const auto* b = r.As<EMRALPHABLEND>();
        // The far edge is summed in 64 bits and held to the range of int: 2147483640 plus 100
        // gives 2147483647 and not a negative edge.
        const auto end = [](std::int32_t at, std::int32_t extent) {
          return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{at} + extent, INT32_MIN, INT32_MAX));
        };
        if (const std::optional<TPixelSurface> picture = AlphaBlendPicture(*b, v->source))
          DrawSourceOnDC(dc_, TRect{b->xDest, b->yDest, end(b->xDest, b->cxDest), end(b->yDest, b->cyDest)},
                         TGraphic::TDrawSource{&*picture, TTransparency::Alpha, 0});
        break;
      }
      default: break;  // PLGBLT, TRANSPARENTBLT are not drawn
    }
    return true;
  }

  void SetMode(int mode) {
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return;
    // Entering a scalable mode from a fixed one starts again at 1 to 1. Changing between isotropic
    // and anisotropic keeps the extents already set.
    if (mode != map_.mode && (mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC) &&
        map_.mode != MM_ISOTROPIC && map_.mode != MM_ANISOTROPIC) {
      map_.windowExt = {1, 1};
      map_.viewportExt = {1, 1};
    }
    map_.mode = mode;
  }

  static std::int32_t Scale(std::int32_t value, std::int32_t num, std::int32_t den) {
    // The product needs 64 bits: 1000000 * 5000 / 1000 passes through 5000000000. Division drops
    // the fraction, so a small extent can become 0, which the caller must check, as it must
    // exclude a zero denominator.
    const long long r = static_cast<long long>(value) * num / den;
    return static_cast<std::int32_t>(std::clamp<long long>(r, INT32_MIN, INT32_MAX));
  }

  // False means that a record's variable part could not be read, and ends playback as failed. The
  // results of the drawing calls are not looked at.
  bool Record(const TEmfRecord& r);

  HDC dc_;
  const TEmfReader& reader_;
  double mmPerPixelX_ = 0, mmPerPixelY_ = 0;
  // placement_ takes reference pixels to the target rectangle, original_ is the caller's world
  // transform, base_ is the first followed by the second, and deviceOfReference_ adds the caller's
  // page mapping for use on regions.
  XFORM placement_, original_, base_, deviceOfReference_;
  TMapState map_;
  // One entry per successful save by the metafile: saved_[i] belongs to the context's level
  // savedLevel_ + 1 + i.
  std::vector<TMapState> saved_;
  // Indexed by the metafile's handle numbers; 0 marks a free slot. The player owns what is stored
  // here, while stock objects stay out of it.
  std::vector<HGDIOBJ> objects_;
  HRGN initialClip_ = 0;
  int savedLevel_ = 0;
};

bool TEmfPlayer::Record(const TEmfRecord& r) {
  // Many records share a layout, so one struct type reads a whole group: here the single 32-bit
  // value after the record head, below a point and a box.
  auto value = [&]() { return r.As<EMRSELECTCLIPPATH>()->iMode; };
  auto point = [&]() { return r.As<EMRMOVETOEX>()->ptl; };
  auto box = [&]() { return r.As<EMRELLIPSE>()->rclBox; };
  switch (r.type) {
    // ---- mapping ----
    case EMR_SETMAPMODE: SetMode(int(value())); ApplyTransform(); return true;
    case EMR_SETWINDOWEXTEX:
    case EMR_SETVIEWPORTEXTEX: {
      const SIZEL e = r.As<EMRSETWINDOWEXTEX>()->szlExtent;
      // Extents have no effect in the fixed modes, and a zero extent would leave no usable scale,
      // so such records change nothing.
      if (e.cx == 0 || e.cy == 0 || (map_.mode != MM_ISOTROPIC && map_.mode != MM_ANISOTROPIC)) return true;
      (r.type == EMR_SETWINDOWEXTEX ? map_.windowExt : map_.viewportExt) = e;
      ApplyTransform();
      return true;
    }
    case EMR_SETWINDOWORGEX: map_.windowOrg = r.As<EMRSETWINDOWORGEX>()->ptlOrigin; ApplyTransform(); return true;
    case EMR_SETVIEWPORTORGEX: map_.viewportOrg = r.As<EMRSETWINDOWORGEX>()->ptlOrigin; ApplyTransform(); return true;
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX: {
      const auto* s = r.As<EMRSCALEVIEWPORTEXTEX>();
      if (s->xDenom == 0 || s->yDenom == 0 || (map_.mode != MM_ISOTROPIC && map_.mode != MM_ANISOTROPIC)) return true;
      SIZEL& e = r.type == EMR_SCALEWINDOWEXTEX ? map_.windowExt : map_.viewportExt;
      const SIZEL n{Scale(e.cx, s->xNum, s->xDenom), Scale(e.cy, s->yNum, s->yDenom)};
      // An extent scaled down to nothing keeps its old value, for the same reason a zero extent is
      // refused above.
      if (n.cx == 0 || n.cy == 0) return true;
      e = n;
      ApplyTransform();
      return true;
    }
    case EMR_SETWORLDTRANSFORM: {
      const XFORM x = r.As<EMRSETWORLDTRANSFORM>()->xform;
      if (Finite(x)) map_.world = x;
      ApplyTransform();
      return true;
    }
    case EMR_MODIFYWORLDTRANSFORM: {
      const auto* m = r.As<EMRMODIFYWORLDTRANSFORM>();
      if (!Finite(m->xform)) return true;
      // Left multiplication applies the record's transform before the present one, right
      // multiplication after it. An unknown mode leaves the world transform alone.
      if (m->iMode == std::uint32_t(MWT_IDENTITY)) map_.world = XFORM{};
      else if (m->iMode == std::uint32_t(MWT_LEFTMULTIPLY)) map_.world = Multiply(m->xform, map_.world);
      else if (m->iMode == std::uint32_t(MWT_RIGHTMULTIPLY)) map_.world = Multiply(map_.world, m->xform);
      ApplyTransform();
      return true;
    }
    // ---- device state ----
    case EMR_SETBKMODE: SetBkMode(dc_, int(value())); return true;
    case EMR_SETPOLYFILLMODE: SetPolyFillMode(dc_, int(value())); return true;
    case EMR_SETROP2: SetROP2(dc_, int(value())); return true;
    case EMR_SETSTRETCHBLTMODE: SetStretchBltMode(dc_, int(value())); return true;
    case EMR_SETTEXTALIGN: SetTextAlign(dc_, value()); return true;
    case EMR_SETTEXTCOLOR: SetTextColor(dc_, r.As<EMRSETTEXTCOLOR>()->crColor); return true;
    case EMR_SETBKCOLOR: SetBkColor(dc_, r.As<EMRSETTEXTCOLOR>()->crColor); return true;
    case EMR_SETARCDIRECTION: SetArcDirection(dc_, int(r.As<EMRSETARCDIRECTION>()->iArcDirection)); return true;
    case EMR_SETMITERLIMIT: {
      // Written as a whole number by some producers and as a float by others.
      const std::uint32_t bits = r.As<EMRSETMITERLIMIT>()->eMiterLimit;
      // A small number is taken as an integer, so 10 means 10.0. Floats from 1 upwards have bit
      // patterns from 0x3F800000, far above 0xFFFF, so the bits 0x41200000 are copied as a float
      // and also give 10.0. Limits below 1 are dropped.
      float limit = float(bits);
      if (bits > 0xFFFF) std::memcpy(&limit, &bits, sizeof limit);
      if (std::isfinite(limit) && limit >= 1) SetMiterLimit(dc_, limit, nullptr);
      return true;
    }
    case EMR_SETBRUSHORGEX: {
      const POINTL p = r.As<EMRSETWINDOWORGEX>()->ptlOrigin;
      SetBrushOrgEx(dc_, p.x, p.y, nullptr);
      return true;
    }
    case EMR_MOVETOEX: MoveToEx(dc_, point().x, point().y, nullptr); return true;
    case EMR_SAVEDC:
      // The mapping is saved together with the context and only if that succeeded, or the two
      // stacks would get out of step.
      if (SaveDC(dc_) > 0) saved_.push_back(map_);
      return true;
    case EMR_RESTOREDC: {
      // Relative only, and never past the state playback began with.
      const std::int32_t rel = r.As<EMRRESTOREDC>()->iRelative;
      // Negation is done in 64 bits because the lowest 32-bit value has no positive counterpart in
      // its own type.
      if (rel >= 0 || std::size_t(-static_cast<long long>(rel)) > saved_.size()) return true;
      const std::size_t keep = saved_.size() - std::size_t(-static_cast<long long>(rel));
      // With savedLevel_ 1 and three saves at levels 2, 3 and 4, a relative -2 keeps 1 entry,
      // restores level 3 and takes the mapping from saved_[1]. That drops both the second and the
      // third save.
      RestoreDC(dc_, savedLevel_ + int(keep) + 1);
      map_ = saved_[keep];
      saved_.resize(keep);
      ApplyTransform();
      return true;
    }
    // ---- objects ----
    case EMR_SELECTOBJECT: {
      const HGDIOBJ h = Object(r.As<EMRSELECTOBJECT>()->ihObject);
      // An object that is missing or could not be created leaves the present selection in place.
      if (h) SelectObject(dc_, h);
      return true;
    }
    case EMR_DELETEOBJECT: {
      const std::uint32_t i = r.As<EMRSELECTOBJECT>()->ihObject;
      if (!IsEmfStockObject(i) && i < objects_.size() && objects_[i]) {
        DeleteObject(objects_[i]);
        // Clearing the slot keeps Play and Store from deleting the same handle a second time.
        objects_[i] = 0;
      }
      return true;
    }
    case EMR_CREATEPEN: {
      const auto* p = r.As<EMRCREATEPEN>();
      const LOGPEN pen = p->lopn;
      Store(p->ihPen, CreatePenIndirect(&pen));
      return true;
    }
    case EMR_EXTCREATEPEN: {
      auto v = EmfExtCreatePen(r);
      if (!v) return false;
      const EXTLOGPEN32& e = v->record->elp;
      LOGBRUSH brush{e.elpBrushStyle, e.elpColor, e.elpHatch};
      if (brush.lbStyle == BS_PATTERN || brush.lbStyle == BS_DIBPATTERN || brush.lbStyle == BS_DIBPATTERNPT)
        brush.lbStyle = BS_SOLID;  // pattern pens draw in their colour
      const std::vector<std::uint32_t> styles = v->styleEntries.ToVector();
      Store(v->record->ihPen, ExtCreatePen(e.elpPenStyle, e.elpWidth, &brush, std::uint32_t(styles.size()),
                                           styles.empty() ? nullptr : styles.data()));
      return true;
    }
    case EMR_CREATEBRUSHINDIRECT: {
      const auto* b = r.As<EMRCREATEBRUSHINDIRECT>();
      LOGBRUSH brush = b->lb;
      if (brush.lbStyle == BS_PATTERN || brush.lbStyle == BS_DIBPATTERN || brush.lbStyle == BS_DIBPATTERNPT)
        brush.lbStyle = BS_SOLID;  // no bitmap comes with this record
      Store(b->ihBrush, CreateBrushIndirect(&brush));
      return true;
    }
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: {
      auto v = EmfPatternBrush(r);
      if (!v) return false;
      Store(v->record->ihBrush, PatternBrush(*v, r.type == EMR_CREATEMONOBRUSH));
      return true;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
      auto v = EmfExtCreateFont(r);
      if (!v) return false;
      Store(v->ihFont, CreateFontIndirectW(v->logFont));
      return true;
    }
    case EMR_CREATEPALETTE: {
      auto v = EmfPalette(r);
      if (!v) return false;
      // palNumEntries has 16 bits, so longer tables are cut to 65535 entries.
      const std::size_t n = std::min<std::size_t>(v->entries.size(), 0xFFFF);
      // The 4 bytes are the version and the count; 256 entries make 4 + 1024 = 1028 bytes. Room
      // for one entry is kept even for an empty palette, as LOGPALETTE declares one.
      std::vector<Byte> bytes(4 + std::max<std::size_t>(n, 1) * sizeof(PALETTEENTRY));
      auto* pal = reinterpret_cast<LOGPALETTE*>(bytes.data());
      pal->palVersion = 0x300;
      pal->palNumEntries = Word(n);
      if (n) std::memcpy(pal->palPalEntry, v->entries.Bytes().data(), n * sizeof(PALETTEENTRY));
      Store(v->ihPal, CreatePalette(pal));
      return true;
    }
    case EMR_SETPALETTEENTRIES: {
      auto v = EmfPalette(r);
      if (!v) return false;
      const std::vector<PALETTEENTRY> entries = v->entries.ToVector();
      const HGDIOBJ h = Object(v->ihPal);
      if (h && !entries.empty()) SetPaletteEntries(h, v->start, std::uint32_t(entries.size()), entries.data());
      return true;
    }
    case EMR_SELECTPALETTE: {
      const HGDIOBJ h = Object(r.As<EMRSELECTPALETTE>()->ihPal);
      if (h) SelectPalette(dc_, h, false);
      return true;
    }
    case EMR_REALIZEPALETTE: RealizePalette(dc_); return true;
    // ---- clipping ----
    case EMR_INTERSECTCLIPRECT:
    case EMR_EXCLUDECLIPRECT: {
      const RECTL c = r.As<EMRINTERSECTCLIPRECT>()->rclClip;
      if (r.type == EMR_INTERSECTCLIPRECT) IntersectClipRect(dc_, c.left, c.top, c.right, c.bottom);
      else ExcludeClipRect(dc_, c.left, c.top, c.right, c.bottom);
      return true;
    }
    case EMR_OFFSETCLIPRGN: {
      const POINTL p = r.As<EMROFFSETCLIPRGN>()->ptlOffset;
      OffsetClipRgn(dc_, p.x, p.y);
      return true;
    }
    case EMR_EXTSELECTCLIPRGN: return ClipRegion(r);
    case EMR_SELECTCLIPPATH: SelectClipPath(dc_, int(value())); return true;
    // ---- paths ----
    case EMR_BEGINPATH: BeginPath(dc_); return true;
    case EMR_ENDPATH: EndPath(dc_); return true;
    case EMR_CLOSEFIGURE: CloseFigure(dc_); return true;
    case EMR_FILLPATH: FillPath(dc_); return true;
    case EMR_STROKEANDFILLPATH: StrokeAndFillPath(dc_); return true;
    case EMR_STROKEPATH: StrokePath(dc_); return true;
    case EMR_ABORTPATH: AbortPath(dc_); return true;
    // ---- text ----
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW: {
      auto v = EmfExtTextOut(r);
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
    // ---- shapes ----
    case EMR_LINETO: LineTo(dc_, point().x, point().y); return true;
    case EMR_SETPIXELV: {
      const auto* p = r.As<EMRSETPIXELV>();
      SetPixelV(dc_, p->ptlPixel.x, p->ptlPixel.y, p->crColor);
      return true;
    }
    case EMR_RECTANGLE: Rectangle(dc_, box().left, box().top, box().right, box().bottom); return true;
    case EMR_ELLIPSE: Ellipse(dc_, box().left, box().top, box().right, box().bottom); return true;
    case EMR_ROUNDRECT: {
      const auto* e = r.As<EMRROUNDRECT>();
      RoundRect(dc_, e->rclBox.left, e->rclBox.top, e->rclBox.right, e->rclBox.bottom, e->szlCorner.cx,
                e->szlCorner.cy);
      return true;
    }
    case EMR_ARC:
    case EMR_ARCTO:
    case EMR_CHORD:
    case EMR_PIE: {
      const auto* a = r.As<EMRARC>();
      const RECTL& b = a->rclBox;
      // The four functions have the same parameters and their records the same layout, so only the
      // function is chosen by type.
      auto* draw = r.type == EMR_ARC ? &Arc : r.type == EMR_ARCTO ? &ArcTo : r.type == EMR_CHORD ? &Chord : &Pie;
      draw(dc_, b.left, b.top, b.right, b.bottom, a->ptlStart.x, a->ptlStart.y, a->ptlEnd.x, a->ptlEnd.y);
      return true;
    }
    case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO: case EMR_POLYLINETO:
    case EMR_POLYPOLYLINE: case EMR_POLYPOLYGON: case EMR_POLYDRAW:
    case EMR_POLYBEZIER16: case EMR_POLYGON16: case EMR_POLYLINE16: case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16: case EMR_POLYPOLYLINE16: case EMR_POLYPOLYGON16: case EMR_POLYDRAW16: return Poly(r);
    case EMR_FILLRGN:
    case EMR_FRAMERGN:
    case EMR_INVERTRGN:
    case EMR_PAINTRGN: return RegionPaint(r);
    case EMR_GDICOMMENT: {
      // What the metafile's recording left out, and the words its line breaks cut, stay said in
      // a recording it is played into; other comments stay with their metafile.
      if (auto v = EmfCommentData(r); v && (LeftOutPictureReason(*v) || WordCutNoteOf(*v))) dc_->GdiComment(*v);
      return true;
    }
    // Types without a case count as played, so an unfamiliar record does not stop the rest of the
    // picture.
    default: return true;  // header, EOF and records without effect here
  }
}

}  // namespace

// Needs the bytes to stay in place until it returns, as the reader works on them during playback.
// False can also come after part of the picture was drawn.
bool PlayEnhMetaFileBytes(HDC dc, std::span<const Byte> bytes, const TRect& rect) {
  if (!dc) return false;
  TEmfReader reader(bytes);
  if (!reader.Ok()) return false;
  return TEmfPlayer(dc, reader, rect).Play();
}

bool PlayEnhMetaFile(HDC dc, HENHMETAFILE emf, const TRect* rect) {
  if (!dc || !rect) return false;
  // Holding the shared pointer keeps the metafile alive for the whole playback.
  const std::shared_ptr<const TEnhMetaFile> metafile = FindEnhMetaFile(emf);
  if (!metafile) return false;
  return PlayEnhMetaFileBytes(dc, metafile->Bytes(), *rect);
}

}  // namespace platform
