/*
 * Caches rendered glyph bitmaps by font instance, glyph, transform and subpixel phase, dropping
 * the least recently used ones when a byte or entry limit is passed. Get looks up under the lock,
 * renders without it, then locks again to insert. The list keeps the order of use, the index maps
 * keys to list positions and bytes_ is the sum of the entries' sizes; the three must change
 * together while mutex_ is held.
 */
#include "platform/gdi/raster_glyph_cache.h"

#include <cmath>
#include <cstring>

namespace platform {
namespace {

// Charged to each entry on top of its pixels, so that entries without a bitmap count towards the
// byte limit too.
constexpr std::size_t kEntryOverhead = 96;

std::uint64_t KeyBits(double v) {
  if (v == 0) v = 0;  // -0 and 0 are one key
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

}  // namespace

// Rounds to the nearest phase step, then divides towards minus infinity so that the phase is never
// negative. With 4 phases, -0.3 would give q = -1, pixel -1 and phase 3; plain integer division
// would give pixel 0 and phase -1.
void SplitGlyphPhase(double v, int& pixel, int& phase) {
  const long long q = std::llround(v * kGlyphPhases);
  const long long whole = q >= 0 ? q / kGlyphPhases : -((-q + kGlyphPhases - 1) / kGlyphPhases);
  pixel = static_cast<int>(whole);
  phase = static_cast<int>(q - whole * kGlyphPhases);
}

std::size_t TGlyphCache::THash::operator()(const TKey& k) const {
  std::uint64_t h = reinterpret_cast<std::uintptr_t>(k.instance) * 0x9E3779B97F4A7C15ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull + (h >> 29); };
  mix(k.glyph);
  for (std::uint64_t v : k.m) mix(v);
  mix(static_cast<std::uint64_t>(k.phaseX) << 8 | k.phaseY);
  return static_cast<std::size_t>(h ^ (h >> 32));
}

TGlyphCache::TGlyphCache(std::size_t maxBytes, std::size_t maxEntries) : maxBytes_(maxBytes), maxEntries_(maxEntries) {}

TGlyphCache& TGlyphCache::Shared() {
  static TGlyphCache* cache = new TGlyphCache(32u << 20, 16384);  // kept for the process's life
  return *cache;
}

// Null can mean bad arguments, a failed rendering or a glyph without pixels; callers cannot tell
// these apart.
std::shared_ptr<const TGlyphBitmap> TGlyphCache::Get(const std::shared_ptr<TFontInstance>& font, int slot,
                                                     std::uint32_t glyph, const TGlyphTransform& transform, int phaseX,
                                                     int phaseY, const TGlyphWindow* window) {
  if (!font || phaseX < 0 || phaseY < 0 || phaseX >= kGlyphPhases || phaseY >= kGlyphPhases) return nullptr;
  const TFontInstance* instance = font->SlotInstance(slot);
  if (!instance) return nullptr;
  const TKey key{instance, glyph, {KeyBits(transform.xx), KeyBits(transform.xy), KeyBits(transform.yx), KeyBits(transform.yy)},
                 static_cast<std::uint8_t>(phaseX), static_cast<std::uint8_t>(phaseY)};
  {
    std::lock_guard lock(mutex_);
    auto it = index_.find(key);
    if (it != index_.end()) {
      // Moves the entry to the front as most recently used; splice keeps the iterators held in
      // index_ valid.
      entries_.splice(entries_.begin(), entries_, it->second);
      return it->second->bitmap;
    }
  }
  // Rendered outside the lock; the face serialises its own use.
  std::shared_ptr<const TGlyphBitmap> bitmap;
  auto rendered = std::make_shared<TGlyphBitmap>();
  if (RenderGlyph(*font, slot, glyph, transform, static_cast<double>(phaseX) / kGlyphPhases,
                  static_cast<double>(phaseY) / kGlyphPhases, *rendered, window) &&
      !rendered->coverage.empty())
    bitmap = rendered;
  // The window is not part of the key, so a clipped bitmap stored here would be served for other
  // windows as well.
  if (rendered->clipped) return bitmap;  // only this window's part of a giant glyph
  const std::size_t bytes = (bitmap ? bitmap->coverage.size() : 0) + kEntryOverhead;
  if (bytes > maxBytes_ / 8) return bitmap;  // a giant glyph would push out a page of others

  std::lock_guard lock(mutex_);
  auto it = index_.find(key);
  if (it != index_.end()) return it->second->bitmap;  // rendered meanwhile by another thread
  // A null bitmap is stored too, which spares rendering a blank glyph again at each use.
  entries_.push_front(TEntry{key, font, bitmap, bytes});
  index_.emplace(key, entries_.begin());
  bytes_ += bytes;
  TrimLocked();
  return bitmap;
}

// The caller must hold mutex_. The index entry goes first, because `last` refers into the list
// node that pop_back destroys.
void TGlyphCache::TrimLocked() {
  while (!entries_.empty() && (bytes_ > maxBytes_ || entries_.size() > maxEntries_)) {
    const TEntry& last = entries_.back();
    bytes_ -= last.bytes;
    index_.erase(last.key);
    entries_.pop_back();
  }
}

std::size_t TGlyphCache::Bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

std::size_t TGlyphCache::Count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

// Bitmaps already handed out stay valid, as their holders share ownership.
void TGlyphCache::Clear() {
  std::lock_guard lock(mutex_);
  index_.clear();
  entries_.clear();
  bytes_ = 0;
}

}  // namespace platform
