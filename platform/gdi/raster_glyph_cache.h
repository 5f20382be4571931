// Rendered glyph coverage kept for reuse by raster text output: a bounded, thread-safe LRU
// keyed by font instance, glyph, device transform and sub-pixel phase of the pen position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/gdi/font_raster.h"

namespace platform {

// Pen positions are rounded to this many steps per device pixel on each axis.
constexpr int kGlyphPhases = 4;

// A pen coordinate as the whole pixel and the phase (in 1/kGlyphPhases steps) raster text draws
// its glyph at.
void SplitGlyphPhase(double v, int& pixel, int& phase);

class TGlyphCache {
 public:
  // At most `maxBytes` of coverage in at most `maxEntries` glyphs.
  TGlyphCache(std::size_t maxBytes, std::size_t maxEntries);
  TGlyphCache(const TGlyphCache&) = delete;
  TGlyphCache& operator=(const TGlyphCache&) = delete;

  // The coverage of glyph `glyph` of face slot `slot` of `font` through `transform`, the pen at
  // (phaseX, phaseY) / kGlyphPhases of a pixel; rendered on a miss. Null when there is nothing
  // to draw (no outline, or the glyph cannot be rendered at this transform). A glyph larger
  // than a page is rendered only inside `window` (see RenderGlyph) and not kept.
  std::shared_ptr<const TGlyphBitmap> Get(const std::shared_ptr<TFontInstance>& font, int slot, std::uint32_t glyph,
                                          const TGlyphTransform& transform, int phaseX, int phaseY,
                                          const TGlyphWindow* window = nullptr);

  std::size_t Bytes() const;
  std::size_t Count() const;
  void Clear();

  // The cache raster device contexts share.
  static TGlyphCache& Shared();

 private:
  struct TKey {
    const TFontInstance* instance;  // the slot's instance
    std::uint32_t glyph;
    std::uint64_t m[4];             // transform bits
    std::uint8_t phaseX, phaseY;
    friend bool operator==(const TKey&, const TKey&) = default;
  };
  struct THash {
    std::size_t operator()(const TKey& k) const;
  };
  struct TEntry {
    TKey key;
    std::shared_ptr<TFontInstance> owner;  // keeps the slot's instance (and so the key) alive
    std::shared_ptr<const TGlyphBitmap> bitmap;
    std::size_t bytes;
  };

  void TrimLocked();

  const std::size_t maxBytes_, maxEntries_;
  mutable std::mutex mutex_;
  std::list<TEntry> entries_;  // most recently used first
  std::unordered_map<TKey, std::list<TEntry>::iterator, THash> index_;
  std::size_t bytes_ = 0;
};

}  // namespace platform
