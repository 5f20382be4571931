// A realised font: a face at an em height and horizontal stretch. It knows its text metrics
// and the integer advance of every character, taken from the unhinted design advance scaled
// to the size and rounded per glyph (so widths grow linearly with the size). Characters the
// face lacks are measured and drawn with a fallback face at the same size.
//
// Each thread keeps a cache of the instances it made; an instance may still be read on any
// thread. Advances of the Basic Multilingual Plane are kept in flat 256-character blocks made
// on first use; reading them takes no lock.
#pragma once

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gdi/font_face.h"
#include "platform/gdi/font_metrics.h"
#include "platform/gdi/gdi_types.h"
#include "platform/script/symbol_font_text.h"

namespace platform {

// Character controls U+0000..U+001F and U+007F..U+009F take no width unless the face maps them.
constexpr bool IsControlChar(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

struct TFontInstanceParams {
  double emPixels = 16;       // em height in logical pixels
  double xScale = 1;          // horizontal stretch
  int cellHeight = 0;         // > 0: the requested cell height (tmHeight equals it)
  int weight = FW_NORMAL;     // requested weight (selects fallback faces, reported when simulated)
  bool italic = false;        // requested slant
  bool simulateBold = false;  // the face is not bold enough: embolden outlines
  bool simulateItalic = false;
  // How the codes of a font asking for a symbol face are shown: codes the face does not draw
  // stand for their Unicode meaning (see symbol_font_text.h).
  TCodeReading codeReading;
};

class TFontInstance {
 public:
  // The shared instance of `face` with `params`; null for a null face.
  static std::shared_ptr<TFontInstance> Get(const std::shared_ptr<TFontFace>& face, const TFontInstanceParams& params);

  // Where a character is drawn: the face slot (0 = this font, else a fallback), its glyph in
  // that face and its advance.
  struct TGlyphRef {
    std::uint32_t glyph = 0;
    int slot = 0;
    int advance = 0;
  };

  const TFontFace& Face() const { return *face_; }
  const std::shared_ptr<TFontFace>& FacePtr() const { return face_; }
  const TFontInstanceParams& Params() const { return params_; }
  double EmPixels() const { return params_.emPixels; }
  double XScale() const { return params_.xScale; }
  // Base metrics (character set, underline and strike-out are the font object's business).
  const TEXTMETRICW& TextMetrics() const { return metrics_; }
  // What the base metrics were computed from.
  const TMetricsRequest& MetricsRequest() const { return request_; }
  // Design units to logical pixels (horizontal, stretch included) and back to an integer.
  int ScaleAdvance(std::int64_t units) const { return RoundMetric(static_cast<double>(units) * advanceScale_); }
  double AdvanceScale() const { return advanceScale_; }
  double VerticalScale() const { return params_.emPixels / face_->Tables().unitsPerEm; }

  // The advance of a character of the Basic Multilingual Plane (not a surrogate).
  int Advance(char16_t c) const {
    const TBlock* block = blocks_[c >> 8].load(std::memory_order_acquire);
    if (block) {
      int a = block->advance[c & 0xFF].load(std::memory_order_relaxed);
      if (a >= 0) return a;
    }
    return Resolve(c).advance;
  }
  // Any character (code point).
  TGlyphRef Glyph(char32_t c) const;
  // The character the glyph of `c` shows (a symbol-font code's meaning, see codeReading).
  char32_t ShownCharacter(char32_t c) const;
  // `c` is a control character that takes no width and shows nothing where no face maps it; a
  // symbol font's codes 0x80-0x9F are pictures (Wingdings' circled digits), shown as the
  // missing glyph where none is installed.
  bool IsSilentControl(char32_t c) const {
    return IsControlChar(c) && (params_.codeReading.layout == TCodeLayout::None || !IsSymbolFontCode(c));
  }
  int AdvanceOf(char32_t c) const { return c < 0x10000 && (c < 0xD800 || c > 0xDFFF) ? Advance(static_cast<char16_t>(c)) : Glyph(c).advance; }
  // The instance of a face slot (0 = this one); null for an unknown slot.
  const TFontInstance* SlotInstance(int slot) const;

  // Cumulative extents of UTF-16 text: `extra` is added after every character (a surrogate
  // pair counts once, its low half repeats the extent), dx[i] (optional) receives the extent of
  // units 0..i, *fit (optional) the number of units whose extent is <= maxExtent. Returns the
  // whole width (clamped to int).
  int MeasureText(const char16_t* text, int count, int extra, int maxExtent, int* fit, int* dx) const;

  TFontInstance(std::shared_ptr<TFontFace> face, const TFontInstanceParams& params, bool fallbackOnly);
  ~TFontInstance();
  TFontInstance(const TFontInstance&) = delete;
  TFontInstance& operator=(const TFontInstance&) = delete;

 private:
  static constexpr int kUnresolved = -1;
  struct TBlock {
    std::atomic<int> advance[256];
    std::atomic<std::uint16_t> glyph[256];
    std::atomic<std::uint8_t> slot[256];
  };

  const TBlock& BlockFor(char16_t c) const;
  TGlyphRef Resolve(char32_t c) const;
  TGlyphRef ResolveLocked(char32_t c) const;
  int SlotForLocked(const std::shared_ptr<TFontFace>& face) const;

  std::shared_ptr<TFontFace> face_;
  TFontInstanceParams params_;
  bool fallbackOnly_;  // fallback instances do not look for further faces
  double advanceScale_ = 0;
  int notdefAdvance_ = 0;
  TMetricsRequest request_;
  TEXTMETRICW metrics_{};
  mutable std::atomic<TBlock*> blocks_[256] = {};
  mutable std::mutex mutex_;  // slow paths: fallbacks, characters beyond the BMP
  mutable std::vector<std::shared_ptr<TFontInstance>> fallbacks_;
  mutable std::unordered_map<char32_t, TGlyphRef> astral_;
};

// Adds up the advances of `count` units (advanceOf(i), the unit's whole share): dx[i] (optional)
// receives the extent of units 0..i, *fit (optional) the number of leading units whose extent
// is <= maxExtent. Returns the whole width; extents are clamped to int.
template <class AdvanceOf>
int AccumulateExtents(int count, int maxExtent, int* fit, int* dx, AdvanceOf advanceOf) {
  std::int64_t total = 0;
  int fitted = 0;
  bool fitting = true;
  for (int i = 0; i < count; ++i) {
    total += advanceOf(i);
    if (dx) dx[i] = static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX));
    if (fitting && total <= maxExtent) {
      ++fitted;
    } else {
      fitting = false;
    }
  }
  if (fit) *fit = fitted;
  return static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX));
}

}  // namespace platform
