// TNimbaraEdit, the paginated page-layout editor: a window control that keeps its document in
// hidden inner editors (main, header, footer, note painter) and shows it as zoomable pages.
//
// What holds:
// - The control is ready (IsNotReady False) when it is not being designed, has a main inner
//   editor, a parent, and construction has finished. Operations on a control that is not ready
//   do nothing or give their neutral result.
// - The main inner editor is hooked from construction on: its events go through the control's
//   handlers, which call the handler the editor had before (kept in FStored...) and the
//   control's own event. Installing another main editor, or destroying the control, gives the
//   editor its own handlers back exactly as they were.
// - FCanUpdate, FCanCalculatePage, FCanRefreshData and FCanUpdateMargin are re-entrancy gates:
//   every bulk operation saves them, clears them, works and restores them.
// - Repaint requests made before the message loop runs again are united into FRefreshRect and
//   painted by one WM_NMBREDRAW.
// - The inner editors are laid out at zoom 100 and 96 pixels per inch; pixel fields ending in
//   100Pix are in that space, those ending in Pix at the current zoom.
// - The per-page arrays are indexed by page number - 1 and only ever grow (by doubling).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/zentrova_edit.h"
#include "foundation/styles/zt_style.h"
#include "pageeditor/background_settings.h"
#include "pageeditor/edge_cursors.h"
#include "pageeditor/nimbara_types.h"
#include "pageeditor/nmb_scroll_bar.h"
#include "pageeditor/nmb_tool_bar.h"
#include "pageeditor/note_lines.h"
#include "pageeditor/note_pieces.h"
#include "pageeditor/page_records.h"
#include "pageeditor/page_settings.h"
#include "pageeditor/paginator.h"
#include "pageeditor/view_settings.h"
#include "platform/ui/input_method.h"
#include "platform/ui/std_panels.h"

namespace platform {
class TMetafile;
}
namespace zt {
class TZTTableItemInfo;
class TZTTableInplaceEdit;
class TZTSmartPopupProperties;
class TZentrovaZTData;
}

namespace nmb {

using zt::TZentrovaEdit;
using zt::TZTStyle;

class TZTNMBInterface;
class TNMBDropTarget;
class TNMBRenderControl;
struct TCurrentControlLink;

class TNimbaraEdit : public platform::TCustomControl {
 public:
  using TNoteList = std::vector<zt::TCustomZTNoteItemInfo*>;

  explicit TNimbaraEdit(platform::TComponent* owner = nullptr);
  ~TNimbaraEdit() override;

  // ---- Life cycle.
  void Loaded() override;
  void WndProc(platform::TMessage& message) override;
  void Notification(platform::TComponent* component, platform::TOperation operation) override;
  // True when the control may not act (see the header comment).
  bool IsNotReady() const;

  // ---- The mouse over the pages (nimbara_mouse.cpp): the active editor follows the click
  // (header, footer and main document switch only on a double click, a note on a single one),
  // the converted point goes to the document; the page editor adds the line selection left of
  // the text, the resizing of a selected object by its edges, table rule drags, row, column and
  // cell-range selection in tables, the table icon, the mouse over embedded controls, the
  // preview zoom toggle and the context menu.
  void MouseDown(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y) override;
  void MouseMove(platform::TShiftState shift, Integer x, Integer y) override;
  void MouseUp(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y) override;
  // WM_LBUTTONDBLCLK: a word selected in the active editor, or another editor entered.
  void DoubleClickAt(Integer x, Integer y, platform::WPARAM keys);
  // A control dragged over the page editor and dropped on it, and the end of a control drag
  // from it, are the main inner editor's (the point, in the page editor's client coordinates,
  // passed unchanged; nothing when not ready): its handlers run and then OnDragOver,
  // OnDragDrop and OnEndDrag here, with the inner editor as the sender, as for every relayed
  // event.
  void DragOver(platform::TObject* source, Integer x, Integer y, platform::TDragState state, bool& accept) override;
  void DragDrop(platform::TObject* source, Integer x, Integer y) override;
  void DoEndDrag(platform::TObject* target, Integer x, Integer y) override;
  Integer PageNoMouseMove() const { return FPageNoMouseMove; }
  Integer PageNoMouseDown() const { return FPageNoMouseDown; }
  TNMBMouseEvent OnClickPage, OnTableIconClick;

  // ---- Item positions and navigation (nimbara_navigation.cpp).
  // An item's drawing item `part` (0 the first, k the k-th after it, -1 all of them) in page
  // coordinates at zoom 100 with its first and last page; False (and -1 everywhere) while
  // formatting, for nil, an unformatted document or an item that is not shown. With part -1
  // each corner is relative to its own page.
  bool GetItemBounds100(zt::TCustomZTData* ztData, Integer itemNo, platform::TRect& rect, Integer& pageNoB,
                        Integer& pageNoE, Integer part);
  bool GetItemCoords100(zt::TCustomZTData* ztData, Integer itemNo, Integer& left, Integer& top, Integer& pageNo,
                        Integer part);
  bool GetItemPages(zt::TCustomZTData* ztData, Integer itemNo, Integer& firstPageNo, Integer& lastPageNo,
                    Integer part);
  // GetItemBounds100 at each corner's page zoom; (-1, -1, -1, -1) when that fails.
  platform::TRect GetItemBounds(zt::TCustomZTData* ztData, Integer itemNo, Integer part);
  // The page of an item position; 0 for none.
  Integer GetPageNo(zt::TCustomZTData* ztData, Integer itemNo, Integer offs);
  // The position under a client point in the text of a page; False left of the text or off it.
  bool GetItemAt(Integer x, Integer y, zt::TCustomZTFormattedData*& data, Integer& itemNo, Integer& offsetInItem,
                 bool strict);
  // The main document's position at the client area's top (bottom) edge; -1 while formatting.
  void GetFirstItemVisibleZT(zt::TCustomZTFormattedData*& data, Integer& itemNo, Integer& offs);
  void GetLastItemVisibleZT(zt::TCustomZTFormattedData*& data, Integer& itemNo, Integer& offs);
  // The next (prior) item of a kind after (before) itemNo of data, through table cells in
  // reading order and up to the holding documents; data and itemNo are the found item.
  bool FindNextItem(const std::vector<Integer>& styleNos, zt::TCustomZTData*& data, Integer& itemNo);
  bool FindPriorItem(const std::vector<Integer>& styleNos, zt::TCustomZTData*& data, Integer& itemNo);
  bool FindNextHyperlink(zt::TCustomZTData*& data, Integer& itemNo);
  bool FindPriorHyperlink(zt::TCustomZTData*& data, Integer& itemNo);
  bool FindNextCheckpoint(zt::TCustomZTData*& data, Integer& itemNo, bool checkRaiseEvent);
  bool FindPriorCheckpoint(zt::TCustomZTData*& data, Integer& itemNo, bool checkRaiseEvent);
  // A heading: a paragraph start whose style (main style sheet) has an outline level. The prior
  // search skips the heading whose paragraph holds the start.
  bool FindNextHeading(zt::TCustomZTData*& data, Integer& itemNo);
  bool FindPriorHeading(zt::TCustomZTData*& data, Integer& itemNo);
  // After a vertical scroll: the raising checkpoint now visible (CPEventKind) reported once.
  void CheckpointVisibleAfterScroll();
  platform::TPoint CaretPos() const { return platform::TPoint{FCaretRect.left, FCaretRect.top}; }
  // The caret's distance from its page's top-left corner; False without a caret.
  bool GetCaretPosInUnits(zt::TZTUnits units, TZTLength& caretPosX, TZTLength& caretPosY);
  TDataCaretPos SaveCaretPos();
  void RestoreCaretPos(const TDataCaretPos& data);
  // Everything page pageNo shows deleted from the main document as one undo group.
  void DeletePage(Integer pageNo);
  TNMBCheckpointVisibleEvent OnCheckpointVisible;

  // ---- Loading and formatting of the whole document.
  // False without loading when not ready; otherwise the loader's result (a failed load still
  // re-applies the document parameters and formats).
  bool LoadZTF(const std::string& fileName);
  bool LoadZTFFromStream(platform::TStream& stream);
  // An RTF file into the main editor, as its LoadRTF reads it (nothing is formatted: the
  // caller formats, once), and the page settings given the page set-up the import reads into
  // the document parameters (ReadDocParameters): the paper (RTF's default Letter page where the
  // file names none), its margins and the header and footer offsets, the first section's own
  // over the document's, the orientation following the paper's shape as word processors lay it
  // out; the view keeps its zoom. False without loading when not ready; otherwise the loader's
  // result.
  bool LoadRTF(const std::string& fileName);
  // The main document's parameters into the page and view settings, then the document laid
  // out again (formatted from scratch when completeFormat).
  void SetZTMargins(bool completeFormat);
  // Empties the main, header and footer editors and puts the view back at the top-left.
  void Clear();
  void Format();

  // ---- Gates and states.
  bool CanUpdate() const { return FCanUpdate; }
  void SetCanUpdate(bool value);
  bool CanUpdateMargin() const { return FCanUpdateMargin; }
  void SetCanUpdateMargin(bool value);
  bool CanCalculatePage() const { return FCanCalculatePage; }
  void SetCanCalculatePage(bool value);
  bool CanRefreshData() const { return FCanRefreshData; }
  bool CanScroll() const { return !fBusyScroll; }
  void SetCanScroll(bool value) { fBusyScroll = !value; }
  bool isBusy() const { return fBusy; }
  void SetBusy(bool value) { fBusy = value; }
  bool IsLoaded() const { return isLoaded; }
  bool CaretVisible() const { return FCaretVisible; }
  void SetCaretVisible(bool value);
  bool UseDrawHyperlinksEvent() const { return FUseDrawHyperlinksEvent; }
  void SetUseDrawHyperlinksEvent(bool value);
  TNMBFixMarginsMode FixMarginsMode() const { return FFixMarginsMode; }
  void SetFixMarginsMode(TNMBFixMarginsMode value);
  platform::Cardinal CaretBlinkTime() const { return FCaretBlinkTime; }
  void SetCaretBlinkTime(platform::Cardinal value);
  void StopCursor() { fBusyCaret = true; }
  bool isStopCursor() const { return fBusyCaret; }
  void StartCursor();
  // Timer 2 on (100 ms) or off.
  void SetScrollTimer(bool value);
  bool IsScrollTimerOn() const { return IsScrollTimer; }
  // Timer 1 at CaretBlinkTime; off when that is 0.
  void StartCaretTimer();

  // ---- Settings.
  TNMBPageProperty& PageProperty() { return *FPageProperty; }
  TNMBViewProperty& ViewProperty() { return *FViewProperty; }
  TNMBBackgroundProperty& BackgroundProperty() { return *FBackgroundProperty; }
  // Copy the given settings in (Assign) and repaint.
  void SetPageProperty(const TNMBPageProperty& value);
  void SetViewProperty(const TNMBViewProperty& value);
  void SetBackgroundProperty(const TNMBBackgroundProperty& value);
  TNMBPropertyTBH& MenuHorizontal() { return *FMenuHorizontal; }
  TNMBPropertyTBV& MenuVertical() { return *FMenuVertical; }
  TNMBButtonCollection& MenuHButtons() { return *FMenuHButtons; }
  TNMBButtonCollection& MenuVButtons() { return *FMenuVButtons; }
  TNMBToolBar* MenuToolBarH() const { return FMenuToolBarH; }
  TNMBToolBar* MenuToolBarV() const { return FMenuToolBarV; }
  zt::TZTUnits UnitsProgram() const { return FUnitsProgram; }
  void SetUnitsProgram(zt::TZTUnits units);
  // The text of the release; setting is ignored.
  std::string Version() const;

  // ---- Inner editors.
  TZentrovaEdit* ZentrovaEdit() const { return FZentrovaEdit; }
  // Null installs the main editor made at creation. The editor taken out gets its own events
  // back; the new one is hooked.
  virtual void SetZentrovaEdit(TZentrovaEdit* value);
  TZentrovaEdit* ActiveEditor() const { return FActiveEditor; }
  TZentrovaEdit* ZTHeader() const { return FZTHeader; }
  TZentrovaEdit* ZTFooter() const { return FZTFooter; }
  TZentrovaEdit* ZTNote() const { return FZTNote; }
  // The header, footer and note editors in use: prepared like the main editor (margins, text
  // width, read-only state) and reporting to this control; the header and footer are the main
  // document's extra documents "header" and "footer". The active editor follows a replaced one.
  void SetZTHeader(TZentrovaEdit* value) { SetBandEditor(true, value); }
  void SetZTFooter(TZentrovaEdit* value) { SetBandEditor(false, value); }
  void SetZTNote(TZentrovaEdit* value);
  // Editors given instead of the made ones; nil brings the made header and footer back.
  TZentrovaEdit* ExternalZTH() const { return FExternalZTH; }
  TZentrovaEdit* ExternalZTF() const { return FExternalZTF; }
  TZentrovaEdit* ExternalZTN() const { return FExternalZTN; }
  void SetExternalZTH(TZentrovaEdit* value);
  void SetExternalZTF(TZentrovaEdit* value);
  void SetExternalZTN(TZentrovaEdit* value);
  // The editor a client point belongs to: header or footer band, a note (with activate its
  // edit starts), else the main editor; nil off the pages.
  TZentrovaEdit* GetEditorAt(Integer x, Integer y, bool activate);
  // Makes the header or footer editor (when shown) or the main editor the active one; False
  // when it already is.
  bool StartEditing(TNMBZentrovaEditType editor);
  // Loads the note item into the note editor and makes it active; nil for any other item (an
  // open note is then saved and closed).
  TZentrovaEdit* StartEditNote(zt::TCustomZTData* data, Integer itemNo, bool scrollToNote);
  // Saves and closes the note editor, the caret after the note's reference; False without one.
  bool ReturnToNote();
  void SaveEditorToNote(TZentrovaEdit* noteEditor, zt::TCustomZTNoteItemInfo* note);
  bool GetNoteInfo(zt::TCustomZTNoteItemInfo* note, zt::TCustomZTData*& data, Integer& itemNo) const;
  // The note whose lines on its page hold a client point's height; nil for none.
  zt::TCustomZTNoteItemInfo* GetFootnoteAt(Integer x, Integer y);
  zt::TCustomZTNoteItemInfo* GetEndnoteAt(Integer x, Integer y);
  // The header (footer) band of a page onto a canvas scaled by (scaleX, scaleY): the band's
  // document in page pixels at zoom 100, clipped to the band; nothing for a hidden or empty one.
  void DrawHeader(Integer pageNo, platform::TCanvas& canvas, float scaleX, float scaleY, const platform::TRect& pageRect,
                  const platform::TRect& paintRect, const platform::TRect& rClient, Integer offsetX, Integer offsetY,
                  bool printing);
  void DrawFooter(Integer pageNo, platform::TCanvas& canvas, float scaleX, float scaleY, const platform::TRect& pageRect,
                  const platform::TRect& paintRect, const platform::TRect& rClient, Integer offsetX, Integer offsetY,
                  bool printing);
  // The page's footnotes above its footer (on an endnote page, those its endnotes reference
  // after its text's), or the endnotes of an endnote page below its text, each below a
  // separator line.
  void DrawFootnotes(platform::TCanvas& canvas, Integer pageNo, const platform::TRect& paintRect, bool printing,
                     float scaleX, float scaleY, Integer offX, Integer offY);
  void DrawEndnotes(platform::TCanvas& canvas, Integer pageNo, const platform::TRect& paintRect, bool printing,
                    float scaleX, float scaleY, Integer offX, Integer offY);
  // Reports of the rich-text core: a note was read; a document is about to be saved.
  void DoAfterReadNote(zt::TCustomZTData* data, Integer itemNo);
  void DoBeforeSaving(TControl* control);
  // The editors made at creation.
  TZentrovaEdit* MainEditorMade() const { return ZT; }
  TZentrovaEdit* HeaderEditorMade() const { return ZTH; }
  TZentrovaEdit* FooterEditorMade() const { return ZTF; }
  TZentrovaEdit* NotePainter() const { return ZTNPaint; }
  TZTStyle& MainStyle() { return *ztse; }
  TZTStyle& HeaderStyle() { return *ztseH; }
  TZTStyle& FooterStyle() { return *ztseF; }
  zt::TCustomZentrovaEdit* ExternalZT() const { return FExternalZT; }
  void SetExternalZT(TZentrovaEdit* value);
  TZTStyle* ExternalZTStyle() const { return FExternalZTStyle; }
  void SetExternalZTStyle(TZTStyle* value);
  void SetExternalZTStyleHeader(TZTStyle* value);
  void SetExternalZTStyleFooter(TZTStyle* value);
  void ChangeActiveEditor(bool notify, TZentrovaEdit* editor);
  // The interface the rich-text core reaches this control through.
  zt::IZTNimbaraInterface* NimbaraInterface() const;
  // The canvas the inner editors measure text on; while a page is recorded into a metafile, the
  // metafile's own canvas (text then goes into the metafile unscaled, as every reader sizes it).
  platform::TCanvas* FormatCanvas() const { return FRecordingCanvas ? FRecordingCanvas : FFormatCanvas.get(); }

  // ---- Pages.
  Integer PageCount() const { return FPageCount; }
  Integer PageCountEndNote() const { return FPageCountEndNote; }
  Integer CurrentPage() const { return FCurrentPage; }
  void SetCurPage(Integer pageNo);
  void FirstCurPage() { SetCurPage(1); }
  void LastCurPage() { SetCurPage(FPageCount); }
  void PriorCurPage();
  void NextCurPage();
  // The selection from the anchor noted when Shift+PgUp/PgDn went down to the caret; when the
  // two lie in different nested documents, the deepest document holding both is edited and
  // the items holding the deeper side are taken whole.
  void ExtendSelectionToCaret();
  // Puts a document into editing (a table cell opens its cell editor, the cells holding it
  // first) and gives the document that holds its items now; nil when that cannot be done.
  zt::TCustomZTFormattedData* EditDocument(zt::TCustomZTData* data);
  Integer PageNoEditor() const { return FPageNoEditor; }
  // Cuts the main document into pages; -1 while pagination is suspended.
  Integer CalculatePageCount();
  // Places page pageNo on the screen (free page positioning); False outside 1..PageCount or
  // when not ready.
  bool CalculatePagePosition(Integer pageNo);
  void CalculateAllPagePositions();
  // The space above and below a page's text: the margin, or the header (footer) band when
  // taller (at most a third of the page in the page view).
  Integer GetHeaderOffs() const;
  Integer GetFooterOffs() const;
  // The header's distance from the page top (the footer's from its bottom); in the page view at
  // most a quarter of the page.
  Integer GetHeaderY100Pix() const;
  Integer GetFooterY100Pix() const;
  // No items, or one text item without text; False for nil.
  static bool IsEmpty(const zt::TCustomZentrovaEdit* rve);
  Integer GetPageStartDrawItemNo(Integer pageNo) const;
  Integer GetPageStartTableItem(Integer pageNo) const;
  Integer GetPageStartTableRow(Integer pageNo) const;
  void GetPageStartItemNo(Integer pageNo, Integer& itemNo, Integer& offs);
  void GetPageLastItemNo(Integer pageNo, Integer& itemNo, Integer& offs);
  // ---- Notes: their laid-out heights (NMBHeight) through the note painter.
  // Lays the note out in the note painter and stores its height; False for nil.
  bool UpdateNoteEx(zt::TCustomZTNoteItemInfo* note);
  // The height and line tops of a note's text as `editor` holds it laid out.
  static void MeasureNoteText(TZentrovaEdit& editor, zt::TZTNoteData& text);
  // The note item itemNo of data laid out again; False for any other item.
  bool UpdateNote(zt::TCustomZTData* data, Integer itemNo);
  // Every footnote, then every endnote, laid out again.
  void UpdateNotes();
  // The footnotes whose counter changed (all of them after a reset) laid out again, unless
  // footnote numbers restart on every page; and the endnotes laid out for another text width.
  void UpdateChangedFootnotes();
  bool NoteHeightsChanged() const { return NoteChange; }
  zt::TCustomZTNoteItemInfo* CurrentNote() const { return FCurrentNote; }
  Integer FootnoteCount() const;
  Integer EndnoteCount() const;
  // 0-based positions in document order; -1 for nil, the last index for a note not found.
  Integer GetFootnoteIndex(const zt::TCustomZTNoteItemInfo* note) const;
  Integer GetEndnoteIndex(const zt::TCustomZTNoteItemInfo* note) const;
  // nil when there is none at the index.
  zt::TZTFootnoteItemInfo* GetFootnote(Integer index) const;
  zt::TZTEndnoteItemInfo* GetEndnote(Integer index) const;
  // The footnotes at the bottom of page pageNo, in order: the rest of those the pages before had
  // no room for, those that the lines of a table row cut on the page before and going on here
  // refer to, then those of the page's own lines, less those that go on with a cut row's lines to
  // the next page and those the next page takes whole.
  TNoteList PageFootnotes(Integer pageNo) const;
  // The same as the parts of their texts the page shows (the first and last may be cut), each
  // followed by the footnotes of its text.
  TNMBNotePieces PageFootnotePieces(Integer pageNo) const;
  // On an endnote page, the parts of the endnotes it shows (those in the texts of notes among
  // them, where their marks stand), and the footnotes they reference, each followed by the
  // footnotes of its text; none on another page.
  TNMBNotePieces PageEndnotePieces(Integer pageNo) const;
  TNMBNotePieces PageEndnoteFootnotePieces(Integer pageNo) const;
  // A part of a note on a page: the page, its rectangle there at zoom 100 (page coordinates) and
  // the document y of the note's text it begins with.
  struct TNotePlace {
    Integer PageNo = -1;
    platform::TRect Rect{};
    Integer From = 0;
  };
  // The parts of a note on the pages, in order; none when no page shows it.
  std::vector<TNotePlace> NotePlaces(const zt::TCustomZTNoteItemInfo* note) const;
  // The part of a note that holds its text's document y (y >= 0; the last part below the text),
  // else the one on page pageNo (its first part when the page shows none). False when the note is
  // on no page.
  bool NotePlaceFor(const zt::TCustomZTNoteItemInfo* note, Integer pageNo, Integer y, TNotePlace& place) const;
  // The note's first page and its rectangle there at zoom 100 (page coordinates); False when it
  // is on no page.
  bool GetCoordsNoteAtPage100Pix(const zt::TCustomZTNoteItemInfo* note, Integer& pageNo, platform::TRect& rectNote) const;
  // The same in client coordinates.
  bool GetNoteCoords(const zt::TCustomZTNoteItemInfo* note, Integer& pageNo, platform::TRect& rectNote) const;
  // The page records the paginator writes (read by painting, geometry and page output).
  const TNMBPageRecords& Pages() const { return FPages; }

  // ---- Page size and margins (pixels at zoom 100 and at the current zoom).
  Integer PageWidth100Pix() const { return FPageWidth100Pix; }
  Integer PageHeight100Pix() const { return FPageHeight100Pix; }
  Integer PageWidthPix() const { return FPageWidthPix; }
  Integer PageHeightPix() const { return FPageHeightPix; }
  Integer LeftMargin100Pix() const { return FLeftMargin100Pix; }
  Integer TopMargin100Pix() const { return FTopMargin100Pix; }
  Integer RightMargin100Pix() const { return FRightMargin100Pix; }
  Integer BottomMargin100Pix() const { return FBottomMargin100Pix; }
  Integer LeftMarginPix() const { return FLeftMarginPix; }
  Integer TopMarginPix() const { return FTopMarginPix; }
  Integer RightMarginPix() const { return FRightMarginPix; }
  Integer BottomMarginPix() const { return FBottomMarginPix; }
  Integer HeaderY100Pix() const { return FHeaderY100Pix; }
  Integer FooterY100Pix() const { return FFooterY100Pix; }
  // 100 % pixels -1 leave a side unchanged; OnMarginsChanged may change or cancel (-1) a side.
  void SetMargin(Integer marginLeft, Integer marginTop, Integer marginRight, Integer marginBottom);
  void SetMarginMM(Extended marginLeftMM, Extended marginTopMM, Extended marginRightMM, Extended marginBottomMM);
  void SetMarginUnit(TZTLength marginLeft, TZTLength marginTop, TZTLength marginRight, TZTLength marginBottom);
  // Page settings from the pixels, and the reverse.
  void RefreshMargin();
  void RefreshMarginUnit();
  // Each current-zoom margin := round(100 % margin x ZoomPercent / 100).
  void RefreshZoomMargins();
  // The main document's parameters from the settings.
  void UpdateDocParameters();
  // The inner editors' margins and text widths from the settings, then the zoom re-applied.
  void RefreshData();
  // The current-zoom page size from the 100 % size.
  void RefreshZoomPageSize();

  // ---- Zoom.
  // The zoom the mode gives at the current client size (Current for ztzmCustom).
  float ZoomForMode(TZTZoomMode zoomMode, float current) const;
  // The view's ZoomPercent := ZoomForMode(ZoomMode), keeping the mode.
  void ApplyZoomMode();
  // The same with zoom-mode writes disabled: the view neither resets nor changes the document's
  // zoom mode (after size and margin changes).
  void ApplyZoomModeQuietly();
  float GetZoomPercent(Integer pageNo) const;
  // The view settings' zoom setters call these to re-lay the view.
  void ZoomPercentChanged(float oldZoom, bool changed);

  // ---- View geometry.
  // The client area less the visible scroll-bar panels (the right panel stands on the left
  // for a right-to-left document when AutoVScrollBarPosition is set).
  platform::TRect GetClientRect() const;
  Integer GetClientWidth() const { return std::max(GetClientRect().Width(), 0); }
  Integer GetClientHeight() const { return std::max(GetClientRect().Height(), 0); }
  float OffsetDocX() const { return FOffsetDocX; }
  float OffsetDocY() const { return FOffsetDocY; }
  void SetOffsetDocX(float value);
  void SetOffsetDocY(float value);
  // The left and top of the page column on the client area.
  float OffsetX() const;
  float OffsetY() const;
  // The gap between pages at the current zoom.
  float PageGap() const;
  Integer HScrollPos() const { return FHScrollPos; }
  Integer VScrollPos() const { return FVScrollPos; }
  // Largest scroll positions; 0 (and the bar disabled) when everything fits.
  Integer GetHMaxScrollPos();
  Integer GetVMaxScrollPos();
  // The bars' ranges from the view.
  void UpdateScrollRanges();
  TNMBScrollBar* ScrollBarH() const { return FScrollBarH; }
  TNMBScrollBar* ScrollBarV() const { return FScrollBarV; }
  // The skins both scroll bars paint with (each bar forgets a manager that goes away).
  TNMBSkinManager* SkinManager() const { return FScrollBarH ? FScrollBarH->SkinManager() : nullptr; }
  void SetSkinManager(TNMBSkinManager* value) {
    for (TNMBScrollBar* bar : {FScrollBarH, FScrollBarV})
      if (bar) bar->SetSkinManager(value);
    Invalidate();
  }
  platform::TPanel* PanelBottom() const { return FPanelBottom; }
  platform::TPanel* PanelRight() const { return FPanelRight; }
  bool HScrollBar() const;
  void SetHScrollBar(bool value);
  bool VScrollBar() const;
  void SetVScrollBar(bool value);
  void SetBounds(Integer left, Integer top, Integer width, Integer height) override;
  void Resize() override;

  // True when none of the main, header, footer and note editors is formatting.
  bool IsNotFormatting() const;
  // True for nil; False while the editor, or a cell editor open below it, is being formatted.
  static bool IsNotFormattingEx(zt::TCustomZentrovaEdit* zte);

  // ---- Page geometry. Client rectangles are relative to the client area's top-left.
  // Empty outside 1..PageCount.
  platform::TRect GetPageClientRect(Integer pageNo) const;
  // The strip of the continuous view; empty in the other views.
  platform::TRect GetContinuousRect() const;
  // The page's slice of the main document in the main editor's client coordinates.
  platform::TRect RectRich(Integer pageNo) const;
  static platform::TRect ScaleRect(const platform::TRect& r, float ratioX, float ratioY);
  static platform::TRect ScaleRectOut(const platform::TRect& r, float ratioX, float ratioY);
  static platform::TRect ZoomRectIn(const platform::TRect& r, float ratio) { return ScaleRect(r, ratio, ratio); }
  static platform::TRect ZoomRectOut(const platform::TRect& r, float ratio) { return ScaleRectOut(r, ratio, ratio); }
  // The page at a point of the page column (client point + document offsets); CurrentPage
  // when the free or continuous layout has none there.
  Integer GetClosestPageAt(platform::TPoint p) const;
  // pageNo := the page closest to a client point; True when the point lies on that page.
  bool GetPageAt(Integer x, Integer y, Integer& pageNo) const;
  // The page showing a drawing item, or a point of the main document; 0 without pages.
  Integer GetZTPageNoEx(Integer drawItemNo) const;
  Integer GetZTPageNo(platform::TPoint p) const;
  // A client point as a point of the active editor's document; returns its Y.
  Integer PageClientToDocument(Integer x, Integer y, bool& inTextArea, bool& inLeft, bool& inPageArea,
                               platform::TPoint& point);
  // A point of an inner editor's client area as a client point of this control (the main
  // editor's on the page of the point, unless samePage keeps pageNo).
  platform::TPoint ZTtoNMBPoint(platform::TPoint p, TZentrovaEdit* editor, bool samePage, Integer& pageNo);
  // The same for the active editor; and back (PageClientToDocument) with its flags.
  platform::TPoint ConvertZTtoNMB(platform::TPoint p);
  platform::TPoint ConvertNMBtoZT(platform::TPoint p, bool& inTextArea, bool& inLeft, bool& inPageArea);
  // The pages that show the main text (the endnote pages appended after them excluded).
  Integer TextPageCount() const;

  // ---- Caret and scrolling to it.
  platform::TRect CaretRect() const { return FCaretRect; }
  // Places the caret on its page; False while it has no place, else whether it is visible.
  bool CalculateCaretPos();
  // The caret in the active editor's document (header, footer and note editors: in page
  // coordinates at zoom 100) and the page of a main-document caret; (-1, -1, -1, -1) for none.
  platform::TRect GetZTCaretRect(Integer& pageNo);
  bool IsCaretVisible(Integer pageNo, bool ignoreSelectedImage, bool entire);
  // Decides whether the caret shows and where (FPaintedCaretRect, window coordinates) and has
  // the window areas it left and entered repainted; Paint draws it over the back buffer.
  void DrawCaret(bool force, const platform::TRect& paintRect);
  platform::TRect PaintedCaretRect() const { return FPaintedCaretRect; }
  // A selection in the active editor (or partly selected cells) shows no caret.
  bool SelectionHidesCaret();
  // The drop caret of a drag over the main document: placed from the main editor's drop-caret
  // record (window coordinates, zero wide; empty without a drop position, outside the client
  // area or under the scroll hint); the window areas it left and entered are repainted, and
  // Paint draws it over the back buffer in NOT mode with the caret pen.
  void RedrawDragDropCaret();
  platform::TRect PaintedDDCaretRect() const { return FPaintedDDCaretRect; }
  // The guide line of a table rule drag in window coordinates (zero wide or high); empty when
  // none.
  platform::TRect PaintedRuleLine() const { return FPaintedRuleLine; }
  // The frame of the new size while a selected object's handles are dragged, in window
  // coordinates; empty when none.
  platform::TRect PaintedResizeFrame() const { return FPaintedResizeFrame; }
  TNMBDropTarget* DropTarget() const { return FDropTarget.get(); }
  // Centres the view on a caret that is not wholly in view (a selected resizable item: shows
  // it); False when nothing was to be done.
  bool ScrollToCaret();
  // The caret placed again; with allowScroll a caret out of view is brought in by the least
  // scrolling. True when the caret shows at the end.
  bool KeepCaretVisible(bool allowScroll);

  // ---- Scrolling by the bars (nimbara_scrolling.cpp).
  // Moves the view to a bar position (limited to the bar's range) and fires the scroll events;
  // nothing while another scroll runs.
  void ScrollHTo(Integer pos);
  void ScrollVTo(Integer pos);
  // The same, then the caret placed again and the view redrawn; nothing when unchanged.
  void SetHScrollPos(Integer value);
  void SetVScrollPos(Integer value);
  // The bars' OnScroll: the vertical bar also starts the scroll hint naming the page reached.
  void ScrollBarHScroll(Integer pos);
  void ScrollBarVScroll(Integer pos);
  // WM_VSCROLL / WM_HSCROLL on the page view's window (panning scrolls so): a line is a unit of
  // the vertical bar and as many pixels across, a page the bar's large change; no scroll hint.
  void ScrollMessage(bool vertical, int code);
  // The scroll hint: the page it names, its top over the client area, and the caret ticks it
  // still shows (0: none; no caret timer, no hint).
  Integer ScrollHintPageNo() const { return fHintScrollPageNo; }
  Integer ScrollHintTop() const { return fHintScrollPos; }
  Integer ScrollHintTicks() const { return fHintTime; }
  // One caret tick of the hint's countdown; True when the hint ended on it.
  bool ScrollHintTick();
  // The page the last vertical scroll reached (-1 before any).
  Integer ScrolledPage() const { return FScrolledPage; }
  // The hint box onto the back buffer's canvas while a scroll is shown: the page reached and
  // the start of its first line.
  void DrawScrollHint(platform::TCanvas& canvas);

  // ---- Printing on the system printer (nimbara_printing.cpp).
  // The printed items of the main document: MinPrintedItemNo .. MaxPrintedItemNo (-1: up to
  // the last item).
  Integer MinPrintedItemNo() const { return FMinPrintedItemNo; }
  void SetMinPrintedItemNo(Integer value) { FMinPrintedItemNo = value; }
  Integer MaxPrintedItemNo() const { return FMaxPrintedItemNo; }
  void SetMaxPrintedItemNo(Integer value) { FMaxPrintedItemNo = value; }
  // The first and last pages holding printed items; FirstPageNo is PageCount + 1 when none.
  Integer GetFirstPageNo() const;
  Integer GetLastPageNo() const;
  // The printed items of a page's slice (pageFirst .. pageLast); False when none is printed.
  bool PrintedItemsOfPage(Integer pageFirst, Integer pageLast, Integer& first, Integer& last) const;
  // Whether an item of the main document lies in the printed range.
  bool IsItemPrinted(Integer itemNo) const;
  // Pages StartPageNo .. EndPageNo (limited to the printed pages) as one job on the printer;
  // no job without pages, without a printer, or when StartPageNo lies after EndPageNo. A
  // document not laid out since it was filled is laid out first. The job is named after the
  // document's title, else the name of the file it was loaded from, else it keeps the printer's.
  void PrintRange(Integer StartPageNo, Integer EndPageNo);
  void PrintAll();
  void PrintCurrent() { PrintRange(FCurrentPage, FCurrentPage); }

  // ---- Page output (page_painting.cpp).
  // Page PageNo drawn into the metafile, its page scaled to the metafile's size (a control that
  // is not ready: a rectangle in its colour); nothing for nil.
  void DrawMetafile(Integer PageNo, platform::TMetafile* PicturePage, bool PageNoVisible, bool ClipMargins,
                    bool Printing);
  // The whole page onto a canvas as PageWd x PageHt pixels at (OffX, OffY).
  void DrawPage(Integer PageNo, Integer PageWd, Integer PageHt, Integer OffX, Integer OffY, TCanvas* CanvasPage,
                bool PageNoVisible, bool ClipMargins, bool Printing);
  // The part PaintRect (page pixels at zoom 100) of the page; PageNo is clamped to the pages.
  // Every setting changed for the drawing is restored.
  void DrawPageEx(Integer PageNo, Integer PageWd, Integer PageHt, Integer OffX, Integer OffY, TCanvas* CanvasPage,
                  const platform::TRect& PaintRect, bool PageNoVisible, bool ClipMargins, bool Printing);
  // One page at pageRect (device pixels, scale device pixels per zoom-100 pixel), only inside
  // paintRect: background, the page's slice of the main document, repeated table heading rows,
  // number, notes, header and footer. Offsets are zoom-100 pixels added to every position.
  void PaintPage(Integer pageNo, TCanvas& canvas, float scaleX, float scaleY, const platform::TRect& pageRect,
                 platform::TRect paintRect, const platform::TRect& rClient, Integer offsetY, Integer offsetX,
                 bool printing);
  // The page's own background (colour, then the main editor's background picture); False when
  // a picture style has no picture.
  bool DrawPageBG(TCanvas& canvas, const platform::TRect& pageRect, const platform::TRect& paintRect, float scaleX,
                  float scaleY, Integer offsetX, Integer offsetY, Integer pageNo, bool printing);
  // The image scaled at (offX, offY) when that meets paintRect; whether it was drawn.
  static bool DrawImage(TCanvas& canvas, platform::TGraphic& image, const platform::TRect& paintRect, Extended offX,
                        Extended offY, Extended scaleX, Extended scaleY);
  // True while items paint for printing.
  bool Printing() const { return FPrinting; }
  // The control of the drawing item's component item onto a page canvas at (left, top).
  void DoDrawControl(Integer left, Integer top, TCanvas& canvas, zt::TCustomZTData& data, Integer drawItemNo);
  // The document and item holding an embedded control: the main, header and footer documents
  // in that order, table cells searched in depth; False for none.
  bool LocateControl(TControl* control, zt::TCustomZTData*& data, Integer& itemNo);
  // Where a control's item shows on the pages (control coordinates); empty when it is in no
  // document.
  platform::TRect ControlClientRect(TControl* control);
  // The same for the item itemNo of a document (its first drawing item less its border).
  platform::TRect ItemClientRect(zt::TCustomZTData* data, Integer itemNo);
  // A rectangle of an inner editor's client area as control coordinates of this control, corner
  // by corner, the second corner on the first corner's page.
  platform::TRect ConvertZTRectToNMB(const platform::TRect& r, TZentrovaEdit* editor);

  // ---- Repainting.
  // The whole client area marked dirty.
  void UpdateBuffer();
  // A rectangle (client coordinates) marked dirty; one WM_NMBREDRAW paints every mark.
  void UpdateBufferAt(const platform::TRect& paintRect);
  // Repaints a rectangle of the back buffer now.
  void UpdateRect(const platform::TRect& paintRect);
  platform::TRect RefreshRect() const { return FRefreshRect; }
  bool RedrawPending() const { return isRefresh; }
  platform::TBitmap* BackBuffer() const { return bClientRect.get(); }
  // The workspace (prepared background image or the control's colour) over a rectangle.
  void PageBG(platform::TCanvas& canvas, const platform::TRect& paintRect);

  // ---- Public operations.
  void Copy();
  void Cut();
  void Paste();
  void SelectAll();
  // The main editor breaks the page at the caret; the control then takes the focus when it is
  // enabled and visible.
  void InsertPageBreak();
  // The pages at the client area's top-left and bottom-left corners; with free page positions
  // the first and last in page order that meet the client area (-1 for none).
  Integer GetFirstVisiblePage() const;
  Integer GetLastVisiblePage() const;
  // The caret's line counted from its page's first line and its column in that line (both from
  // 1); -1, -1 without pages or while formatting.
  void GetCurrentLineCol(Integer& line, Integer& column);
  // The next (prior) item of a kind from the caret, through table cells, selected whole in its
  // own editor (a heading: the caret at its start) and scrolled to; False when there is none.
  bool PriorCurItem(const std::vector<Integer>& styleNos);
  bool NextCurItem(const std::vector<Integer>& styleNos);
  bool PriorCurHyperlink();
  bool NextCurHyperlink();
  bool PriorCurCheckpoint();
  bool NextCurCheckpoint();
  bool PriorCurHeading();
  bool NextCurHeading();
  // Shows an item from the client area's top-left corner (toItemCenter: its middle at the
  // middle), the caret first put before it (after it with toItemEnd) when setCaret.
  bool ScrollToItem(zt::TCustomZTData* ztData, Integer itemNo, bool setCaret, bool toItemEnd, bool toItemCenter);
  // Centres the view on the caret even when it is in view (a selected resizable item: on it).
  bool ScrollCaretToCenter();
  void SetMenuHButtons(const TNMBButtonCollection& value);
  void SetMenuVButtons(const TNMBButtonCollection& value);
  void SetMenuHorizontal(const TNMBPropertyTBH& value);
  void SetMenuVertical(const TNMBPropertyTBV& value);
  bool GetReadOnly() const;
  void SetReadOnly(bool value);

  // ---- Property forwarders to the main inner editor.
  zt::TZTOptions ZTOptions() const;
  void SetZTOptions(zt::TZTOptions value);
  zt::TZTEditorOptions ZTEditorOptions() const;
  void SetZTEditorOptions(zt::TZTEditorOptions value);
  zt::TZTRTFOptions RTFOptions() const;
  void SetRTFOptions(zt::TZTRTFOptions value);
  // The main editor's RTF import settings (nil without a main editor); setting copies the
  // options in, keeping where the import puts headers and footers (nil changes nothing).
  zt::IZTRTFReadProperties* RTFReadProperties() const;
  void SetRTFReadProperties(const zt::IZTRTFReadProperties* value);
  zt::TZTFOptions ZTFOptions() const;
  void SetZTFOptions(zt::TZTFOptions value);
  zt::TZTTabNavigationType TabNavigation() const;
  void SetTabNavigation(zt::TZTTabNavigationType value);
  zt::TZTBiDiMode BiDiMode() const;
  void SetBiDiMode(zt::TZTBiDiMode value);
  zt::TCPEventKind CPEventKind() const;
  void SetCPEventKind(zt::TCPEventKind value);
  platform::TColor ZTColor() const;
  void SetZTColor(platform::TColor value);
  zt::TBackgroundStyle ZTBackgroundStyle() const;
  void SetZTBackgroundStyle(zt::TBackgroundStyle value);
  // Null without a main editor; setting stores a copy.
  platform::TBitmap* ZTBackgroundBitmap() const;
  void SetZTBackgroundBitmap(const platform::TBitmap* value);
  zt::TZTFReaderStyleMode ZTFParaStylesReadMode() const;
  void SetZTFParaStylesReadMode(zt::TZTFReaderStyleMode value);
  zt::TZTFReaderStyleMode ZTFTextStylesReadMode() const;
  void SetZTFTextStylesReadMode(zt::TZTFReaderStyleMode value);
  zt::TZTAnimationMode AnimationMode() const { return FAnimationMode; }
  void SetAnimationMode(zt::TZTAnimationMode value);
  // The main editor's smart popup settings, which the button of every inner editor shows
  // (nullptr without a main editor); setting assigns a copy (nullptr frees them).
  zt::TZTSmartPopupProperties* SmartPopupProperties() const;
  void SetSmartPopupProperties(const zt::TZTSmartPopupProperties* value);
  // Whether the active editor shows its smart popup button; setting shows or hides it.
  bool SmartPopupVisible() const;
  void SetSmartPopupVisible(bool value);
  // The active editor's button placed again after the view moved (scrolled or zoomed): it sits
  // on this control beside its item on the page.
  void MoveSmartPopupWithView();
  Integer HScrollBarSchemeIndex() const;
  void SetHScrollBarSchemeIndex(Integer value);
  Integer VScrollBarSchemeIndex() const;
  void SetVScrollBarSchemeIndex(Integer value);

  // Every document and its style sheet converted to other style units.
  void ConvertToDifferentUnits(zt::TZTStyleUnits units);
  void ConvertToPixels() { ConvertToDifferentUnits(zt::ztstuPixels); }
  void ConvertToTwips() { ConvertToDifferentUnits(zt::ztstuTwips); }

  // ---- Reports from the rich-text core (through the interface object).
  void DoOnFormat(zt::TCustomZTData* data);
  void DoOnClear(zt::TCustomZTData* data);
  void DoOnBiDiModeChange(TControl* control);
  void DoOnSetHint(TControl* control);
  void DoOnRepaint(TControl* control, zt::TZTRepaintOperation operation, const platform::TRect* rect);

  // ---- Events of the control.
  TNMBMarginsChanged OnMarginsChanged;
  TNMBPageChange OnPageChange;
  TNMBGetPagePosEvent OnGetPagePos;
  platform::TNotifyEvent OnPageCountChanged, OnCurrentPageChange, OnZoomChanged, OnZoomViewChanged,
      OnPageFormatChanged, OnFullRedraw, OnResizeDoc;
  // A vertical scroll reached another page (ScrolledPage).
  platform::TNotifyEvent OnPageScrolled;
  TNMBChangeViewModeEvent OnChangeViewModeBefore, OnChangeViewModeAfter;
  TNMBChangeActiveEditorEvent OnChangeActiveEditor;
  TNMBMessageControl OnMessageControl;
  TNMBCheckControl OnCheckControl;
  TNMBDataDrawHyperlinkEvent OnDrawHyperlink;
  // The tool bars' buttons (connected when the stored settings have been read).
  TNMBButtonEvent OnHMenuClickButton, OnHMenuEnterButton, OnVMenuClickButton, OnVMenuEnterButton;
  TNMBPaintEvent OnPaint;
  TNMBPaintPageEvent OnPaintPage;
  TNMBDrawPageBreakEvent OnDrawPageBreak;
  TNMBPaintComponentEvent OnPaintComponent;
  // Events relayed from the main inner editor (the editor's handler runs as well).
  zt::TJumpEvent OnJump;
  zt::TZTReadHyperlinkEvent OnReadHyperlink;
  zt::TZTWriteHyperlinkEvent OnWriteHyperlink;
  zt::TZTGetItemCursorEvent OnGetItemCursor;
  zt::TZTStyleConversionEvent OnStyleConversion, OnParaStyleConversion;
  platform::TNotifyEvent OnCurParaStyleChanged, OnCurTextStyleChanged, OnCaretMove, OnChange, OnSelect, OnCopy,
      OnOleDragLeave, OnHScrolled, OnVScrolled;
  zt::TZTSmartPopupClickEvent OnSmartPopupClick;
  zt::TZTControlActionEvent OnControlAction;
  zt::TZTSpellingCheckEvent OnSpellingCheck() const { return FZTSpellingCheck; }
  void SetOnSpellingCheck(zt::TZTSpellingCheckEvent value);
  // OnKeyDown, OnKeyUp, OnKeyPress, OnExit, OnClick, OnDblClick, OnMouseMove, OnMouseWheel and
  // OnContextPopup are the control's own events, fired by the relays as well.
  zt::TZTDragDropEvent OnDragDrop;
  zt::TZTDragOverEvent OnDragOver;
  zt::TZTEndDragEvent OnEndDrag;
  zt::TZTPasteEvent OnPaste;
  zt::TZTOleDragEnterEvent OnOleDragEnter;
  zt::TZTOleDragOverEvent OnOleDragOver;
  zt::TZTOleDropEvent OnOleDrop;
  zt::TZTOnCaretGetOutEvent OnCaretGetOut;
  zt::TZTChangingEvent OnChanging;
  zt::TZTDropFilesEvent OnDropFiles;
  zt::TZTHTMLSaveImageEvent OnHTMLSaveImage;
  zt::TZTImportPictureEvent OnImportPicture;
  zt::TZTItemActionEvent OnItemAction;
  zt::TZTItemHintEvent OnItemHint;
  zt::TZTItemResizeEvent OnItemResize;
  zt::TZTItemTextEditEvent OnItemTextEdit;
  zt::TZTProgressEvent OnProgress;
  zt::TZTDblClickEvent OnZTDblClick;
  zt::TZTFControlNeededEvent OnZTFControlNeeded;
  zt::TZTFImageListNeededEvent OnZTFImageListNeeded;
  zt::TZTFPictureNeededEvent OnZTFPictureNeeded;
  zt::TZTMouseEvent OnZTMouseDown, OnZTMouseUp;
  zt::TZTMouseMoveEvent OnZTMouseMove;
  zt::TZTRightClickEvent OnZTRightClick;
  zt::TZTSaveComponentToFileEvent OnSaveComponentToFile;
  zt::TZTSaveHTMLExtraEvent OnSaveHTMLExtra;
  zt::TZTSaveImage2Event OnSaveImage2;
  zt::TZTSaveItemToFileEvent OnSaveItemToFile;
  zt::TZTSaveRTFExtraEvent OnSaveRTFExtra;
  zt::TZTURLNeededEvent OnURLNeeded;

  // Companion hooks (rulers, a preview): fired before the published event, not published.
  platform::TNotifyEvent NMBRHZoomChanged, NMBVTZoomChanged, NMBRHCaretMove, NMBVTCaretMove,
      NMBRHHScrolled, NMBVTHScrolled, NMBRHVScrolled, NMBVTVScrolled, PrtOnChange, PSFormatChanged,
      PSFullRedraw, PSPageChange, PSCurrentPageChange, PSHScrolled, PSVScrolled, PSPageScrolled, PSPageBreakView;
  // A page painted into the back buffer by a partial repaint (a full redraw reports PSFullRedraw
  // once instead), so that a preview can refresh just that page.
  std::function<void(TObject* Sender, Integer PageNo)> PSPaintPage;
  std::function<void(TObject* Sender, TControl* Control)> NMBRHBiDiModeChanged, NMBVTBiDiModeChanged;
  // After a table rule drag: the cell whose editor was open, else the table.
  std::function<void(TObject* Sender, zt::TZTTableInplaceEdit* Cell)> NMBRHResizeCell, NMBVTResizeCell;
  std::function<void(TObject* Sender, zt::TZTTableItemInfo* Table)> NMBRHResizeTable, NMBVTResizeTable;
  TNMBChangeActiveEditorEvent NMBRHChangeActiveEditor, NMBVTChangeActiveEditor;
  void ResetEventRulerH();
  void ResetEventRulerV();
  void ResetEventRuler() {
    ResetEventRulerH();
    ResetEventRulerV();
  }

  // ---- Hosted controls.
  void RegisterCtrl(platform::TComponent* component);
  void UnregisterCtrl(platform::TComponent* component);
  // A hosted control's message, seen before the control handles it.
  void DoCtrlWndProc(TControl* control, platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam);
  TControl* CurControl() const { return FCurControl; }
  // The embedded control that has the focus or was last clicked; nil also forgets the control
  // under the mouse. OnChangeCurrentControl tells of every change.
  void SetCurrentControl(TControl* control);
  // Tells a page control or page scroll bar where its item shows (screen, zoom, rotation).
  // `screen` is where the item shows on the client area (ItemClientRect).
  void HostOnPage(TControl* control, const platform::TRect& r, const platform::TRect& screen,
                  zt::TZTDocRotation rotation);
  std::function<void(TObject* Sender, TControl* Control)> OnChangeCurrentControl;
  // The current control's document and item, checked afresh (nil and -1 without one).
  zt::TCustomZTData* CurControlZTData();
  Integer CurControlItemNo();
  // While locked, hosted controls' messages only reach OnMessageControl (painting the pages
  // locks); EndComponentsUpdate never goes below 0.
  void BeginComponentsUpdate() { ++FLockUpdateComponentCounter; }
  void EndComponentsUpdate() { FLockUpdateComponentCounter = std::max(FLockUpdateComponentCounter - 1, 0); }
  Integer ComponentsUpdateLock() const { return FLockUpdateComponentCounter; }
  // OnCheckControl for every child control of the main editor (CtrlFirst .. CtrlLast of them);
  // nothing when not ready.
  void ProcessControls();
  void ProcessControlsEx(Integer CtrlFirst, Integer CtrlLast);
  // The render controls the last screen paint met, in the order met.
  const std::vector<TNMBRenderControl*>& RenderControls() const { return RControls; }
  // Each render control prepares its display; its place in the back buffer shows its source
  // (black when it has none, or when it is not visible).
  void PrepareVideo();

  // ---- The table icon (table_icon.cpp): a 16 x 16 sign at a table's top-left corner.
  // Shows it for the table item itemNo of data (perCursor: placed by the mouse itself); nil
  // data or another item hides it. The icon is placed again at every screen paint.
  void SetTableIcon(zt::TCustomZTData* data, Integer itemNo, bool perCursor);
  zt::TCustomZTItemInfo* GetTableIconItem() const { return FTableIcon.item; }
  zt::TCustomZTData* GetTableIconZTData() const { return FTableIcon.data; }
  bool TableIconPerCursor() const { return FTableIcon.perCursor; }
  // Where the icon was last drawn (client coordinates); empty while none shows.
  platform::TRect TableIconRealRect() const { return FTableIcon.realRect; }
  Integer TableIconPageNo() const { return FTableIcon.pageNo; }
  // Hides the icon (and has the view repainted); False when none was shown.
  bool DropTableIcon();
  // One caret tick: an icon the mouse does not hold (not perCursor) goes once it has shown
  // longer than ViewProperty.TableIconDelay milliseconds.
  void TableIconDelayTick();

  // The settings objects' setters reach these (they are the control's own state).
  friend class TNMBPageProperty;
  friend class TNMBViewProperty;
  friend class TNMBPaginator;
  friend class TNMBBackgroundProperty;

 protected:
  // The factory of the main inner editor.
  virtual TZentrovaEdit* CreateMainEditor();
  // Makes an inner editor with the settings every inner editor gets.
  TZentrovaEdit* CreateInnerEditor(const std::string& name, TZTStyle* style);
  // Timer 1: the caret blink; any other timer: the auto-scroll step.
  virtual void CaretBlinkTick();
  // A yes-or-no question a derived control may answer otherwise; the control answers True and
  // asks it nowhere itself.
  virtual bool Query() { return true; }
  void AutoScrollTick();
  void Paint() override;
  // The wheel over the pages (the desktop sends it to the pane under the pointer, wherever the
  // keyboard focus is) scrolls or zooms them as the main editor's wheel does; always handled.
  bool DoMouseWheel(platform::TShiftState shift, Integer wheelDelta, platform::TPoint mousePos) override;
  void ChangeScale(Integer m, Integer d);
  // The window registers the drop target (nmb_drop_target.cpp), outside design mode.
  void CreateWnd() override;
  void DestroyWnd() override;

 private:
  // The pen colour of the XOR lines that follow a drag (mid grey).
  static constexpr platform::TColor kFeedbackColor = 8421504;
  // A rectangle of the main document (screen orientation, zoom 100) on page pageNo, in client
  // coordinates without the client origin (nimbara_caret.cpp).
  platform::TRect MainDocRectToClient(platform::TRect r, Integer pageNo);
  // The name of the document's print jobs: its title, else its file's name without the folder
  // and extension; empty when it has neither (nimbara_printing.cpp).
  std::u16string JobTitle() const;
  // Lays out a main document that is not laid out, so that its pages are counted before they
  // print (nimbara_printing.cpp).
  void LayOutBeforePrinting();
  // The main editor's own vertical position follows the view to page pageNo (nimbara_scrolling.cpp).
  void FollowWithMainEditor(Integer pageNo, Integer step);
  // The same for the page at the view's top (the page under the mouse in free page
  // positioning); returns that page.
  Integer FollowViewWithMainEditor();
  // The caret of the current page control (not read-only, with a caret) in the root document of
  // the active editor; False when the caret is not in a control.
  bool ControlCaretRect(platform::TRect& r);
  void PaintDragDropCaretOver(platform::TCanvas& canvas);
  // Has the window areas under two lines (drawn with a pen this wide) repainted; an empty
  // rectangle stands for no line.
  void InvalidateLines(Integer penWidth, const platform::TRect& a, const platform::TRect& b);

  // Hooking of the main inner editor (nimbara_wiring.cpp): what gives the hooked editor its
  // own handlers back, one entry per event (the control and item actions marked).
  struct TStoredHandlers {
    std::vector<std::pair<bool, std::function<void(TZentrovaEdit*)>>> restorers;
    zt::TZTSpellingCheckEvent spellingCheck;
  };
  // Puts make(old handler) in place of the editor's event and remembers the old one.
  template <class Inner, class F, class Make>
  void Install(TZentrovaEdit* editor, F Inner::*event, Make make, bool action = false);
  // The editor's event calls its old handler, then the control's own event, with the same
  // arguments (ownFirst: the other way round).
  template <class Inner, class Own, class F>
  void InstallRelay(TZentrovaEdit* editor, F Inner::*event, F Own::*own, bool ownFirst = false);
  void HookMainEditor(TZentrovaEdit* editor);
  // The control's handlers on an editor (the main editor's keep its own handlers to call).
  void HookEditor(TZentrovaEdit* editor);
  // A header, footer (or, with note, the note) editor gets the control's handlers in place of
  // its own; unhooking empties them.
  void HookBandEditor(TZentrovaEdit* editor, bool note);
  void UnhookBandEditor(TZentrovaEdit* editor);
  // The same for an editor being destroyed: its events are not touched.
  void ForgetBandEditor(const platform::TComponent* editor);
  // The band's document as the main document's extra document and as where RTF reading puts the
  // header (footer); nil takes it away.
  void LinkBandDocument(bool header, TZentrovaEdit* band);
  // Lays out a header or footer that was filled but not laid out (read with the main document).
  void FormatReadBands();
  void ReturnEditorEvents(TZentrovaEdit* editor, bool withActions);
  void MainEditorKeyDown(TObject* sender, platform::Word& key, platform::TShiftState shift);
  void MainEditorKeyUp(TObject* sender, platform::Word& key, platform::TShiftState shift);
  bool MainEditorCaretMoveAllowed(TObject* sender) const;
  // False when the caret did not move on the screen (nothing more to do).
  bool MainEditorCaretMove(TObject* sender);
  void MainEditorWheel(platform::TShiftState shift, Integer delta);
  // The input method (nimbara_input_method.cpp): the composition window at the painted caret
  // (WM_NMBIMEPOSITION) and, at WM_IME_STARTCOMPOSITION, the zoomed font as well.
  platform::COMPOSITIONFORM CompositionForm();
  void PlaceCompositionWindow();
  void StartComposition(platform::TMessage& message);

  // Navigation helpers (nimbara_navigation.cpp).
  using TItemMatch = std::function<bool(zt::TCustomZTData* data, Integer itemNo)>;
  bool SearchTree(zt::TCustomZTData*& data, Integer& itemNo, bool next, const TItemMatch& match);
  // The match, and while RangeSearch is on, the item overlapping the range's client rows.
  TItemMatch InRange(TItemMatch match);
  bool IsHeadingStart(zt::TCustomZTData* data, Integer itemNo) const;
  void VisibleItemAt(Integer clientY, zt::TCustomZTFormattedData*& data, Integer& itemNo, Integer& offs);
  // The caret at the start of the first cell of a row of a main-document table, its cell
  // editor open.
  void EditFirstCellOfRow(Integer tableItemNo, Integer row);
  // Item navigation (nimbara_item_navigation.cpp): a search from the caret; the found item
  // selected whole (or the caret put at its start) and scrolled to.
  bool GoToFoundItem(const std::function<bool(zt::TCustomZTData*&, Integer&)>& find, bool wholeItem);
  // The view (nimbara_view.cpp): both bars moved and the view and the caret following them,
  // quietly.
  void ScrollViewTo(Integer hPos, Integer vPos);
  bool ScrollCaretIntoView(bool toCenter);
  // The one resizable item the innermost editor's selection covers whole; nil when none.
  zt::TCustomZTFormattedData* SelectedResizableItem(Integer& itemNo) const;
  // The innermost editor's selection holds a part of an item (cells of a table).
  bool PartOfItemSelected() const;
  bool PageMeetsClientArea(Integer pageNo) const;

  // Mouse helpers (nimbara_mouse.cpp).
  struct TMousePoint {
    platform::TPoint point;  // in the active editor's client coordinates
    bool inText = false, inLeft = false, onPage = false;
    zt::TCustomZTFormattedData* data = nullptr;
    Integer itemNo = -1, offs = -1;
  };
  TMousePoint MapMousePoint(Integer x, Integer y, bool selectionTest, bool leftShift);
  // A point of the active editor's client area in a document's own client coordinates.
  platform::TPoint PointInDocument(platform::TPoint p, zt::TCustomZTFormattedData* data) const;
  // The edge test of the innermost editor's single selected resizable object at a point of the
  // active editor; sets the Bound... flags, FObjectCoord and the cursor; False when none is hit.
  bool HitSelectedObject(platform::TPoint p, platform::TCursor& cursor, zt::TCustomZTFormattedData*& data,
                         Integer& itemNo);
  // The edges of r (document coordinates, widened by FExtraSpaceAroundSizedObject along them)
  // within 5 pixels of p; BoundObjectMouseIn := p lies in r.
  TEdgeHits EdgesHit(const platform::TRect& r, platform::TPoint p);
  // The frame of the new size follows the mouse. Like the rule line it is not drawn onto the
  // window here (a desktop that composes windows shows only what painting draws): the areas it
  // leaves and enters are repainted, and Paint draws it over the back buffer.
  void ResizeFeedback(platform::TPoint p);
  void EraseResizeFrame();
  // The frame dotted, in XOR mode with the feedback pen.
  void PaintResizeFrameOver(platform::TCanvas& canvas);
  // Grey and XORed, the drag feedback shows on any page colour.
  static void UseFeedbackPen(platform::TCanvas& canvas, platform::TPenStyle style);
  void FinishObjectResize();
  // Tables (nimbara_table_mouse.cpp). A point of the active editor in a document's own
  // (rotated) coordinates.
  platform::TPoint DocumentPoint(platform::TPoint p, zt::TCustomZTFormattedData* data) const;
  // The rule or edge of the table item m hits: FCellBelowMouse, the Bound... flags, the rule's
  // limits and the cursor; False when neither is hit.
  bool HitTableRule(const TMousePoint& m, platform::TCursor& cursor);
  // A rule drag's line moved to a point, or (off a rule) whole rows or columns selected.
  // Like the carets, the line is not XORed onto the window here (a later copy of the back
  // buffer would wipe it): the strips it leaves and enters are repainted, and Paint draws it
  // over the back buffer.
  void TableRuleFeedback(platform::TPoint p);
  void EraseRuleLine();
  // The line across the client area, in XOR mode with the feedback pen (nothing without one).
  void PaintRuleLineOver(platform::TCanvas& canvas);
  void FinishTableRuleDrag(platform::TShiftState shift);
  // The cells from the mouse-down cell to the one under the point selected in the active
  // editor's current table.
  void SelectCellRange(platform::TPoint p);
  // The free page positioning keeps the main editor scrolled to the page under the mouse.
  void FollowFreePage(Integer pageNo);
  // Embedded controls (nimbara_control_mouse.cpp): the control of a control item (nil for any
  // other item) and a point of the active editor relative to the control's box.
  static TControl* EmbeddedControlAt(zt::TCustomZTData* data, Integer itemNo);
  platform::TPoint PointInControl(zt::TCustomZTFormattedData* data, Integer itemNo, platform::TPoint p) const;
  // A press on the control item m hits (False for another item), the release of the pressed
  // one, and the mouse over one (False for another item; the cursor is the control's).
  bool ClickControl(const TMousePoint& m, platform::TMouseButton button, platform::TShiftState shift);
  void ReleaseControl(const TMousePoint& m, platform::TMouseButton button, platform::TShiftState shift);
  // A double click on the control item m hits: the control becomes current and gets it
  // (OnMessageControl hears it); False for another item.
  bool DoubleClickControl(const TMousePoint& m, platform::WPARAM keys);
  bool HoverControl(const TMousePoint& m, platform::TShiftState shift, platform::TCursor& cursor);
  // CM_MOUSELEAVE to the control the mouse was over, if any.
  void LeaveHoveredControl();
  // OnMessageControl first when viaEvent, then the control itself when it is enabled.
  void SendToControl(TControl* control, platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                     bool viaEvent);
  // The table icon under the mouse (table_icon_mouse.cpp). Whether a shown icon lies under a
  // client point, and whether a press there is a click on it (a handler or, for the right
  // button, a menu waits for it).
  bool TableIconAt(Integer x, Integer y) const;
  bool TableIconClickAt(platform::TMouseButton button, Integer x, Integer y) const;
  // The icon follows the table under the moving mouse; True when the point is over the icon
  // (cursor: the icon's).
  bool TrackTableIcon(const TMousePoint& m, Integer x, Integer y, platform::TCursor& cursor);
  // The release of a press on the icon: OnTableIconClick, and for the right button the icon's
  // menu; False when the press and the release were not both on the icon.
  bool ReleaseTableIcon(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y);
  // The point lies in a selection: of its own document, or of a table cell range or a document
  // that holds its table whole, at any depth.
  bool PointInSelection(const TMousePoint& m);
  // The left-margin line selection followed to the line under the point.
  void ExtendLineSelection(const TMousePoint& m);
  void TogglePreviewZoom();
  void ShowContextMenu(platform::TShiftState shift, Integer x, Integer y);
  void SetCursorIfChanged(platform::TCursor cursor);
  // The mouse-down point in the active editor's client coordinates as it is scrolled now.
  platform::TPoint DownPointNow() const;

  // Page keys (nimbara_page_keys.cpp): the anchor of a Shift+PgUp/PgDn, and the handlers of
  // WM_NMBPAGEUPDOWN and WM_NMBPRIORNEXTPAGE.
  void NotePageKeyAnchor();
  void PageUpDownMessage(platform::WPARAM key, platform::LPARAM shift);
  void PriorNextPageMessage(platform::WPARAM key, platform::LPARAM shift);
  struct TPageKeyOrigin {
    zt::TCustomZTData* data;
    Integer itemNo, offs;
  };
  // A position of the main document at (x, y) that is not `from` and whose line lies below
  // (down) or above the caret.
  bool ProbePageTarget(Integer x, Integer y, bool down, const TPageKeyOrigin& from, zt::TCustomZTFormattedData*& data,
                       Integer& itemNo, Integer& offs);
  void RedrawControlArea(TControl* control);
  void MainEditorChange(TObject* sender);
  void MainEditorPaint(zt::TCustomZentrova* sender, platform::TCanvas* canvas, bool prepaint);
  void MainEditorResize(TObject* sender);
  // Ends a shown table icon or scroll hint and repaints the view; False when neither showed.
  bool EndTableIconAndScrollHint();
  // While a page paints: the page, the document painted on it now and where its points lie on
  // the page at zoom 100 (a point plus Shift). The links of that document and of the cells in
  // it reach OnDrawHyperlink there (FLinkPlace). PageNo 0: no page is painting.
  struct TNMBLinkPlace {
    Integer PageNo = 0;
    const zt::TCustomZTData* Document = nullptr;
    platform::TPoint Shift{};
  };
  void DrawHyperlink(zt::TCustomZTData* data, Integer itemNo, const platform::TRect& r);
  // DrawHyperlink installed as the draw-hyperlink event of an inner editor's document (on), or
  // that event cleared.
  void HookLinkDrawing(TZentrovaEdit* editor, bool on);
  // The place of the links `doc` draws on page pageNo through PaintTo with this clip rectangle
  // and these extra offsets, on a canvas at zoom 100 where the page's corner is pageCorner.
  static TNMBLinkPlace LinkPlace(Integer pageNo, zt::TCustomZTFormattedData& doc, const platform::TRect& clip,
                                 Integer extraX, Integer extraY, platform::TPoint pageCorner);
  void InstallRelays(TZentrovaEdit* editor);
  // Whether an editor is one of the main, header, footer or note editors.
  bool IsOwnEditor(const TControl* control) const;
  // The automatic page width follows the client width.
  void CheckAutoWidth(float zoom);

  // The caret line over the window canvas in XOR mode (after the back buffer was copied there).
  void PaintCaretOver(TCanvas& canvas);
  // Page and screen painting helpers (page_painting.cpp, screen_painting.cpp).
  // How far below its slice page pageNo shows the main document (a line taller than the room).
  Integer ShownBelowSlice(Integer pageNo) const;
  // The highest top of what stands at page pageNo's foot below the body (footnotes, the footer,
  // the page number), in page pixels at zoom 100; the page's height when nothing does.
  Integer FurnitureTop(Integer pageNo) const;
  // Whether page pageNo shows its number, and where a number th pixels high stands (its top):
  // every road that draws the number, and what stops above it, asks here.
  bool PageNumberShown(Integer pageNo) const;
  Integer PageNumberY(Integer th) const;
  void DrawPageNumber(TCanvas& canvas, Integer pageNo, const platform::TRect& paint100, Integer left, Integer top);
  void PaintHeadingRows(TCanvas& canvas, Integer pageNo, Extended sx, Extended sy, const platform::TRect& pageRect,
                        const platform::TRect& paintRect, Integer textTop, Integer hd, Integer offsetX,
                        Integer offsetY);
  void DrawBandLine(TCanvas& canvas, platform::TPen& pen, const std::u16string& title, platform::TFont& titleFont,
                    platform::TColor titleColor, const platform::TRect& page, Integer y, bool labelBelow);
  void DrawScreenBands(TCanvas& canvas, Integer pageNo, const platform::TRect& page);
  void DrawMarginMarks(TCanvas& canvas, Integer pageNo, const platform::TRect& page);
  void DrawPageBreakMarks(TCanvas& canvas, const platform::TRect& strip, const platform::TRect& paint, float z);
  // The printer's printable area framed inside a page (a selected printer and a pen not clear).
  void DrawPrintableArea(TCanvas& canvas, const platform::TRect& page);
  // The table icon on its page; its position is worked out afresh from its table.
  void PlaceTableIcon();
  void DrawTableIcon(TCanvas& canvas, Integer pageNo);
  // Inner editors narrower than the page are widened (page width + 100) without formatting.
  void WidenInnerEditors();
  // Render controls' areas in the back buffer meeting clip (client-origin coordinates): their
  // source, or black.
  void CopyRenderControls(TCanvas& canvas, const platform::TRect& clip, bool toControls);
  // A render control drawn on a page: noted and told which part of it the client area shows.
  void NoteRenderControl(TNMBRenderControl& control, const platform::TRect& screen, float scaleX, float scaleY);
  // Paints a window control and its window children at (x, y) of a page canvas.
  void PaintWindowCopy(platform::TWinControl& control, TCanvas& canvas, Integer x, Integer y);
  // The current control's own window procedure back; the hook's link is cut.
  void UnhookCurrentControl();
  // The current control is going away: the hook is cut, its window procedure not touched.
  void ForgetCurrentControl();
  // A control item inserted, moved to the undo list or destroyed: its control is registered or
  // unregistered, and the current control's place found again or the current control cleared.
  void ControlItemAction(zt::TZTItemAction action, zt::TCustomZTItemInfo* item);
  // The embedded control with the focus in an editor's children (a cell editor searched
  // through); nil for none.
  static TControl* FocusedEmbeddedControl(platform::TWinControl* editor);
  // The active editor, or a cell editor inside it, has the window focus.
  bool ActiveEditorHasFocus() const;
  // The first page of the page view that may reach client height y.
  Integer FirstPageNear(Integer y) const;
  // Every page meeting paint (back-buffer coordinates), the workspace around them and the marks.
  void PaintPagesInto(TCanvas& canvas, const platform::TRect& paint, const platform::TRect& client);
  // The band paint covers on the page being edited, on every visible page.
  std::vector<platform::TRect> BandOnVisiblePages(const platform::TRect& paint, const platform::TRect& client) const;
  // The root document of the active editor, which holds its smart popup button (nil without one).
  zt::TZentrovaZTData* ActiveRootData() const;

  // Loading and formatting helpers.
  void FormatHeaderFooter();
  // The note editor, when one exists, formatted with the current note's reference.
  void FormatNoteEditor();
  void RedrawAfterMargins();

  // Settings helpers.
  void SetInnerMarginsAndWidth(Integer left, Integer right, Integer textWidth);
  void SetMarginCore(Integer marginLeft, Integer marginTop, Integer marginRight, Integer marginBottom, bool inUnits,
                     TZTLength unitLeft, TZTLength unitTop, TZTLength unitRight, TZTLength unitBottom);
  void ApplyScrollPositions();
  float ColumnLeft() const;
  // The horizontal and vertical page alignment applied to a page-column rectangle.
  void AlignPageRect(platform::TRect& r) const;
  // What a band asks of the page: its margin, or its content below its position when that is taller.
  Integer BandWanted(TZentrovaEdit* band, bool visible, Integer bandY, Integer margin) const;
  // The share of the page a band asking `wanted` gets beside one asking `otherWanted`.
  Integer BandOffset(Integer wanted, Integer otherWanted) const;
  // The footer's band height shown on a page.
  Integer FooterVisibleHeight() const;
  // Where the header's (footer's) lines stand on a page, from the top of the first to the foot
  // of the last (page pixels at zoom 100); none when the band shows nothing.
  std::optional<platform::TRect> HeaderLines() const;
  std::optional<platform::TRect> FooterLines() const;
  void SetBandEditor(bool header, TZentrovaEdit* value);
  // A band's document on page pageNo with its top `top` below the page's top, clipped to `height`.
  void DrawBand(TZentrovaEdit* band, bool visible, Integer pageNo, Integer top, Integer height,
                platform::TCanvas& canvas, float scaleX, float scaleY, const platform::TRect& pageRect,
                Integer offsetX, Integer offsetY, bool printing);
  static void DrawNoteSeparator(platform::TCanvas& canvas, Integer left, Integer y, Integer width);
  // Paints the note parts of page pageNo one below the other from y, each its lines and no
  // more; returns the y below them. The page's corner lies at -off on the canvas.
  // printedOnly: when printing, notes whose reference lies outside the printed items stay blank.
  Integer DrawNotes(platform::TCanvas& canvas, Integer pageNo, const TNMBNotePieces& pieces,
                    const platform::TRect& paintRect, bool printing, platform::TPoint off, Integer y, bool printedOnly);
  // The drawing items of the part of a note's text a piece shows, in the editor holding it laid out.
  zt::TCustomZTFormattedData::TZTPageSlice NotePieceSlice(TZentrovaEdit& painter, const TNMBNotePiece& piece);
  // The endnote page a page is (0 for the first), -1 for a page that shows no endnotes.
  Integer EndnotePageIndex(Integer pageNo) const;
  // The top of a page's footnote area at zoom 100, where the separator's room above its first
  // footnote begins: its text's footnotes, then those its endnotes reference. Never above the
  // text area in the page view.
  Integer FootnotesTop(Integer pageNo) const;
  // The top of an endnote page's endnotes at zoom 100, where the separator's room above them
  // begins: below the page's text.
  Integer EndnotesTop(Integer pageNo) const;
  void WatchExternalEditor(TZentrovaEdit* old, TZentrovaEdit* value);
  void ForgetExternalEditor(platform::TComponent* component);
  void PrepareOuterEditor(TZentrovaEdit* value);
  TZentrovaEdit* CreateNoteEditor();
  void CloseNoteEditor();
  void ScrollToNote();
  void NoteCaretGetOut(zt::TCustomZentrovaEdit* sender, zt::TZTGetOutDirection direction);
  zt::TCustomZTNoteItemInfo* NoteInSpans(Integer pageNo, Integer y0, const TNMBNotePieces& pieces, Integer y) const;
  // Places a page during pagination (the page count is not final yet).
  void PlacePage(Integer pageNo);
  // The note's text and document into an editor, which is then formatted.
  void LoadNoteToEditor(TZentrovaEdit* editor, zt::TCustomZTNoteItemInfo* note);

  // Owned objects.
  std::unique_ptr<TZTNMBInterface> FZTNMBInterfaceObject;
  std::unique_ptr<TNMBPageProperty> FPageProperty;
  std::unique_ptr<TNMBViewProperty> FViewProperty;
  std::unique_ptr<TNMBBackgroundProperty> FBackgroundProperty;
  std::unique_ptr<TZTStyle> ztse, ztseH, ztseF;
  platform::TPanel* Panel = nullptr;
  platform::TPanel* FPanelBottom = nullptr;
  platform::TPanel* FPanelRight = nullptr;
  TNMBScrollBar* FScrollBarH = nullptr;
  TNMBScrollBar* FScrollBarV = nullptr;
  TNMBToolBar* FMenuToolBarH = nullptr;
  TNMBToolBar* FMenuToolBarV = nullptr;
  std::unique_ptr<TNMBButtonCollection> FMenuHButtons, FMenuVButtons;
  std::unique_ptr<TNMBPropertyTBH> FMenuHorizontal;
  std::unique_ptr<TNMBPropertyTBV> FMenuVertical;
  std::unique_ptr<platform::TCanvas> FFormatCanvas;
  platform::HDC FFormatDC = nullptr;
  std::unique_ptr<platform::TBitmap> bClientRect;
  TZentrovaEdit* ZT = nullptr;
  TZentrovaEdit* ZTH = nullptr;
  TZentrovaEdit* ZTF = nullptr;
  TZentrovaEdit* ZTNPaint = nullptr;
  // What the note painter holds laid out for drawing: a note (its text and how many items it
  // has), its number, the style sheet, margins and widths it was laid out with, and the note texts'
  // generation then. A note going on over pages is drawn page after page without laying its text
  // out again each time; measuring a note always lays it out.
  struct TPaintedNote {
    const zt::TCustomZTNoteItemInfo* Note = nullptr;
    const zt::TZTNoteData* Text = nullptr;
    Integer Items = 0;
    std::u16string Number;
    const zt::TZTStyle* Style = nullptr;
    Integer Left = 0, Right = 0, Width = 0, ControlWidth = 0;
    std::uint64_t Generation = 0;
    bool operator==(const TPaintedNote&) const = default;
  } FPaintedNote;
  // Goes up whenever a note's text or what it is laid out with may have changed: every formatting
  // an editor of the page editor reports (an edit, an undo, a new style sheet or width laid out),
  // a note written back from the note editor, a clearing, a change of units.
  std::uint64_t FNoteTextsGeneration = 1;
  // The lines of the note the painter holds, and where the paragraph its last drawn part began
  // in starts (parts are drawn page after page, so painting one walks back no further).
  TNMBNoteLines FPaintedLines;
  zt::TZTParaStartMark FPaintedParaStart;
  void NoteTextsChanged() { ++FNoteTextsGeneration; }
  TZentrovaEdit* ZTN = nullptr;  // the note editor made on demand

  // References.
  TZentrovaEdit* FZentrovaEdit = nullptr;
  TZentrovaEdit* FZTHeader = nullptr;
  TZentrovaEdit* FZTFooter = nullptr;
  TZentrovaEdit* FZTNote = nullptr;
  TZentrovaEdit* FActiveEditor = nullptr;
  TZentrovaEdit* FExternalZT = nullptr;
  TZentrovaEdit* FExternalZTH = nullptr;
  TZentrovaEdit* FExternalZTF = nullptr;
  TZentrovaEdit* FExternalZTN = nullptr;
  TZTStyle* FExternalZTStyle = nullptr;
  TZTStyle* FExternalZTStyleHeader = nullptr;
  TZTStyle* FExternalZTStyleFooter = nullptr;
  TControl* FCurControl = nullptr;
  TControl* FMouseMoveControl = nullptr;
  Integer FLockUpdateComponentCounter = 0;
  // The last control located: the editor and top-level item holding it (the item itself or a
  // table around it), so a check is quick and never follows a document that went away.
  struct TControlPlace {
    TControl* control = nullptr;
    TZentrovaEdit* editor = nullptr;
    Integer rootItemNo = -1;
  } FControlPlace;
  // The hook in the current control's window procedure (shared with the hook itself, which
  // passes messages straight on once the link is cut).
  std::shared_ptr<TCurrentControlLink> FControlHook;
  std::vector<TNMBRenderControl*> RControls;
  // The table icon: its table, the document and top-level item of an own editor holding it
  // (checked before every use, so a table that went away is never followed).
  struct TTableIconState {
    zt::TCustomZTItemInfo* item = nullptr;
    zt::TCustomZTData* data = nullptr;
    TZentrovaEdit* editor = nullptr;
    Integer rootItemNo = -1;
    bool perCursor = false;
    platform::TPoint pos{};  // the icon's bottom-right on the client area
    Integer pageNo = 0;
    platform::TRect realRect{};
    platform::Int64 beginTime = 0, shownFor = 0;  // the delay clock (ms)
    bool pressed = false;                         // a mouse button went down on it
  } FTableIcon;
  std::unique_ptr<platform::TBitmap> TableImg;
  TStoredHandlers FStored;
  // What empties each event the control set on a header, footer or note editor.
  std::vector<std::pair<TZentrovaEdit*, std::function<void(TZentrovaEdit*)>>> FBandHooks;
  bool FHookingBand = false;
  zt::TZTSpellingCheckEvent FZTSpellingCheck;

  // Per-page records.
  TNMBPageRecords FPages;
  // The pagination they come from. A pagination after an edit of the main document goes on from
  // it (afterEdit); every other one is a whole pass.
  TNMBPaginated FPaginated;
  Integer Paginate(bool afterEdit);
  // Where the paragraph of the last page drawn since the main document was last formatted or
  // paginated starts: pages drawn in order (printed, exported) each find their paragraph's start
  // going on from the page before, instead of walking back through a paragraph that runs over
  // many pages.
  zt::TZTParaStartMark FPageParaStart;
  zt::TZTParaStartMark PageParaStart(Integer drawItemNo);

  // The mouse gesture from MouseDown to MouseUp.
  bool isMouseDown = false;
  zt::TCustomZTData* FZTDataMouseDown = nullptr;
  Integer FMouseDownItemNo = -1;
  // The mouse-down point in the active editor's scrolled-away coordinates (client point plus
  // its scroll offsets): the editor may scroll while the button is held.
  platform::TPoint FPosMouseDown{};
  Integer MouseDownTypeObj = 0;
  bool fMouseDownSize = false;
  Integer FMouseDownDrawItem = -1;
  platform::TPoint FObjectCoord{}, FObjectScaledCoord{};
  platform::TSize FNewObjectSize{};
  platform::TRect FOldObjectRect{-1, -1, -1, -1};
  bool FRepaintOldRect = false;
  Integer FExtraSpaceAroundSizedObject = 0;
  bool BoundObjectMouse = false, BoundObjectMouseIn = false, BoundObjectMouseLeft = false,
       BoundObjectMouseRight = false, BoundObjectMouseTop = false, BoundObjectMouseBottom = false;
  bool isSelectCell = false;
  zt::TZTTableItemInfo* FSelectCellTable = nullptr;  // the table whose cells isSelectCell selects
  // The table rule under the mouse (column X, row Y; (-1, -1) none) and its drag limits.
  platform::TPoint FCellBelowMouse{-1, -1};
  bool fTableRuleDrag = false;  // the resize drag runs on a table's rule or edge
  Integer FMinX = 0, FMinY = 0, FZeroChangeX = 0, FZeroChangeY = 0;
  bool isInLeft = false;
  platform::TPoint CoordInLeft{};
  zt::TCustomZTData* ztdInLeft = nullptr;
  Integer InLeftItemNoB = -1, InLeftOffsB = 0, InLeftItemNoE = -1, InLeftOffsE = 0;
  bool FControlMouseDown = false;

  // Range search and the checkpoint last reported visible.
  bool RangeSearch = false;
  Integer RangeSearchFirstY = 0, RangeSearchLastY = 0;
  zt::TCustomZTData* OldCPZTData = nullptr;
  Integer OldCPItemNo = -1;

  // The selection anchor of Shift+PgUp/PgDn (a source document, not a cell editor's).
  zt::TCustomZTData* FirstZTData = nullptr;
  Integer FirstCurItemNo = -1, FirstOffsetInCurItem = 0;

  // Scalar state.
  Integer FPageCount = 0;
  Integer OldPageCount = 0;
  Integer FPageCountEndNote = 0;
  Integer FCurrentPage = -1;
  Integer FPageNoEditor = 0;
  Integer FPageNoMouseMove = 1, FPageNoMouseDown = 0;
  Integer FScrolledPage = -1;
  Integer FPageWidth100Pix = 797, FPageHeight100Pix = 1130;
  Integer FPageWidthPix = 797, FPageHeightPix = 1130;
  Integer FLeftMargin100Pix = 132, FTopMargin100Pix = 57, FRightMargin100Pix = 94, FBottomMargin100Pix = 94;
  Integer FLeftMarginPix = 132, FTopMarginPix = 57, FRightMarginPix = 94, FBottomMarginPix = 94;
  Integer FHeaderY100Pix = 38, FFooterY100Pix = 38;
  float FOffsetDocX = 0, FOffsetDocY = 0;
  Integer FHScrollPos = 0, FVScrollPos = 0;
  platform::TRect FRefreshRect{-1, -1, -1, -1};
  platform::TRect FCaretRect{}, FOldCaretRect{-1, -1, -1, -1}, FPaintedCaretRect{};
  platform::TRect FPaintedDDCaretRect{};
  platform::TRect FPaintedRuleLine{};
  platform::TRect FPaintedResizeFrame{};
  std::unique_ptr<TNMBDropTarget> FDropTarget;
  platform::TRect FZTCaretRect{-1, -1, -1, -1};
  // The page geometry the hyperlink handler gets while a page paints.
  Integer HlOffsetX = 0, HlOffsetY = 0;
  platform::TRect HlZTRect{}, HlPaintRect{};
  TCanvas* HlCanvas = nullptr;
  TNMBLinkPlace FLinkPlace;
  TCanvas* FRecordingCanvas = nullptr;
  zt::TCustomZTNoteItemInfo* FCurrentNote = nullptr;
  zt::TZTUnits FUnitsProgram = zt::ztuMillimeters;
  TNMBFixMarginsMode FFixMarginsMode = nmbfmmAutoCorrect;
  platform::Cardinal FCaretBlinkTime = 0;
  Integer FMinPrintedItemNo = 0, FMaxPrintedItemNo = -1;
  // The file the document was loaded from (LoadZTF, LoadRTF), which names its print jobs when
  // it has no title; empty for a document from anywhere else.
  std::string FLoadedFileName;
  zt::TZTAnimationMode FAnimationMode = zt::ztaniOnFormat;
  Integer CursorZOOM = 102;
  Integer OldDocHeight = -1;

  // Flags.
  bool FCanUpdate = true;
  bool FPrinting = false;
  bool FCanZoomMode = true;
  bool FCanUpdateMargin = true;
  bool FCanCalculatePage = true;
  bool FCanRefreshData = true;
  bool FCaretVisible = true;
  bool FUseDrawHyperlinksEvent = true;
  bool fPosCaret = true;
  bool FCanScrollToCaret = true;
  bool NotePageReset = true;
  bool NoteChange = false;
  bool ztCanFocus = false;
  bool CanInsert = false;
  bool isLoaded = false;
  bool isRefresh = false;
  bool isFullRedraw = false;
  bool FUpdatingPosition = false;
  bool TimerCaret = false;
  bool FShowCaret = false;
  bool ForbidChangeHeight = false;
  bool fBusy = false;
  bool fBusyCaret = false;
  bool fBusyScroll = false;
  bool fHintScroll = false;
  Integer fHintTime = 0, fHintScrollPos = 0, fHintScrollPageNo = 1;
  Integer fHintScrollOffset = 30, fHintScrollWidth = 170;
  bool IsScrollTimer = false;
  bool IsEmptyHeader = true, IsEmptyFooter = true;
  // The right-most and lowest page edge in free page positioning.
  platform::TPoint FMaxPosPage{};
};

// A settings setter: a changed value is stored and the control's view redrawn.
template <class T>
void StoreAndRedraw(TNimbaraEdit& control, T& field, const T& value) {
  if (field == value) return;
  field = value;
  control.UpdateBuffer();
}

}  // namespace nmb
