// The font-information cache of a formatting pass and its two viewer variants.
#include "layout/font_info_cache.h"

#include <cstdlib>

#include "foundation/graphics/drawing_helpers.h"
#include "foundation/styles/zt_style.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphic_errors.h"
#include "platform/rtl/sysutils.h"

namespace zt {

TZTFontInfoCache::TZTFontInfoCache(const void* AData, TZTStyle* AZTStyle, TCanvas* ACanvas, TCanvas* ADrawCanvas,
                                   bool ACanUseCustomPPI)
    : FCanvas(ACanvas), FDrawCanvas(ADrawCanvas), FZTStyle(AZTStyle), FCanUseCustomPPI(ACanUseCustomPPI),
      FOwner(AData) {
  // One empty slot per text style; entries are made on first request. The style object must exist
  // already, since it is read here.
  FItems.resize(static_cast<std::size_t>(FZTStyle->TextStyles()->Count()));
}

// Derived destructors release their entries through Clear; here only the slots go.
TZTFontInfoCache::~TZTFontInfoCache() = default;

void TZTFontInfoCache::Clear() {
  for (auto& item : FItems) {
    // Must come before the reset: the entry holds only a plain canvas pointer, and destroying the
    // entry would not free the canvas.
    if (item) ReleaseItem(*item);
    item.reset();
  }
  if (FInvalidItem) ReleaseItem(*FInvalidItem);
  FInvalidItem.reset();
  // The slots are all empty by now, so following a smaller style count drops no entry.
  FItems.resize(static_cast<std::size_t>(FZTStyle->TextStyles()->Count()));
}

Integer TZTFontInfoCache::CanvasPPI() const { return FCanvas->Font().PixelsPerInch(); }

// The returned reference lasts only until FItems is resized, which a later call may do. The
// entries are allocated separately, so a resize leaves pointers to them valid; Clear or a dropped
// entry does not.
std::unique_ptr<TZTFontInfoCacheItem>& TZTFontInfoCache::Slot(Integer StyleNo, TFontInfo*& fontInfo) {
  TFontInfos* styles = FZTStyle->TextStyles();
  const bool valid = StyleNo >= 0 && StyleNo < styles->Count();
  // Styles added after the cache was made get slots of their own.
  if (valid && static_cast<std::size_t>(StyleNo) >= FItems.size()) FItems.resize(styles->Count());
  fontInfo = valid ? styles->Items(StyleNo) : styles->InvalidItem();
  std::unique_ptr<TZTFontInfoCacheItem>& slot = valid ? FItems[StyleNo] : FInvalidItem;
  // An entry of a freed or moved style, or made at another canvas resolution, is not reused.
  if (slot && (slot->FontInfo != fontInfo || slot->PixelsPerInch != CanvasPPI())) {
    ReleaseItem(*slot);
    slot.reset();
  }
  return slot;
}

bool TZTFontInfoCache::SetSubSuperScriptMetrics(TZTFontInfoCacheItem& item) const {
  const TZTSubSuperScriptType type = item.FontInfo->SubSuperScriptType();
  if (type == ztsssNormal) {
    item.VerticalOffset = 0;
    return false;
  }
  TZTGraphicInterface* gi = FZTStyle->GraphicInterface();
  if (auto otm = AllocOutlineTextMetrics(item.Canvas, gi)) {
    if (type == ztsssSubscript) {
      item.ExtraFontInfo.ScriptHeight = otm->otmptSubscriptSize.y;
      // Positive offsets raise the text, so a subscript's is negative.
      item.VerticalOffset = -otm->otmptSubscriptOffset.y;
    } else {
      item.ExtraFontInfo.ScriptHeight = otm->otmptSuperscriptSize.y;
      item.VerticalOffset = otm->otmTextMetrics.tmAscent - otm->otmptSuperscriptOffset.y;
    }
  } else {
    // Fallback for fonts without outline metrics. Height may be negative, hence the absolute
    // values: -24 gives a script height of 16 and an offset of -6 for subscript or 11 for
    // superscript.
    const Integer h = item.Canvas->Font().Height();
    item.ExtraFontInfo.ScriptHeight = static_cast<Integer>(std::abs(platform::Round(h * 2.0L / 3.0L)));
    const Integer sub = static_cast<Integer>(std::abs(platform::Round(h * 0.25L)));
    const Integer super = static_cast<Integer>(std::abs(platform::Round(h * 0.45L)));
    item.VerticalOffset = type == ztsssSubscript ? -sub : super;
  }
  // The script height stays in the entry canvas's units: it is given back to Apply on it.
  item.VerticalOffset = DivideByCanvasScale(item.VerticalOffset, Scaled());
  return true;
}

// Expects the font to be measured on the canvas, already reduced for a script style, and
// VerticalOffset already set for this fill, because the style's shift is added to it.
void TZTFontInfoCache::ReadMetrics(TZTFontInfoCacheItem& item) const {
  TZTGraphicInterface* gi = FZTStyle->GraphicInterface();
  item.TextMetric = platform::TEXTMETRICW{};
  gi->GetTextMetrics(item.Canvas, item.TextMetric);
  TSize sz{};
  gi->GetTextExtentPoint32_(item.Canvas, u"-", 1, sz);
  item.EmptyLineHeight = sz.cy;
  item.HyphenWidth = sz.cx;
  if (Scaled()) {
    platform::TEXTMETRICW& tm = item.TextMetric;
    tm.tmAscent = DivideByCanvasScale(tm.tmAscent, true);
    tm.tmHeight = DivideByCanvasScale(tm.tmHeight, true);
    item.EmptyLineHeight = DivideByCanvasScale(item.EmptyLineHeight, true);
    item.HyphenWidth = DivideByCanvasScale(item.HyphenWidth, true);
    // Taken as the remainder after rounding, so ascent and descent add up exactly to the line
    // height: 16 with ascent 13 gives 3. The other TextMetric fields stay in measuring units.
    tm.tmDescent = item.EmptyLineHeight - tm.tmAscent;
  }
  // VShift is a percentage of the text height: 25 at height 20 adds 5, so a subscript offset of -6
  // becomes -1.
  item.VerticalOffset += platform::MulDiv(item.TextMetric.tmHeight, item.FontInfo->VShift(), 100);
  // Slot compares this with the canvas later and drops the entry when the resolution has changed.
  item.PixelsPerInch = CanvasPPI();
}

// ---- Fast cache

TZTFontInfoCacheFast::~TZTFontInfoCacheFast() { Clear(); }

// The destructor calls Clear itself because this override is no longer reachable from the base
// destructor, and the canvases would leak.
void TZTFontInfoCacheFast::ReleaseItem(TZTFontInfoCacheItem& item) {
  if (item.Canvas) FZTStyle->GraphicInterface()->DestroyCompatibleCanvas(item.Canvas);
  item.Canvas = nullptr;
}

TZTFontInfoCacheItem* TZTFontInfoCacheFast::Items(Integer StyleNo) {
  TFontInfo* fontInfo = nullptr;
  std::unique_ptr<TZTFontInfoCacheItem>& slot = Slot(StyleNo, fontInfo);
  TZTGraphicInterface* gi = FZTStyle->GraphicInterface();
  const bool scaled = Scaled();
  // A new entry gets a canvas and a font; one made for another rotation keeps both and only has
  // its transform and metrics renewed.
  if (!slot || Stale(*slot)) {
    const bool fresh = !slot;
    if (fresh) {
      auto item = std::make_unique<TZTFontInfoCacheItem>();
      item->Canvas = gi->CreateCompatibleCanvas(FCanvas);
      if (!item->Canvas) throw platform::EOutOfResources("Out of system resources");
      item->Canvas->Font().SetPixelsPerInch(CanvasPPI());
      // The new canvas needs the measuring canvas's mapping, or its extents would be in other
      // units. The mode is set first because extents have no effect in the fixed mapping modes.
      if (scaled && gi->GetMapMode(FCanvas) == platform::MM_ANISOTROPIC) {
        TSize ext{};
        gi->SetMapMode(item->Canvas, platform::MM_ANISOTROPIC);
        gi->GetWindowExtEx(FCanvas, ext);
        gi->SetWindowExtEx(item->Canvas, ext.cx, ext.cy, nullptr);
        gi->GetViewportExtEx(FCanvas, ext);
        gi->SetViewportExtEx(item->Canvas, ext.cx, ext.cy, nullptr);
      }
      item->FontInfo = fontInfo;
      slot = std::move(item);
      // Applied at full size even for script styles, whose reduced height is worked out from this
      // font below.
      FZTStyle->ApplyStyle(slot->Canvas, StyleNo, CurParaBiDiMode, FCanUseCustomPPI, nullptr, true, scaled);
      slot->LastBiDiMode = CurParaBiDiMode;
    }
    TZTFontInfoCacheItem& item = *slot;
    if (gi->IsAdvancedGraphicsMode(FCanvas)) {
      platform::XFORM xf;
      // A world transform can be set only in advanced mode, so the mode comes first.
      gi->SetGraphicsMode(item.Canvas, true);
      if (gi->GetWorldTransform(FCanvas, xf)) gi->SetWorldTransform(item.Canvas, xf);
    } else {
      gi->SetGraphicsMode(item.Canvas, false);
    }
    item.Rotation = Rotation;
    // A refilled script style holds its reduced font: its metrics come from the full size.
    if (!fresh && item.FontInfo->SubSuperScriptType() != ztsssNormal)
      FZTStyle->ApplyStyle(item.Canvas, StyleNo, item.LastBiDiMode, FCanUseCustomPPI, nullptr, true, scaled);
    // A true result means a script style: the reduced font is applied before ReadMetrics, so the
    // metrics describe the text as drawn.
    if (SetSubSuperScriptMetrics(item))
      FZTStyle->ApplyStyle(item.Canvas, StyleNo, item.LastBiDiMode, FCanUseCustomPPI, &item.ExtraFontInfo, false,
                           scaled);
    ReadMetrics(item);
  }
  TZTFontInfoCacheItem& item = *slot;
  // A change of paragraph direction updates only the canvas; the stored metrics are reused.
  if (!IgnoreParaBiDiMode && item.LastBiDiMode != CurParaBiDiMode) {
    item.FontInfo->ApplyBiDiMode(item.Canvas, CurParaBiDiMode, scaled, gi);
    item.LastBiDiMode = CurParaBiDiMode;
  }
  return &item;
}

// ---- Low-resource cache

void TZTFontInfoCacheLowResource::Clear() {
  TZTFontInfoCache::Clear();
  // Makes the next Items call apply its style even if the number is the same, since the style may
  // have changed.
  FAppliedStyle = -1;
}

TZTFontInfoCacheItem* TZTFontInfoCacheLowResource::Items(Integer StyleNo) {
  TFontInfo* fontInfo = nullptr;
  std::unique_ptr<TZTFontInfoCacheItem>& slot = Slot(StyleNo, fontInfo);
  const bool existed = slot != nullptr;
  if (!existed) {
    slot = std::make_unique<TZTFontInfoCacheItem>();
    // All entries share the measuring canvas, so its font matches an entry only until another
    // style is fetched. ReleaseItem stays the empty base one here: the canvas is not the cache's
    // to destroy.
    slot->Canvas = FCanvas;
    slot->FontInfo = fontInfo;
  }
  TZTFontInfoCacheItem& item = *slot;
  const bool scaled = Scaled();
  // A new entry has no earlier direction to keep, so it takes the current one even when
  // IgnoreParaBiDiMode is set.
  const TZTBiDiMode mode = IgnoreParaBiDiMode && existed ? item.LastBiDiMode : CurParaBiDiMode;
  // A script style's reduced height is known once the entry was filled.
  const TZTExtraFontInfo* extra = existed && item.FontInfo->SubSuperScriptType() != ztsssNormal ? &item.ExtraFontInfo
                                                                                                   : nullptr;
  // Fetching styles 2, 5, 2 applies a font three times but measures twice. LastTextStyle is
  // checked too because callers set it to -1 when the canvas font may have changed.
  if (StyleNo != LastTextStyle || StyleNo != FAppliedStyle || item.LastBiDiMode != mode || !existed) {
    item.LastBiDiMode = mode;
    // If ApplyStyle throws, the next call will not take the canvas as holding this style.
    FAppliedStyle = -1;
    FZTStyle->ApplyStyle(FCanvas, StyleNo, mode, FCanUseCustomPPI, const_cast<TZTExtraFontInfo*>(extra), false,
                         scaled);
    FAppliedStyle = LastTextStyle = StyleNo;
  }
  if (existed && !Stale(item)) return &item;
  item.Rotation = Rotation;
  if (item.FontInfo->SubSuperScriptType() != ztsssNormal) {
    // Script metrics must be read at full size, while the canvas may hold the reduced font from
    // above; the reduced one is then put back for measuring.
    FZTStyle->ApplyStyle(FCanvas, StyleNo, mode, FCanUseCustomPPI, nullptr, true, scaled);
    SetSubSuperScriptMetrics(item);
    FZTStyle->ApplyStyle(FCanvas, StyleNo, mode, FCanUseCustomPPI, &item.ExtraFontInfo, false, scaled);
  } else {
    // ReadMetrics adds the vertical shift, so a refilled entry would otherwise count it twice.
    item.VerticalOffset = 0;
  }
  ReadMetrics(item);
  return &item;
}

std::unique_ptr<TZTFontInfoCache> MakeFontInfoCache(bool fastFormatting, const void* owner, TZTStyle* style,
                                                    TCanvas* canvas, TCanvas* formatCanvas, bool canUseCustomPPI) {
  // The canvases change places: formatCanvas measures and canvas is the one drawn on. Swapping
  // them would measure on the wrong one.
  if (fastFormatting)
    return std::make_unique<TZTFontInfoCacheFast>(owner, style, formatCanvas, canvas, canUseCustomPPI);
  return std::make_unique<TZTFontInfoCacheLowResource>(owner, style, formatCanvas, canvas, canUseCustomPPI);
}

}  // namespace zt
