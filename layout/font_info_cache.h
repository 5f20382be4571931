// Per-text-style font information kept for one formatting pass: a canvas with the style's font,
// its text metrics, the baseline raise and the extents line layout asks for again and again.
// Sub-documents share their root's cache.
#pragma once

#include <memory>
#include <vector>

#include "foundation/device_units.h"
#include "foundation/styles/style_types.h"
#include "foundation/styles/text_styles.h"
#include "platform/gdi/gdi_types.h"

namespace zt {

class TZTStyle;

struct TZTFontInfoCacheItem {
  TZTBiDiMode LastBiDiMode = ztbdUnspecified;  // paragraph mode the style was applied with
  TCanvas* Canvas = nullptr;                   // canvas holding the style's font
  platform::TEXTMETRICW TextMetric{};
  TZTExtraFontInfo ExtraFontInfo;  // subscript / superscript font height on Canvas
  TFontInfo* FontInfo = nullptr;
  Integer VerticalOffset = 0;   // baseline raise: sub/superscript plus the style's vertical shift
  Integer EmptyLineHeight = 0;  // height of "-"
  Integer HyphenWidth = 0;      // width of "-"
  TZTDocRotation Rotation = ztrotNone;
  Integer PixelsPerInch = 0;  // of the measuring canvas when the entry was filled
};

class TZTFontInfoCache {
 public:
  // AData: the formatted document making the cache (its Owner). ACanvas measures; ADrawCanvas is
  // the canvas drawn on; when they differ, measuring happens at the enlarged canvas scale.
  TZTFontInfoCache(const void* AData, TZTStyle* AZTStyle, TCanvas* ACanvas, TCanvas* ADrawCanvas,
                   bool ACanUseCustomPPI);
  virtual ~TZTFontInfoCache();
  TZTFontInfoCache(const TZTFontInfoCache&) = delete;
  TZTFontInfoCache& operator=(const TZTFontInfoCache&) = delete;

  // Drops every entry (call after text styles changed); the cache stays usable.
  virtual void Clear();
  // The entry for a text style, filled for CurParaBiDiMode and Rotation; a style number
  // outside the text styles gives the entry of the error style.
  virtual TZTFontInfoCacheItem* Items(Integer StyleNo) = 0;

  const void* Owner() const { return FOwner; }
  TCanvas* Canvas() const { return FCanvas; }
  TCanvas* DrawCanvas() const { return FDrawCanvas; }
  TZTStyle* ZTStyle() const { return FZTStyle; }
  // Measurements are divided back by the canvas scale.
  bool Scaled() const { return FCanvas != FDrawCanvas; }
  // Entries held (one slot per text style; empty slots included).
  Integer Count() const { return static_cast<Integer>(FItems.size()); }

  TZTBiDiMode CurParaBiDiMode = ztbdUnspecified;
  // Set while fetching only for the line-end hyphen width: the entry's direction is left as is.
  bool IgnoreParaBiDiMode = false;
  // Style the pass applied last; -1 tells the cache the measuring canvas font may have changed.
  Integer LastTextStyle = -1;
  TZTDocRotation Rotation = ztrotNone;

 protected:
  // The slot for StyleNo with the current style object, or the error style's slot; an entry
  // left from a style that was freed or for another canvas resolution is dropped first.
  std::unique_ptr<TZTFontInfoCacheItem>& Slot(Integer StyleNo, TFontInfo*& fontInfo);
  // Whether the entry must be filled again for the cache's rotation.
  bool Stale(const TZTFontInfoCacheItem& item) const { return item.Rotation != Rotation; }
  virtual void ReleaseItem(TZTFontInfoCacheItem& item) {}
  // Reads the style's subscript / superscript metrics from the entry's canvas font (applied at
  // full size); false for a normal style (VerticalOffset 0 then).
  bool SetSubSuperScriptMetrics(TZTFontInfoCacheItem& item) const;
  // TextMetric, EmptyLineHeight, HyphenWidth (divided back when scaled) and the vertical shift.
  void ReadMetrics(TZTFontInfoCacheItem& item) const;
  Integer CanvasPPI() const;

  TCanvas* FCanvas;
  TCanvas* FDrawCanvas;
  TZTStyle* FZTStyle;
  bool FCanUseCustomPPI;
  const void* FOwner;
  std::vector<std::unique_ptr<TZTFontInfoCacheItem>> FItems;
  std::unique_ptr<TZTFontInfoCacheItem> FInvalidItem;
};

// One compatible canvas per style: a style is applied once per pass.
class TZTFontInfoCacheFast : public TZTFontInfoCache {
 public:
  using TZTFontInfoCache::TZTFontInfoCache;
  ~TZTFontInfoCacheFast() override;
  TZTFontInfoCacheItem* Items(Integer StyleNo) override;

 protected:
  void ReleaseItem(TZTFontInfoCacheItem& item) override;
};

// Every style measured on the measuring canvas itself; a style is applied again whenever the
// measured style changes. Holds no extra device context.
class TZTFontInfoCacheLowResource : public TZTFontInfoCache {
 public:
  using TZTFontInfoCache::TZTFontInfoCache;
  TZTFontInfoCacheItem* Items(Integer StyleNo) override;
  void Clear() override;

 private:
  Integer FAppliedStyle = -1;  // style whose font the measuring canvas holds
};

// The viewer's choice: the fast cache when fastFormatting, else the low-resource one.
std::unique_ptr<TZTFontInfoCache> MakeFontInfoCache(bool fastFormatting, const void* owner, TZTStyle* style,
                                                    TCanvas* canvas, TCanvas* formatCanvas, bool canUseCustomPPI);

}  // namespace zt
