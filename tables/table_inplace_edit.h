// The in-place cell editor: an editor control laid over one table cell while that cell is edited.
// While it is open the cell's items live in its document (TZTTableInplaceZTData), which answers
// questions about parents, roots, rotation and page breaks by asking the cell and the table; the
// gate, read-only state and undo that belong to the holding editor are passed there.
//
// What holds:
// - The editor never owns the table or the cell; the table owns the editor (FInplaceEditor) and
//   is told from the destructor (InplaceDeleted), which moves the items back into the cell.
// - Moves to other cells, undo steps and closing are posted to the editor itself, so they run
//   after the current handler has returned and the editor may free itself.
#pragma once

#include <functional>

#include "editor/zentrova_edit.h"
#include "tables/table_types.h"

namespace zt {

class TZTTableItemInfo;
class TZTTableCellData;
class TZTTableInplaceEdit;

// Private messages of the cell editor (posted to itself or sent by the table).
inline constexpr platform::UINT WM_ZTINPLACEMOVE = platform::WM_USER + 10;    // wParam a TZTCellDirection
inline constexpr platform::UINT WM_ZTINPLACESELECT = platform::WM_USER + 18;  // wParam an arrow key

using TZTInplaceChangeEvent = std::function<void(TZTTableInplaceEdit* Sender, bool ClearRedo)>;

// The cell editor's document: the cell's items while it is open.
class TZTTableInplaceZTData : public TZTEditZTData {
 public:
  using TZTEditZTData::TZTEditZTData;
  bool resized = false;  // the document area changed size since last asked
  TZTVerticalAlign VAlignment = ztveraTop;

  // The editor, once its construction is through (nullptr before).
  TZTTableInplaceEdit* FEditor = nullptr;
  TZTTableCellData* Cell() const;
  TCustomZTData* GetSourceZTData() override;
  TCustomZTData* GetAbsoluteParentData() override;
  TCustomZTData* GetAbsoluteRootData() override;
  void GetParentInfo(Integer& ParentItemNo) override;
  void GetParentInfoEx(Integer& ParentItemNo, std::unique_ptr<TZTStoreSubZTData>& Location) override;
  bool CanLoadLayout() override { return false; }
  TZTDocRotation GetRotation() override;
  TZTVerticalAlign GetVerticalAlign() override { return VAlignment; }
  // The cell's soft page breaks: the pages are those of the document that holds the table.
  TZTSoftPageBreakList* GetSoftPageBreaks() override;
  void GetOriginEx(Integer& Left, Integer& Top) override;
  void GetPrerotatedSize(Integer& Width, Integer& Height) override;
  void SetDocumentAreaSize(Integer Width, Integer Height, bool UpdateH) override;
  // The cell's own background (its picture) unless the cell shows selected; else the editor's.
  TZTBackground* GetBackground() override;
  // What lies under the cell where the editor is: the cell's colour and picture, or, through a
  // transparent cell, the table's background (and the holding viewer's below a transparent
  // editor). Rect is in the editor's client coordinates, as the cell painted in place would be.
  void DrawBackground(platform::TCanvas* Canvas, const platform::TRect& Rect, TZTGraphicInterface* gi) override;
  // The cell's bound: on pages the text wraps at the cell's width.
  Integer GetMaxTextWidth() override;
  // Painted on the holding document's canvas, the offsets are the cell's, paddings included.
  Integer GetHOffs() override;
  Integer GetVOffs() override;
  // An editor that does not scroll itself asks the document at the root to show the rectangle.
  void ShowRectangle(Integer Left, Integer Top, Integer Width, Integer Height) override;
  // The holding document numbers the links of the whole document (this one's among them, through
  // the table); -100 tells that the numbering went there.
  Integer BuildJumpsInfo(bool IgnoreReadOnly) override;
  // Numbers this document's own links (asked by the table while the holding document numbers).
  Integer ReallyBuildJumpsInfo() { return TZTEditZTData::BuildJumpsInfo(true); }
  // The holding document's numbers go first, then this document's.
  void ClearJumpsInfo() override;
  // The import settings and document parameters are those of the editor that holds the table.
  IZTRTFReadProperties* GetRTFReadProperties() override;
  TZTDocParameters* GetDocParameters(bool allowCreate) override;
  // A double click on a word is the root viewer's event, after the current message.
  bool IsAssignedZTDblClick() override;
  void DoZTDblClick(const std::u16string& ClickedWord, Integer StyleNo) override;

  // The cell is painted on the holding document's canvas (not in the editor's window).
  bool DrawOnParentMode = false;
};

class TZTTableInplaceEdit : public TCustomZentrovaEdit {
 public:
  explicit TZTTableInplaceEdit(platform::TComponent* AOwner);
  ~TZTTableInplaceEdit() override;

  TZTTableInplaceZTData& InplaceData() const { return *static_cast<TZTTableInplaceZTData*>(ZTData); }
  // Links the editor to the document that holds the table: options, style sheet, formats.
  void SetParentZTData(TCustomZTFormattedData* AZTData);
  // Links the editor to a cell; undo in the cell reformats the whole document.
  void SetCell(Integer Row, Integer Col, TZTTableItemInfo* Table, Integer CellHPadding, Integer CellVPadding);
  // Paddings in pixels become the editor's margins (exchanged for vertical text).
  void SetCellPaddings(Integer CellHPadding, Integer CellVPadding);
  void UpdateVerticalAlignment();
  void SetClearingState() { FClearing = true; }
  bool Clearing() const { return FClearing; }
  // Whether the document area changed size since last asked (the flag is cleared).
  bool Resized();
  // Lays the document out again at a new width of the cell (not a turned one), so that the
  // table measures the cell's height as it will be shown.
  void FitToCellWidth(Integer Width);
  // Shows the whole cell selected (part of a cell selection) or not.
  void SelectCompletely(bool Select);

  bool GetReadOnly() override;
  void SetReadOnly(bool Value) override;
  // The holding editor's import settings (nullptr without a holding document).
  IZTRTFReadProperties* RTFReadProperties() override;
  bool BeforeChange(bool FromOutside) override;
  void DoChange(bool ClearRedo) override;
  // Own history first; with nothing to perform, the holding editor's.
  void Undo() override;
  void Redo() override;
  // A transparent editor shows what lies behind it, which scrolling does not carry along.
  bool NeedsFullRedraw() override { return FTransparent; }
  void RedrawAfterScroll(bool Redraw) override;
  void SetVPos(Integer p, bool Redraw) override;
  void SetHPos(Integer) override {}

  // The document, then the dotted grid where the cell shows no border of its own.
  void Paint() override;
  // The grid lines of the cell on Canvas (client coordinates): a rectangle around the client
  // area for a top-aligned cell of a table without cell borders, else the sides the cell does
  // not show; nothing when the grid's pen for the editor's state is clear or its colour clNone.
  void PaintGrid(platform::TCanvas& Canvas);

  // A left press also starts a cell selection at this cell (a drag may grow it to others).
  void MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, Integer X, Integer Y) override;
  // While a drag selects text here, the holding viewer follows it too (it grows a cell
  // selection once the pointer leaves the cell); a selection the release missed is ended.
  void MouseMove(platform::TShiftState Shift, Integer X, Integer Y) override;
  // A release that ends a cell selection reaches the holding viewer as well; a cell that is no
  // longer part of one stops showing itself selected.
  void MouseUp(platform::TMouseButton Button, platform::TShiftState Shift, Integer X, Integer Y) override;
  // A click is the root viewer's, after the current message.
  void Click() override;
  // A control dropped here, and the end of a control drag from here, are the root viewer's
  // too, after the current message, at the point in its client coordinates. The object is
  // carried only when it is a component (the deferred event follows it to its end and then
  // carries none).
  void DragDrop(platform::TObject* Source, Integer X, Integer Y) override;
  void DoEndDrag(platform::TObject* Target, Integer X, Integer Y) override;
  void KeyDown(platform::Word& Key, platform::TShiftState Shift) override;
  void KeyPress(platform::WideChar& Key) override;
  void WndProc(platform::TMessage& Message) override;

  TZTInplaceChangeEvent FOnChangeEx;
  TCustomZTFormattedData* FZTData = nullptr;  // the document that holds the table
  TZTTableItemInfo* FTable = nullptr;
  TZTTableCellData* FCell = nullptr;
  Integer FRow = -1, FCol = -1;
  Integer FTableItemNo = -1;
  bool FTransparent = false;
  platform::TColor FColor = platform::clNone;
  platform::Cardinal FClickTime = 0;
  bool NormalScrolling = false;
  bool Destroying = false;  // the destructor runs: closing again does nothing

 private:
  // The editor that holds the table; nullptr when the holding document is no editor document.
  TCustomZentrovaEdit* HoldingEditor() const;
  // The viewer that shows the holding document; nullptr when there is none.
  TCustomZentrova* HoldingViewer() const;
  // Closes the editors of tables in this editor's document (they are its child controls) while
  // their holding document is still alive, also when no sub-document leads to them any more.
  void CloseNestedEditors();
  void MoveToCell(TZTCellDirection Dir);
  // The caret of the holding document goes before (Offs 0) or after (1) the table.
  void LeaveTable(Integer Offs);
  // Posts a drop or a drag's end to the root viewer (see DragDrop).
  void PostDragEvent(TZTEventType Event, platform::TObject* Obj, Integer X, Integer Y);
  bool FClearing = false;
};

// The viewer of the document at the root of Data's parents; nullptr when there is none.
TCustomZentrova* RootViewerOf(TCustomZTData* Data);

// The caret of Data goes to the character nearest to X on its first line (LastLine: its last).
void PutCaretOnEdgeLine(TZTEditZTData& Data, Integer X, bool LastLine);

}  // namespace zt
