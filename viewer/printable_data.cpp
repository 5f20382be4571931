// Printable documents: the page collection, drawing a page and the pagination of the drawing
// items into pages.
#include "viewer/printable_data.h"

#include <algorithm>
#include <optional>

#include "foundation/device_units.h"
#include "foundation/graphics/graphic_interface.h"
#include "foundation/styles/para_styles.h"
#include "foundation/zt_error.h"
#include "layout/line_cuts.h"
#include "layout/raised_line_words.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/exceptions.h"
#include "viewer/viewer.h"

namespace zt {

// ---- Pages

TZTPageInfo& TZTPageCollection::Items(Integer index) {
  if (index < 0 || index >= Count()) throw platform::EListError("List index out of bounds");
  return pages_[static_cast<std::size_t>(index)];
}

TZTPageInfo& TZTPageCollection::Add() { return pages_.emplace_back(); }

void TZTPageCollection::Truncate(Integer count) {
  if (count >= 0 && count < Count()) pages_.resize(static_cast<std::size_t>(count));
}

// ---- Drawing a page

TCustomPrintableZTData::TCustomPrintableZTData(TCustomZentrova* viewer) : TZentrovaZTData(viewer, true) {}

void TCustomPrintableZTData::GetDrawItemsRange(Integer, Integer& StartNo, Integer& EndNo, Integer& Part) {
  StartNo = 0;
  EndNo = DrawItems.Count() - 1;
  Part = -1;
}

void TCustomPrintableZTData::GetPrintableItemsRange(Integer& MinItemNo, Integer& MaxItemNo) {
  MinItemNo = 0;
  MaxItemNo = ItemCount() - 1;
}

void TCustomPrintableZTData::DrawPage(Integer PageNo, platform::TCanvas* Canvas, bool Preview, bool Correction) {
  FPageNo = PageNo;
  TZTStyle* style = GetZTStyle();
  if (!style) throw EZentrovaError("Style of printable TZentrova component is not assigned");
  if (!Canvas) return;
  Canvas->Brush().SetStyle(platform::bsClear);
  Integer startNo = -1, endNo = -1, part = -1, minItemNo = 0, maxItemNo = -1;
  GetDrawItemsRange(PageNo, startNo, endNo, part);
  GetPrintableItemsRange(minItemNo, maxItemNo);
  if (maxItemNo < 0) maxItemNo = ItemCount() - 1;
  const bool empty = startNo < 0 || endNo < startNo;
  auto printed = [&](Integer d) { return DrawItems[d]->ItemNo >= minItemNo && DrawItems[d]->ItemNo <= maxItemNo; };
  const bool firstPrinted = empty || printed(startNo);
  const bool lastPrinted = empty || printed(endNo);
  const Integer areaLeft = GetPrintableAreaLeft(PageNo);

  // The page's background and the printed item are dropped however drawing ends.
  struct TPageState {
    TCustomPrintableZTData& data;
    ~TPageState() {
      data.FBackgroundBmp.reset();
      data.FDrawItem = nullptr;
    }
  } pageState{*this};
  FBackgroundBmp.reset();
  if (firstPrinted) DrawPageBackground(Canvas, PageNo, Preview);
  BeforeDrawPage(Canvas, PageNo, firstPrinted, Correction, Preview);
  if (PageExists(PageNo) && !empty) {
    TZTPrintRange range;
    range.FirstDrawItemNo = startNo;
    range.LastDrawItemNo = endNo;
    range.MinItemNo = minItemNo;
    range.MaxItemNo = maxItemNo;
    range.AreaLeft = areaLeft;
    range.PageTop = GetPageTop(PageNo);
    range.Preview = Preview;
    range.Correction = Correction;
    range.ColorMode = GetColorMode();
    const Integer pageTop2 = GetPageTop2(PageNo);
    // What reaches below what the page shows (a line taller than the room) is cut at the foot,
    // the words of that line standing there beside it.
    const Integer foot = ShownPageFoot();
    const bool reachesBelow = foot != kNoPageFoot && PageContentBottom(PageNo) > foot;
    std::optional<TZTSavedCanvasState> footClip;
    if (reachesBelow) {
      footClip.emplace(style->GraphicInterface(), Canvas);
      style->GraphicInterface()->IntersectClipRect(Canvas, 0, 0, Zentrova()->ClientWidth(), foot);
    }
    const Integer lastLine = reachesBelow ? LastPlainLineStart(startNo, endNo) : -1;
    const Integer lineTop = part >= 0 ? pageTop2 : range.PageTop;
    const TZTRaisedLineWords raised =
        lastLine >= 0 ? TZTRaisedLineWords(DrawItems, lastLine, foot + lineTop) : TZTRaisedLineWords();
    DrawPageItems(Canvas, range, part, pageTop2);
  }
  DrawPageNotes(Canvas, PageNo, lastPrinted, Preview);
}

void TCustomPrintableZTData::DrawPageItems(platform::TCanvas* Canvas, TZTPrintRange range, Integer part,
                                           Integer pageTop2) {
  if (part >= 0) {
    // The continued part first, then the rest of the page against the top after it.
    const Integer startNo = range.FirstDrawItemNo, endNo = range.LastDrawItemNo;
    range.LastDrawItemNo = startNo;
    range.FirstPart = part;
    PrintDrawItemsTo(Canvas, range);
    if (endNo == startNo) return;
    range.FirstDrawItemNo = startNo + 1;
    range.LastDrawItemNo = endNo;
    range.FirstPart = -1;
    range.PageTop = pageTop2;
  }
  PrintDrawItemsTo(Canvas, range);
}

Integer TCustomPrintableZTData::LastPlainLineStart(Integer startNo, Integer endNo) {
  const Integer lineStart = std::max(TZTLineCuts(*this).LineStartOf(endNo), startNo);
  for (Integer d = lineStart; d <= endNo; ++d)
    if (dynamic_cast<TZTMultiDrawItemInfo*>(DrawItems[d])) return -1;
  return lineStart;
}

// ---- Pages of a multi-page document

Integer TCustomMultiPagePtblZTData::PageContentBottom(Integer PageNo) {
  if (!PageExists(PageNo) || FPages.Count() == 0) return TCustomPrintableZTData::PageContentBottom(PageNo);
  // The height is measured from the page's top, where StartY (and StartY2) are drawn.
  const TZTPageInfo& page = FPages.Items(PageNo - 1);
  return page.StartY - GetPageTop(PageNo) + page.DocumentHeight;
}

bool TCustomMultiPagePtblZTData::PageExists(Integer PageNo) {
  return FPages.Count() == 0 ? PageNo == 1 : PageNo >= 1 && PageNo <= FPages.Count();
}

void TCustomMultiPagePtblZTData::GetDrawItemsRange(Integer PageNo, Integer& StartNo, Integer& EndNo, Integer& Part) {
  if (FPages.Count() == 0) return TCustomPrintableZTData::GetDrawItemsRange(PageNo, StartNo, EndNo, Part);
  if (PageNo < 1 || PageNo > FPages.Count()) {
    StartNo = EndNo = Part = -1;
    return;
  }
  const TZTPageInfo& page = FPages.Items(PageNo - 1);
  StartNo = page.StartDrawItemNo;
  Part = page.StartPart - 1;
  if (PageNo == FPages.Count()) {
    EndNo = DrawItems.Count() - 1;
  } else {
    const TZTPageInfo& next = FPages.Items(PageNo);
    // A split item that goes on on the next page has a part here too (a next page opened by
    // an item's first part does not).
    EndNo = next.StartDrawItemNo - 1 + (next.StartPart > 1 ? 1 : 0);
  }
}

Integer TCustomMultiPagePtblZTData::PageTopOf(Integer drawItemNo) {
  Integer top = DrawItems[drawItemNo]->Top - DrawItems[drawItemNo]->GetExtraSpaceAbove();
  const Integer n = DrawItems.Count();
  for (Integer j = drawItemNo + 1; j < n && !DrawItems[j]->FromNewLine; ++j)
    top = std::min(top, DrawItems[j]->Top - DrawItems[j]->GetExtraSpaceAbove());
  TZTDrawLineInfo* d = DrawItems[drawItemNo];
  TZTStyle* style = GetZTStyle();
  if (TZTLineCuts(*this).StartsParagraph(drawItemNo) && style) {
    TZTScreenAndDevice sad;
    GetScreenAndDevice(GetCanvas(), sad);
    const Integer paraNo = GetItem(d->ItemNo)->ParaNo;
    if (paraNo >= 0 && paraNo < style->ParaStyles()->Count())
      top -= style->GetAsDevicePixelsY(style->ParaStyles()->Items(paraNo)->SpaceBefore(), &sad);
  }
  return top;
}

Integer TCustomMultiPagePtblZTData::SpaceAfterOf(Integer d) {
  if (d < 0 || d >= DrawItems.Count()) return 0;
  if (d + 1 < DrawItems.Count() && !TZTLineCuts(*this).StartsParagraph(d + 1)) return 0;
  TZTStyle* style = GetZTStyle();
  const Integer paraNo = GetItem(DrawItems[d]->ItemNo)->ParaNo;
  if (!style || paraNo < 0 || paraNo >= style->ParaStyles()->Count()) return 0;
  TZTScreenAndDevice sad;
  GetScreenAndDevice(GetCanvas(), sad);
  return style->GetAsDevicePixelsY(style->ParaStyles()->Items(paraNo)->SpaceAfter(), &sad);
}

Integer TCustomMultiPagePtblZTData::BottomOf(Integer from, Integer to) {
  Integer bottom = 0;
  for (Integer j = std::max<Integer>(from, 0); j <= to; ++j) {
    const TZTDrawLineInfo* d = DrawItems[j];
    bottom = std::max(bottom, d->GetObjectTop() + d->GetObjectHeight() + d->GetExtraSpaceBelow());
  }
  return to >= from ? bottom + SpaceAfterOf(to) : bottom;
}

Integer TCustomMultiPagePtblZTData::CurrentTop(Integer pageIndex) {
  const TZTPageInfo& page = FPages.Items(pageIndex);
  return page.StartPart > 0 ? page.StartY2 : page.StartY;
}

void TCustomMultiPagePtblZTData::StartPageAt(TZTPaginationState& st, Integer brk) {
  TZTPageInfo& prev = FPages.Items(FPages.Count() - 1);
  const Integer prevTop = CurrentTop(FPages.Count() - 1);
  prev.DocumentHeight = BottomOf(prev.StartDrawItemNo + (prev.StartPart > 0 ? 1 : 0), brk - 1) - prevTop;
  HandOverFootnotes(st, FPages.Count() - 1);
  DoFormatting(FPages.Count(), 1);
  TZTPageInfo& page = FPages.Add();
  page.StartDrawItemNo = brk;
  page.StartY = PageTopOf(brk);
  st.StartAt = GetNextPageStartAt();
  st.i = brk;
}

void TCustomMultiPagePtblZTData::BreakPage(TZTPaginationState& st, Integer c) {
  const Integer n = DrawItems.Count();
  const TZTPageInfo& page = FPages.Items(FPages.Count() - 1);
  // The first drawing item that may begin the next page: after a continued part, the item after it.
  const Integer b = page.StartDrawItemNo + (page.StartPart > 0 ? 1 : 0);
  const TZTLineCuts cuts(*this);
  const Integer nearest = cuts.LineStartOf(c);
  // Keep rules: back off over lines that must stay with what follows.
  Integer brk = cuts.KeptBreak(b, c);
  // A walk that emptied the page falls back to the nearest line start; at least one line stays.
  if (brk <= b && (page.StartPart == 0 || brk < b)) brk = nearest;
  // (A floating box reaching below the page was the overflow itself, met at its anchor's
  // drawing item before anything after it: the break already is its anchor's line.)
  brk = cuts.BreakAboveFloats(b, brk);
  if (brk <= b && page.StartPart == 0 && st.StartAt == 0) brk = std::min(cuts.NextLineStart(b), n);
  if (brk < b) brk = b;
  // What goes to the next page takes its footnotes along; a line kept on the page, those of its
  // drawing items after c (met no more).
  RemoveFootnotesOf(st, brk, c);
  if (brk > c + 1) AddFootnotesOfRange(c + 1, brk - 1, st.FootnoteZTDataList, st.MaxHeight, st.FootnotesChangeHeight);
  if (brk >= n) {
    st.i = n;
    FinishLastPage(st);
    return;
  }
  StartPageAt(st, brk);
}

void TCustomMultiPagePtblZTData::HandOverFootnotes(TZTPaginationState& st, Integer pageIndex) {
  FPages.Items(pageIndex).FootnoteZTDataList = std::move(st.FootnoteZTDataList);
  st.FootnoteZTDataList.Clear();
  PageFootnotesDone(pageIndex + 1);
}

void TCustomMultiPagePtblZTData::FinishLastPage(TZTPaginationState& st) {
  const Integer n = DrawItems.Count();
  TZTPageInfo& last = FPages.Items(FPages.Count() - 1);
  const Integer lastTop = CurrentTop(FPages.Count() - 1);
  last.DocumentHeight = BottomOf(last.StartDrawItemNo + (last.StartPart > 0 ? 1 : 0), n - 1) - lastTop;
  if (last.StartPart > 0 && last.StartDrawItemNo == n - 1) {
    auto* multi = static_cast<TZTMultiDrawItemInfo*>(DrawItems[n - 1]);
    last.DocumentHeight = multi->Part(multi->PartCount() - 1)->Height;
  }
  HandOverFootnotes(st, FPages.Count() - 1);
  SetEndAt(last.DocumentHeight);
  AfterLastPage(FPages.Count());
  DoFormatting(FPages.Count(), 1);
}

bool TCustomMultiPagePtblZTData::FormatNextPage(TZTPaginationState& st) {
  const Integer n = DrawItems.Count();
  TZTScreenAndDevice sad;
  GetScreenAndDevice(GetCanvas(), sad);
  if (FPages.Count() == 0) {
    FPages.Add();
    st.i = 0;
    st.StartAt = GetFirstPageStartAt();
    st.Splitting = false;
  }
  const Integer pageIndex = FPages.Count() - 1;
  // After SplitAt a split item's last part is the one the next page prints (a table's placeholder,
  // a picture's rest): the part this page printed is the one before it.
  auto partOnThisPage = [](const TZTMultiDrawItemInfo* multi, bool more) {
    const TZTMultiDrawItemPart* part = multi->Part(multi->PartCount() - (more ? 2 : 1));
    return part ? part->Height : 0;
  };
  auto newPageForPart = [&](TZTMultiDrawItemInfo* multi, Integer itemIndex) {
    HandOverFootnotes(st, FPages.Count() - 1);
    DoFormatting(FPages.Count(), 1);
    TZTPageInfo& page = FPages.Add();
    page.StartDrawItemNo = itemIndex;
    page.StartPart = multi->PartCount();
    page.StartY = -multi->GetExtraSpaceAbove();
    st.StartAt = GetNextPageStartAt();
    st.Splitting = true;
    st.i = itemIndex;
  };

  if (st.Splitting && st.i < n) {
    auto* multi = static_cast<TZTMultiDrawItemInfo*>(DrawItems[st.i]);
    const bool more = multi->SplitAt(st.MaxHeight - st.StartAt, sad, true, st.FootnoteZTDataList, st.MaxHeight,
                                     st.FootnotesChangeHeight);
    const Integer partHeight = partOnThisPage(multi, more);
    if (more) {
      FPages.Items(pageIndex).DocumentHeight = partHeight;
      newPageForPart(multi, st.i);
      return true;
    }
    TZTPageInfo& page = FPages.Items(pageIndex);
    page.StartY2 = multi->Top + multi->Height - partHeight - multi->GetExtraSpaceAbove();
    ++st.i;
    st.Splitting = false;
  }

  for (; st.i < n; ++st.i) {
    const Integer i = st.i;
    TZTDrawLineInfo* d = DrawItems[i];
    TZTPageInfo& page = FPages.Items(pageIndex);
    const Integer top = CurrentTop(pageIndex);
    const Integer limit = top + st.MaxHeight - st.StartAt;
    const bool opensPage = i == page.StartDrawItemNo && page.StartPart == 0;
    const bool itemStart = i == 0 || DrawItems[i - 1]->ItemNo != d->ItemNo;
    const bool pageBreak = itemStart && !opensPage && GetItem(d->ItemNo)->PageBreakBefore();
    auto* multi = dynamic_cast<TZTMultiDrawItemInfo*>(d);
    if (multi && multi->InitSplit(sad)) {
      // The parts take the footnotes they reference onto their pages (SplitAt).
      const Integer room = top + st.MaxHeight - st.StartAt - d->Top;
      bool pageHasFootnotes = !st.FootnoteZTDataList.Empty();
      if (!pageBreak &&
          (opensPage || multi->CanSplitFirst(room, sad, opensPage, pageHasFootnotes, st.FootnotesChangeHeight))) {
        if (opensPage) {
          page.StartPart = 1;
          page.StartY = -d->GetExtraSpaceAbove();
        }
        const bool more = multi->SplitAt(opensPage ? st.MaxHeight - st.StartAt : room, sad, opensPage,
                                         st.FootnoteZTDataList, st.MaxHeight, st.FootnotesChangeHeight);
        const Integer partHeight = partOnThisPage(multi, more);
        if (more) {
          page.DocumentHeight = opensPage ? partHeight : d->Top + partHeight - top;
          newPageForPart(multi, i);
          return true;
        }
        if (opensPage) page.StartY2 = d->Top + d->Height - partHeight - d->GetExtraSpaceAbove();
        continue;
      }
      // The first part does not fit (or a page break comes first): the item opens the next page.
      BreakPage(st, i);
      return st.i < n;
    }
    // A paragraph's last line must leave room for the paragraph's space after.
    const Integer bottom = d->GetObjectTop() + d->GetObjectHeight() + d->GetExtraSpaceBelow() +
                           (pageBreak ? 0 : SpaceAfterOf(i));
    if (bottom > limit || pageBreak) {
      BreakPage(st, i);
      return st.i < n;
    }
    // The footnotes the item references take room at the page's bottom; when the item no
    // longer fits above them, its line goes to the next page with them.
    if (AddFootnotesOf(st, i) && bottom > top + st.MaxHeight - st.StartAt) {
      BreakPage(st, i);
      return st.i < n;
    }
  }
  FinishLastPage(st);
  return false;
}

bool TCustomMultiPagePtblZTData::CanPlaceFirstPageHere(Integer& Height, bool ParentIsFirstItemOnPage,
                                                       const TZTScreenAndDevice& Sad, bool& ThisPageHasFootnotes,
                                                       bool FootnotesChangeHeight) {
  const Integer n = DrawItems.Count();
  if (n == 0) return true;
  const TZTLineCuts cuts(*this);
  if (ParentIsFirstItemOnPage) return cuts.NextLineStart(0) < n;
  for (Integer line = 0; line < n;) {
    const Integer next = cuts.NextLineStart(line);
    // A split item whose first part fits in what is left decides.
    for (Integer d = line; d < next; ++d) {
      auto* multi = dynamic_cast<TZTMultiDrawItemInfo*>(DrawItems[d]);
      if (!multi || !multi->InitSplit(Sad)) continue;
      const bool fits = multi->CanSplitFirst(Height - DrawItems[d]->Top, Sad, false, ThisPageHasFootnotes,
                                             FootnotesChangeHeight);
      multi->ResetPages();
      if (fits) return true;
    }
    if (FootnotesChangeHeight) Height -= GetFootnotesHeight(line, next - 1, ThisPageHasFootnotes);
    if (BottomOf(line, next - 1) > Height) return false;
    if (next >= n) return true;
    // The next line must fit too when the keep rules bind it to this one.
    const bool bound = DrawItems[next]->FromNewPara
                           ? cuts.ParaKeeps(line, ztpaoKeepWithNext) && !GetItem(DrawItems[next]->ItemNo)->PageBreakBefore()
                           : cuts.ParaKeeps(next, ztpaoKeepLinesTogether) || cuts.ParaKeeps(next, ztpaoKeepWithNext);
    if (!bound) return true;
    line = next;
  }
  return true;
}

void TCustomMultiPagePtblZTData::ResetSplitItems() {
  for (Integer d = 0; d < DrawItems.Count(); ++d)
    if (auto* multi = dynamic_cast<TZTMultiDrawItemInfo*>(DrawItems[d])) multi->ResetPages();
}

Integer TCustomMultiPagePtblZTData::GetPageNo(Integer ItemNo, Integer OffsetInItem) {
  if (FPages.Count() == 0) return 1;
  // An offset before the item's first position (0 in a text item) is the item's start.
  if (ItemNo >= 0 && ItemNo < ItemCount()) OffsetInItem = std::max(OffsetInItem, GetOffsBeforeItem(ItemNo));
  for (Integer p = FPages.Count() - 1; p >= 0; --p) {
    const Integer di = FPages.Items(p).StartDrawItemNo;
    if (di < 0 || di >= DrawItems.Count()) continue;
    const TZTDrawLineInfo* d = DrawItems[di];
    const Integer offs = IsTextDrawItem(di) ? d->Offs : 0;
    // A page opened by a continued part of a split item starts inside the item: it holds the
    // position after the item, not the one before.
    const bool insideItem = FPages.Items(p).StartPart > 1 && OffsetInItem < GetOffsAfterItem(d->ItemNo);
    if (d->ItemNo < ItemNo || (d->ItemNo == ItemNo && offs <= OffsetInItem && !insideItem)) return p + 1;
  }
  return 1;
}

Integer TCustomMultiPagePtblZTData::GetPageNo(TCustomZTData* Data, Integer ItemNo, Integer OffsetInItem,
                                              TCustomZTData* PrintSourceData) {
  if (!Data || Data == this || Data == PrintSourceData) return GetPageNo(ItemNo, OffsetInItem);
  for (Integer i = 0; i < DrawItems.Count(); ++i) {
    auto* multi = dynamic_cast<TZTMultiDrawItemInfo*>(DrawItems[i]);
    if (!multi || multi->PartCount() == 0) continue;
    const Integer part = multi->GetPartNo(Data, ItemNo, OffsetInItem);
    if (part < 0) continue;
    // The first page the item opens holds its part StartPart - 1.
    for (Integer j = 0; j < FPages.Count(); ++j) {
      const TZTPageInfo& page = FPages.Items(j);
      if (page.StartDrawItemNo == i && page.StartPart > 0) return part + j - page.StartPart + 2;
    }
    // It opens none: it lies whole on the last page that begins before it.
    Integer p = FPages.Count();
    while (p > 1 && FPages.Items(p - 1).StartDrawItemNo > i) --p;
    return std::max<Integer>(p, 1);
  }
  return -1;
}

void TCustomMultiPagePtblZTData::GetFirstItemOnPageEx(Integer PageNo, Integer& ItemNo, Integer& OffsetInItem,
                                                      Integer& ExtraData) {
  ItemNo = OffsetInItem = ExtraData = -1;
  if (PageNo < 1 || PageNo > FPages.Count()) return;
  const TZTPageInfo& page = FPages.Items(PageNo - 1);
  if (page.StartDrawItemNo >= DrawItems.Count()) return;
  const TZTDrawLineInfo* d = DrawItems[page.StartDrawItemNo];
  ItemNo = d->ItemNo;
  OffsetInItem = IsTextDrawItem(page.StartDrawItemNo) ? d->Offs : 0;
  if (page.StartPart > 0)
    if (auto* multi = dynamic_cast<const TZTMultiDrawItemInfo*>(d))
      if (const TZTMultiDrawItemPart* part = multi->Part(page.StartPart - 1)) ExtraData = part->GetSoftPageBreakInfo();
}

bool TCustomMultiPagePtblZTData::IsComplexSoftPageBreak(Integer PageNo) {
  if (PageNo < 1 || PageNo > FPages.Count()) return false;
  const TZTPageInfo& page = FPages.Items(PageNo - 1);
  if (page.StartPart == 0 || page.StartDrawItemNo >= DrawItems.Count()) return false;
  const auto* multi = dynamic_cast<const TZTMultiDrawItemInfo*>(DrawItems[page.StartDrawItemNo]);
  const TZTMultiDrawItemPart* part = multi ? multi->Part(page.StartPart - 1) : nullptr;
  return part && part->IsComplexSoftPageBreak(*multi);
}

void TCustomMultiPagePtblZTData::AssignComplexSoftPageBreakToItem(Integer PageNo, TCustomZTFormattedData& Data) {
  if (!IsComplexSoftPageBreak(PageNo)) return;
  const TZTPageInfo& page = FPages.Items(PageNo - 1);
  auto* multi = static_cast<TZTMultiDrawItemInfo*>(DrawItems[page.StartDrawItemNo]);
  const Integer itemNo = multi->ItemNo;
  if (itemNo < 0 || itemNo >= Data.ItemCount()) return;
  multi->Part(page.StartPart - 1)->AssignSoftPageBreaksToItem(*multi, *Data.GetItem(itemNo));
}

// ---- Saving pages

bool TCustomMultiPagePtblZTData::SavePages(platform::TStream& Stream, Integer PageNo, TZTFSaveScope Scope,
                                           platform::TColor Color, TZTBackground* Background, TZTLayoutInfo* Layout) {
  if (!PageExists(PageNo) || DrawItems.Count() == 0) return false;
  StreamSavePage = PageNo;
  StreamSaveScope = Scope;
  State.Include(ztstSavingPage);
  struct TClearState {
    TCustomMultiPagePtblZTData& data;
    ~TClearState() { data.State.Exclude(ztstSavingPage); }
  } clear{*this};
  return SaveZTFToStreamEx(Stream, Scope, Color, Background, Layout, true);
}

bool TCustomMultiPagePtblZTData::SavePageAsZTF(platform::TStream& Stream, Integer PageNo, platform::TColor Color,
                                               TZTBackground* Background, TZTLayoutInfo* Layout) {
  return SavePages(Stream, PageNo, ztfss_Page, Color, Background, Layout);
}

bool TCustomMultiPagePtblZTData::SaveFromPageAsZTF(platform::TStream& Stream, Integer FirstPageNo,
                                                   platform::TColor Color, TZTBackground* Background,
                                                   TZTLayoutInfo* Layout) {
  return SavePages(Stream, FirstPageNo, ztfss_FromPage, Color, Background, Layout);
}

void TCustomMultiPagePtblZTData::GetSaveRange(TZTFSaveScope saveScope, Integer& startItemNo, Integer& endItemNo,
                                              Integer& startOffs, Integer& endOffs, TZTMultiDrawItemPart*& firstPart,
                                              TZTMultiDrawItemPart*& lastPart, TCustomZTItemInfo*& selectedItem) {
  TCustomPrintableZTData::GetSaveRange(saveScope, startItemNo, endItemNo, startOffs, endOffs, firstPart, lastPart,
                                       selectedItem);
  if (saveScope != ztfss_Page && saveScope != ztfss_FromPage) return;
  Integer first = -1, last = -1, part = -1;
  GetDrawItemsRange(StreamSavePage, first, last, part);
  if (first < 0 || last < first) {
    startItemNo = endItemNo = -1;
    return;
  }
  if (saveScope == ztfss_FromPage) last = DrawItems.Count() - 1;
  const TZTDrawLineInfo* d = DrawItems[first];
  startItemNo = d->ItemNo;
  startOffs = IsTextDrawItem(first) ? d->Offs : GetOffsBeforeItem(d->ItemNo);
  if (part >= 0)
    if (auto* multi = dynamic_cast<TZTMultiDrawItemInfo*>(DrawItems[first])) firstPart = multi->Part(part);
  const TZTDrawLineInfo* e = DrawItems[last];
  endItemNo = e->ItemNo;
  endOffs = IsTextDrawItem(last) ? e->Offs + e->Length : GetOffsAfterItem(e->ItemNo);
  // A split item that goes on on the next page saves its part of this page (unless it is the
  // part that opened the page, already saved as the first part).
  if (saveScope == ztfss_Page && StreamSavePage < FPages.Count() && !(firstPart && last == first)) {
    const TZTPageInfo& next = FPages.Items(StreamSavePage);
    if (next.StartPart > 1 && next.StartDrawItemNo == last)
      if (auto* multi = dynamic_cast<TZTMultiDrawItemInfo*>(DrawItems[last])) lastPart = multi->Part(next.StartPart - 2);
  }
}

}  // namespace zt
