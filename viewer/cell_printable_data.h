// A table cell printed over several pages: the cell's items laid out for the printer at the
// cell's printed width and cut into pages one page at a time, as the table's parts ask, by the
// pagination of the main document. Between pages its pagination variables stay in its fields,
// and those of the page before the last are kept so that the last page can be taken back.
//
// What holds:
// - Pages 1..CurPageNo are formatted; Pages() may already hold the start of page CurPageNo + 1
//   (where the next page begins), which FormatNextPage fills.
// - A cell that is never paginated prints as one page of all its drawing items.
// - The footnotes a cell references are only ever on the list of the page being filled (earlier
//   pages have their own lists), so taking back a page or all pages removes from that list
//   whatever of the cell's footnotes it holds.
// - A turned cell (its lines run across the page, or upside down) is not cut between lines: its
//   pages are slices of its rectangle, Height pixels in all, taken from the top one after the
//   other (a page's StartY is where its slice begins, its DocumentHeight the slice's height).
//   Every page draws all its drawing items, clipped by the table to the page's share of the box.
#pragma once

#include "viewer/rect_printable_data.h"

namespace zt {

class TCellPtblZTData : public TRectPtblZTData {
 public:
  using TRectPtblZTData::TRectPtblZTData;

  // The pagination variables of the next page.
  Integer DrawItemNo = 0;
  Integer StartAt = 0;
  bool Splitting = false;
  // Pages formatted so far.
  Integer CurPageNo = 0;
  // Height of the content on the last page (set when the cell finishes).
  Integer EndAt = 0;
  // The variables before the last page was formatted.
  struct TPrevPageInfo {
    Integer DrawItemNo = 0, StartAt = 0;
    bool Splitting = false;
    Integer EndAt = 0, PagesCount = 0;
  } PrevPageInfo;

  // Every drawing item is on a page (or there are none); for a turned cell, the last slice is.
  bool Finished() const { return DrawItemNo >= DrawItems.Count(); }
  bool Turned() { return GetRotation() != ztrotNone; }
  // The height the cell needs down the page to be shown whole (device pixels).
  Integer NeededHeight();
  // Formats the next page into MaxHeight pixels; False when the cell had finished already.
  // Footnotes is the list of the page the table part is printed on: the footnotes referenced
  // by the lines the cell places there join it, and with FootnotesChangeHeight they take their
  // room from MaxHeight (a line whose footnote does not fit goes on to the cell's next page).
  bool FormatNextPage(Integer& MaxHeight, TZTFootnoteRefList& Footnotes, bool FootnotesChangeHeight);
  // Takes the last formatted page back: its footnotes leave Footnotes (the list of the page it
  // was printed on); ReleasedHeight gets the room they took (with FootnotesChangeHeight).
  void UnformatLastPage(TZTFootnoteRefList& Footnotes, Integer& ReleasedHeight, bool FootnotesChangeHeight);
  // Forgets every page; the cell's footnotes leave Footnotes, ReleasedHeight gets their room.
  void ResetPages(TZTFootnoteRefList& Footnotes, Integer& ReleasedHeight, bool InHeader, bool FootnotesChangeHeight);
  // Height of the content on page PageNo (device pixels); the whole content without pages.
  Integer PageContentHeight(Integer PageNo);

  // The text wraps at the cell's printed width, which the table keeps within the paper, also
  // where the cell's longest word or its indents ask for more (a turned cell's lines keep no
  // bound). The bound is the rectangle's own, in device pixels: a maximum text width in screen
  // pixels would round it.
  TZTOptions GetOptions() override;

  using TCustomMultiPagePtblZTData::FormatNextPage;
  // A turned cell's slices each show all its drawing items.
  void GetDrawItemsRange(Integer PageNo, Integer& StartNo, Integer& EndNo, Integer& Part) override;

 protected:
  void SetEndAt(Integer Value) override { EndAt = Value; }
};

}  // namespace zt
