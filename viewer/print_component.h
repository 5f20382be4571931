// Printing a viewer's document: the print component owns a hidden printable viewer whose
// document shares the source viewer's items, formats them for the printer and cuts them into
// pages; it answers page counts and page numbers of positions, prints a range of pages through
// the platform printer and draws a page scaled into a preview rectangle.
//
// What holds:
// - Pages are known after FormatPages and until Clear or the next FormatPages (Ready).
// - Only pages FirstPageNo..LastPageNo (from the printed item range) are ever drawn.
// - The source viewer's items are printed, never changed; its own layout is left as it was for
//   its text, but the tables it holds are laid out again for the screen after formatting pages.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "model/zt_model_hooks.h"
#include "viewer/printable_data.h"
#include "viewer/viewer.h"

namespace zt {

class TCustomZTPrint;
class TZTEndnoteList;
class TZTFootnoteList;

// The application's picture of an embedded control being printed: ComponentImage set (the
// component frees it), or left empty for a control that prints nothing.
using TZTPrintComponentEvent = std::function<void(TCustomZTPrint* Sender, platform::TControl* PrintMe,
                                                  std::unique_ptr<platform::TBitmap>& ComponentImage)>;

// The hidden viewer whose document is the main printable document; it owns the printing
// documents of the notes. Its control items print the pictures its print component's
// OnPrintComponent gives, when that is assigned.
class TCustomPrintableZT : public TCustomZentrova, public IZTPrintComponentSource {
 public:
  explicit TCustomPrintableZT(TCustomZTPrint* print);
  ~TCustomPrintableZT() override;
  TCustomZTPrint* ZTPrint() const { return FZTPrint; }
  TCustomMainPtblZTData& MainData() const { return *static_cast<TCustomMainPtblZTData*>(ZTData); }
  // The main document's page when it lies within the print component's printed pages; on the
  // main document's last page and after it, the endnote page.
  void DrawPage(Integer PageNo, platform::TCanvas* Canvas, bool Preview, bool Correction);

  // Room above the notes for their separator, and the separator line's width (device pixels).
  Integer NoteSeparatorHeight() const { return FNoteSeparatorHeight; }
  Integer NoteLineWidth() const { return FNoteLineWidth; }
  TZTFootnoteList* Footnotes() const { return FFootnotes.get(); }
  TZTEndnoteList* Endnotes() const { return FEndnotes.get(); }
  // Endnote pages past the main document's last page and its pages of notes (0 without endnotes).
  Integer EndnotePagesAfterMain() const;
  // Pages of footnotes only after the main document's last page: those going on past its text.
  Integer NotePagesAfterMain() const { return FNotePages; }

  // A part of a footnote's text printed at a page's foot: the whole text (Part 0) or its page Part.
  struct TNotePiece {
    TZTFootnotePtblZTData* Doc = nullptr;
    Integer Part = 0;
    Integer Height = 0;
  };
  // Main page PageNo is closed with its footnotes Own and Room pixels below its text: the notes
  // going on from the pages before stand first, and what the room cannot hold goes on at the foot
  // of the next page, cut between lines. With Forced the page shows a line of them at least.
  void SettlePageFootnotes(Integer PageNo, const TZTFootnoteRefList& Own, Integer Room, bool Forced);
  // The room the notes going on take at the next page's foot, counting at most Cap of their text.
  Integer CarriedNotesRoom(Integer Cap) const;
  // Pages of notes only after the main document's last page while notes go on.
  void AppendNotePages();

  // The printing document of a footnote item; nullptr when it has none.
  TZTFootnotePtblZTData* GetFootnoteZTData(const TZTFootnoteItemInfo* footnote) const;
  // Places the footnotes of page PageNo at the page's bottom, numbered in order, and with
  // numbers restarting on every page gives their references the width of their numbers.
  void CalcFootnotesCoords(TZTFootnoteRefList* References, Integer PageNo);
  // The same for footnote lists in the order given, the first list's footnotes highest.
  void PlaceFootnotes(std::initializer_list<const TZTFootnoteRefList*> Lists, Integer PageNo);
  // The separator line above Y: a third of the text area's width at its start (its end for a
  // right-to-left document), or the whole width with FullSize.
  void DrawNoteSeparatorAbove(Integer PageNo, Integer Y, bool FullSize, platform::TCanvas* Canvas);
  // The footnotes of page PageNo whose references are printed, and the separator above them.
  void DrawPageFootnotes(Integer PageNo, platform::TCanvas* Canvas, bool Preview);
  // The canvas y at which what page PageNo shows of the text ends at the latest: the paper's foot,
  // or the top of the notes at the page's foot with the room of their separator.
  Integer PageTextFoot(Integer PageNo);
  // Whether page PageNo of the main document shows the separator above its footnotes (its first
  // footnote's reference is printed).
  bool FootnoteSeparatorShown(Integer PageNo);

  // Frees the note documents.
  void ClearNotes();
  // Makes and formats the note documents for the printer canvas (the main document is
  // formatted for it).
  void CreateNoteDocuments();
  // Cuts the endnotes into pages after the main document's pagination.
  void PaginateEndnotes();
  // The print component's OnPrintComponent, when assigned.
  bool GetPrintComponentImage(platform::TControl* Control, std::unique_ptr<platform::TBitmap>& Image) override;

 private:
  // Whether the reference of a footnote of the main document's pages is printed (one in a
  // nested document, a table cell or an endnote, prints with its page).
  bool FootnoteReferencePrinted(const TZTFootnotePtblZTData& doc);
  // The top of page PageNo's footnote area, never above the text area, with its parts of notes put at
  // the text area's left (device pixels).
  Integer PlaceNotePieces(Integer PageNo);
  // Left edge of the text area on the canvas, and its width (device pixels).
  Integer TextAreaLeft(Integer PageNo);
  Integer TextAreaWidth();
  TCustomZTPrint* const FZTPrint;
  Integer FNoteSeparatorHeight = 0;
  Integer FNoteLineWidth = 1;
  std::unique_ptr<TZTEndnoteList> FEndnotes;
  std::unique_ptr<TZTFootnoteList> FFootnotes;
  // By page - 1: the parts of notes a page prints when notes go on over pages (empty: its own
  // footnotes whole).
  struct TPageNotes {
    bool Settled = false;
    std::vector<TNotePiece> Pieces;
  };
  std::vector<TPageNotes> FNotePieces;
  // The footnotes going on at the next page's foot, the first of them maybe cut (FSplitNote, cut
  // into pages of its own as the pages give room, FSplitState).
  std::vector<TZTFootnotePtblZTData*> FCarriedNotes;
  TZTFootnotePtblZTData* FSplitNote = nullptr;
  TZTPaginationState FSplitState;
  Integer FNotePages = 0;
};

class TCustomZTPrint : public platform::TComponent {
 public:
  explicit TCustomZTPrint(platform::TComponent* owner = nullptr);
  ~TCustomZTPrint() override;

  bool PreviewCorrection = true;
  TZTPrintComponentEvent OnPrintComponent;
  // Items printed: MinPrintedItemNo..MaxPrintedItemNo (-1: up to the last item).
  Integer MinPrintedItemNo = 0;
  Integer MaxPrintedItemNo = -1;
  bool Ready = false;
  // Height used on the first page before this document, and the bottom of the content on the
  // last page (device pixels).
  Integer StartAt = 0;
  Integer EndAt = 0;

  TCustomPrintableZT& PrintableViewer() const { return *zt; }
  bool TransparentBackground() const { return zt->MainData().Transparent; }
  void SetTransparentBackground(bool v) { zt->MainData().Transparent = v; }
  TZTColorMode ColorMode() const { return zt->MainData().ColorMode; }
  void SetColorMode(TZTColorMode v) { zt->MainData().ColorMode = v; }

  // The viewer whose document is printed.
  virtual TCustomZentrova* GetSourceViewer() { return zt.get(); }
  // The canvas pages are formatted for (nullptr: none; the pages stay empty).
  virtual platform::TCanvas* AcquirePrinterCanvas() { return nullptr; }
  virtual void ReleasePrinterCanvas(platform::TCanvas* Canvas) {}
  // While a page is drawn: every printed drawing item of a hyperlink item with its rectangle on
  // the page (device pixels), and the first printed drawing item of an item with a checkpoint
  // with its place on the page. Nothing here; a printing component that keeps links (a PDF
  // writer) answers them.
  virtual void HyperlinkPrinted(TCustomZTData* SourceData, Integer ItemNo, const platform::TRect& Rect) {}
  virtual void CheckpointPrinted(TCustomZTData* SourceData, Integer ItemNo, Integer Y, Integer X) {}
  // Around the items of a drawn page, after the page background (see TCustomPrintableZTData).
  virtual void BeforeDrawPage(platform::TCanvas* Canvas, Integer PageNo, bool FirstItemPrinted, bool Correction,
                              bool Preview) {}
  virtual void DrawPageNotes(platform::TCanvas* Canvas, Integer PageNo, bool LastItemPrinted, bool Preview) {}

  void Clear();
  // The main document's pages, then the endnote pages after its last page.
  Integer PagesCount() const {
    return zt->MainData().PageCount() + zt->NotePagesAfterMain() + zt->EndnotePagesAfterMain();
  }
  void GetFirstItemOnPageEx(Integer PageNo, Integer& ItemNo, Integer& OffsetInItem, Integer& ExtraData);
  void GetFirstItemOnPage(Integer PageNo, Integer& ItemNo, Integer& OffsetInItem);
  // The page of a position of the source document.
  Integer GetPageNo(Integer ItemNo, Integer OffsetInItem);
  // The page of a position of Data: the source document or a document nested in it (a table
  // cell); -1 for a position that is not printed.
  Integer GetPageNo(TCustomZTData* Data, Integer ItemNo, Integer OffsetInItem);
  Integer FirstPageNo();
  Integer LastPageNo();
  bool IsDestinationReady() const { return zt->MainData().FIsDestinationReady; }
  // The page size (client size plus the area's margins) in screen pixels.
  Integer Preview100PercentWidth() const;
  Integer Preview100PercentHeight() const;
  // The page scaled into PageRect (white first); nothing without a style sheet.
  void DrawPreview(Integer PageNo, platform::TCanvas* Canvas, const platform::TRect& PageRect);
  // The text area of the page scaled into PageRect, drawn with the canvas's pen and brush.
  void DrawMarginsRect(platform::TCanvas* Canvas, const platform::TRect& PageRect, Integer PageNo);
  // The printer's physical margins in device pixels, or in screen pixels with ScreenResolution.
  void GetMinimalMargins(platform::TRect& MarginsRect, bool ScreenResolution) const;
  // Page PageNo, or the pages from FirstPageNo on, saved in the native format with the printed
  // document's layout, background and colour; False for a page there is not or a failed save.
  // An endnote page after the main document's last page saves the endnote text printed on it.
  bool SavePageAsZTF(platform::TStream& Stream, Integer PageNo) { return SavePagesAsZTF(Stream, PageNo, false); }
  bool SaveFromPageAsZTF(platform::TStream& Stream, Integer FirstPageNo) {
    return SavePagesAsZTF(Stream, FirstPageNo, true);
  }

 protected:
  // Formats the source for the printer canvas and paginates; the page count.
  Integer FormatPagesOfPrintable();
  std::unique_ptr<TCustomPrintableZT> zt;

 private:
  bool SavePagesAsZTF(platform::TStream& Stream, Integer PageNo, bool FromPage);
};

// The print component of this system: prints a viewer's document on the platform printer
// (a PDF file, or the system's printing on a desktop) with page margins in millimetres.
class TZTPrint : public TCustomZTPrint {
 public:
  explicit TZTPrint(platform::TComponent* owner = nullptr);

  double LeftMarginMM = 20, RightMarginMM = 20, TopMarginMM = 20, BottomMarginMM = 20;

  // The viewer whose document is printed (its items are shared, never changed); nullptr none.
  void AssignSource(TCustomZentrova* source);
  TCustomZentrova* GetSourceViewer() override { return FSource ? FSource : zt.get(); }
  platform::TCanvas* AcquirePrinterCanvas() override;

  // Formats the source for the printer's page; the page count (0 without source, style sheet or
  // printer).
  Integer FormatPages();
  // Prints pages first..last of the printed pages as one job titled Title; a range with nothing
  // in it opens no job. False when nothing was printed.
  bool PrintPages(Integer First, Integer Last, const std::u16string& Title);
  bool Print(const std::u16string& Title) { return PrintPages(1, PagesCount(), Title); }

 private:
  TCustomZentrova* FSource = nullptr;
};

}  // namespace zt
