// Checked views of the variable parts of metafile records. Each function takes a record from
// TEmfReader, checks every count and offset the record holds against the record's own size,
// and gives either the view or an error; nothing is read before it is checked.
//
// The views point into the reader's buffer and live as long as it. Arrays are read through
// TEmfArray, which copies each element out, since producers may place strings and advance
// arrays at offsets that are not aligned for their element type.
#pragma once

#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_records.h"

namespace platform {

// A view or the reason there is none.
template <class T>
class TEmfResult {
 public:
  TEmfResult(T value) : value_(std::move(value)) {}
  TEmfResult(TEmfStatus failure) : error_(std::move(failure.error)) {}

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return &*value_; }
  const std::string& Error() const { return error_; }

 private:
  std::optional<T> value_;
  std::string error_;
};

// `count` values of T stored one after another from `data` (any alignment).
template <class T>
class TEmfArray {
 public:
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = T;
    iterator(const Byte* p) : p_(p) {}
    T operator*() const {
      T v;
      std::memcpy(&v, p_, sizeof(T));
      return v;
    }
    iterator& operator++() {
      p_ += sizeof(T);
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      p_ += sizeof(T);
      return old;
    }
    friend bool operator==(const iterator&, const iterator&) = default;

   private:
    const Byte* p_;
  };

  TEmfArray() = default;
  TEmfArray(const Byte* data, std::size_t count) : data_(data), count_(count) {}

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  T operator[](std::size_t i) const {
    T v;
    std::memcpy(&v, data_ + i * sizeof(T), sizeof(T));
    return v;
  }
  iterator begin() const { return iterator(data_); }
  iterator end() const { return iterator(data_ + count_ * sizeof(T)); }
  std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }
  std::span<const Byte> Bytes() const { return {data_, count_ * sizeof(T)}; }

 private:
  const Byte* data_ = nullptr;
  std::size_t count_ = 0;
};

// ---- text (EXTTEXTOUTA/W, POLYTEXTOUTA/W) ----

struct TEmfText {
  POINTL reference;
  std::uint32_t options = 0;    // ETO_*
  std::optional<RECTL> rect;    // absent with ETO_NO_RECT
  bool wide = true;             // UTF-16 text (the W records)
  TEmfArray<char16_t> text;     // W records
  TEmfArray<Byte> ansiText;     // A records
  TEmfArray<std::int32_t> dx;   // nChars advances (x, y pairs with ETO_PDY); empty without offDx

  std::size_t CharCount() const { return wide ? text.size() : ansiText.size(); }
  std::u16string Text() const { return std::u16string(text.begin(), text.end()); }
};

struct TEmfExtTextOutView {
  // The fixed part up to emrtext.fOptions; with ETO_NO_RECT emrtext.rcl and offDx are not
  // where the struct has them: use `text`.
  const EMREXTTEXTOUTW* record = nullptr;
  TEmfText text;
};
TEmfResult<TEmfExtTextOutView> EmfExtTextOut(const TEmfRecord& record);
TEmfResult<std::vector<TEmfText>> EmfPolyTextOut(const TEmfRecord& record);

// ---- points (POLY* 2-8, 56, 85-92) ----

struct TEmfPolyView {
  std::uint32_t type = 0;
  RECTL bounds;
  bool shortPoints = false;           // the 16-bit forms
  TEmfArray<POINTS> points16;         // the 16-bit forms
  TEmfArray<POINTL> points32;         // the 32-bit forms
  TEmfArray<std::uint32_t> polyCounts;  // POLYPOLYLINE/POLYPOLYGON: points per polygon, adding up to the total
  TEmfArray<Byte> pointTypes;         // POLYDRAW: PT_* per point

  std::size_t PointCount() const { return shortPoints ? points16.size() : points32.size(); }
  TPoint Point(std::size_t i) const {
    if (shortPoints) {
      POINTS p = points16[i];
      return {p.x, p.y};
    }
    return points32[i];
  }
};
TEmfResult<TEmfPolyView> EmfPoly(const TEmfRecord& record);

// ---- bitmaps ----

// A DIB inside a record: BITMAPINFO (header at least 12 bytes, biSize inside it) and bits.
struct TEmfDib {
  std::span<const Byte> bmi;   // empty when the record has none
  std::span<const Byte> bits;
  std::uint32_t usage = DIB_RGB_COLORS;
  bool Present() const { return !bmi.empty(); }
  // The 40-byte header (the 12-byte core form widened; zero when absent).
  BITMAPINFOHEADER InfoHeader() const;
};

// The part of its bitmap a blit copies: the corner where the copy starts and the extents from
// it (negative: the copy runs the other way, mirrored), in pixels counted from the bitmap's top
// left corner. The DIB records (STRETCHDIBITS, SETDIBITSTODEVICE) count the rows of a bottom-up
// bitmap from its bottom, as StretchDIBits does; the blits from a device context (BITBLT,
// STRETCHBLT, MASKBLT, PLGBLT, ALPHABLEND, TRANSPARENTBLT) from its top, as the memory context
// that holds the bitmap does. It may reach beyond the bitmap, where there is nothing to copy.
struct TEmfBlitSource {
  std::int64_t x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const TEmfBlitSource&, const TEmfBlitSource&) = default;
};

// BITBLT, STRETCHBLT, MASKBLT, PLGBLT, SETDIBITSTODEVICE, STRETCHDIBITS, ALPHABLEND,
// TRANSPARENTBLT. The fixed fields are read through record.As<EMR...>().
struct TEmfBlitView {
  std::uint32_t type = 0;
  RECTL bounds;
  TEmfDib source;
  TEmfDib mask;              // MASKBLT, PLGBLT
  TEmfBlitSource sourcePart;  // when the record has a source bitmap
};
// The records that carry a bitmap (BITBLT, STRETCHBLT, MASKBLT, PLGBLT, SETDIBITSTODEVICE,
// STRETCHDIBITS, ALPHABLEND, TRANSPARENTBLT).
bool IsEmfBlitRecord(std::uint32_t type);
TEmfResult<TEmfBlitView> EmfBlit(const TEmfRecord& record);

// CREATEMONOBRUSH, CREATEDIBPATTERNBRUSHPT.
struct TEmfPatternBrushView {
  const EMRCREATEDIBPATTERNBRUSHPT* record = nullptr;
  TEmfDib pattern;
};
TEmfResult<TEmfPatternBrushView> EmfPatternBrush(const TEmfRecord& record);

struct TEmfExtPenView {
  const EMREXTCREATEPEN* record = nullptr;
  TEmfArray<std::uint32_t> styleEntries;
  TEmfDib pattern;
};
TEmfResult<TEmfExtPenView> EmfExtCreatePen(const TEmfRecord& record);

// ---- fonts ----

enum class TEmfFontForm { LogFont, ExtLogFont, EnumLogFontExDv };

struct TEmfFontView {
  std::uint32_t ihFont = 0;
  LOGFONTW logFont;
  TEmfFontForm form = TEmfFontForm::LogFont;
  std::u16string fullName;  // the longer forms
  std::u16string style;
  // The face name up to its first NUL (at most 32 units).
  std::u16string FaceName() const;
};
TEmfResult<TEmfFontView> EmfExtCreateFont(const TEmfRecord& record);

// ---- regions (FILLRGN, FRAMERGN, INVERTRGN, PAINTRGN, EXTSELECTCLIPRGN) ----

struct TEmfRegionView {
  std::uint32_t type = 0;
  RECTL bounds;                 // rclBounds (EXTSELECTCLIPRGN: the region's rcBound)
  std::uint32_t ihBrush = 0;    // FILLRGN, FRAMERGN
  SIZEL stroke;                 // FRAMERGN
  std::uint32_t mode = 0;       // EXTSELECTCLIPRGN
  std::span<const Byte> data;   // the RGNDATA bytes; empty when the record has none
  RGNDATAHEADER header{};
  TEmfArray<RECTL> rects;
};
TEmfResult<TEmfRegionView> EmfRegion(const TEmfRecord& record);

// ---- palettes (CREATEPALETTE, SETPALETTEENTRIES, EOF) ----

struct TEmfPaletteView {
  std::uint32_t ihPal = 0;      // CREATEPALETTE, SETPALETTEENTRIES
  std::uint32_t start = 0;      // SETPALETTEENTRIES
  Word version = 0;             // CREATEPALETTE
  TEmfArray<PALETTEENTRY> entries;
};
TEmfResult<TEmfPaletteView> EmfPalette(const TEmfRecord& record);

// ---- comments ----

TEmfResult<std::span<const Byte>> EmfCommentData(const TEmfRecord& record);

// Checks one record: its fixed part (EmfRecordMinSize) and, for the kinds above, every count
// and offset.
TEmfStatus ValidateEmfRecord(const TEmfRecord& record);

}  // namespace platform
