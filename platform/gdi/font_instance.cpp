/*
 * Realises faces at a size and answers which glyph, face and advance a character gets. Lookups go
 * first to blocks of 256 characters filled from the face; a character the face lacks stays marked
 * unresolved until it is asked for, and Resolve then searches for a fallback face under the lock
 * and stores the answer in the block. Fallbacks are instances from the same per-thread cache,
 * flagged so that they search no further. Readers take no lock, so the order in which a block's
 * fields are written matters.
 */
#include "platform/gdi/font_instance.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/gdi/font_catalog.h"
#include "platform/script/symbol_font_text.h"

namespace platform {
namespace {

// Size at which a sweep runs before the next insertion. It is no hard limit, as instances still in
// use survive the sweep.
constexpr std::size_t kCacheTrimSize = 512;
// Slot numbers are stored in 8 bits and 0 means the font itself, so the limit has to stay below
// 256.
constexpr std::size_t kMaxFallbackSlots = 250;

using TKey = std::tuple<const TFontFace*, std::uint64_t, std::uint64_t, int, int, bool, bool, bool, TCodeLayout, bool, bool>;

// Comparing bits gives the map a strict order even for NaN, which would break it if compared as a
// double. In return, 0.0 and -0.0 are different keys.
std::uint64_t DoubleBits(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// Each thread realises the instances it asks for: threads drawing side by side neither wait for
// one cache nor fill the same advance blocks. An instance handed to another thread stays valid
// and safe to read there.
std::map<TKey, std::shared_ptr<TFontInstance>>& ThreadInstances() {
  thread_local std::map<TKey, std::shared_ptr<TFontInstance>> instances;
  return instances;
}

std::shared_ptr<TFontInstance> GetInstance(const std::shared_ptr<TFontFace>& face, const TFontInstanceParams& p,
                                           bool fallbackOnly) {
  if (!face) return nullptr;
  // The raw face pointer is a sound key because the cached instance shares ownership of the face,
  // so its address cannot be reused while the entry exists. fallbackOnly belongs to the key since
  // one face at one size can serve in both roles.
  TKey key{face.get(), DoubleBits(p.emPixels), DoubleBits(p.xScale), p.cellHeight, p.weight, p.italic, p.simulateBold, p.simulateItalic,
           p.codeReading.layout, p.codeReading.ownGlyphs, fallbackOnly};
  std::map<TKey, std::shared_ptr<TFontInstance>>& instances = ThreadInstances();
  auto it = instances.find(key);
  if (it != instances.end()) return it->second;
  if (instances.size() >= kCacheTrimSize) {
    // A use count of 1 means that only this cache holds the instance. A fallback is also held by
    // the instance that uses it, so it stays until that one is gone.
    for (auto i = instances.begin(); i != instances.end();)
      i = i->second.use_count() == 1 ? instances.erase(i) : std::next(i);
  }
  auto instance = std::make_shared<TFontInstance>(face, p, fallbackOnly);
  instances.emplace(key, instance);
  return instance;
}

}  // namespace

std::shared_ptr<TFontInstance> TFontInstance::Get(const std::shared_ptr<TFontFace>& face, const TFontInstanceParams& params) {
  return GetInstance(face, params, false);
}

TFontInstance::TFontInstance(std::shared_ptr<TFontFace> face, const TFontInstanceParams& params, bool fallbackOnly)
    : face_(std::move(face)), params_(params), fallbackOnly_(fallbackOnly) {
  params_.emPixels = std::clamp(params_.emPixels, 0.0, 100000.0);
  // Written as a negated comparison so that NaN is replaced by 1 as well.
  if (!(params_.xScale > 0) || params_.xScale > 1000) params_.xScale = 1;
  const TFontTables& t = face_->Tables();
  // At 16 pixels, a 2048-unit em and no stretch this is 0.0078125, so 1024 units become 8 pixels.
  // It has to be set before the next line, where ScaleAdvance uses it.
  advanceScale_ = params_.emPixels / t.unitsPerEm * params_.xScale;
  notdefAdvance_ = ScaleAdvance(face_->AdvanceUnits(0));

  TMetricsRequest& request = request_;
  request.emPixels = params_.emPixels;
  request.xScale = params_.xScale;
  request.cellHeight = params_.cellHeight;
  request.avgWidthUnits = face_->AverageWidthUnits();
  int faceWeight = t.hasOS2 ? t.usWeightClass : (face_->IsBold() ? FW_BOLD : FW_NORMAL);
  // Simulated bold reports at least 700: a request for 600 gives 700, one for 900 stays 900.
  // Without simulation the face's own weight is reported, whatever was requested.
  request.weight = params_.simulateBold ? std::max(params_.weight, static_cast<int>(FW_BOLD)) : faceWeight;
  request.italic = face_->IsItalic() || params_.simulateItalic;
  request.charset = face_->Charsets().front();
  request.symbolCmap = face_->IsSymbolCmap();
  metrics_ = ComputeTextMetrics(t, request);
}

TFontInstance::~TFontInstance() {
  // Relaxed order is enough, as no other thread may still be using an instance that is being
  // destroyed.
  for (auto& block : blocks_) delete block.load(std::memory_order_relaxed);
}

// Returns the block holding `c`, building it on first use without taking the instance's mutex.
// U+2022 falls in block 0x20, which covers U+2000..U+20FF, at entry 0x22.
const TFontInstance::TBlock& TFontInstance::BlockFor(char16_t c) const {
  std::atomic<TBlock*>& slot = blocks_[c >> 8];
  TBlock* block = slot.load(std::memory_order_acquire);
  if (block) return *block;
  auto fresh = std::make_unique<TBlock>();
  const char32_t first = static_cast<char32_t>(c & 0xFF00);
  std::uint32_t glyphs[256];
  int units[256];
  face_->LookupBlock(first, 256, glyphs, units);
  // Codes that stand for another character take that character's glyph here. If the face lacks it,
  // glyph 0 sends the code through the missing-character cases below.
  if (params_.codeReading.layout != TCodeLayout::None && !params_.codeReading.ownGlyphs) {
    for (int i = 0; i < 256; ++i) {
      const char32_t shown = ShownCharacter(first + static_cast<char32_t>(i));
      if (shown == first + static_cast<char32_t>(i)) continue;
      glyphs[i] = face_->GlyphIndex(shown);
      units[i] = glyphs[i] ? face_->AdvanceUnits(glyphs[i]) : 0;
    }
  }
  for (int i = 0; i < 256; ++i) {
    const char32_t ch = first + static_cast<char32_t>(i);
    // Whatever no case below settles stays at -1, so the fallback search is paid only for
    // characters really asked for.
    int advance = kUnresolved;
    if (glyphs[i] != 0) {
      advance = ScaleAdvance(units[i]);
    } else if (IsSilentControl(ch)) {
      advance = 0;
    } else if (ch >= 0xD800 && ch <= 0xDFFF) {
      advance = notdefAdvance_;  // an unpaired surrogate shows the missing-glyph box
    } else if (fallbackOnly_) {
      advance = notdefAdvance_;
    }
    fresh->advance[i].store(advance, std::memory_order_relaxed);
    fresh->glyph[i].store(static_cast<std::uint16_t>(glyphs[i] <= 0xFFFF ? glyphs[i] : 0), std::memory_order_relaxed);
    fresh->slot[i].store(0, std::memory_order_relaxed);
  }
  TBlock* expected = nullptr;
  // Publishes the finished block, which is why the relaxed stores above suffice. If another thread
  // got there first, `expected` now points to its block, and this copy is freed on return.
  if (slot.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel)) return *fresh.release();
  return *expected;
}

TFontInstance::TGlyphRef TFontInstance::Glyph(char32_t c) const {
  if (c < 0x10000) {
    const TBlock& block = BlockFor(static_cast<char16_t>(c));
    const int i = static_cast<int>(c & 0xFF);
    // Pairs with the release store in Resolve: once a resolved advance is seen, the glyph and slot
    // read after it belong to it.
    int advance = block.advance[i].load(std::memory_order_acquire);
    if (advance >= 0) return TGlyphRef{block.glyph[i].load(std::memory_order_relaxed), block.slot[i].load(std::memory_order_relaxed), advance};
  }
  return Resolve(c);
}

TFontInstance::TGlyphRef TFontInstance::Resolve(char32_t c) const {
  if (c < 0x10000) {
    const TBlock& block = BlockFor(static_cast<char16_t>(c));
    const int i = static_cast<int>(c & 0xFF);
    int advance = block.advance[i].load(std::memory_order_acquire);
    if (advance >= 0) return TGlyphRef{block.glyph[i].load(std::memory_order_relaxed), block.slot[i].load(std::memory_order_relaxed), advance};
    std::lock_guard lock(mutex_);
    // Checked again under the lock, since another thread may have resolved the character while
    // this one waited.
    advance = block.advance[i].load(std::memory_order_acquire);
    if (advance >= 0) return TGlyphRef{block.glyph[i].load(std::memory_order_relaxed), block.slot[i].load(std::memory_order_relaxed), advance};
    TGlyphRef ref = ResolveLocked(c);
    TBlock& writable = const_cast<TBlock&>(block);
    writable.glyph[i].store(static_cast<std::uint16_t>(ref.glyph <= 0xFFFF ? ref.glyph : 0), std::memory_order_relaxed);
    writable.slot[i].store(static_cast<std::uint8_t>(ref.slot), std::memory_order_relaxed);
    // Must come last. Stored earlier, it could let a reader without the lock combine the new
    // advance with the old glyph 0 and slot 0.
    writable.advance[i].store(ref.advance, std::memory_order_release);
    return ref;
  }
  std::lock_guard lock(mutex_);
  auto it = astral_.find(c);
  if (it != astral_.end()) return it->second;
  TGlyphRef ref = ResolveLocked(c);
  // Beyond 65536 entries further characters are still resolved correctly, but again on each
  // request.
  if (astral_.size() < 65536) astral_.emplace(c, ref);
  return ref;
}

char32_t TFontInstance::ShownCharacter(char32_t c) const { return ShownCodeCharacter(params_.codeReading, face_.get(), c); }

// The caller holds mutex_. The face itself is tried first, then controls get zero width, and only
// then is another face looked for. Each failure on the way returns the missing-glyph box of this
// font.
TFontInstance::TGlyphRef TFontInstance::ResolveLocked(char32_t code) const {
  TGlyphRef ref{0, 0, notdefAdvance_};
  if (code > 0x10FFFF) return ref;
  const char32_t c = ShownCharacter(code);
  // A symbol face lacks the code: it would take the meaning for a code of its own.
  const bool ownFace = c == code || !face_->IsSymbolCmap();
  if (std::uint32_t glyph = ownFace ? face_->GlyphIndex(c) : 0) return TGlyphRef{glyph, 0, ScaleAdvance(face_->AdvanceUnits(glyph))};
  if (IsControlChar(c)) return TGlyphRef{0, 0, 0};
  if (fallbackOnly_) return ref;
  std::shared_ptr<TFontFace> other = FindFallbackFace(*face_, c, params_.weight, params_.italic);
  if (!other) return ref;
  int slot = SlotForLocked(other);
  if (slot <= 0) return ref;
  const TFontInstance& instance = *fallbacks_[static_cast<std::size_t>(slot - 1)];
  std::uint32_t glyph = other->GlyphIndex(c);
  return TGlyphRef{glyph, slot, instance.ScaleAdvance(other->AdvanceUnits(glyph))};
}

// The caller holds mutex_. A slot is the position in fallbacks_ plus one, and entries are never
// removed or reordered, so slots already stored in blocks stay right. Returns -1 when the list is
// full.
int TFontInstance::SlotForLocked(const std::shared_ptr<TFontFace>& face) const {
  for (std::size_t i = 0; i < fallbacks_.size(); ++i)
    if (&fallbacks_[i]->Face() == face.get()) return static_cast<int>(i + 1);
  if (fallbacks_.size() >= kMaxFallbackSlots) return -1;
  TFontInstanceParams p = params_;
  p.cellHeight = 0;
  p.codeReading = {};  // fallbacks are asked for the meaning already
  // Judged anew for each fallback: a request for 700 emboldens a regular face but not one that is
  // already bold, and a request for 500 emboldens neither.
  p.simulateBold = params_.weight >= 600 && !face->IsBold();
  p.simulateItalic = params_.italic && !face->IsItalic();
  fallbacks_.push_back(GetInstance(face, p, true));
  return static_cast<int>(fallbacks_.size());
}

const TFontInstance* TFontInstance::SlotInstance(int slot) const {
  if (slot == 0) return this;
  // Guards against a push_back moving the list meanwhile. The returned pointer remains good as
  // long as this instance lives, since fallbacks_ keeps its entries.
  std::lock_guard lock(mutex_);
  if (slot < 0 || static_cast<std::size_t>(slot) > fallbacks_.size()) return nullptr;
  return fallbacks_[static_cast<std::size_t>(slot - 1)].get();
}

int TFontInstance::MeasureText(const char16_t* text, int count, int extra, int maxExtent, int* fit, int* dx) const {
  auto high = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
  auto low = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
  return AccumulateExtents(count, maxExtent, fit, dx, [&](int i) -> std::int64_t {
    const char16_t c = text[i];
    if (low(c) && i > 0 && high(text[i - 1])) return 0;  // the pair advanced at its first unit
    // D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = U+1F600. With an advance of 16 and an extra of
    // 2, both units report an extent of 18. A high half cut off by `count` is measured as an
    // unpaired surrogate.
    if (high(c) && i + 1 < count && low(text[i + 1]))
      return Glyph(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00)).advance + extra;
    return Advance(c) + extra;
  });
}

}  // namespace platform
