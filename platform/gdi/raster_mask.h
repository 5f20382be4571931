// Coverage masks of the raster back end: one byte per device pixel over a bounding rectangle,
// made by filling or stroking figures (cairo, no antialiasing) or by one-pixel lines (our own
// Bresenham with the end point excluded and dash styles).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/device_geometry.h"

namespace platform {

// Mask values: kCoverOn = painted; kCoverGap = a gap of a styled line (background colour in
// OPAQUE mode).
constexpr std::uint8_t kCoverOn = 255;
constexpr std::uint8_t kCoverGap = 128;

class TCoverageMask {
 public:
  explicit TCoverageMask(const TRect& bounds);
  const TRect& Bounds() const { return bounds_; }
  bool Empty() const { return bounds_.left >= bounds_.right || bounds_.top >= bounds_.bottom; }
  int Stride() const { return stride_; }
  // Row of device row y (bounds.top <= y < bounds.bottom); index with x - bounds.left.
  std::uint8_t* Row(int y) { return data_.data() + static_cast<std::size_t>(y - bounds_.top) * stride_; }
  const std::uint8_t* Row(int y) const { return data_.data() + static_cast<std::size_t>(y - bounds_.top) * stride_; }
  std::uint8_t* Data() { return data_.data(); }
  // Clears every pixel set in `other` (same bounds).
  void Subtract(const TCoverageMask& other);
  // The columns [lo, hi) of row y that may hold set pixels (painting visits only these).
  void Span(int y, int& lo, int& hi) const {
    lo = spanLo_[static_cast<std::size_t>(y - bounds_.top)];
    hi = spanHi_[static_cast<std::size_t>(y - bounds_.top)];
  }
  // Whole rows may hold set pixels (after drawing through cairo).
  void TouchAll();

 private:
  TRect bounds_;
  int stride_ = 0;
  std::vector<std::uint8_t> data_;
  std::vector<int> spanLo_, spanHi_;
};

struct TStrokeStyle {
  double width = 1;
  int cap = 0;   // PS_ENDCAP_ROUND / SQUARE / FLAT
  int join = 0;  // PS_JOIN_ROUND / BEVEL / MITER
  double miterLimit = 10;
  std::vector<double> dashes;  // on/off lengths in pixels; empty = solid
};

// Sets the pixels whose centres lie inside the figures (open figures are closed).
void FillFigures(TCoverageMask& mask, const TFigureList& figures, int fillMode);
// Sets the pixels under a pen of the style's width centred on the figures' pixel centres.
void StrokeFigures(TCoverageMask& mask, const TFigureList& figures, const TStrokeStyle& style);
// A pixel of a one-pixel line: kCoverOn or kCoverGap.
struct TPlot {
  int x, y;
  std::uint8_t value;
};

// One-pixel lines through the rounded vertices, each segment without its end point. `pattern`
// holds on/off run lengths (empty = solid); the style continues along all segments. Only pixels
// inside `bounds` are kept; the result is sorted by row and column, each pixel once (on wins over
// gap).
std::vector<TPlot> DrawCosmeticFigures(const TRect& bounds, const TFigureList& figures,
                                       const std::vector<int>& pattern);
// Clears the mask where a plot lies.
void SubtractPlots(TCoverageMask& mask, const std::vector<TPlot>& plots);

}  // namespace platform
