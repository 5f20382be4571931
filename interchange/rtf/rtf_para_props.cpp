/*
 * Keeps the paragraph and section state that RTF words build up, and derives final colours, tab
 * stops and page set-up from it. Optional records are created on first access and copied by value,
 * so two property objects do not share them. Tab stops are collected with a pending entry at the
 * end of the list, which Finalize removes before it takes out the list tabs. Copying goes through
 * the Assign methods, so a new field has to be added there as well.
 */
#include "interchange/rtf/rtf_para_props.h"

#include <algorithm>

namespace zt {

namespace {

// Makes target a deep copy of source. An existing target object is assigned in place, so
// references to it stay good; an empty source destroys it.
template <class T>
void CopyOwned(std::unique_ptr<T>& target, const std::unique_ptr<T>& source) {
  if (!source) {
    target.reset();
  } else if (target) {
    *target = *source;
  } else {
    target = std::make_unique<T>(*source);
  }
}

}  // namespace

TColor RTFShadedColor(TColor background, TColor pattern, Integer shading) {
  // A missing background counts as white and a missing pattern as black, so shading alone gives a
  // grey.
  const std::uint32_t back = background == kRTFNoColor ? 0xFFFFFFu : platform::ColorToRGB(background);
  const std::uint32_t fore = pattern == kRTFNoColor ? 0u : platform::ColorToRGB(pattern);
  // The clamp keeps 10000 - s from wrapping around in unsigned arithmetic.
  const std::uint32_t s = static_cast<std::uint32_t>(std::clamp<Integer>(shading, 0, 10000));
  auto mix = [&](int shift) {
    const std::uint32_t b = (back >> shift) & 0xFF;
    const std::uint32_t f = (fore >> shift) & 0xFF;
    // White under a black pattern at 2500 gives (255 * 7500 + 0 * 2500) / 10000 = 191 per channel,
    // the fraction dropped. The largest sum, 255 * 10000, fits easily in 32 bits.
    return ((b * (10000 - s) + f * s) / 10000) << shift;
  };
  return static_cast<TColor>(mix(0) | mix(8) | mix(16));
}

void TZTRTFParaProperties::Reset() {
  const Integer nestingLevel = FNestingLevel;
  const bool inTable = FInTable;
  const bool keepLevel = NoResetLev;
  FLeftIndentTw = FRightIndentTw = FFirstIndentTw = 0;
  FMarkerTabTw = kRTFNoTab;
  FOutlineLevel = 0;
  FSpaceBeforeTw = FSpaceAfterTw = 0;
  FAlignment = rtf_al_Left;
  // Cleared together with the alignment, so that Alignment() can again choose the right side for a
  // right-to-left paragraph.
  FAlignmentGiven = false;
  FBiDiMode = rtf_bidi_Unspecified;
  FBorder.reset();
  FMarkerProps.reset();
  FCurBorderSide = rtf_side_Left;
  FCurBorderBox = false;
  FLineSpacing = 240;
  FLineSpacingMulti = true;
  FColor = kRTFNoColor;
  FNestingLevel = keepLevel ? nestingLevel : 1;
  FInTable = keepLevel ? inTable : false;
  Shading = 0;
  ForeColor = 0;
  FListOverrideIndex = -1;
  FListLevel = 0;
  FKeepLinesTogether = FKeepWithNext = false;
  FPageBreakBefore = false;
  NoTableEv = false;
  // The flag protects the table state for one reset only; the next one returns to level 1 outside
  // a table unless it is set again.
  NoResetLev = false;
  FTabs.reset();
  FTabsReady = false;
}

void TZTRTFParaProperties::Assign(const TZTRTFParaProperties& source) {
  if (&source == this) return;
  FLeftIndentTw = source.FLeftIndentTw;
  FRightIndentTw = source.FRightIndentTw;
  FFirstIndentTw = source.FFirstIndentTw;
  FMarkerTabTw = source.FMarkerTabTw;
  FOutlineLevel = source.FOutlineLevel;
  FSpaceBeforeTw = source.FSpaceBeforeTw;
  FSpaceAfterTw = source.FSpaceAfterTw;
  FAlignment = source.FAlignment;
  FAlignmentGiven = source.FAlignmentGiven;
  FBiDiMode = source.FBiDiMode;
  CopyOwned(FBorder, source.FBorder);
  CopyOwned(FMarkerProps, source.FMarkerProps);
  FCurBorderSide = source.FCurBorderSide;
  FCurBorderBox = source.FCurBorderBox;
  FLineSpacing = source.FLineSpacing;
  FLineSpacingMulti = source.FLineSpacingMulti;
  FColor = source.FColor;
  FNestingLevel = source.FNestingLevel;
  FInTable = source.FInTable;
  Shading = source.Shading;
  ForeColor = source.ForeColor;
  FListOverrideIndex = source.FListOverrideIndex;
  FListLevel = source.FListLevel;
  FKeepLinesTogether = source.FKeepLinesTogether;
  FKeepWithNext = source.FKeepWithNext;
  FPageBreakBefore = source.FPageBreakBefore;
  NoTableEv = source.NoTableEv;
  NoResetLev = source.NoResetLev;
  CopyOwned(FTabs, source.FTabs);
  // Travels with the list: a copy of a finalized paragraph has no pending entry left, and
  // finalizing it with the flag unset would drop a real tab stop.
  FTabsReady = source.FTabsReady;
}

// Repeated calls are harmless to finished values: Shading is zeroed once mixed in, and FTabsReady
// stops a second removal of the last tab.
void TZTRTFParaProperties::Finalize() {
  if (Shading != 0) {
    FColor = RTFShadedColor(FColor, ForeColor, Shading);
    Shading = 0;
  }
  if (FTabs && !FTabsReady) {
    // The last tab stop is the pending one that no `tx` closed.
    if (!FTabs->empty()) FTabs->pop_back();
    // Scanning from the end, the last list tab found (the first in order) wins.
    for (auto it = FTabs->end(); it != FTabs->begin();) {
      // Stepping back first suits both paths: after an erase, `it` points just past the removed
      // entry, so this reaches its predecessor. With list tabs at 500 and 1200 around a plain one
      // at 900, FMarkerTabTw becomes 1200, then 500, and only 900 stays in the list.
      --it;
      if (!it->FIsListTab) continue;
      FMarkerTabTw = it->FPositionTW;
      it = FTabs->erase(it);
    }
    FTabsReady = true;
  }
}

TZTRTFParaBorder& TZTRTFParaProperties::Border() {
  if (!FBorder) FBorder = std::make_unique<TZTRTFParaBorder>();
  return *FBorder;
}

TZTRTFMarkerProperties& TZTRTFParaProperties::MarkerProps() {
  if (!FMarkerProps) FMarkerProps = std::make_unique<TZTRTFMarkerProperties>();
  return *FMarkerProps;
}

TZTRTFTab& TZTRTFParaProperties::PendingTab() {
  if (!FTabs) FTabs = std::make_unique<TZTRTFTabList>();
  if (FTabs->empty()) FTabs->emplace_back();
  return FTabs->back();
}

// The former last entry becomes a finished stop by no longer being last. On an empty list the new
// entry is merely the pending one.
bool TZTRTFParaProperties::AddPendingTab() {
  if (!FTabs) FTabs = std::make_unique<TZTRTFTabList>();
  // The pending entry counts towards the limit. When full, the last entry remains pending and
  // Finalize drops it.
  if (FTabs->size() >= static_cast<std::size_t>(kRTFMaxTabStops)) return false;
  FTabs->emplace_back();
  return true;
}

// The assignment runs through Assign, so a field left out there would also keep its old value
// here.
void TZTRTFSectionProperties::Reset() { *this = TZTRTFSectionProperties(); }

void TZTRTFSectionProperties::Assign(const TZTRTFSectionProperties& source) {
  if (&source == this) return;
  FColumnCount = source.FColumnCount;
  FSectionBreakType = source.FSectionBreakType;
  FPageNumberXTw = source.FPageNumberXTw;
  FPageNumberYTw = source.FPageNumberYTw;
  FPageNumberFormat = source.FPageNumberFormat;
  FPageSetup = source.FPageSetup;
  if (!source.FDefMarkerPropsList) {
    FDefMarkerPropsList.reset();
  } else {
    // An array already present is reused, which keeps pointers from DefMarker valid; its markers
    // are then overwritten in full, level and font included.
    if (!FDefMarkerPropsList) FDefMarkerPropsList = std::make_unique<std::array<TZTRTFMarkerProperties, kRTFSectionMarkerLevels>>();
    for (int i = 0; i < kRTFSectionMarkerLevels; ++i) {
      (*FDefMarkerPropsList)[i].AssignMarker((*source.FDefMarkerPropsList)[i], false);
    }
  }
}

TZTRTFMarkerProperties* TZTRTFSectionProperties::DefMarker(Integer level) {
  if (level < 1 || level > kRTFSectionMarkerLevels) return nullptr;
  if (!FDefMarkerPropsList) FDefMarkerPropsList = std::make_unique<std::array<TZTRTFMarkerProperties, kRTFSectionMarkerLevels>>();
  return &(*FDefMarkerPropsList)[static_cast<std::size_t>(level - 1)];
}

// Being const, it leaves HasDefMarkers() unchanged, whereas DefMarker turns it true even if the
// caller only reads.
const TZTRTFMarkerProperties* TZTRTFSectionProperties::FindDefMarker(Integer level) const {
  if (level < 1 || level > kRTFSectionMarkerLevels || !FDefMarkerPropsList) return nullptr;
  return &(*FDefMarkerPropsList)[static_cast<std::size_t>(level - 1)];
}

TZTRTFPageSetup RTFPageSetup(const TZTRTFDocProperties& doc, const TZTRTFSectionPageSetup& section) {
  TZTRTFPageSetup page;
  // Presence decides, not the value: a section margin given as 0 replaces the document's.
  page.FPaperWidthTw = section.FPaperWidthTw.value_or(doc.FPaperWidthTw);
  page.FPaperHeightTw = section.FPaperHeightTw.value_or(doc.FPaperHeightTw);
  page.FLeftMarginTw = section.FLeftMarginTw.value_or(doc.FLeftMarginTw);
  page.FRightMarginTw = section.FRightMarginTw.value_or(doc.FRightMarginTw);
  page.FTopMarginTw = section.FTopMarginTw.value_or(doc.FTopMarginTw);
  page.FBottomMarginTw = section.FBottomMarginTw.value_or(doc.FBottomMarginTw);
  // One dimension is enough. A section giving just a width in a landscape document comes out
  // portrait unless it has its own landscape word, though its height is still the document's. The
  // flag does not swap width and height.
  const bool ownPaper = section.FPaperWidthTw || section.FPaperHeightTw;
  page.FLandscape = section.FLandscape || (!ownPaper && doc.FLandscape);
  page.FHeaderYTw = section.FHeaderYTw;
  page.FFooterYTw = section.FFooterYTw;
  page.FHasTitlePage = section.FHasTitlePage;
  return page;
}

}  // namespace zt
