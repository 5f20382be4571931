// The original device-context function names: contexts, states, objects, mapping, attributes
// and clipping. Drawing functions are in gdi_dc_draw.cpp.
#include "platform/gdi/gdi_dc.h"

#include <cstring>

#include "platform/gdi/font_object.h"
#include "platform/gdi/raster_dc.h"

namespace platform {

// ---- contexts ----

HDC GetDC(std::uintptr_t window) {
  // Only window 0 is served. Each call allocates a new context that the caller owns and must hand
  // to ReleaseDC, so two calls share no attributes or selected objects.
  if (window != 0) return nullptr;
  return new TMeasureDC();
}

// The handle is the object's own pointer, so it dangles after this call and must not be used or
// released again. The window argument plays no part.
int ReleaseDC(std::uintptr_t, HDC dc) {
  if (!dc) return 0;
  delete dc;
  return 1;
}

// Only the device capabilities are taken over from `dc`; its selected objects, mapping and colours
// are not. A null `dc` leaves the new context with its default capabilities. The caller owns the
// result and ends it with DeleteDC.
HDC CreateCompatibleDC(HDC dc) {
  auto* memory = new TRasterDC();
  if (dc) memory->SetDeviceCaps(dc->DeviceCaps());
  return memory;
}

bool DeleteDC(HDC dc) {
  if (!dc) return false;
  delete dc;
  return true;
}

HDC CreateSurfaceDC(int width, int height, bool bottomUp) {
  // The bitmap is made before the context, so a failure here returns null with nothing to free.
  HBITMAP bitmap = CreateSurfaceBitmap(width, height, 32, bottomUp);
  if (!bitmap) return nullptr;
  auto* dc = new TRasterDC();
  dc->SelectObject(bitmap);
  // The caller is not given the bitmap handle and the local copy ends here, so the context has to
  // take it over.
  dc->AdoptBitmapHandle(bitmap);
  return dc;
}

// The caller owns this context too and ends it with DeleteDC.
HDC CreateTargetDC(const TRasterTarget& target) { return new TRasterDC(target); }

int GetDeviceCaps(HDC dc, int index) { return dc ? dc->GetDeviceCaps(index) : 0; }

// An unknown handle gives 0, which is none of the OBJ_ values. The switch has no default, so a
// compiler that checks enum switches can point out a kind added later without a case.
int GetObjectType(HGDIOBJ handle) {
  std::shared_ptr<TGdiObject> o = FindGdiObject(handle);
  if (!o) return 0;
  switch (o->Kind()) {
    case TGdiObjectKind::Pen: return OBJ_PEN;
    case TGdiObjectKind::ExtPen: return OBJ_EXTPEN;
    case TGdiObjectKind::Brush: return OBJ_BRUSH;
    case TGdiObjectKind::Font: return OBJ_FONT;
    case TGdiObjectKind::Region: return OBJ_REGION;
    case TGdiObjectKind::Bitmap: return OBJ_BITMAP;
    case TGdiObjectKind::Palette: return OBJ_PAL;
    case TGdiObjectKind::EnhMetaFile: return OBJ_ENHMETAFILE;
  }
  return 0;
}

// ---- states and objects ----

int SaveDC(HDC dc) { return dc ? dc->SaveDC() : 0; }
// The `dc &&` form, used by the bool wrappers here, turns a null context into false without
// calling the method.
bool RestoreDC(HDC dc, int savedDC) { return dc && dc->RestoreDC(savedDC); }
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) { return dc ? dc->SelectObject(object) : 0; }
HGDIOBJ GetCurrentObject(HDC dc, int objectType) { return dc ? dc->CurrentObject(objectType) : 0; }

// Looks the object up by handle, builds its public record in a local and copies that out. The
// shared pointer keeps the object alive during the call. A kind without a case returns 0, just as
// an unknown handle does.
int GetObjectW(HGDIOBJ handle, int size, void* buffer) {
  std::shared_ptr<TGdiObject> o = FindGdiObject(handle);
  if (!o || size < 0) return 0;
  // With a null buffer the result is the size needed and `size` does not matter. Otherwise a short
  // buffer receives a prefix and the result is the number of bytes written, so callers must
  // compare it with the full size to notice a cut record.
  auto copyOut = [&](const void* data, int needed) {
    if (!buffer) return needed;
    int n = size < needed ? size : needed;
    std::memcpy(buffer, data, static_cast<std::size_t>(n));
    return n;
  };
  switch (o->Kind()) {
    case TGdiObjectKind::Pen: {
      LOGPEN lp = std::static_pointer_cast<TPenObject>(o)->ToLogPen();
      return copyOut(&lp, sizeof lp);
    }
    case TGdiObjectKind::ExtPen: {
      auto pen = std::static_pointer_cast<TPenObject>(o);
      // Six 32-bit words followed by one word per user style entry. A pen with three entries gives
      // 9 words, 36 bytes; a 24-byte buffer then receives just the six leading words.
      std::vector<std::uint32_t> words{pen->style,      static_cast<std::uint32_t>(pen->width), pen->brushStyle,
                                       pen->color,      pen->hatch,
                                       static_cast<std::uint32_t>(pen->userStyle.size())};
      words.insert(words.end(), pen->userStyle.begin(), pen->userStyle.end());
      return copyOut(words.data(), static_cast<int>(words.size() * 4));
    }
    case TGdiObjectKind::Brush: {
      LOGBRUSH lb = std::static_pointer_cast<TBrushObject>(o)->ToLogBrush();
      return copyOut(&lb, sizeof lb);
    }
    case TGdiObjectKind::Palette: {
      // A palette reports only its number of entries, not the entries themselves.
      auto count = static_cast<Word>(std::static_pointer_cast<TPaletteObject>(o)->entries.size());
      return copyOut(&count, sizeof count);
    }
    // Goes around copyOut, so GetFontObjectW itself decides what a null or short buffer means for
    // fonts.
    case TGdiObjectKind::Font: return GetFontObjectW(handle, size, buffer);
    default: return 0;
  }
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool forceBackground) {
  return dc ? dc->SelectPalette(palette, forceBackground) : 0;
}
// Failure is GDI_ERROR because 0 is a legitimate count of realised entries.
std::uint32_t RealizePalette(HDC dc) { return dc ? dc->RealizePalette() : GDI_ERROR; }

// ---- mapping ----

int SetMapMode(HDC dc, int mode) { return dc ? dc->SetMapMode(mode) : 0; }
int GetMapMode(HDC dc) { return dc ? dc->GetMapMode() : 0; }
// `old` is handed straight to the context; with a null context it is never written, so callers
// must not read it after false.
bool SetWindowExtEx(HDC dc, int x, int y, TSize* old) { return dc && dc->SetWindowExtEx(x, y, old); }
bool SetWindowOrgEx(HDC dc, int x, int y, TPoint* old) { return dc && dc->SetWindowOrgEx(x, y, old); }
bool SetViewportExtEx(HDC dc, int x, int y, TSize* old) { return dc && dc->SetViewportExtEx(x, y, old); }
bool SetViewportOrgEx(HDC dc, int x, int y, TPoint* old) { return dc && dc->SetViewportOrgEx(x, y, old); }

// This and the similar getters below check both pointers first and leave the output untouched on
// failure.
bool GetWindowExtEx(HDC dc, TSize* size) {
  if (!dc || !size) return false;
  *size = dc->WindowExt();
  return true;
}

bool GetWindowOrgEx(HDC dc, TPoint* point) {
  if (!dc || !point) return false;
  *point = dc->WindowOrg();
  return true;
}

bool GetViewportExtEx(HDC dc, TSize* size) {
  if (!dc || !size) return false;
  *size = dc->ViewportExt();
  return true;
}

bool GetViewportOrgEx(HDC dc, TPoint* point) {
  if (!dc || !point) return false;
  *point = dc->ViewportOrg();
  return true;
}

bool OffsetWindowOrgEx(HDC dc, int dx, int dy, TPoint* old) { return dc && dc->OffsetWindowOrgEx(dx, dy, old); }
bool OffsetViewportOrgEx(HDC dc, int dx, int dy, TPoint* old) { return dc && dc->OffsetViewportOrgEx(dx, dy, old); }
bool ScaleWindowExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, TSize* old) {
  return dc && dc->ScaleWindowExtEx(xNum, xDenom, yNum, yDenom, old);
}
bool ScaleViewportExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, TSize* old) {
  return dc && dc->ScaleViewportExtEx(xNum, xDenom, yNum, yDenom, old);
}
int SetGraphicsMode(HDC dc, int mode) { return dc ? dc->SetGraphicsMode(mode) : 0; }
int GetGraphicsMode(HDC dc) { return dc ? dc->GetGraphicsMode() : 0; }
bool SetBoxMode(HDC dc, int mode) { return dc && dc->SetBoxMode(mode); }
// The matrix is dereferenced here, so a null one has to be refused first.
bool SetWorldTransform(HDC dc, const XFORM* xform) { return dc && xform && dc->SetWorldTransform(*xform); }

bool GetWorldTransform(HDC dc, XFORM* xform) {
  if (!dc || !xform) return false;
  *xform = dc->GetWorldTransform();
  return true;
}

// The pointer is passed on as it is, null included, because GDI's MWT_IDENTITY mode needs no
// matrix. The context method therefore has to cope with null.
bool ModifyWorldTransform(HDC dc, const XFORM* xform, int mode) { return dc && dc->ModifyWorldTransform(xform, mode); }
// Both conversions work in place on the caller's array, so keep a copy if the original points are
// still needed.
bool LPtoDP(HDC dc, TPoint* points, int count) { return dc && dc->LPtoDP(points, count); }
bool DPtoLP(HDC dc, TPoint* points, int count) { return dc && dc->DPtoLP(points, count); }

// ---- attributes ----

COLORREF SetTextColor(HDC dc, COLORREF color) { return dc ? dc->SetTextColor(color) : CLR_INVALID; }
// 0 is the colour black, so the colour functions need CLR_INVALID to report a null context.
COLORREF GetTextColor(HDC dc) { return dc ? dc->GetTextColor() : CLR_INVALID; }
COLORREF SetBkColor(HDC dc, COLORREF color) { return dc ? dc->SetBkColor(color) : CLR_INVALID; }
COLORREF GetBkColor(HDC dc) { return dc ? dc->GetBkColor() : CLR_INVALID; }
int SetBkMode(HDC dc, int mode) { return dc ? dc->SetBkMode(mode) : 0; }
int GetBkMode(HDC dc) { return dc ? dc->GetBkMode() : 0; }
// 0 is a valid alignment (left, top, position not updated), hence GDI_ERROR for a null context.
std::uint32_t SetTextAlign(HDC dc, std::uint32_t align) { return dc ? dc->SetTextAlign(align) : GDI_ERROR; }
std::uint32_t GetTextAlign(HDC dc) { return dc ? dc->GetTextAlign() : GDI_ERROR; }
int SetTextCharacterExtra(HDC dc, int extra) {
  // The value is the smallest int, -2147483648. Neither 0 nor an ordinary negative number could
  // mark failure, as both are usable spacings.
  return dc ? dc->SetTextCharacterExtra(extra) : static_cast<int>(0x80000000u);
}
int GetTextCharacterExtra(HDC dc) { return dc ? dc->CharExtra() : static_cast<int>(0x80000000u); }
// For this and the mode functions below, 0 can mean failure because GDI numbers these modes from
// 1.
int SetROP2(HDC dc, int rop2) { return dc ? dc->SetROP2(rop2) : 0; }
int GetROP2(HDC dc) { return dc ? dc->GetROP2() : 0; }
int SetPolyFillMode(HDC dc, int mode) { return dc ? dc->SetPolyFillMode(mode) : 0; }
int GetPolyFillMode(HDC dc) { return dc ? dc->GetPolyFillMode() : 0; }
int SetStretchBltMode(HDC dc, int mode) { return dc ? dc->SetStretchBltMode(mode) : 0; }
int GetStretchBltMode(HDC dc) { return dc ? dc->GetStretchBltMode() : 0; }
int SetArcDirection(HDC dc, int direction) { return dc ? dc->SetArcDirection(direction) : 0; }
int GetArcDirection(HDC dc) { return dc ? dc->GetArcDirection() : 0; }
bool SetBrushOrgEx(HDC dc, int x, int y, TPoint* old) { return dc && dc->SetBrushOrgEx(x, y, old); }

bool GetBrushOrgEx(HDC dc, TPoint* point) {
  if (!dc || !point) return false;
  *point = dc->GetBrushOrg();
  return true;
}

bool SetMiterLimit(HDC dc, float limit, float* old) { return dc && dc->SetMiterLimit(limit, old); }
bool MoveToEx(HDC dc, int x, int y, TPoint* old) { return dc && dc->MoveToEx(x, y, old); }

bool GetCurrentPositionEx(HDC dc, TPoint* point) {
  if (!dc || !point) return false;
  *point = dc->GetCurrentPosition();
  return true;
}

// ---- clipping ----

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  // RGN_ERROR differs from NULLREGION, so callers can tell a failed call from a clip that became
  // empty.
  return dc ? dc->IntersectClipRect(left, top, right, bottom) : RGN_ERROR;
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  return dc ? dc->ExcludeClipRect(left, top, right, bottom) : RGN_ERROR;
}

int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
  if (!dc) return RGN_ERROR;
  // A null handle is a request of its own and reaches the context as a null region; in GDI,
  // RGN_COPY with null removes the clip region.
  if (!region) return dc->ExtSelectClipRgn(nullptr, mode);
  std::shared_ptr<TRegionObject> r = FindRegion(region);
  // An unknown handle must fail here. Passed on as null, it would be taken for that request and
  // could drop the clipping.
  if (!r) return RGN_ERROR;
  // The context gets a pointer into the region object, which `r` keeps alive until the call
  // returns.
  return dc->ExtSelectClipRgn(&r->region, mode);
}

// RGN_COPY replaces the current clip region instead of combining with it.
int SelectClipRgn(HDC dc, HRGN region) { return ExtSelectClipRgn(dc, region, RGN_COPY); }
int OffsetClipRgn(HDC dc, int dx, int dy) { return dc ? dc->OffsetClipRgn(dx, dy) : RGN_ERROR; }

int GetClipRgn(HDC dc, HRGN region) {
  std::shared_ptr<TRegionObject> r = FindRegion(region);
  // Three results: -1 for a null context or unknown region, 0 when no clip region is set, with
  // `region` left as it was, and 1 after a copy. Testing the result for non-zero would take the
  // error for success.
  if (!dc || !r) return -1;
  if (!dc->ClipRegion()) return 0;
  // Overwrites the contents of the caller's existing region object; the handle stays the same.
  r->region = *dc->ClipRegion();
  return 1;
}

int GetClipBox(HDC dc, TRect* rect) { return dc ? dc->GetClipBox(rect) : RGN_ERROR; }

bool PtVisible(HDC dc, int x, int y) {
  if (!dc) return false;
  // The clip is tested in device units, so the point has to go through the context's mapping
  // first.
  TPoint p = dc->LogicalToDevice(x, y);
  return dc->EffectiveClip().Contains(p.x, p.y);
}

}  // namespace platform
