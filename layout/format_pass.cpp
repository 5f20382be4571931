#include "layout/format_pass.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/device_units.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/display_text.h"
#include "foundation/text/item_text.h"
#include "layout/canvas_transforms.h"
#include "layout/doc_transforms.h"
#include "layout/hyperlink_ids.h"
#include "layout/draw_item_lookup.h"
#include "layout/lines/line_completion.h"
#include "layout/lines/line_layout.h"
#include "layout/min_widths.h"
#include "layout/rotated_coords.h"
#include "platform/rtl/charset.h"

namespace zt {

namespace {

}  // namespace

TZTLineCompleter& PassCompleter(const TZTFormatServices& services) {
  static TZTStandardLineCompleter standard;
  return services.Completer ? *services.Completer : standard;
}

// Where the view and the selection were before a resize or a tail pass.
struct TViewAnchor {
  Integer TopItemNo = -1, TopDistance = 0, VOffs = 0;
  Integer SelStartNo = -1, SelEndNo = -1, SelStartOffs = 0, SelEndOffs = 0;
};

TViewAnchor RememberView(TCustomZTFormattedData& data, const TZTFormatArgs& args) {
  TViewAnchor a;
  if (args.OnlyResized) {
    StoreSelBounds(data, a.SelStartNo, a.SelEndNo, a.SelStartOffs, a.SelEndOffs, false);
    const Integer count = data.DrawItems.Count();
    if (!args.NoScroll && count > 0 && !data.DrawItems.WindowOpen()) {
      const Integer di = std::min(GetDrawItemNo(data, data.GetVOffs(), 1), count - 1);
      Integer first = -1;
      Item2FirstDrawItem(data, data.DrawItems[di]->ItemNo, first);
      if (first >= 0) {
        a.TopItemNo = data.DrawItems[first]->ItemNo;
        a.TopDistance = data.GetVOffs() - data.DrawItems[first]->Top;
      }
    }
  }
  if (args.OnlyTail) a.VOffs = data.GetVOffs();
  return a;
}

// Brings the view and the selection back after the pass.
void RestoreView(TCustomZTFormattedData& data, const TZTFormatArgs& args, const TViewAnchor& a) {
  if (args.OnlyResized && !args.NoScroll) {
    Integer first = -1;
    if (a.TopItemNo >= 0 && a.TopItemNo < data.ItemCount()) Item2FirstDrawItem(data, a.TopItemNo, first);
    data.ScrollTo(first < 0 ? 0 : data.DrawItems[first]->Top + a.TopDistance, false);
  }
  AdjustChildrenCoords(data);
  if (args.OnlyTail) data.ScrollTo(data.GetOptions() & ztoScrollToEnd ? data.DocumentHeight : a.VOffs, false);
  if (args.OnlyResized) RestoreSelBounds(data, a.SelStartNo, a.SelEndNo, a.SelStartOffs, a.SelEndOffs);
}

void LeaveUnformatted(TCustomZTFormattedData& data) {
  data.DrawItems.Clear();  // also closes a mark-for-delete window
  data.LastItemFormatted = -1;
  for (Integer i = 0; i < data.ItemCount(); ++i) data.GetItem(i)->DrawItemNo = -1;
}

void PreparePassTransform(TCustomZTFormattedData& data, platform::TCanvas* canvas, TZTTransformGuard& guard,
                          bool absRotation) {
  PrepareTransform(data, canvas, guard.State(), 0, 0, absRotation ? zttrbAbsRoot : zttrbRoot);
}

void LayOutItems(TCustomZTFormattedData& data, TZTLineLayout& layout, TZTLineLayoutState& st, Integer first,
                 Integer last) {
  for (Integer i = first; i <= last; ++i) {
    TCustomZTItemInfo* item = data.GetItem(i);
    if (data.IsItemHiddenInView(i)) {
      if (!data.SharesItems()) {
        item->DrawItemNo = -1;
        item->Hiding();
      }
      continue;
    }
    // The first piece laid out becomes the item's first drawing item.
    if (!data.SharesItems()) item->DrawItemNo = -1;
    if (data.IsShownParaStart(i)) st.ParaStartItemNo = i;
    if (data.GetItemStyle(i) < 0) {
      layout.LayOutItem(i, {}, {});
    } else {
      const std::u16string raw = data.GetItemTextW(i);
      layout.LayOutItem(i, LayoutDisplayText(data, *data.GetItem(i), raw, false), raw);
    }
  }
}

namespace {

// The pass itself at the given depth; the outer call adds the closing steps.
void RunPass(TCustomZTFormattedData& data, const TZTFormatArgs& args, const TZTFormatServices& services,
             platform::TCanvas* canvas) {
  TZTStyle* style = data.GetZTStyle();
  const Integer itemCount = data.ItemCount();
  const bool outer = args.Depth == 0;
  TZTLineCompleter& completer = PassCompleter(services);
  const TViewAnchor anchor = outer ? RememberView(data, args) : TViewAnchor{};

  // The rotation transform is put back on every path out of the pass.
  TZTTransformGuard transform(canvas, style->GraphicInterface());
  PreparePassTransform(data, canvas, transform, args.AbsRotation);
  TZTScreenAndDevice sad;
  GetPassScreenAndDevice(data, canvas, sad);
  const Integer leftMargin = sad.LeftMargin, rightMargin = sad.RightMargin;
  const Integer minText = ScreenToDeviceX(data.GetMinTextWidth(), &sad);
  const Integer maxText = ScreenToDeviceX(data.GetMaxTextWidth(), &sad);

  // Widths.
  const bool onlyTail = args.OnlyTail && data.LastItemFormatted >= 0;
  const Integer firstItem = onlyTail ? data.LastItemFormatted + 1 : 0;
  const Integer oldText = data.TextWidth, oldDoc = data.DocumentWidth;
  const Integer width = data.GetWidthRot();
  data.DocumentWidth = width;  // items asked for their minimal width may read it
  const TZTScreenAndDevice* minSad =
      sad.ppixScreen == sad.ppixDevice && sad.ppiyScreen == sad.ppiyDevice ? nullptr : &sad;
  Integer minDoc = CalculateMinDocWidthPlus(data, firstItem, minSad, canvas, services.Measurer);
  if (onlyTail && oldDoc > minDoc) minDoc = oldDoc;  // the lines above keep their width
  // With its margins the document stays within the 32-bit range, however wide a hostile file's
  // indents of billions make its least width.
  const Integer widest = ExtentAsInteger(std::int64_t{std::numeric_limits<Integer>::max()} -
                                         std::max<Integer>(leftMargin, 0) - std::max<Integer>(rightMargin, 0));
  data.DocumentWidth = std::min(std::max({width - leftMargin - rightMargin, minDoc, minText}), widest);
  if (data.GetOptions() & ztoClientTextWidth)
    data.TextWidth = std::max(width - leftMargin - rightMargin, minText);
  else
    data.TextWidth = maxText >= 1 && maxText < data.DocumentWidth ? maxText : data.DocumentWidth;

  if (!(args.OnlyResized && !args.ForceFormat && oldText == data.TextWidth && oldDoc == data.DocumentWidth)) {
    TZTLineLayoutState st;
    if (onlyTail) {
      const Integer last = data.GetLastShownItemNo();
      st.Baseline = data.DocumentHeight - ScreenToDeviceY(data.GetBottomMargin(), &sad);
      if (last >= 0 && last < firstItem)
        st.Baseline -= style->GetAsDevicePixelsY(
            style->ParaStyles()->Items(std::max<Integer>(0, data.GetShownItemParaNo(last)))->SpaceAfter(), &sad);
    } else {
      data.ClearTemporal();
      st.Baseline = ScreenToDeviceY(data.GetTopMargin(), &sad);
    }
    st.Count = data.DrawItems.Count();
    st.LineStart = st.Count;
    st.MaxLineChars = data.GetMaxLength();
    st.WordWrap = data.GetWordWrap();
    st.NoCaching = args.NoCaching;
    st.Reformatting = args.Reformatting;
    TZTLineLayout layout(data, st, *services.Measurer, completer, &sad, canvas);
    LayOutItems(data, layout, st, firstItem, itemCount - 1);
    const Integer extra = layout.Finish(data.State.Contains(ztstLastParaAborted));
    data.DocumentHeight = ScreenToDeviceY(data.GetBottomMargin(), &sad) + st.Baseline + st.Below + extra;
    const Integer lastShown = data.GetLastShownItemNo();
    if (lastShown >= 0)
      data.DocumentHeight += style->GetAsDevicePixelsY(
          style->ParaStyles()->Items(std::max<Integer>(0, data.GetShownItemParaNo(lastShown)))->SpaceAfter(), &sad);
    // The lowest floating box may reach below the last line.
    data.DocumentHeight = std::max(data.DocumentHeight,
                                   ScreenToDeviceY(data.GetBottomMargin(), &sad) + st.Floats.GetFloatBottom());
    data.AdjustVScrollUnits();
  }
  transform.Restore();
  const Integer w = data.GetWidth(), h = data.GetHeight();
  data.AlreadyFormatted = true;
  if (data.GetRealRotation(false) != ztrotNone)
    data.SetDocumentAreaSize(data.DocumentHeight, data.GetHeight(), true);
  else
    data.SetDocumentAreaSize(leftMargin + data.DocumentWidth + rightMargin, data.DocumentHeight, true);
  data.AlreadyFormatted = false;
  if (data.GetWidth() != w || data.GetHeight() != h) {
    data.State.Exclude(ztstSkipFormatting);
    TZTFormatArgs again = args;
    again.Depth = args.Depth + 1;
    again.NoScroll = false;
    FormatDocument(data, again, services);
    data.State.Include(ztstSkipFormatting);
  }
  if (outer) RestoreView(data, args, anchor);
}

}  // namespace

namespace {

// Closing steps of an outer pass, also after a failure: formatting requests are accepted
// again, the document counts as formatted up to its last item and the listeners hear of it.
void FinishOuterPass(TCustomZTFormattedData& data) {
  data.State.Exclude(ztstSkipFormatting);
  const Integer last = data.ItemCount() - 1;
  data.LastItemFormatted = last;
  data.DoAfterFormat(0, last, false);
  data.DoAfterFullFormat();
}

// A pass that failed part-way leaves no half layout: no drawing items, no open window, and the
// height of an empty layout, so that painting, hit testing and partial passes stay sound.
void DropFailedLayout(TCustomZTFormattedData& data, platform::TCanvas* canvas) {
  LeaveUnformatted(data);
  TZTScreenAndDevice sad;
  GetPassScreenAndDevice(data, canvas, sad);
  data.DocumentHeight = ScreenToDeviceY(data.GetTopMargin(), &sad) + ScreenToDeviceY(data.GetBottomMargin(), &sad);
}

}  // namespace

void FormatDocument(TCustomZTFormattedData& data, const TZTFormatArgs& args, const TZTFormatServices& services) {
  if (data.AlreadyFormatted) {
    data.AlreadyFormatted = false;
    return;
  }
  TZTStyle* style = data.GetZTStyle();
  if (args.Depth >= 2 || !style || data.State.Contains(ztstSkipFormatting) || !services.Measurer) return;
  if (args.OnlyTail && data.LastItemFormatted >= data.ItemCount() - 1) return;
  platform::TCanvas* canvas = args.Canvas ? args.Canvas : data.GetFormatCanvasEx(data.GetCanvas());
  if (args.Depth > 0) {
    RunPass(data, args, services, canvas);
    return;
  }
  data.State.Include(ztstSkipFormatting);
  try {
    RunPass(data, args, services, canvas);
  } catch (...) {
    DropFailedLayout(data, canvas);
    FinishOuterPass(data);
    throw;
  }
  // A root numbers the hyperlinks of its whole tree again (the nested documents' passes
  // numbered only their own), so that every id is unique and follows document order.
  if (data.GetRootData() == &data) {
    Integer jumpNo = 0;
    BuildJumps(data, jumpNo);
  }
  FinishOuterPass(data);
}

namespace {

// Whether the text has a soft or non-breaking hyphen. Blocks of characters are tested whole,
// which the compiler does several at a time: every text item is looked through on each pass.
bool HasShownHyphen(const std::u16string& text) {
  constexpr std::size_t kBlock = 32;
  const char16_t* c = text.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    unsigned found = 0;
    for (std::size_t k = i; k < i + kBlock; ++k) found |= static_cast<unsigned>(c[k] == u'\u00AD') | (c[k] == u'\u2011');
    if (found) return true;
  }
  for (; i < n; ++i)
    if (c[i] == u'\u00AD' || c[i] == u'\u2011') return true;
  return false;
}

}  // namespace

std::u16string LayoutDisplayText(TCustomZTFormattedData& data, const TCustomZTItemInfo& item, const std::u16string& text,
                                 bool endsDrawnPart) {
  TZTStyle* style = data.GetZTStyle();
  if (!item.ItemOptions.IsUnicode() || !style) return text;
  const Integer styleNo = item.GetActualStyleNo(style);
  TFontInfos* fonts = style->TextStyles();
  const TFontInfo* font = styleNo >= 0 && styleNo < fonts->Count() ? fonts->Items(styleNo) : nullptr;
  // A symbol face's codes are no letters or hyphens (0xAD is Symbol's up arrow, Wingdings' star).
  if (font && font->Charset() == platform::SYMBOL_CHARSET) return text;
  const bool caps = font && font->StyleEx().Contains(ztfsAllCaps);
  // Without capitals only hyphens change: most text is shown as it is.
  if (!caps && !HasShownHyphen(text)) return text;
  std::u16string shown =
      RawToUnicode(GetDisplayText(UnicodeToRaw(text), caps, true, endsDrawnPart, false, data.ShowSpecialCharacters()));
  return shown.size() == text.size() ? shown : text;
}

void GetPassScreenAndDevice(TCustomZTFormattedData& data, platform::TCanvas* canvas, TZTScreenAndDevice& sad) {
  data.GetScreenAndDevice(canvas, sad);  // without a canvas: screen pixels
  sad.LeftMargin = ScreenToDeviceX(data.GetLeftMargin(), &sad);
  sad.RightMargin = ScreenToDeviceX(data.GetRightMargin(), &sad);
}

Integer GetDrawItemNo(const TCustomZTFormattedData& data, Integer boundLine, Integer option) {
  const TZTDrawLines& d = data.DrawItems;
  const Integer count = d.Count();
  if (count == 0) return -1;
  if (d[0]->Top >= boundLine) return 0;
  if (option == 3 && d[count - 1]->Top < boundLine) return count - 1;
  Integer lo = 1, hi = count - 1;
  while (lo < hi) {
    const Integer mid = (lo + hi) / 2;
    if (d[mid]->Top >= boundLine) hi = mid;
    else lo = mid + 1;
  }
  Integer i = std::min(lo, count - 1);
  if (option == 1) {
    for (int step = 0; step < 2; ++step) {
      while (i > 0 && !d[i]->FromNewLine) --i;
      if (i > 0) --i;
    }
    while (i > 0 && !d[i]->FromNewLine) --i;
  } else if (option == 3) {
    while (i < count - 1 && d[i]->Top < boundLine) ++i;
  }
  return std::max<Integer>(0, i);
}

}  // namespace zt
