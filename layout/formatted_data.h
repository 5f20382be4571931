// A document after layout: its drawing items, the selection in drawing items, hyperlink hover
// state, soft page breaks and the questions only a concrete container can answer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "layout/draw_items.h"
#include "model/zt_data.h"
#include "platform/ui/control_types.h"
#include "platform/ui/messages.h"

namespace platform {
class TBitmap;
class TCanvas;
}

namespace zt {

class TParaInfo;
class TZTListLevel;
class TZTFontInfoCache;
class TZTGraphicInterface;
class TZTDragDropCaretInfo;
class TZTDropSource;
class TZTPictureAnimator;
struct TZTMinWidthMemo;
class TZTLineMeasurer;

// Viewer options read by the layout.
inline constexpr TZTOptions ztoScrollToEnd = 1u << 2;
inline constexpr TZTOptions ztoClientTextWidth = 1u << 3;
inline constexpr TZTOptions ztoShowCheckpoints = 1u << 4;
inline constexpr TZTOptions ztoShowPageBreaks = 1u << 5;
inline constexpr TZTOptions ztoShowSpecialCharacters = 1u << 6;
inline constexpr TZTOptions ztoTagsArePChars = 1u << 8;
inline constexpr TZTOptions ztoFastFormatting = 1u << 19;
// Posted to the root control's window to start dragging the selection after the mouse
// handler returned.
inline constexpr platform::UINT WM_ZTSTARTDRAG = platform::WM_USER + 16;

constexpr bool HasOption(TZTOptions options, TZTOptions flag) { return (options & flag) != 0; }

// Viewer options read by the mouse handling.
inline constexpr TZTOptions ztoAllowSelection = 1u << 0;
inline constexpr TZTOptions ztoSingleClick = 1u << 1;
inline constexpr TZTOptions ztoDblClickSelectsWord = 1u << 15;
inline constexpr TZTOptions ztoRClickDeselects = 1u << 16;
inline constexpr TZTOptions ztoShowItemHints = 1u << 18;

// A soft page break assigned by printing.
struct TZTSoftPageBreakInfo {
  Integer ItemNo = -1;
  Integer Offset = 0;
  Integer ExtraData = 0;
};
using TZTSoftPageBreakList = std::vector<TZTSoftPageBreakInfo>;

// When checkpoint-visible events fire.
enum TCPEventKind { cpeNone, cpeAsSectionStart, cpeWhenVisible };

enum TZTSelectingState { ztsesInWord, ztsesOutsideWord, ztsesFreeMode, ztsesParaMode };

// A selection being extended by the mouse word by word.
class TZTSelectingInfo {
 public:
  Integer DrawItemSOffs = 0, DrawItemEOffs = 0;
  Integer DrawItemSWordOffs1 = 0, DrawItemSWordOffs2 = 0;
  Integer DrawItemEWordOffs1 = 0, DrawItemEWordOffs2 = 0;
  Integer DrawItemSNo = 0, DrawItemENo = 0;
  TZTSelectingState SWordState = ztsesInWord, EWordState = ztsesInWord;

  void InitE(TZTSelectingState ASWordState);
  bool IsInSWord(Integer ADrawItemNo, Integer ADrawItemOffs) const;
  bool IsBelowSWord(Integer ADrawItemNo, Integer ADrawItemOffs) const;
  bool IsAboveSWord(Integer ADrawItemNo, Integer ADrawItemOffs) const;
  bool AreWordsEqual() const;
  bool IsEWord(Integer ADrawItemNo, Integer ADrawItemWordOffs1, Integer ADrawItemWordOffs2) const;
  bool IsEFreeStateNeeded(Integer ADrawItemNo, Integer ADrawItemOffs) const;
};

// An XOR feedback handler: a routine and the object it draws for (a table resizing a column).
// Two handlers are the same only when both the routine and the object match.
struct TZTXORDrawing {
  void (*Proc)(void* owner, platform::TObject* sender, Integer X, Integer Y) = nullptr;
  void* Owner = nullptr;
  explicit operator bool() const { return Proc != nullptr; }
  bool operator==(const TZTXORDrawing&) const = default;
};

// (An IZTDrawingDocument too: the style sheet's page-break marks run to its width.)
class TCustomZTFormattedData : public TCustomZTData, public IZTDrawingDocument {
 public:
  explicit TCustomZTFormattedData(bool sharesItems = false);
  ~TCustomZTFormattedData() override;

  // ---- Fields.
  TZTCPInfo* LastRaisedCP = nullptr;
  TZTXORDrawing FXORDrawing;
  TCustomZTItemInfo* FCaptureMouseItem = nullptr;
  std::unique_ptr<TZTSelectingInfo> FSelectingInfo;
  bool XorImageDrawn = false;
  Integer MouseX = 0, MouseY = 0;
  Integer nJmps = 0;
  Integer LastItemFormatted = -1;
  Integer LastJumpDIMovedAboveFirst = -1, LastJumpDIMovedAboveLast = -1;
  Integer LastDIMovedAbove = -1;
  Integer LastJumpDIDowned = -1;
  TCustomZTItemInfo* FPartialSelectedItem = nullptr;
  bool AlreadyFormatted = false;
  std::unique_ptr<TZTSoftPageBreakList> FSoftPageBreaks;
  Integer FClickedDrawItemNo = -1;
  TCustomZTItemInfo* FActiveItem = nullptr;
  Integer DocumentWidth = -1;
  Integer DocumentHeight = 0;
  Integer TextWidth = -1;
  Integer FocusedItemNo = -1;
  TZTDrawLines DrawItems;
  Integer FSelStartNo = -1, FSelEndNo = -1;
  Integer FSelStartOffs = 0, FSelEndOffs = 0;
  // The minimal document widths of this tree measured during the running formatting passes;
  // held by the absolute root while a pass of the tree runs (min_widths.h), else empty.
  std::unique_ptr<TZTMinWidthMemo> MinWidthMemo;

  TCustomZTItemInfo* CaptureMouseItem() const { return FCaptureMouseItem; }
  TCustomZTItemInfo* PartialSelectedItem() const { return FPartialSelectedItem; }
  bool IsFormatted() const { return LastItemFormatted == ItemCount() - 1; }

  // The selection scope saves the normalised selection, or only the partially selected item
  // (which saves its own inner selection); other scopes as the container (selection_copy.cpp).
  void GetSaveRange(TZTFSaveScope saveScope, Integer& startItemNo, Integer& endItemNo, Integer& startOffs,
                    Integer& endOffs, TZTMultiDrawItemPart*& firstPart, TZTMultiDrawItemPart*& lastPart,
                    TCustomZTItemInfo*& selectedItem) override;

  // ---- Layout questions of the concrete container.
  virtual TZTSoftPageBreakList* GetSoftPageBreaks() { return FSoftPageBreaks.get(); }
  virtual void SetPartialSelectedItem(TCustomZTItemInfo* value);
  virtual void GetScreenAndDevice(platform::TCanvas* canvas, TZTScreenAndDevice& sad);
  // The list and level the first paragraph continues; False for none.
  virtual bool GetFirstParaListNoAndLevel(Integer& listNo, Integer& level);
  // Forgets the layout, keeps the items.
  virtual void ClearTemporal();
  virtual void GetOrigin(Integer& left, Integer& top) { left = top = 0; }
  Integer GetAreaWidthRot() { return IsVerticalText() ? GetAreaHeight() : GetAreaWidth(); }
  virtual Integer GetAreaWidth() = 0;
  virtual Integer GetAreaHeight() = 0;
  virtual Integer GetLeftMargin() = 0;
  virtual Integer GetRightMargin() = 0;
  virtual Integer GetTopMargin() = 0;
  virtual Integer GetBottomMargin() = 0;
  virtual Integer GetMinTextWidth() = 0;
  virtual Integer GetMaxTextWidth() = 0;  // 0 or less: none
  Integer GetWidth() override = 0;
  virtual Integer GetHeight() = 0;
  Integer GetWidthRot() { return IsVerticalText() ? GetHeight() : GetWidth(); }
  Integer GetHeightRot() { return IsVerticalText() ? GetWidth() : GetHeight(); }
  virtual void SetDocumentAreaSize(Integer width, Integer height, bool updateH) = 0;
  virtual TZTVerticalAlign GetVerticalAlign() { return ztveraTop; }
  virtual void GetOriginEx(Integer& left, Integer& top) { left = top = 0; }
  virtual void GetPrerotatedSize(Integer& width, Integer& height) {
    width = GetWidth();
    height = GetHeight();
  }
  // The smart popup button follows its item (viewer data).
  virtual void AdjustSpecialControlsCoords(TCustomZTFormattedData* data) {}
  virtual void AdjustVScrollUnits() = 0;
  virtual Integer GetHOffs() { return 0; }
  virtual Integer GetVOffs() { return 0; }
  virtual Integer GetZTDataExtraVOffs() { return 0; }
  virtual void ScrollTo(Integer y, bool redraw) = 0;
  virtual void HScrollTo(Integer x) = 0;
  virtual Integer GetVSmallStep() = 0;
  virtual TZTBackground* GetBackground() = 0;
  virtual platform::TCanvas* GetCanvas();
  virtual platform::TCanvas* GetFormatCanvasEx(platform::TCanvas* defCanvas);
  // ---- XOR feedback and mouse capture (xor_feedback.cpp).
  // Calls the XOR handler at the mouse position and toggles XorImageDrawn (an editor draws its
  // resize feedback instead while it drags). The handler draws on FeedbackCanvas.
  virtual void XorDrawing();
  // The canvas XOR feedback is drawn on: the pixels the document's window shows (its back
  // buffer, which outside painting the document's own canvas is not); nullptr without a shown
  // window.
  virtual platform::TCanvas* FeedbackCanvas();
  // Has the window show what was drawn on FeedbackCanvas.
  void ShowFeedback();
  // The mouse position (client coordinates) becomes MouseX, MouseY; then XorDrawing.
  void XorDrawingEx(Integer X, Integer Y);
  // Erases the image of the installed handler, then installs p.
  void AssignXorDrawing(const TZTXORDrawing& p);
  // Only when p (routine and owner) is the installed handler: erases its image (not while the
  // control is being destroyed) and removes it.
  void UnAssignXorDrawing(const TZTXORDrawing& p);
  bool UsingThisXorDrawing(const TZTXORDrawing& p) const { return FXORDrawing && FXORDrawing == p; }
  // Erases the image when drawn; True when it was.
  bool ClearXorDrawing();
  // Item takes the mouse events of this document; left, top: its drawing item's position.
  void SetMouseCapture(TCustomZTItemInfo* item, Integer& left, Integer& top);
  void ReleaseMouseCapture(TCustomZTItemInfo* item);
  // ---- The drop caret (drop_caret.cpp); nothing without a caret record.
  // A window is drawn only by its painting, which draws the caret over the document while it
  // is shown: these repaint the area the caret leaves and the one it enters.
  // Moves the caret to the item position under the client point (a nested document's too),
  // shows it there and scrolls it into view.
  void SetDragDropCaretTo(Integer X, Integer Y);
  // Hides the caret; its record keeps the position.
  void RemoveDragDropCaret();
  // Records the caret at an item position of this document and computes its box (no drawing).
  void SetDragDropCaret(Integer ItemNo, Integer Offs);
  // Draws (or, drawn already, erases) the shown caret on a canvas being painted; the document
  // showing it draws it unless nested.
  void DrawDragDropCaret(platform::TCanvas* Canvas, bool Nested);
  // Posts the message that starts dragging the selection to the parent control's window.
  void PostStartDrag();
  // Starts dragging the selection (the posted message's handler): the drag source comes from
  // InitDragging and runs the platform's drag; DoneDragging(true) follows a move whose target
  // left the deletion of the selection to the source. The drag runs from the absolute root
  // (a cell editor's document may be freed by the drop), and nothing touches the root after
  // the drag when its document went meanwhile.
  void DoDrag();

  // ---- Formatting.
  virtual void StartPartialFormatting() {}
  // The full pass (or the tail) measured on canvas; null: the format canvas, or the screen
  // when the document has none.
  virtual void Format_(bool onlyResized, bool forceFormat, bool noScroll, Integer depth, platform::TCanvas* canvas,
                       bool onlyTail, bool noCaching, bool reformatting, bool callOnFormat, bool absRotation);
  void Format(bool noCaching = false, bool absRotation = false);
  // GetFormatCanvasEx(GetCanvas()), answered by the root.
  platform::TCanvas* GetFormatCanvas();
  // The font-information cache of a pass. The root makes one; every sub-document gets its
  // root's. A root that keeps none makes a new cache for data, which data frees.
  virtual void CreateFontInfoCache(platform::TCanvas* canvas, platform::TCanvas* formatCanvas) {}
  virtual TZTFontInfoCache* GetFontInfoCache(platform::TCanvas* canvas, platform::TCanvas* formatCanvas,
                                             TCustomZTFormattedData* data);
  // Frees the cache and nulls the reference when this document owns it.
  virtual void DestroyFontInfoCache(TZTFontInfoCache*& cache);
  virtual void DoAfterFormat(Integer startItemNo, Integer endItemNo, bool partial) {}
  virtual void DoAfterFullFormat() {}
  // ---- Painting (paint_formatted.cpp).
  // Paints the drawing items of minItemNo..maxItemNo that fall into clipRect (client
  // coordinates of canvas; all zeros: everything).
  virtual void PaintTo(platform::TCanvas* canvas, const platform::TRect& clipRect, bool strictTop, bool strictBottom,
                       bool inplaceOnMainCanvas, bool printMode, Integer extraXOffs, Integer extraYOffs,
                       Integer minItemNo, Integer maxItemNo);
  // One page of a paginated view: its drawing items FirstDrawItemNo..LastDrawItemNo and the
  // document rows Top..Bottom - 1 it shows. A paragraph the page cuts is framed on the page all
  // the same: its background and border open at the page's first drawing item and close at its
  // last, and a cut side lies on the page's edge.
  struct TZTPageSlice {
    Integer FirstDrawItemNo = 0, LastDrawItemNo = -1;
    Integer Top = 0, Bottom = 0;
  };
  // The canvas point at which PaintTo with this clip rectangle and these extra offsets draws the
  // document's point (0, 0) (a rotated document aside: it draws through a transform).
  platform::TPoint PaintedOrigin(const platform::TRect& clipRect, Integer extraXOffs, Integer extraYOffs);
  // PaintTo for one page of a paginated view.
  void PaintPageTo(platform::TCanvas* canvas, const platform::TRect& clipRect, bool strictTop, bool strictBottom,
                   bool inplaceOnMainCanvas, bool printMode, Integer extraXOffs, Integer extraYOffs,
                   Integer minItemNo, Integer maxItemNo, const TZTPageSlice& slice);
  // Printing a page: drawing items FirstDrawItemNo..LastDrawItemNo of items MinItemNo..MaxItemNo
  // drawn at (Left + AreaLeft, Top - PageTop); non-text items print themselves (a split item
  // prints its part on the page). With FirstPart >= 0 the first drawing item is that part of a
  // split item continued from an earlier page, printed at the area's top (-PageTop).
  struct TZTPrintRange {
    Integer FirstDrawItemNo = 0, LastDrawItemNo = -1;
    Integer FirstPart = -1;
    Integer MinItemNo = 0, MaxItemNo = -1;
    Integer AreaLeft = 0, PageTop = 0;
    bool Preview = false, Correction = false;
    TZTColorMode ColorMode = ztcmPrinterColor;
  };
  void PrintDrawItemsTo(platform::TCanvas* canvas, const TZTPrintRange& range);
  // Printing a page: the non-text drawing item being printed and its top on the page (device
  // pixels); nullptr once the page is done. Nothing here; printable documents keep it for
  // DrawBackToBitmap.
  virtual void SetPrintedDrawItem(TZTDrawLineInfo* DrawItem, Integer ItemTop) {}
  // Printing a page: fills Bmp (screen pixels) with what lies behind it on the page, Bmp's corner
  // at (Left, Top) of the page's printable area in screen pixels, or of the printed drawing item
  // with RelativeToItem. ItemBackgroundLayer other than 0 lets the item add its own background.
  // A document that prints no pages leaves Bmp as it is.
  virtual void DrawBackToBitmap(Integer Left, Integer Top, platform::TBitmap* Bmp, const TZTScreenAndDevice& Sad,
                                Integer ItemBackgroundLayer, bool RelativeToItem, bool AllowBitmaps,
                                bool ParentAllowBitmaps) {}
  // The document background into rectangle r of canvas.
  virtual void DrawBackground(platform::TCanvas* canvas, const platform::TRect& r, TZTGraphicInterface* gi);
  // What lies behind an item: a colour, or (useBitmap) bmp filled with the background behind r.
  virtual void GetItemBackground(Integer itemNo, platform::TRect& r, bool makeImageRect, platform::TColor& color,
                                 std::unique_ptr<platform::TBitmap>& bmp, bool& useBitmap, TZTGraphicInterface* gi,
                                 bool allowPictures);
  // Called last by PaintTo with the range of drawing items walked.
  virtual void PaintAfterItems(platform::TCanvas* canvas, Integer xOffs, Integer yOffs, Integer firstDrawItemNo,
                               Integer lastDrawItemNo, bool printMode, bool strictTop, bool strictBottom) {}
  // Whether the parent control has the focus / is enabled (a scroller answers its own way).
  virtual bool IsParentControlFocused();
  virtual bool IsParentControlEnabled();
  // Repainting through the parent control; nothing without one.
  void Invalidate();
  void Refresh();
  void UpdateView();
  // r in client coordinates.
  void InvalidateRect(const platform::TRect& r);

  // ---- Events and hooks.
  virtual platform::TControl* GetInplaceEditor() { return nullptr; }
  virtual void DestroyInplaceEditor() {}
  virtual void DeselectPartiallySelectedItem(TCustomZTItemInfo* newPartiallySelected);
  virtual void BeforeSelectionChange();
  virtual void DoSelect();  // routed: event_routing.cpp
  // The selection changed: animated items redraw their background.
  virtual void DoOnSelection(bool caretPos) { ResetAniBackground(); }
  virtual void DoZTMouseMove(Integer id) {}
  virtual bool IsAssignedCheckpointVisible() { return false; }
  virtual void DoCheckpointVisible(TZTCPInfo* checkpoint) {}
  virtual TCPEventKind GetCPEventKind();
  // ---- Events fired by the viewer's document; a nested document passes them to its
  // absolute root (or root), where the base answers nothing / False (event_routing.cpp).
  virtual bool IsAssignedZTDblClick();
  virtual void DoZTDblClick(const std::u16string& clickedWord, Integer styleNo);
  virtual bool IsAssignedZTRightClick();
  virtual void DoZTRightClick(const std::u16string& clickedWord, Integer styleNo, Integer X, Integer Y);
  virtual void DoGetItemCursor(TCustomZTData* data, Integer itemNo, TCursor& cursor);
  virtual void DoDrawHyperlink(TCustomZTData* data, Integer itemNo, platform::TRect R);
  // Printing a page reports every printed drawing item of a hyperlink item with its rectangle on
  // the page, and the first printed drawing item of an item with a checkpoint with its place on
  // the page (Left, Top). Nothing here; printable documents pass them on.
  virtual void HyperlinkPrinted(TCustomZTData* SourceData, Integer ItemNo, const platform::TRect& Rect) {}
  virtual void CheckpointPrinted(TCustomZTData* SourceData, Integer ItemNo, Integer Y, Integer X) {}
  bool AllowAnimation() override;
  // Hands a new animator (owned by its item) to the root document's list; the list may refuse
  // it, freeing it through the owner's pointer.
  virtual void InsertAnimator(std::unique_ptr<TZTPictureAnimator>& animator);
  virtual void ResetAniBackground();
  virtual bool IsDragging();
  virtual TZTDragDropCaretInfo* GetDragDropCaretInfo();
  virtual bool CanStartDragging();
  virtual bool InitDragging(TZTDropSource*& dropSource, Integer& okEffect);
  // moveDelete: the drag ended with a move and the source is to delete its selection.
  virtual void DoneDragging(bool moveDelete);
  // X, Y in document coordinates; the absolute root gets them in its screen coordinates.
  virtual void SetClickCoords(Integer X, Integer Y);
  virtual bool CanStartDragBecauseMouseMoved(Integer X, Integer Y);
  // Not passed on by a control's own document (ztflRoot).
  virtual void DoCurrentTextStyleConversion(Integer& styleNo, Integer paraStyleNo, Integer itemNo, Integer userData,
                                            bool toWholeParagraphs);
  // Passed to GetRootData.
  virtual void DoCopy();
  virtual bool IsAssignedCopy();
  // Answered by the viewer's document only: the item-level mouse and hyperlink events.
  virtual bool IsAssignedJump() { return false; }
  void DoJump(Integer id) override {}
  virtual bool IsAssignedZTMouseDown() { return false; }
  virtual bool IsAssignedZTMouseUp() { return false; }
  virtual void DoZTMouseDown(platform::TMouseButton button, platform::TShiftState shift, Integer itemNo, Integer x,
                             Integer y) {}
  virtual void DoZTMouseUp(platform::TMouseButton button, platform::TShiftState shift, Integer itemNo, Integer x,
                           Integer y) {}
  // The cursor shown over the document where no item sets one (the viewer's: its control's).
  virtual TCursor GetNormalCursor() { return platform::crDefault; }
  // Shows cursor over the parent control now (nothing without one).
  virtual void SetCursor(TCursor cursor);
  // The document of the inplace editor when that editor is a viewer control; nullptr otherwise.
  virtual TCustomZTFormattedData* GetInplaceEditorData() { return nullptr; }
  // Passed on to GetInplaceEditorData.
  void AfterDeleteStyles(TZTDeleteUnusedStylesData& data) override;
  virtual void Deselect(TCustomZTItemInfo* newPartiallySelected, bool makeEvent);
  // Selection hooks (bodies in selection.cpp / scroll_into_view.cpp).
  virtual void GetSelectionBoundsEx(Integer& startItemNo, Integer& startItemOffs, Integer& endItemNo,
                                    Integer& endItemOffs, bool normalize);
  virtual void GetSelStart(Integer& drawItemNo, Integer& drawItemOffs);
  virtual void AssignChosenZTData(TCustomZTData* data, TCustomZTItemInfo* item) {}
  virtual void SilentReplaceChosenZTData(TCustomZTData* data) {}
  virtual void UnassignChosenZTData(TCustomZTData* data) { State.Include(ztstForceStyleChangeEvent); }
  // Scrolls so that the rectangle (document coordinates) is visible.
  virtual void ShowRectangle(Integer left, Integer top, Integer width, Integer height);
  // Deselects first: the selection refers to drawing items.
  void DeleteItems(Integer firstItemNo, Integer count) override;
  // The focus moved to newFocusedItemNo; the focused item itself is topLevelItemNo of topLevelData.
  // The document moves the focus among its focusable items (a control's document with tab
  // navigation on).
  virtual bool AllowsTabNavigation() { return false; }
  virtual void AdjustFocus(Integer newFocusedItemNo, TCustomZTFormattedData* topLevelData, Integer topLevelItemNo) {
    FocusedItemNo = newFocusedItemNo;
  }
  // ---- The mouse (mouse_handling.cpp). x, y: client coordinates of the document's area.
  // Selection by characters, words, lines or paragraphs, hyperlink hover and jumps, cursor
  // shapes, item-level mouse events and the start of a drag of the selection.
  virtual void MouseDown(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y);
  virtual void MouseMove(platform::TShiftState shift, Integer x, Integer y);
  virtual void MouseUp(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y);
  // The hyperlink highlight goes away (when the root uses hyperlinks).
  virtual void MouseLeave();
  // At the cursor position.
  virtual void DblClick();
  // p in client coordinates: selects the word there and fires the double-click event.
  void DblClickAt(platform::TPoint p);
  // Widens the selection to whole paragraphs.
  virtual void TripleClick();
  // Auto-scrolling is driven by the viewer control.
  virtual void OnTimerScroll() {}
  // After a mouse selection ended (the editor selects a clicked object whole); nothing here.
  virtual void AdjustMouseUpSelection() {}
  // The point (document coordinates before rotation) lies left of the left margin.
  bool IsAboveLineSelectMargin(Integer X, Integer Y);
  // Keeps LastDIMovedAbove on the drawing item under (X + HOffs, Y + VOffs).
  void UpdateMovedAbove(Integer X, Integer Y, Integer HOffs, Integer VOffs);
  // Moves the selection end to a document point, snapping to words in word mode; True when the
  // selection changed.
  bool AdjustSelectionToMouse(Integer X, Integer Y);
  // The same by whole lines.
  bool ExtendLineSelectionTo(Integer X, Integer Y);
  // Text measurer of hit testing; nullptr: the format canvas (tests give a fixed-advance one).
  virtual TZTLineMeasurer* HitTestMeasurer() { return nullptr; }

  // ---- Hit testing and words (hit_testing.cpp).
  // Item position nearest to an area point (not scrolled); itemNo -1 when none.
  void GetItemAt(Integer X, Integer Y, Integer& itemNo, Integer& offsetInItem);
  // The item position under a point, descending into documents inside items (data: the one
  // holding it). coordRelativeToControl: the point is relative to this document's control.
  void GetItemAtEx(Integer X, Integer Y, TCustomZTFormattedData*& data, Integer& itemNo, Integer& offsetInItem,
                   bool strict, bool closestSubZTData, bool& inSubZTDataOwnerItem, bool ignoreFloating,
                   bool coordRelativeToControl);
  // The raw word under a client point (empty on a delimiter), its item and offset of its start;
  // False when no item is hit.
  bool FindWordAtR(TZTRawByteString& word, Integer X, Integer Y, Integer& styleNo, Integer& itemNo, Integer& offs,
                   TCustomZTFormattedData*& data);
  bool FindWordAtR_(TZTRawByteString& word, Integer X, Integer Y, Integer& styleNo, Integer& itemNo, Integer& offs,
                    TCustomZTFormattedData*& data, bool coordRelativeToControl);
  // FindWordAtR; itemNo -1 and an empty word when nothing is hit.
  void GetWordAtR(Integer X, Integer Y, TCustomZTFormattedData*& data, Integer& itemNo, TZTRawByteString& word);
  void SelectWordAt(Integer X, Integer Y);
  // Selects the word found at offs (a non-text item whole) in this document.
  void SelectWordInItem(Integer itemNo, Integer offs, const TZTRawByteString& word);
  // A raw piece of item itemNo's text as a string (by its Unicode option and code page).
  std::u16string ItemRawToString(Integer itemNo, const TZTRawByteString& raw);
  // A text position strictly inside a word of a drawing item.
  bool IsInsideWord(Integer drawItemNo, Integer drawItemOffs);
  // The word around a drawing-item position, as offsets inside the drawing item.
  void GetWordBoundsInDrawItem(Integer drawItemNo, Integer drawItemOffs, Integer& wordStart, Integer& wordEnd);
  // Where a text search starts, as an item and offset: FromStart the first shown item (down) or
  // after the last one (up); else the moving end of an existing selection (with SmartStart one
  // character into the normalised selection); else the first or last visible item.
  virtual void SrchStart(bool down, bool fromStart, bool smartStart, Integer& strt, Integer& offs);
  // Selects a match (anchor at its start, or at its end with invert), scrolls the anchor into
  // view and announces the selection.
  virtual void SrchSelectIt(Integer startItemNo, Integer startOffs, Integer endItemNo, Integer endOffs, bool invert);
  virtual bool AllowChanging();
  // Nothing may be inserted between item firstItemNo and the next one (-1: before the first
  // item); beeps unless noSound (protection.cpp).
  virtual bool IsSticking(Integer firstItemNo, bool noSound);
  virtual void SetControlHint(const std::u16string& hint);

  // ---- Drawing items.
  // The class a new drawing item of item gets under paragraph style para.
  const TZTDrawLineInfoClass& GetStandardDrawLineInfoClass(const TCustomZTItemInfo& item,
                                                           const TParaInfo& para) const;
  Integer GetOffsBeforeDrawItem(Integer drawItemNo) const;
  Integer GetOffsAfterDrawItem(Integer drawItemNo) const;
  bool IsTextDrawItem(Integer drawItemNo) const { return GetItem(DrawItems[drawItemNo]->ItemNo)->StyleNo >= 0; }
  // First drawing item of itemNo by binary search over ItemNo; -1 when none.
  Integer FindDrawItemByItem(Integer itemNo) const;
  // Items at the top and bottom of the view; -1 without drawing items (draw_item_lookup.cpp).
  virtual Integer GetFirstItemVisible();
  virtual Integer GetLastItemVisible();
  // 0-based piece of the item that holds the item offset; -1 when none.
  Integer GetItemPart(Integer itemNo, Integer offsetInItem) const;
  void ClearJumps(bool callEvent);
  void ExpandLastJumpMovedAbove();
  void Hiding();
  void Normalize();
  bool ShowSpecialCharacters();
  void SelectAll();
  void Clear() override;

  // ---- Shown items (hidden items take no place in the layout).
  bool IsItemHiddenInView(Integer itemNo);
  bool IsItemInfoHiddenInView(const TCustomZTItemInfo& item);
  bool IsLineHiddenFrom(Integer itemNo);
  Integer GetFirstShownItemNo();
  Integer GetLastShownItemNo();
  Integer GetPrevShownItemNo(Integer itemNo);
  Integer GetNextShownItemNo(Integer itemNo);
  bool IsShownParaStart(Integer itemNo);
  bool IsShownFromNewLine(Integer itemNo);
  bool IsNextShownParaStart(Integer itemNo);
  bool IsNextShownFromNewLine(Integer itemNo);
  Integer GetShownParaStartItemNo(Integer itemNo);
  Integer GetShownLineStartItemNo(Integer itemNo);
  Integer GetShownItemParaNo(Integer itemNo);
  void ExpandToShownPara(Integer firstItemNo, Integer lastItemNo, Integer& newFirst, Integer& newLast);
  void ExpandToShownLines(Integer firstItemNo, Integer lastItemNo, Integer& newFirst, Integer& newLast);

  // ---- Indents.
  TZTListLevel* GetParaListLevel(Integer itemNo);
  // Style lengths; paraStartItemNo is computed when negative and returned for reuse.
  void GetLineIndents(Integer itemNo, bool newLine, TZTStyleLength& firstIndent, TZTStyleLength& rightIndent,
                      TZTStyleLength& leftIndent, Integer& paraStartItemNo);
  // Device pixels.
  Integer GetParaIndentsWidth(Integer itemNo, Integer& paraStartItemNo, const TZTScreenAndDevice* sad);

 protected:
  bool ShowHiddenText();

 private:
  bool IsShownStart(Integer itemNo, bool countBR);
  bool IsNextShownStart(Integer itemNo, bool countBR);
  void ExpandToShown(Integer firstItemNo, Integer lastItemNo, Integer& newFirst, Integer& newLast, bool countBR);
  TParaInfo* ParaStyle(Integer paraNo);
  TZTListLevel* MarkerLevel(Integer itemNo);
  TZTListLevel* FirstParaAbortedLevel(Integer paraStartItemNo);
};

}  // namespace zt
