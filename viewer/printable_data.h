// Printable documents: viewer documents laid out again for a printer and cut into pages. They
// share the items of the document they print, know which drawing items each page holds and
// where the page's printable area lies, and draw one page onto any canvas (printer or preview).
//
// What holds:
// - Pagination is one walk over the drawing items in order; a break only backs off to a line
//   start of the page being filled (keep rules), and every page takes at least one line or one
//   part of a split item, so the walk always moves on and the page count is finite.
// - Page n is Pages()[n - 1]; page 1 starts at drawing item 0.
// - A split item (a table) continued from an earlier page opens its page with that part
//   (StartPart > 0); the drawing items after it are placed against StartY2.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "foundation/styles/para_styles.h"
#include "layout/scroll_into_view.h"
#include "model/footnote_ref_list.h"
#include "viewer/viewer_data.h"

namespace zt {

class TCustomZTPrint;
class TZTFootnotePtblZTData;
class TZTFootnoteItemInfo;

// One page of a paginated printable document (document Y in device pixels).
struct TZTPageInfo {
  // Document Y at the top of the page's printable area; for a page opened by a continued part,
  // the negative of the split item's extra space above.
  Integer StartY = 0;
  Integer StartDrawItemNo = 0;
  // 0: the page starts with a whole drawing item; else the 1-based part of the split item
  // StartDrawItemNo that opens the page.
  Integer StartPart = 0;
  // Document Y used for the drawing items after a split first item.
  Integer StartY2 = 0;
  // Height of the page's content from the page top.
  Integer DocumentHeight = 0;
  // The footnotes printed at the bottom of the page.
  TZTFootnoteRefList FootnoteZTDataList;
};

class TZTPageCollection {
 public:
  Integer Count() const { return static_cast<Integer>(pages_.size()); }
  // 0-based; EListError outside.
  TZTPageInfo& Items(Integer index);
  TZTPageInfo& Add();
  void Clear() { pages_.clear(); }
  // Keeps the first count pages.
  void Truncate(Integer count);

 private:
  std::vector<TZTPageInfo> pages_;
};

// A document that draws itself page by page. Without pages it is one page of all drawing items.
class TCustomPrintableZTData : public TZentrovaZTData {
 public:
  explicit TCustomPrintableZTData(TCustomZentrova* viewer);

  // The parent draws the background; this document fills none.
  bool ParentDrawsBack = false;

  // A printed part that begins inside a list paragraph goes on with the list recorded for it.
  bool GetFirstParaListNoAndLevel(Integer& listNo, Integer& level) override {
    listNo = FirstParaListNo;
    level = FirstParaLevel;
    return listNo >= 0;
  }

  virtual Integer GetPageTop(Integer PageNo) { return 0; }
  virtual Integer GetPageTop2(Integer PageNo) { return 0; }
  virtual Integer GetPrintableAreaTop() { return 0; }
  // Extra vertical offset of the content inside a rotated cell.
  virtual Integer GetRotatedCellOffset() { return 0; }
  virtual Integer GetPrintableAreaLeft(Integer PageNo) { return 0; }
  virtual TZTColorMode GetColorMode() { return ztcmPrinterColor; }
  // The document whose items are printed.
  virtual TCustomZTData* GetSourceData() { return this; }
  // A footnote's document (a document inside one asks its parent).
  virtual bool IsFootnoteDocument() { return false; }
  // EZentrovaError for a page that cannot be printed (the main document only).
  virtual void CheckPageNo(Integer PageNo) {}
  virtual bool PageExists(Integer PageNo) { return PageNo == 1; }
  // The drawing items of a page; Part: the part of StartNo that opens the page, -1 for none.
  // StartNo = EndNo = -1 for a page the document does not have.
  virtual void GetDrawItemsRange(Integer PageNo, Integer& StartNo, Integer& EndNo, Integer& Part);
  // The items that are printed (all of them here).
  virtual void GetPrintableItemsRange(Integer& MinItemNo, Integer& MaxItemNo);
  // Draws one page; EZentrovaError "Style of printable TZentrova component is not assigned"
  // without a style sheet.
  virtual void DrawPage(Integer PageNo, platform::TCanvas* Canvas, bool Preview, bool Correction);
  // Around the items of a drawn page (after its background): FirstItemPrinted / LastItemPrinted
  // tell whether the page is empty or its first / last drawing item's item is printed.
  virtual void BeforeDrawPage(platform::TCanvas* Canvas, Integer PageNo, bool FirstItemPrinted, bool Correction,
                              bool Preview) {}
  virtual void DrawPageNotes(platform::TCanvas* Canvas, Integer PageNo, bool LastItemPrinted, bool Preview) {}
  // While a page is drawn: the canvas y at which what the page shows ends at the latest (the
  // paper's foot, or the top of the notes standing at it); kNoPageFoot where it is not known (a
  // document drawn by itself, a note, a turned cell). What reaches below it (a line taller than
  // the room) is cut there, the words of that line standing at the foot beside it.
  static constexpr Integer kNoPageFoot = std::numeric_limits<Integer>::max();
  virtual Integer ShownPageFoot() { return kNoPageFoot; }
  // The canvas y of the bottom of page PageNo's content while it is drawn.
  virtual Integer PageContentBottom(Integer PageNo) { return DocumentHeight - GetPageTop(PageNo); }
  // The background picture printed behind the pages (nullptr: the document colour only).
  virtual TZTBackground* GetPrintBackground() { return nullptr; }
  // While a page is drawn: the page's background as a bitmap when it has a picture (else the
  // paragraph's or the document's colour, or white), and the item layer when asked for.
  void DrawBackToBitmap(Integer Left, Integer Top, platform::TBitmap* Bmp, const TZTScreenAndDevice& Sad,
                        Integer ItemBackgroundLayer, bool RelativeToItem, bool AllowBitmaps,
                        bool ParentAllowBitmaps) override;
  void SetPrintedDrawItem(TZTDrawLineInfo* DrawItem, Integer ItemTop) override;

 protected:
  Integer FPageNo = 0;
  // While a page is drawn: its background picture at screen resolution over the printable area
  // (nullptr without a picture), the non-text drawing item being printed and its top on the page.
  std::unique_ptr<platform::TBitmap> FBackgroundBmp;
  TZTDrawLineInfo* FDrawItem = nullptr;
  Integer FItemTop = 0;

  // Pieces of DrawBackToBitmap. Left and Top moved from the printed item's corner to the area's.
  void MoveToPrintedItem(Integer& Left, Integer& Top, const TZTScreenAndDevice& Sad);
  // The background colour of the printed item's paragraph (clNone: none, or no item).
  platform::TColor PrintedParaColor();
  // Bmp filled with Color mapped by the colour mode (white for clNone).
  void FillBackBitmap(platform::TBitmap* Bmp, platform::TColor Color);
  // The printed item's own background over Bmp when ItemBackgroundLayer is not 0.
  void DrawItemBackLayer(Integer Left, Integer Top, platform::TBitmap* Bmp, const TZTScreenAndDevice& Sad,
                         Integer ItemBackgroundLayer, bool AllowBitmaps);

 private:
  // The page's drawing items; a first part continued from an earlier page is placed against the
  // page top, the items after it against pageTop2.
  void DrawPageItems(platform::TCanvas* Canvas, TZTPrintRange range, Integer part, Integer pageTop2);
  // The first drawing item of the last line of the page's items startNo..endNo, unless the line
  // holds a split item (a table, whose cells show their own lines); -1 then.
  Integer LastPlainLineStart(Integer startNo, Integer endNo);
  // The page's background picture (kept as FBackgroundBmp), else its colour mapped by the
  // colour mode, over the printable area.
  void DrawPageBackground(platform::TCanvas* Canvas, Integer PageNo, bool Preview);
};

// The state of a pagination between pages.
struct TZTPaginationState {
  Integer i = 0;          // the next drawing item to place
  Integer StartAt = 0;    // height already used at the top of the current page
  bool Splitting = false; // drawing item i goes on from the previous page
  Integer MaxHeight = 0;  // content height left on the current page (footnotes reduce it)
  // The footnotes referenced on the current page, and whether they take room from MaxHeight.
  TZTFootnoteRefList FootnoteZTDataList;
  bool FootnotesChangeHeight = false;
};

// A document cut into pages; a viewer showing the document it prints takes its soft page
// breaks from it (IZTSoftPageBreakSource).
class TCustomMultiPagePtblZTData : public TCustomPrintableZTData, public IZTSoftPageBreakSource {
 public:
  using TCustomPrintableZTData::TCustomPrintableZTData;

  TZTPageCollection& Pages() { return FPages; }
  Integer PageCount() const { return FPages.Count(); }
  Integer PageCount() override { return FPages.Count(); }
  // A page opened by a part of a split item whose own documents are cut across the page (a
  // table cell going on from an earlier page); False for a page it does not have.
  bool IsComplexSoftPageBreak(Integer PageNo) override;
  // The part opening such a page records the breaks in the documents of the same item of Data
  // (the document printed, whose items this one shares).
  void AssignComplexSoftPageBreakToItem(Integer PageNo, TCustomZTFormattedData& Data) override;

  bool PageExists(Integer PageNo) override;
  void GetDrawItemsRange(Integer PageNo, Integer& StartNo, Integer& EndNo, Integer& Part) override;
  Integer PageContentBottom(Integer PageNo) override;

  // Fills one page (the first call starts page 1); False once every drawing item is placed.
  bool FormatNextPage(TZTPaginationState& st);
  // Whether the first page of this document (a table cell) can begin in Height pixels: its first
  // line fits, and so do the lines the keep rules bind to it (a split item whose first part
  // fits ends the test). Without drawing items True. ParentIsFirstItemOnPage: the holding item
  // opens its page, and then only a document of more than one line may begin (it is cut
  // wherever the page ends). With FootnotesChangeHeight the footnotes of the lines tested take
  // their heights from Height and set ThisPageHasFootnotes.
  bool CanPlaceFirstPageHere(Integer& Height, bool ParentIsFirstItemOnPage, const TZTScreenAndDevice& Sad,
                             bool& ThisPageHasFootnotes, bool FootnotesChangeHeight);
  // The page holding an item position (1 without pages; -1 for a position it cannot place).
  Integer GetPageNo(Integer ItemNo, Integer OffsetInItem);
  // The same for a position of Data: this document's own items (Data nullptr, this document or
  // the one it prints), or a document nested in a split item (a table cell), whose part gives
  // the page; -1 when no split item holds the position.
  Integer GetPageNo(TCustomZTData* Data, Integer ItemNo, Integer OffsetInItem, TCustomZTData* PrintSourceData);
  // The first item position of a page, and for a page opened by a split item's part that part's
  // soft-page-break information (for a table: its first body row), else -1.
  void GetFirstItemOnPageEx(Integer PageNo, Integer& ItemNo, Integer& OffsetInItem, Integer& ExtraData) override;

  // Saves the content of page PageNo, or of the pages from PageNo on, in the native format (a
  // page opened or closed by a split item saves that item's part); ztstSavingPage is set for
  // the time of the save only. False for a page the document does not have or a failed save.
  bool SavePageAsZTF(platform::TStream& Stream, Integer PageNo, platform::TColor Color, TZTBackground* Background,
                     TZTLayoutInfo* Layout);
  bool SaveFromPageAsZTF(platform::TStream& Stream, Integer FirstPageNo, platform::TColor Color,
                         TZTBackground* Background, TZTLayoutInfo* Layout);
  // The page scopes save the drawing items of StreamSavePage (and after it, for ztfss_FromPage).
  void GetSaveRange(TZTFSaveScope saveScope, Integer& startItemNo, Integer& endItemNo, Integer& startOffs,
                    Integer& endOffs, TZTMultiDrawItemPart*& firstPart, TZTMultiDrawItemPart*& lastPart,
                    TCustomZTItemInfo*& selectedItem) override;
  // The page the page-saving operations save, and their scope (ztfss_Page or ztfss_FromPage:
  // a split item opening the page saves its part and everything of it after).
  Integer StreamSavePage = 0;
  TZTFSaveScope StreamSaveScope = ztfss_Page;

  // The footnotes referenced by drawing items From..To (split items: by everything they hold),
  // none inside a footnote's own document. Add puts their printing documents that List lacks
  // into it, Remove takes them out; with ChangeHeight Height loses (gets back) each document's
  // height and the note separator's with the list's first (last) entry. Count only takes from
  // Height what Add would, the separator unless PageHasFootnotes, which it then sets.
  void AddFootnotesOfRange(Integer From, Integer To, TZTFootnoteRefList& List, Integer& Height, bool ChangeHeight);
  void RemoveFootnotesOfRange(Integer From, Integer To, TZTFootnoteRefList& List, Integer& Height,
                              bool ChangeHeight);
  void CountFootnotesOfRange(Integer From, Integer To, const TZTFootnoteRefList& List, Integer& Height,
                             bool& PageHasFootnotes);

  // The printing document of a footnote item (the printable viewer's); nullptr for none.
  TZTFootnotePtblZTData* GetFootnoteDocument(TZTFootnoteItemInfo* footnote);
  // Height of the room above a page's footnotes for their separator line (device pixels).
  Integer GetNoteSeparatorHeight();

 protected:
  virtual Integer GetFirstPageStartAt() { return 0; }
  virtual Integer GetNextPageStartAt() { return 0; }
  virtual void SetEndAt(Integer Value) {}
  virtual void AfterLastPage(Integer PageCount) {}
  // Step: 0 starting, 1 proceeding, 2 finished.
  virtual void DoFormatting(Integer PageCompleted, Integer Step) {}
  // A page was closed with its footnotes (the main document places them).
  virtual void PageFootnotesDone(Integer PageNo) {}
  // The height the footnotes referenced by drawing items First..Last take on a page (the note
  // separator too when PageHasFootnotes was False; it becomes True); 0 without footnotes.
  Integer GetFootnotesHeight(Integer First, Integer Last, bool& PageHasFootnotes);
  // Every split item is paginated again from its start.
  void ResetSplitItems();

 private:
  // Breaks the page at or before drawing item c, which does not fit (keep rules apply).
  void BreakPage(TZTPaginationState& st, Integer c);
  // Starts the next page at drawing item brk with its top at the line's top.
  void StartPageAt(TZTPaginationState& st, Integer brk);
  // The last page's height, the end of the content and the last page's footnotes.
  void FinishLastPage(TZTPaginationState& st);
  // The current page (index pageIndex) receives the footnotes met on it.
  void HandOverFootnotes(TZTPaginationState& st, Integer pageIndex);
  // The footnotes referenced by drawing item d join the page (outside footnote documents); True
  // when MaxHeight lost room for them.
  bool AddFootnotesOf(TZTPaginationState& st, Integer d);
  // Drawing items from..to leave the page: their footnotes leave its list.
  void RemoveFootnotesOf(TZTPaginationState& st, Integer from, Integer to);
  // Line top minus the extra space above, minus the paragraph's space before at a paragraph start.
  Integer PageTopOf(Integer drawItemNo);
  // The lowest bottom of drawing items from..to, with the paragraph's space after when `to`
  // ends its paragraph.
  Integer BottomOf(Integer from, Integer to);
  // The paragraph's space after below drawing item d when d is its paragraph's last; else 0.
  Integer SpaceAfterOf(Integer d);
  bool SavePages(platform::TStream& Stream, Integer PageNo, TZTFSaveScope Scope, platform::TColor Color,
                 TZTBackground* Background, TZTLayoutInfo* Layout);
  // The document Y against which items of the current page are placed.
  Integer CurrentTop(Integer pageIndex);

 protected:
  TZTPageCollection FPages;
};

// The main document of a print job: formatted on the printer canvas for the page width and
// paginated for the page height less the top and bottom margins.
class TCustomMainPtblZTData : public TCustomMultiPagePtblZTData {
 public:
  explicit TCustomMainPtblZTData(TCustomZentrova* viewer);

  // The print component that owns the printable viewer (set once, right after it is made).
  TCustomZTPrint* Print() const { return FPrint; }
  void SetPrint(TCustomZTPrint* print) { FPrint = print; }

  // Top and bottom margins in screen pixels, and in device pixels.
  Integer FTopMarginPix = 0, FBottomMarginPix = 0;
  Integer TmpTMPix = 0, TmpBMPix = 0;
  TZTScreenAndDevice PrnSad;
  platform::TCanvas* PrinterCanvas = nullptr;
  bool Transparent = false;
  // The printer's physical margins: what it cannot print on at each edge (device pixels).
  platform::TRect PhysM{};
  TZTColorMode ColorMode = ztcmPrinterColor;
  bool FIsDestinationReady = false;

  // Acquires the printer canvas and formats the document for it (without one: drops the layout).
  void InitFormatPages();
  // Cuts the formatted document into pages; the page count.
  Integer FormatPages();
  void FinalizeFormatPages();

  Integer GetPageTop(Integer PageNo) override;
  Integer GetPageTop2(Integer PageNo) override;
  TZTColorMode GetColorMode() override { return ColorMode; }
  TCustomZTData* GetSourceData() override;
  void CheckPageNo(Integer PageNo) override;
  void GetPrintableItemsRange(Integer& MinItemNo, Integer& MaxItemNo) override;
  void DrawPage(Integer PageNo, platform::TCanvas* Canvas, bool Preview, bool Correction) override;
  // The paper's foot, or the top of the page's notes.
  Integer ShownPageFoot() override;
  // Printed hyperlinks and checkpoints go to the print component, reported against the source
  // document (whose items this one shares).
  void HyperlinkPrinted(TCustomZTData* SourceData, Integer ItemNo, const platform::TRect& Rect) override;
  void CheckpointPrinted(TCustomZTData* SourceData, Integer ItemNo, Integer Y, Integer X) override;
  // The page hooks go to the print component.
  void BeforeDrawPage(platform::TCanvas* Canvas, Integer PageNo, bool FirstItemPrinted, bool Correction,
                      bool Preview) override;
  // The page's footnotes, then the print component's hook.
  void DrawPageNotes(platform::TCanvas* Canvas, Integer PageNo, bool LastItemPrinted, bool Preview) override;
  // The printable viewer's background.
  TZTBackground* GetPrintBackground() override;
  platform::TColor GetColor() override;
  platform::TCanvas* GetCanvas() override;
  platform::TCanvas* GetFormatCanvasEx(platform::TCanvas* defCanvas) override;
  void GetScreenAndDevice(platform::TCanvas* canvas, TZTScreenAndDevice& sad) override;

 protected:
  Integer GetFirstPageStartAt() override;
  void SetEndAt(Integer Value) override;
  void AfterLastPage(Integer PageCount) override;
  // The page's footnotes are placed at its bottom.
  void PageFootnotesDone(Integer PageNo) override;

 private:
  void InitPrinterSad();
  TCustomZTPrint* FPrint = nullptr;
};

}  // namespace zt
