// Minimal widths of items, line sections and documents. Every range is walked once: paragraph
// starts are followed forward instead of being looked up again for each item.
#include "layout/min_widths.h"

#include "layout/format_pass.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/display_text.h"
#include "foundation/text/item_text.h"
#include "foundation/text/special_chars.h"
#include "layout/lines/line_breaking.h"
#include "layout/lines/line_layout.h"
#include "layout/pass_measuring.h"
#include "platform/rtl/dictionary_breaks.h"
#include "platform/rtl/unicode_props.h"

namespace zt {

namespace {

// What one operation measures with: the canvas, the text measurer and the paragraph in force.
class TMinWidthContext {
 public:
  TMinWidthContext(TCustomZTFormattedData& data, const TZTScreenAndDevice* sad, platform::TCanvas* canvas,
                   TZTLineMeasurer* measurer)
      : data(data), sad(sad), style_(data.GetZTStyle()), given_(measurer), canvas_(canvas) {}
  ~TMinWidthContext() {
    // Measurer() overwrites the mode in a cache that outlives this context, so the mode found when
    // the pass was made is put back.
    if (pass_) pass_->Cache().CurParaBiDiMode = oldBiDi_;
  }
  TMinWidthContext(const TMinWidthContext&) = delete;
  TMinWidthContext& operator=(const TMinWidthContext&) = delete;

  // The canvas items are asked on: the given one, else the format canvas.
  platform::TCanvas* Canvas() {
    if (canvas_) return canvas_;
    // Pass() is tried only without a caller's measurer. With one, no pass is created here and the
    // data's format canvas serves.
    if (!given_ && Pass()) return pass_->Canvas();
    return data.GetFormatCanvas();
  }

  // The paragraph style governing the shown paragraph that starts at paraStart.
  void EnterPara(Integer paraStart) {
    // A negative start is not taken as already entered, although paraStart_ begins at -1: it goes
    // on and takes the paragraph of item 0.
    if (paraStart == paraStart_ && paraStart >= 0) return;
    paraStart_ = paraStart;
    SetParaNo(data.GetShownItemParaNo(std::max<Integer>(paraStart, 0)));
  }
  // The direction is kept with the number, since Measurer() hands it to the cache before text is
  // measured.
  void SetParaNo(Integer paraNo) {
    paraNo_ = paraNo;
    bidi_ = data.GetParaBiDiMode(paraNo);
  }
  Integer ParaNo() const { return paraNo_; }

  // The document's word wrap setting comes first: when it is off, no paragraph wraps. A paragraph
  // without a style counts as wrapping.
  bool Wraps(Integer paraNo) const {
    if (!data.GetWordWrap()) return false;
    const TParaInfo* p = Para(paraNo);
    return !p || !p->Options().Contains(ztpaoNoWrap);
  }
  // A number outside the list falls back to style 0; null is returned only without a style object
  // or with an empty list.
  const TParaInfo* Para(Integer paraNo) const {
    if (!style_ || style_->ParaStyles()->Count() == 0) return nullptr;
    TParaInfos* ps = style_->ParaStyles();
    return ps->Items(paraNo >= 0 && paraNo < ps->Count() ? paraNo : 0);
  }
  Integer DevX(TZTStyleLength v) const { return style_ ? style_->GetAsDevicePixelsX(v, sad) : v; }

  // A non-text item's own width, or the widest unbreakable word of a text item.
  Integer ItemMinWidth(const TCustomZTItemInfo& item) {
    if (item.StyleNo < 0) return item.GetMinWidth(sad, Canvas(), &data);
    return MeasureText(item, true);
  }
  // The whole text of a text item as one run.
  Integer TextExtent(const TCustomZTItemInfo& item) { return MeasureText(item, false); }

  TCustomZTFormattedData& data;
  const TZTScreenAndDevice* sad;

 private:
  // Without a measurer of the caller's: the pass machinery on the canvas (the format canvas or,
  // for none, the screen) with the root's font-information cache.
  TZTPassMeasuring* Pass() {
    // Created on first need, so a context that measures nothing, or has a caller's measurer, does
    // not pay for it. The cache's mode is saved here, before Measurer() can change it. Without a
    // style or graphics interface the result stays null.
    if (!pass_ && style_ && style_->GraphicInterface()) {
      pass_ = std::make_unique<TZTPassMeasuring>(data, canvas_, false);
      oldBiDi_ = pass_->Cache().CurParaBiDiMode;
    }
    return pass_.get();
  }
  TZTLineMeasurer* Measurer() {
    if (given_) return given_;
    if (!Pass()) return nullptr;
    // Set on each request and not just once, because one context can pass through paragraphs of
    // different directions.
    pass_->Cache().CurParaBiDiMode = bidi_;
    return &pass_->Measurer();
  }

  // Fills pdx_ with the running extents of the display text, then takes either the last one or the
  // longest word. LongestWord uses positions in the raw text as indexes into pdx_, so the display
  // text must have as many characters as the raw text.
  Integer MeasureText(const TCustomZTItemInfo& item, bool longestWord) {
    const bool unicode = item.ItemOptions.IsUnicode();
    const std::u16string raw = ItemTextToString(item.ItemText, unicode, data.GetItemCodePage2(item));
    // An empty text has to leave here: pdx_.back() below needs at least one character.
    if (raw.empty() || !style_) return 0;
    const Integer styleNo = item.GetActualStyleNo(style_);
    const std::u16string shown = LayoutDisplayText(data, item, raw, false);
    TZTLineMeasurer* m = Measurer();
    if (!m) return 0;
    // The style is selected before Advances, which measures with the font selected last.
    const TZTStyleMetrics metrics = m->SelectStyle(styleNo);
    pdx_.assign(shown.size(), 0);
    m->Advances(shown.data(), static_cast<Integer>(shown.size()), pdx_.data());
    if (!longestWord) return ExtentAsInteger(pdx_.back());
    // The hyphen is counted only for Unicode items while special characters are not shown;
    // otherwise LongestWord adds 0 at a soft hyphen.
    const Integer hyphen = unicode && !data.ShowSpecialCharacters() ? metrics.HyphenWidth : 0;
    return LongestWord(raw, unicode, hyphen);
  }

  // Width of the characters first..last, both included, as a difference of running extents. With
  // extents 5, 11, 18, characters 1..2 take 18 - 5 = 13, and characters 0..1 take 11.
  Integer Width(Integer first, Integer last) const {
    return ExtentAsInteger(pdx_[last] - (first > 0 ? pdx_[first - 1] : 0));
  }

  // Widest piece between break opportunities; spaces at a break hang outside the line. The
  // dictionary's breaks between the words of scripts written without spaces count as the line
  // layout counts them.
  Integer LongestWord(const std::u16string& raw, bool unicode, Integer hyphenWidth) const {
    // wordStart is the first character of the open piece and prev the last character that is no
    // space, so a gap between prev and c means spaces were skipped. In a non-Unicode "ab cd" the c
    // at 3 follows prev 1: the piece 0..1 is closed and the next one starts at 3.
    const TZTLineWrapMode mode = style_->LineWrapMode();
    const Integer n = static_cast<Integer>(raw.size());
    const std::vector<std::int32_t> words =
        mode == ztWrapAnywhere ? std::vector<std::int32_t>{} : platform::DictionaryWordBreaks(raw);
    std::size_t nextWord = 0;
    Integer best = 0, wordStart = -1, prev = -1;
    auto close = [&](Integer last) {
      Integer w = Width(wordStart, last);
      // A line broken at a soft hyphen shows a hyphen, which needs room. At the very end of the
      // text there is no such break, so nothing is added.
      if (raw[last] == kSoftHyphen && last + 1 < n) w += hyphenWidth;
      best = std::max(best, w);
    };
    for (Integer c = 0; c < n; ++c) {
      if (raw[c] == kSpace) continue;
      while (nextWord < words.size() && words[nextWord] < c) ++nextWord;
      bool breaks;
      if (wordStart < 0) {
        breaks = false;
        wordStart = c;
      } else if (nextWord < words.size() && words[nextWord] == c) {
        breaks = true;
      } else if (mode == ztWrapAnywhere) {
        // Each character may start a line, except one that directly continues a grapheme of
        // Unicode text, such as a combining mark after its letter.
        breaks = !(unicode && c == prev + 1 && !platform::IsGraphemeBoundary(raw, static_cast<std::size_t>(c)));
      } else if (!unicode) {
        breaks = c > prev + 1;
      } else {
        TZTLineBreakAction a = GetLineBreakAction(GetLineBreakClass(raw[prev]), GetLineBreakClass(raw[c]));
        // An indirect break needs a space between the two characters. With prev 1 it holds for c 3
        // but not for c 2, while a prohibited pair stays together even across spaces.
        if (a == lbaIndirect && c == prev + 1) a = lbaProhibited;
        breaks = a != lbaProhibited;
      }
      if (breaks) {
        close(prev);
        wordStart = c;
      }
      prev = c;
    }
    // The last piece has no break after it and is closed here. A text of spaces alone opened no
    // piece and gives 0.
    if (wordStart >= 0) close(prev);
    return best;
  }

  TZTStyle* style_;
  TZTLineMeasurer* given_;
  platform::TCanvas* canvas_;
  std::unique_ptr<TZTPassMeasuring> pass_;
  TZTBiDiMode oldBiDi_ = ztbdUnspecified;
  // Running extents of the text measured last. Each MeasureText overwrites them, so Width is valid
  // only for that text.
  std::vector<std::int64_t> pdx_;
  Integer paraStart_ = -1, paraNo_ = 0;
  TZTBiDiMode bidi_ = ztbdUnspecified;
};

// Width one item needs on a line of its own. The item after a shown list marker stays on the
// marker's line, so both widths count: a marker of 20 before a word of 50 needs 70. ignoreFloating
// drops the item's own width when it floats, but not the marker's.
Integer ItemWrap(TMinWidthContext& ctx, Integer itemNo, bool ignoreFloating) {
  TCustomZTFormattedData& data = ctx.data;
  if (data.IsItemHiddenInView(itemNo)) return 0;
  const TCustomZTItemInfo* item = data.GetItem(itemNo);
  Integer w = ignoreFloating && item->GetBoolValue(ztbpFloating) ? 0 : ctx.ItemMinWidth(*item);
  if (item->SameAsPrev()) {
    const Integer prev = data.GetPrevShownItemNo(itemNo);
    if (prev >= 0 && data.GetItemStyle(prev) == ztsnListMarker) w += ctx.ItemMinWidth(*data.GetItem(prev));
  }
  return w;
}

Integer ItemsNoWrap(TMinWidthContext& ctx, Integer first, Integer last, bool ignoreFloating) {
  TCustomZTFormattedData& data = ctx.data;
  // Items in the line add up, while a floating box stands beside them and only sets a lower bound.
  // Texts of 40 and 60 with a box of 130 give 130; with a box of 80 they give 100.
  Integer sum = 0, floor = 0;
  for (Integer i = std::max<Integer>(first, 0); i <= last && i < data.ItemCount(); ++i) {
    TCustomZTItemInfo* item = data.GetItem(i);
    if (data.IsItemHiddenInView(i)) {
      // Measuring has a side effect here: a hidden item's DrawItemNo is reset, unless the data
      // shares its items.
      if (!data.SharesItems()) item->DrawItemNo = -1;
      continue;
    }
    if (item->StyleNo >= 0) {
      sum += ctx.TextExtent(*item);
    } else if (item->GetBoolValue(ztbpFloating)) {
      if (!ignoreFloating) floor = std::max(floor, ctx.ItemMinWidth(*item));
    } else {
      sum += ctx.ItemMinWidth(*item);
    }
  }
  return std::max(sum, floor);
}

// Items first..last of one wrapping paragraph run; indents at every shown line start.
Integer ItemsPlusWrap(TMinWidthContext& ctx, Integer first, Integer last, Integer& firstParaItemNo) {
  TCustomZTFormattedData& data = ctx.data;
  Integer best = 0, indents = -1;
  for (Integer i = std::max<Integer>(first, 0); i <= last && i < data.ItemCount(); ++i) {
    if (data.IsItemHiddenInView(i)) continue;
    // The negative start value makes the first shown item fetch its indents even when the range
    // begins in the middle of a line.
    if (indents < 0 || data.IsShownFromNewLine(i)) {
      // firstParaItemNo is carried from item to item and back to the caller. It moves only at a
      // paragraph start, so line breaks inside a paragraph keep the paragraph's first item.
      if (data.IsShownParaStart(i)) firstParaItemNo = i;
      indents = data.GetParaIndentsWidth(i, firstParaItemNo, ctx.sad);
      ctx.EnterPara(firstParaItemNo);
    }
    // Only the widest item matters, since a line can break between items: indents of 30 with items
    // of 50 and 70 give 100. The sum is made in 64 bits and narrowed afterwards.
    best = std::max(best, ExtentAsInteger(std::int64_t{indents} + ItemWrap(ctx, i, false)));
  }
  return best;
}

// The line section first..last (its bounds already known).
Integer SectionWidth(TMinWidthContext& ctx, Integer first, Integer last, Integer& firstParaItemNo) {
  TCustomZTFormattedData& data = ctx.data;
  if (data.IsShownParaStart(first)) firstParaItemNo = first;
  // A negative number means the paragraph start is not known yet. The backward lookup is then done
  // once, and later sections reuse the result.
  if (firstParaItemNo < 0) firstParaItemNo = data.GetShownParaStartItemNo(first);
  ctx.EnterPara(firstParaItemNo);
  if (ctx.Wraps(ctx.ParaNo())) return ItemsPlusWrap(ctx, first, last, firstParaItemNo);
  // The indents are asked for the first shown item, as the section may begin with hidden ones.
  Integer shown = first;
  while (shown <= last && data.IsItemHiddenInView(shown)) ++shown;
  const Integer run = ItemsNoWrap(ctx, first, last, false);
  // Tested after ItemsNoWrap has run, so a section with no shown item still gets its DrawItemNo
  // values reset.
  if (shown > last) return 0;
  return ExtentAsInteger(std::int64_t{data.GetParaIndentsWidth(shown, firstParaItemNo, ctx.sad)} + run);
}

// Every line section of first..last widened to whole sections.
Integer SectionsWidth(TMinWidthContext& ctx, Integer first, Integer last, Integer& firstParaItemNo) {
  TCustomZTFormattedData& data = ctx.data;
  if (data.ItemCount() == 0 || first > last) return 0;
  // The bounds are clamped in this order so that last cannot end up before first.
  first = std::clamp<Integer>(first, 0, data.ItemCount() - 1);
  last = std::clamp<Integer>(last, first, data.ItemCount() - 1);
  Integer from = 0, to = 0;
  data.ExpandToShownLines(first, last, from, to);
  Integer best = 0, start = from;
  // Running one past `to` closes the last section. With sections starting at 2 and 5 and `to` 7, i
  // = 5 measures 2..4 and i = 8 measures 5..7. Hidden items open no section and fall into the one
  // before them.
  for (Integer i = from + 1; i <= to + 1; ++i) {
    if (i <= to && (data.IsItemHiddenInView(i) || !data.IsShownFromNewLine(i))) continue;
    best = std::max(best, SectionWidth(ctx, start, i - 1, firstParaItemNo));
    start = i;
  }
  return best;
}

void SectionOf(TCustomZTFormattedData& data, Integer itemNo, Integer& first, Integer& last) {
  data.ExpandToShownLines(itemNo, itemNo, first, last);
}

}  // namespace

Integer CalculateMinItemWidthWrap(TCustomZTFormattedData& data, Integer itemNo, const TZTScreenAndDevice* sad,
                                  platform::TCanvas* canvas, bool ignoreFloating, TZTLineMeasurer* measurer) {
  if (!data.HasItemNo(itemNo)) return 0;
  TMinWidthContext ctx(data, sad, canvas, measurer);
  ctx.SetParaNo(data.GetShownItemParaNo(itemNo));
  return ItemWrap(ctx, itemNo, ignoreFloating);
}

// The paragraph of startItemNo sets the text direction for the whole range, and no indents are
// added.
Integer CalculateMinItemsWidthNoWrap(TCustomZTFormattedData& data, Integer startItemNo, Integer endItemNo,
                                     const TZTScreenAndDevice* sad, platform::TCanvas* canvas, bool ignoreFloating,
                                     TZTLineMeasurer* measurer) {
  if (!data.HasItemNo(startItemNo)) return 0;
  TMinWidthContext ctx(data, sad, canvas, measurer);
  ctx.SetParaNo(data.GetShownItemParaNo(startItemNo));
  return ItemsNoWrap(ctx, startItemNo, endItemNo, ignoreFloating);
}

Integer CalculateEmptyParaSectionWidth(TCustomZTFormattedData& data, Integer itemNo, Integer& firstParaItemNo,
                                       const TZTScreenAndDevice* sad, platform::TCanvas*) {
  // No text is measured here: the result is the indents alone, or 0 when the line is hidden.
  if (!data.HasItemNo(itemNo)) return 0;
  const Integer lineStart = data.GetShownLineStartItemNo(itemNo);
  if (data.IsLineHiddenFrom(lineStart)) return 0;
  return data.GetParaIndentsWidth(lineStart, firstParaItemNo, sad);
}

Integer CalculateMinItemsWidthPlusWrap(TCustomZTFormattedData& data, Integer startItemNo, Integer endItemNo,
                                       Integer& firstParaItemNo, const TZTScreenAndDevice* sad,
                                       platform::TCanvas* canvas, TZTLineMeasurer* measurer) {
  if (!data.HasItemNo(startItemNo) || startItemNo > endItemNo) return 0;
  TMinWidthContext ctx(data, sad, canvas, measurer);
  return ItemsPlusWrap(ctx, startItemNo, endItemNo, firstParaItemNo);
}

Integer CalculateParaSectionMinWidth(TCustomZTFormattedData& data, Integer startItemNo, Integer& firstParaItemNo,
                                     const TZTScreenAndDevice* sad, platform::TCanvas* canvas,
                                     TZTLineMeasurer* measurer) {
  if (!data.HasItemNo(startItemNo)) return 0;
  TMinWidthContext ctx(data, sad, canvas, measurer);
  Integer first = 0, last = 0;
  SectionOf(data, startItemNo, first, last);
  return SectionWidth(ctx, first, last, firstParaItemNo);
}

Integer CalculateParaSectionMinWidthDef(TCustomZTFormattedData& data, Integer startItemNo, TZTLineMeasurer* measurer) {
  // -1 leaves the paragraph start to be looked up by SectionWidth.
  Integer firstParaItemNo = -1;
  return CalculateParaSectionMinWidth(data, startItemNo, firstParaItemNo, nullptr, nullptr, measurer);
}

Integer CalculateParaSectionsMinWidth(TCustomZTFormattedData& data, Integer startItemNo, Integer endItemNo,
                                      Integer& firstParaItemNo, const TZTScreenAndDevice* sad,
                                      platform::TCanvas* canvas, TZTLineMeasurer* measurer) {
  TMinWidthContext ctx(data, sad, canvas, measurer);
  return SectionsWidth(ctx, startItemNo, endItemNo, firstParaItemNo);
}

Integer CalculateParaSectionsMinWidthDef(TCustomZTFormattedData& data, Integer startItemNo, Integer endItemNo,
                                         TZTLineMeasurer* measurer) {
  Integer firstParaItemNo = -1;
  return CalculateParaSectionsMinWidth(data, startItemNo, endItemNo, firstParaItemNo, nullptr, nullptr, measurer);
}

// Measures the whole line section that holds itemNo, indents included, and not the item alone.
Integer CalculateMinItemWidthPlusEx(TCustomZTFormattedData& data, Integer itemNo, TZTLineMeasurer* measurer) {
  return CalculateParaSectionMinWidthDef(data, itemNo, measurer);
}

Integer CalculateMinItemsWidthPlusEx(TCustomZTFormattedData& data, Integer startItemNo, Integer endItemNo,
                                     TZTLineMeasurer* measurer) {
  // A range wholly outside the document gives 0; one that only reaches over an end is cut to the
  // items that exist.
  if (data.ItemCount() == 0 || startItemNo > endItemNo || endItemNo < 0 || startItemNo >= data.ItemCount()) return 0;
  startItemNo = std::max<Integer>(startItemNo, 0);
  endItemNo = std::min(endItemNo, data.ItemCount() - 1);
  TMinWidthContext ctx(data, nullptr, nullptr, measurer);
  Integer firstParaItemNo = -1;
  // An end section: wrapping, only its items inside the range count; otherwise all of it.
  auto partial = [&](Integer sFirst, Integer sLast, Integer from, Integer to) {
    if (data.IsShownParaStart(sFirst)) firstParaItemNo = sFirst;
    if (firstParaItemNo < 0) firstParaItemNo = data.GetShownParaStartItemNo(sFirst);
    ctx.EnterPara(firstParaItemNo);
    // Without wrapping the section stays on one line, so leaving out some of its items would give
    // too small a width.
    if (!ctx.Wraps(ctx.ParaNo())) return SectionWidth(ctx, sFirst, sLast, firstParaItemNo);
    return ItemsPlusWrap(ctx, from, to, firstParaItemNo);
  };
  Integer f1 = 0, l1 = 0, f2 = 0, l2 = 0;
  SectionOf(data, startItemNo, f1, l1);
  SectionOf(data, endItemNo, f2, l2);
  // Both ends lie in one section, which must be measured with both limits at once.
  if (f1 == f2) return partial(f1, l1, startItemNo, endItemNo);
  // The parts are measured from first to last because firstParaItemNo is carried between them. For
  // sections 0..4, 5..8 and 9..12 and the range 2..10, wrapping paragraphs are measured as 2..4,
  // 5..8 and 9..10.
  Integer best = partial(f1, l1, startItemNo, l1);
  if (l1 + 1 <= f2 - 1) best = std::max(best, SectionsWidth(ctx, l1 + 1, f2 - 1, firstParaItemNo));
  return std::max(best, partial(f2, l2, f2, endItemNo));
}

// The factor makes the order of the resolutions count: 96 and 600 give 96 * 31 + 600 = 3576, the
// reverse gives 18696.
std::size_t TZTMinWidthMemo::THash::operator()(const TKey& k) const {
  const std::size_t resolutions = static_cast<std::size_t>(k.PpixScreen) * 31u + static_cast<std::size_t>(k.PpixDevice);
  return std::hash<const void*>()(k.Data) ^ (resolutions << 1);
}

namespace {

// The memo of data's tree while a pass runs; nullptr otherwise.
TZTMinWidthMemo* PassMemo(TCustomZTFormattedData& data) {
  // The memo hangs on the absolute root, so every document of one tree finds the same one.
  auto* root = dynamic_cast<TCustomZTFormattedData*>(data.GetAbsoluteRootData());
  return root ? root->MinWidthMemo.get() : nullptr;
}

}  // namespace

// Scopes may nest: the first creates the memo, and each further one only raises the count.
TZTMinWidthPassScope::TZTMinWidthPassScope(TCustomZTFormattedData& data)
    : root_(dynamic_cast<TCustomZTFormattedData*>(data.GetAbsoluteRootData())) {
  if (!root_) return;
  if (!root_->MinWidthMemo) root_->MinWidthMemo = std::make_unique<TZTMinWidthMemo>();
  ++root_->MinWidthMemo->Passes;
}

// The scope that brings the count to 0 deletes the memo, so remembered widths do not outlast the
// outermost pass.
TZTMinWidthPassScope::~TZTMinWidthPassScope() {
  if (root_ && root_->MinWidthMemo && --root_->MinWidthMemo->Passes == 0) root_->MinWidthMemo.reset();
}

Integer CalculateMinDocWidthPlus(TCustomZTFormattedData& data, Integer firstItemNo, const TZTScreenAndDevice* sad,
                                 platform::TCanvas* canvas, TZTLineMeasurer* measurer) {
  // Equal resolutions scale nothing, so they are treated like no device at all and share the key
  // with zeros.
  if (sad && sad->ppixScreen == sad->ppixDevice && sad->ppiyScreen == sad->ppiyDevice) sad = nullptr;
  if (!data.HasItemNo(firstItemNo)) return 0;
  // The key has no item number, so only widths of whole documents, from item 0 on, are remembered.
  TZTMinWidthMemo* memo = firstItemNo == 0 ? PassMemo(data) : nullptr;
  // Neither the canvas nor the measurer is in the key: during a pass, the first width found for a
  // document and its horizontal resolutions answers the later calls.
  const TZTMinWidthMemo::TKey key{&data, sad ? sad->ppixScreen : 0, sad ? sad->ppixDevice : 0};
  if (memo) {
    if (auto it = memo->Widths.find(key); it != memo->Widths.end()) return it->second;
  }
  // firstItemNo is taken as its paragraph's start, so nothing before it is looked up.
  Integer firstParaItemNo = firstItemNo;
  const Integer width =
      CalculateParaSectionsMinWidth(data, firstItemNo, data.ItemCount() - 1, firstParaItemNo, sad, canvas, measurer);
  if (memo) memo->Widths.emplace(key, width);
  return width;
}

Integer CalculateMinWidthAfterInsert(TCustomZTFormattedData& data, const TCustomZTItemInfo& item, Integer insertItemNo,
                                     TZTLineMeasurer* measurer) {
  // Appended without starting a line: the item joins the last section.
  if (insertItemNo >= data.ItemCount() && !item.ParaStart(true)) insertItemNo = data.ItemCount() - 1;
  Integer w = 0;
  {
    // The block ends this context, and so restores the cache's direction, before the section below
    // is measured with a context of its own.
    TMinWidthContext ctx(data, nullptr, nullptr, measurer);
    if (data.HasItemNo(insertItemNo)) ctx.SetParaNo(data.GetShownItemParaNo(insertItemNo));
    if (!data.IsItemInfoHiddenInView(item)) w = ctx.ItemMinWidth(item);
    // In a wrapping paragraph the new item can stand on its own line, so its width is enough. An
    // item that starts a new line at the end joins no section either.
    if (!data.HasItemNo(insertItemNo) || ctx.Wraps(ctx.ParaNo())) return w;
  }
  // Without wrapping the item lengthens the line: 50 put into a section of 200 gives 250.
  return w + CalculateParaSectionMinWidthDef(data, insertItemNo, measurer);
}

Integer CalculateMinLineWidth(TCustomZTFormattedData& data, Integer firstItemNo, const TZTScreenAndDevice* sad,
                              platform::TCanvas* canvas) {
  return CalculateMinLineWidth(data, firstItemNo, sad, canvas, nullptr);
}

Integer CalculateMinLineWidth(TCustomZTFormattedData& data, Integer firstItemNo, const TZTScreenAndDevice* sad,
                              platform::TCanvas* canvas, TZTLineMeasurer* measurer) {
  if (!data.HasItemNo(firstItemNo)) return 0;
  TMinWidthContext ctx(data, sad, canvas, measurer);
  ctx.SetParaNo(data.GetShownItemParaNo(firstItemNo));
  Integer w;
  if (!ctx.Wraps(ctx.ParaNo())) {
    Integer first = 0, last = 0;
    SectionOf(data, firstItemNo, first, last);
    // The line cannot break, so the whole section must fit. Floating items are left out, because
    // they take no room in the line itself.
    w = ItemsNoWrap(ctx, first, last, true);
  } else {
    Integer itemNo = firstItemNo;
    // A marker is measured through the item after it, as ItemWrap adds the marker's width there.
    // With no shown item after it, the marker stands for itself.
    if (data.GetItemStyle(itemNo) == ztsnListMarker) {
      const Integer next = data.GetNextShownItemNo(itemNo);
      if (next >= 0) itemNo = next;
    }
    w = ItemWrap(ctx, itemNo, true);
  }
  const TCustomZTItemInfo* item = data.GetItem(firstItemNo);
  // The first line indent counts only where a shown paragraph starts, outside lists, and not for
  // full-width items. The paragraph's other indents are not added here.
  if (!data.IsItemHiddenInView(firstItemNo) && !item->GetBoolValue(ztbpFullWidth) &&
      data.IsShownParaStart(firstItemNo) && !data.GetParaListLevel(firstItemNo)) {
    if (const TParaInfo* p = ctx.Para(ctx.ParaNo())) w += ctx.DevX(p->FirstIndent());
  }
  // A hanging indent is negative and can outweigh the item: 40 with an indent of -60 would give
  // -20, and 0 is returned.
  return std::max<Integer>(w, 0);
}

}  // namespace zt
