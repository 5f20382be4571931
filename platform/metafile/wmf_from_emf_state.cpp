// EMF to WMF: the player's context, saved states, and clipping inside saved states the
// converter opens, so that a clip can be taken back.
#include <algorithm>

#include "platform/gdi/region.h"
#include "platform/metafile/wmf_from_emf_impl.h"

namespace platform::wmf_detail {

namespace {

// Deeper EMF saves are counted, not written.
constexpr std::size_t kMaxEmfSaveDepth = 4096;
// Beyond this many rectangles a clip region becomes its bounding box.
constexpr std::size_t kMaxClipRects = 4096;

}  // namespace

// Writes the record even when the value is unchanged; Reapply does its own comparing. The state
// passed in is updated with the record so that the two stay in step.
void TEmfToWmf::SetValue(Word function, int value, int& state) {
  TWmfParams p;
  p.Add(value);
  out_.Record(function, p);
  state = value;
}

void TEmfToWmf::SetColor(Word function, COLORREF color, COLORREF& state) {
  TWmfParams p;
  p.Add32(color);
  out_.Record(function, p);
  state = color;
}

void TEmfToWmf::MoveTo(POINTS p) {
  TWmfParams params;
  params.Add(p.y).Add(p.x);
  out_.Record(META_MOVETO, params);
  // Noting the position here is what lets SyncPosition leave out moves to the same point.
  dc_.position = p;
}

void TEmfToWmf::SyncPosition(POINTS p) {
  if (!dc_.position || dc_.position->x != p.x || dc_.position->y != p.y) MoveTo(p);
}

// Keeps both the player's state and the EMF's own, since a restore has to bring back the mapping
// and the object indices too. Past the depth limit a save is only counted, so that the matching
// restore is recognised.
void TEmfToWmf::SaveDC() {
  if (emfLevels_ >= kMaxEmfSaveDepth) {
    ++skippedSaves_;
    return;
  }
  out_.Record(META_SAVEDC, std::span<const Byte>{});
  levels_.push_back(TLevel{false, dc_, emf_});
  ++emfLevels_;
}

// Translates a number of EMF levels into a number of WMF levels, which also include the clip
// levels opened in between. A restore of more levels than were saved is ignored as a whole.
void TEmfToWmf::RestoreDC(std::int32_t relative) {
  // Relative only, and only to levels the metafile saved.
  if (relative >= 0) return;
  std::size_t emfToPop = std::size_t(-std::int64_t(relative));
  if (emfToPop > skippedSaves_ + emfLevels_) return;
  // Skipped saves are the innermost, so they are used up first and need no record. With 2 skipped,
  // a restore of -3 leaves one written level to pop.
  const std::size_t skipped = std::min(emfToPop, skippedSaves_);
  skippedSaves_ -= skipped;
  emfToPop -= skipped;
  if (emfToPop == 0) return;
  const std::size_t restored = emfToPop;
  std::size_t pop = 0;
  while (emfToPop > 0) {
    const TLevel& level = levels_[levels_.size() - 1 - pop];
    ++pop;
    // Clip levels are popped on the way without counting. With levels EMF, clip, EMF, clip, a
    // restore of -1 pops two, so -2 is written.
    if (!level.clip) --emfToPop;
  }
  TWmfParams p;
  p.Add(-static_cast<int>(std::min<std::size_t>(pop, 32767)));
  out_.Record(META_RESTOREDC, p);
  // The reference points into levels_, so both states are copied out before the resize.
  const TLevel& target = levels_[levels_.size() - pop];
  dc_ = target.saved;
  emf_ = target.emf;
  emfLevels_ -= restored;
  levels_.resize(levels_.size() - pop);
  // The restored mapping may differ, and the transform to units has to follow it.
  UpdateTransform();
}

// Clip records only narrow the clip, so a save is written before the first of them; ResetClip pops
// it to widen the clip again. The level's emf part stays at its defaults, as it is not an EMF
// save.
void TEmfToWmf::EnsureClipLevel() {
  if (!levels_.empty() && levels_.back().clip) return;
  out_.Record(META_SAVEDC, std::span<const Byte>{});
  levels_.push_back(TLevel{true, dc_, {}});
}

void TEmfToWmf::ResetClip() {
  if (levels_.empty() || !levels_.back().clip) return;
  TWmfParams p;
  p.Add(-1);
  out_.Record(META_RESTOREDC, p);
  // The pop also undoes selections, colours and modes set since the clip began, which the EMF
  // still expects. They are copied first, then dc_ is set to what the player has now.
  const TWmfDcState wanted = dc_;
  dc_ = levels_.back().saved;
  levels_.pop_back();
  Reapply(dc_, wanted);
}

// ResetClip passes dc_ itself as from, so from changes as records are written. Each field must
// therefore be compared before it is set.
void TEmfToWmf::Reapply(const TWmfDcState& from, const TWmfDcState& to) {
  auto select = [&](TObjectKind kind, const TWmfSelection& was, const TWmfSelection& want) {
    // Slot -1 is the context's default object, which no record can select.
    if (was == want || want.slot < 0) return;
    const Word slot = static_cast<Word>(want.slot);
    // The object may have been deleted, or its slot refilled, since it was selected.
    if (out_.SlotUsed(slot) && out_.Generation(slot) == want.generation) SelectSlot(kind, want);
  };
  select(TObjectKind::Pen, from.pen, to.pen);
  select(TObjectKind::Brush, from.brush, to.brush);
  select(TObjectKind::Font, from.font, to.font);
  if (!(from.palette == to.palette) && to.palette.slot >= 0) {
    TWmfParams p;
    p.Add(to.palette.slot);
    out_.Record(META_SELECTPALETTE, p);
    dc_.palette = to.palette;
  }
  if (from.textColor != to.textColor) SetColor(META_SETTEXTCOLOR, to.textColor, dc_.textColor);
  if (from.bkColor != to.bkColor) SetColor(META_SETBKCOLOR, to.bkColor, dc_.bkColor);
  if (from.bkMode != to.bkMode) SetValue(META_SETBKMODE, to.bkMode, dc_.bkMode);
  if (from.rop2 != to.rop2) SetValue(META_SETROP2, to.rop2, dc_.rop2);
  if (from.polyFillMode != to.polyFillMode) SetValue(META_SETPOLYFILLMODE, to.polyFillMode, dc_.polyFillMode);
  if (from.stretchMode != to.stretchMode) SetValue(META_SETSTRETCHBLTMODE, to.stretchMode, dc_.stretchMode);
  if (from.textAlign != to.textAlign) {
    // SetValue takes an int, while textAlign is unsigned, so a local stands in and the field is
    // set afterwards.
    int align = 0;
    SetValue(META_SETTEXTALIGN, static_cast<int>(to.textAlign), align);
    dc_.textAlign = to.textAlign;
  }
  if (to.position) SyncPosition(*to.position);
}

void TEmfToWmf::ClipRect(Word function, const TRect& r) {
  TWmfParams p;
  // The clip records take their corners in the order bottom, right, top, left.
  p.Add(r.bottom).Add(r.right).Add(r.top).Add(r.left);
  out_.Record(function, p);
}

// Expresses a region as rectangle records inside a clip level. Copy first drops the clip at the
// top and then acts like an intersection. Only an unreadable record gives false.
bool TEmfToWmf::ClipRegion(const TEmfRecord& r) {
  auto v = EmfRegion(r);
  if (!v) return false;
  const int mode = static_cast<int>(v->mode);
  if (mode == RGN_COPY) ResetClip();
  if (v->data.empty()) return true;  // a reset (RGN_COPY), or nothing to combine with
  if (mode != RGN_COPY && mode != RGN_AND && mode != RGN_DIFF) return true;  // not expressible
  // The region is in reference pixels: into units without the logical mapping.
  auto unitsOf = [&](const TRect& px) {
    return TRect{Clamp16(px.left * unitsPerPixelX_), Clamp16(px.top * unitsPerPixelY_),
                 Clamp16(px.right * unitsPerPixelX_), Clamp16(px.bottom * unitsPerPixelY_)};
  };
  std::vector<TRect> rects(v->rects.begin(), v->rects.end());
  std::optional<TRegion> region = TRegion::FromRects(rects);
  EnsureClipLevel();
  if (!region || region->Empty()) {
    // Intersecting with an empty region leaves nothing visible, while subtracting one changes
    // nothing.
    if (mode != RGN_DIFF) ClipRect(META_INTERSECTCLIPRECT, TRect{0, 0, 0, 0});
    return true;
  }
  if (mode == RGN_DIFF) {
    if (region->Rects().size() > kMaxClipRects) return true;
    for (const TRect& px : region->Rects()) ClipRect(META_EXCLUDECLIPRECT, unitsOf(px));
    return true;
  }
  const TRect box = region->Box();
  ClipRect(META_INTERSECTCLIPRECT, unitsOf(box));
  // Intersecting with several rectangles in turn would leave only their overlap, so the clip is
  // cut to the bounding box and the gaps are excluded. For (0,0,10,10) and (0,10,5,20) the box is
  // (0,0,10,20) and the gap (5,10,10,20).
  const TRegion rest = TRegion::Combine(TRegion(box), *region, RGN_DIFF);
  if (rest.Rects().size() > kMaxClipRects) return true;
  for (const TRect& px : rest.Rects()) ClipRect(META_EXCLUDECLIPRECT, unitsOf(px));
  return true;
}

}  // namespace platform::wmf_detail
