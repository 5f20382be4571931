// Builds an enhanced metafile record by record: every record is padded to 4 bytes and gets its
// size; offsets inside the variable records are filled in here. Close() appends the EOF record
// and completes the header (size, record and handle counts, palette size, bounds, frame and the
// 96-ppi reference device).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/metafile/emf_records.h"

namespace platform {

struct TEmfWriterOptions {
  // The picture frame in 0.01 mm (inclusive); when absent it is the drawn bounds at the 96-ppi
  // reference (0.01 mm = pixels * 2540 / 96).
  std::optional<RECTL> frame;
  // The reference device: the screen the device layer reports (GetDC(0)), 96 ppi.
  SIZEL devicePixels{1920, 1080};
  // "application\0title\0\0", or empty for none.
  std::u16string description;
};

// The 96-ppi reference conversions of the header.
constexpr int kEmfReferencePixelsPerInch = 96;
std::int32_t EmfPixelsToHimetric(std::int32_t pixels);   // round(pixels * 2540 / 96)
std::int32_t EmfHimetricToPixels(std::int32_t himetric);  // round(himetric * 96 / 2540)

class TEmfWriter {
 public:
  explicit TEmfWriter(TEmfWriterOptions options = {});

  // ---- generic ----

  // Appends a record whose fixed part is `fixed` (its emr is filled in) followed by `tail`.
  template <class T>
  void Add(std::uint32_t type, const T& fixed, std::span<const Byte> tail = {}) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) >= sizeof(EMR));
    AddBytes(type, &fixed, sizeof(T), tail);
  }
  // A record of only type and size (SAVEDC, BEGINPATH, ...).
  void AddEmpty(std::uint32_t type);
  // A record of one DWORD (SETMAPMODE, SETBKMODE, SETTEXTCOLOR, SELECTOBJECT, RESTOREDC, ...).
  void AddValue(std::uint32_t type, std::uint32_t value);
  // The record body after the type and size, as given.
  void AddBytes(std::uint32_t type, const void* fixed, std::size_t fixedSize, std::span<const Byte> tail = {});

  // ---- records with variable parts ----

  // EXTTEXTOUTW: the string, then the advances (nChars, or 2 * nChars with ETO_PDY) when `dx`
  // is not empty. Without `rect` the record says 0,0,-1,-1.
  void ExtTextOutW(const RECTL& bounds, std::uint32_t graphicsMode, float exScale, float eyScale, POINTL reference,
                   std::uint32_t options, const RECTL* rect, std::u16string_view text, std::span<const std::int32_t> dx);
  // POLYBEZIER16 ... POLYLINETO16 (85-89) and POLYBEZIER ... POLYLINETO (2-6).
  void Poly(std::uint32_t type, const RECTL& bounds, std::span<const POINTS> points);
  void Poly(std::uint32_t type, const RECTL& bounds, std::span<const POINTL> points);
  // POLYPOLYLINE16/POLYPOLYGON16 and POLYPOLYLINE/POLYPOLYGON: counts must add up to the points.
  void PolyPoly(std::uint32_t type, const RECTL& bounds, std::span<const std::uint32_t> counts,
                std::span<const POINTS> points);
  void PolyPoly(std::uint32_t type, const RECTL& bounds, std::span<const std::uint32_t> counts,
                std::span<const POINTL> points);
  // POLYDRAW16 / POLYDRAW: one PT_* type per point.
  void PolyDraw(const RECTL& bounds, std::span<const POINTS> points, std::span<const Byte> types);
  void PolyDraw(const RECTL& bounds, std::span<const POINTL> points, std::span<const Byte> types);

  // Bitmap records: `bmi` (BITMAPINFO with its colour table) and `bits` follow the fixed part;
  // the offsets and sizes in `fixed` are filled in. Empty `bmi` means no source.
  void BitBlt(const EMRBITBLT& fixed, std::span<const Byte> bmi, std::span<const Byte> bits);
  void StretchBlt(const EMRSTRETCHBLT& fixed, std::span<const Byte> bmi, std::span<const Byte> bits);
  void MaskBlt(const EMRMASKBLT& fixed, std::span<const Byte> bmi, std::span<const Byte> bits,
               std::span<const Byte> maskBmi, std::span<const Byte> maskBits);
  void SetDIBitsToDevice(const EMRSETDIBITSTODEVICE& fixed, std::span<const Byte> bmi, std::span<const Byte> bits);
  void StretchDIBits(const EMRSTRETCHDIBITS& fixed, std::span<const Byte> bmi, std::span<const Byte> bits);
  void AlphaBlend(const EMRALPHABLEND& fixed, std::span<const Byte> bmi, std::span<const Byte> bits);

  // Objects.
  void CreatePen(std::uint32_t ihPen, const LOGPEN& pen);
  void ExtCreatePen(std::uint32_t ihPen, const EXTLOGPEN32& pen, std::span<const std::uint32_t> styleEntries,
                    std::span<const Byte> bmi = {}, std::span<const Byte> bits = {});
  void CreateBrushIndirect(std::uint32_t ihBrush, const LOGBRUSH& brush);
  // CREATEMONOBRUSH or CREATEDIBPATTERNBRUSHPT.
  void CreatePatternBrush(std::uint32_t type, std::uint32_t ihBrush, std::uint32_t usage, std::span<const Byte> bmi,
                          std::span<const Byte> bits);
  void ExtCreateFontIndirectW(std::uint32_t ihFont, const LOGFONTW& font);
  void ExtCreateFontIndirectW(std::uint32_t ihFont, const EXTLOGFONTW& font);
  void CreatePalette(std::uint32_t ihPal, std::span<const PALETTEENTRY> entries);

  // Regions: `rgnData` is RGNDATA (header + rectangles), e.g. from RegionToData.
  void ExtSelectClipRgn(std::uint32_t mode, std::span<const Byte> rgnData);
  void FillRgn(const RECTL& bounds, std::uint32_t ihBrush, std::span<const Byte> rgnData);
  void FrameRgn(const RECTL& bounds, std::uint32_t ihBrush, SIZEL stroke, std::span<const Byte> rgnData);
  void InvertRgn(const RECTL& bounds, std::span<const Byte> rgnData);

  void GdiComment(std::span<const Byte> data);

  // ---- header ----

  // Adds a drawn area in device pixels (inclusive) to the header bounds; empty ones
  // (right < left or bottom < top) are ignored.
  void IncludeBounds(const RECTL& deviceBounds);
  // The union so far (0,0,-1,-1 when nothing was drawn).
  const RECTL& Bounds() const { return bounds_; }
  std::uint32_t RecordCount() const { return records_; }

  // Appends EOF (with the palette, if any), completes the header and returns the metafile.
  // The writer is empty and closed afterwards.
  std::vector<Byte> Close(std::span<const PALETTEENTRY> palette = {});
  bool Closed() const { return closed_; }

 private:
  std::size_t Start(std::uint32_t type);
  void Put(const void* data, std::size_t size);
  void Put(std::span<const Byte> data) { Put(data.data(), data.size()); }
  void PadTo4();
  void Finish(std::size_t start);
  template <class T>
  void Blit(std::uint32_t type, T fixed, std::span<const Byte> bmi, std::span<const Byte> bits,
            std::span<const Byte> maskBmi = {}, std::span<const Byte> maskBits = {});
  template <class P>
  void PolyOf(std::uint32_t type, const RECTL& bounds, std::span<const P> points);
  template <class P>
  void PolyPolyOf(std::uint32_t type, const RECTL& bounds, std::span<const std::uint32_t> counts,
                  std::span<const P> points);
  template <class P>
  void PolyDrawOf(std::uint32_t type, const RECTL& bounds, std::span<const P> points, std::span<const Byte> types);

  TEmfWriterOptions options_;
  std::vector<Byte> buffer_;
  RECTL bounds_{0, 0, -1, -1};
  std::uint32_t records_ = 1;  // the header
  std::uint32_t handles_ = 1;  // index 0 is the metafile
  bool closed_ = false;
};

}  // namespace platform
