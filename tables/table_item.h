// The table item (style number -60): an item alone on its lines that owns a grid of cells, each
// a formatted nested document, its geometry for the screen (Fmt), its background picture and
// its visible-border flags. The document model reaches it through the item protocol (sizes,
// formatting to a width, painting, insertion); the rest of the system through the grid (Rows)
// and the operations below.
//
// Lengths of the table are style lengths, converted to pixels through the style sheet of the
// document that holds the table: screen pixels, or device pixels while cursad is set.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/graphics/zt_background.h"
#include "foundation/styles/para_borders.h"
#include "model/items/zt_text_items.h"
#include "tables/table_format_info.h"
#include "tables/table_paint_request.h"
#include "tables/table_rows.h"
#include "tables/table_stream.h"

namespace platform {
class TGraphic;
class TControl;
}

namespace zt {

class TZTTableItemInfo;
class TZTTableInplaceEdit;
class TZTTableTemporalEditor;
class TCustomZentrova;
class TCellPtblZTData;
class TCustomPrintableZTData;
class TZTEditZTData;

using TZTCellEditingEvent =
    std::function<void(TZTTableItemInfo* Sender, Integer Row, Integer Col, bool Automatic, bool& AllowEdit)>;
using TZTCellEndEditEvent = std::function<void(TZTTableItemInfo* Sender, Integer Row, Integer Col, bool Clearing)>;
using TZTTableDrawBorderEvent =
    std::function<void(TZTTableItemInfo* Sender, platform::TCanvas* Canvas, Integer Left, Integer Top, Integer Right,
                       Integer Bottom, TZTStyleLength Width, platform::TColor LightColor, platform::TColor Color,
                       platform::TColor BackgroundColor, TZTTableBorderStyle Style, bool Printing,
                       const TZTBooleanRect& VisibleBorders, Integer Row, Integer Col, bool& DoDefault)>;

class TZTTableItemInfo : public TZTFullLineItemInfo {
 public:
  // A table of one row and one column for the document ZTData.
  explicit TZTTableItemInfo(platform::TPersistent* ZTData);
  // A table of nRows rows of nCols cells each.
  TZTTableItemInfo(Integer nRows, Integer nCols, TCustomZTData* AMainZTData);
  ~TZTTableItemInfo() override;

  const TZTItemClass& ItemClass() const override;
  static const TZTItemClass& StaticItemClass();
  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // ---- The grid.
  TZTTableRows& Rows() const { return *FRows; }
  Integer RowCount() const { return FRows->RowCount(); }
  Integer ColCount() const { return FRows->ColCount(); }
  // The cell of a slot (nullptr for a covered slot); EListError outside the grid.
  TZTTableCellData* GetCells(Integer Row, Integer Col) const;
  void GetCellPosition(const TZTTableCellData* Cell, Integer& Row, Integer& Col) const {
    FRows->GetCellPosition(Cell, Row, Col);
  }
  // The style sheet of the document that holds the table.
  TZTStyle* GetZTStyle() const;
  // The table's index in its document (-1 when absent), cached.
  Integer GetMyItemNo();
  TZTTableStates State;
  // The geometry is stale: the next formatting formats fully.
  void Changed() { State.Include(zttsModified); }
  // True when the first HeadingRowCount rows have no cell spanning below them.
  bool CanUseHeadingRowCount() const;
  // Whether a row of FromRow..ToRow has PageBreakBefore (-1: the first row after the heading
  // rows / the last row).
  bool HasRowPageBreaks(Integer FromRow = -1, Integer ToRow = -1) const;
  // The item of the root document that holds the table, through the tables that hold it.
  Integer GetTopLevelItemNo();

  // ---- Colours (cell, then table, then the table's paragraph, then the document).
  platform::TColor GetCellColor(const TZTTableCellData& Cell) const;
  bool IsCellTransparent(const TZTTableCellData& Cell) const;
  platform::TColor GetTableColor(bool UseDocColor) const;

  // ---- Formatting (table_formatting.cpp).
  // The cell's items laid out again where it stands, as the table's last pass laid them out (its
  // place and width are those of that pass): for a cell whose items left it and came back.
  void LayOutCellAgain(TZTTableCellData& Cell);
  Integer GetMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas* Canvas,
                      platform::TPersistent* ZTData) const override;
  // Without best widths: the narrowest the columns can be; with them: what the cells ask for.
  Integer CalcMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas* Canvas, bool IncludeBestWidth) const;
  void OnDocWidthChange(Integer DocWidth, TZTDrawLineInfo* dli, bool Printing, platform::TCanvas* Canvas,
                        platform::TPersistent* ZTData, const TZTScreenAndDevice* sad, Integer& HShift, Integer& Desc,
                        bool NoCaching, bool Reformatting, bool UseFormatCanvas) override;
  // Formats AFmt for a device: widths and heights in its pixels, the table no wider than
  // DocWidth (it is printed). Cells without a printing document in AFmt keep their screen
  // layout; their heights are converted.
  void FormatForDevice(Integer DocWidth, const TZTScreenAndDevice& sad, platform::TCanvas* Canvas,
                       TZTTableItemFormattingInfo& AFmt);
  Integer GetWidth(TZTStyle* ZTStyle) const override { return Fmt.FWidth; }
  Integer GetHeight(TZTStyle* ZTStyle) const override { return Fmt.FHeight; }
  TZTTableItemFormattingInfo Fmt{false};
  // Device resolutions while formatting or painting for a device; nullptr for the screen.
  const TZTScreenAndDevice* cursad = nullptr;
  // Lengths in the pixels of cursad.
  Integer PixelsX(TZTStyleLength Value) const;
  Integer PixelsY(TZTStyleLength Value) const;

  // ---- Drawing (table_paint.cpp, table_borders.cpp, table_backgrounds.cpp). Coordinates are
  // those of the canvas plus the extra offsets of the paint (ExtraX, ExtraY).
  // The screen form with Fmt; a rotated holding document paints without clipping.
  void PaintFullWidth(Integer Left, Integer Right, Integer Top, platform::TCanvas* Canvas, TZTItemDrawStates State,
                      TZTStyle* Style, const platform::TRect& ClipRect, TZTDrawLineInfo* dli, Integer ExtraX,
                      Integer ExtraY) override;
  // Paints the table, or the part of it that Request names: background, rules, borders, cells
  // and the page-break marks of rows.
  void PaintTable(const TZTTablePaintRequest& Request);
  // One border in its style around (Left, Top, Right, Bottom) (Row = Col = -1: the table's own),
  // with dotted grid lines for its invisible sides while the table is edited; OnDrawBorder may
  // draw it instead.
  void DrawBorder(platform::TCanvas* Canvas, Integer Left, Integer Top, Integer Right, Integer Bottom,
                  TZTStyleLength Width, platform::TColor LightColor, platform::TColor Color,
                  platform::TColor BackgroundColor, TZTTableBorderStyle Style, bool Printing,
                  const TZTBooleanRect& VisibleBorders, Integer Row, Integer Col, const TZTBorderContext& Context);
  // What lies under Cell, into Rect moved to the canvas origin: the table's picture at the
  // cell's place, else the table's colour; nothing for clNone.
  void DrawBackgroundUnderCell(platform::TCanvas* Canvas, TZTTableCellData& Cell, const platform::TRect& Rect,
                               TZTGraphicInterface* GraphicInterface);
  // No colour and a picture that lets the holding document show through.
  bool IsSemiTransparentBackground() const;
  // The table's origin in the canvas of the current paint.
  Integer MyClientLeft = 0, MyClientTop = 0;
  // While one cell's background is printed (DrawBackgroundForPrinting): the cell and its box
  // in screen pixels.
  TZTTableCellData* FPrintCell = nullptr;
  platform::TRect FPrintCellRect{};
  // While a page of a paginated view (the page-layout editor) is painted: the rows that page
  // shows, which the screen painting keeps to (TZTTablePaintRequest::Rows); nothing otherwise.
  std::optional<TZTTableRowRange> PageRows;
  // With PageRows, the cells that page's top and bottom edges cut between their lines
  // (TZTTablePaintRequest::Cuts); nullptr: none.
  const TZTPageCellCuts* PageCuts = nullptr;
  // A paginated view cuts no cell of the table, nor of the tables nested in its cells (every
  // cell's content sits in its box again as its vertical alignment asks,
  // TZTTableCellData::CutByPage): each table takes a new mark.
  void ClearPageCuts();
  // What cells cut since the last ClearPageCuts are marked with: no table, this one before or any
  // other, ever had it, so a cell moved in from another table is not cut.
  platform::Int64 PageCutsMark() const { return FPageCutsMark; }

  // ---- Printing (table_print_info.cpp).
  // The printing drawing item: a print formatting record with a slot for every cell.
  std::unique_ptr<TZTDrawLineInfo> CreatePrintingDrawItem(platform::TPersistent* ZTData, const TParaInfo& ParaStyle,
                                                          const TZTScreenAndDevice& sad) override;
  // A cell's printing document for Parent: the cell's colour and transparency, and the list
  // state of its first and last paragraphs.
  TCellPtblZTData* CreateCellPrintingDocument(TCustomPrintableZTData& Parent, TZTTableCellData& Cell) const;
  // Part Part of the print item dli (the whole table when Part < 0) at (x, y).
  void Print(platform::TCanvas* Canvas, Integer x, Integer y, Integer x2, bool Preview, bool Correction,
             const TZTScreenAndDevice& sad, TZTDrawLineInfo* dli, Integer Part, TZTColorMode ColorMode,
             platform::TPersistent* ZTData) override;
  void DrawBackgroundForPrinting(platform::TCanvas* Canvas, const platform::TRect& Rect,
                                 const platform::TRect& FullRect, TZTColorMode ColorMode, Integer ItemBackgroundLayer,
                                 TZTGraphicInterface* GraphicInterface, bool AllowBitmaps) override;
  // Value scaled from the screen's vertical resolution to the device's while printing.
  Integer ToDeviceY(Integer Value) const;

  // ---- Component streams (table_stream.cpp): the table's published properties, its
  // background picture, its grid with every cell's attributes and document, and the row flags,
  // carried by a TZTTableSW component. Readers raise EReadError on data that does not fit the
  // stream or the grid; a grid that breaks its invariants after reading is repaired.
  // "BackgroundImg": the background picture's class name and bytes.
  void DefineProperties(platform::TFiler& Filer) override;
  void SaveToStream(platform::TStream& Stream);
  void SaveRowsToStream(platform::TStream& Stream, Integer Index, Integer Count);
  // EZentrovaError "Zentrova Error" while another stream operation of the table runs.
  void SaveRectangleToStream(platform::TStream& Stream, Integer TopRow, Integer LeftCol, Integer RowCount,
                             Integer ColCount, bool SelectionOnly);
  void LoadFromStream(platform::TStream& Stream);
  // StartRow > 0 fills the existing rows from StartRow on (they must be there).
  void LoadFromStreamEx(platform::TStream& Stream, Integer StartRow);
  // Raise and lower BusyCount around exports.
  void StartExport() override { ++BusyCount; }
  void EndExport() override { --BusyCount; }
  Integer BusyCount = 0;
  // The running stream operation's parameters; nullptr outside one.
  TZTTableStreamSaveInfo* FStreamSaveInfo = nullptr;

  // ---- The native-format record (table_ztf.cpp).
  Integer GetZTFExtraPropertyCount() const override;
  // The base's lines, then "filename" with BackgroundImageFileName when it is set.
  void SaveZTFExtraProperties(platform::TStream& Stream) const override;
  bool SetExtraStrProperty(TZTExtraItemStrProperty Prop, const std::u16string& Value) override;
  bool GetExtraStrProperty(TZTExtraItemStrProperty Prop, std::u16string& Value) const override;
  // Part, when it is a TZTTablePrintPart, saves the part's rows below the heading rows.
  void SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo, Integer ParaNo,
               const TZTRawByteString& Name, TZTMultiDrawItemPart* Part, bool ForceSameAsPrev) const override;
  // The cells of the selection (normalised along its edges); the others keep only attributes.
  void SaveZTFSelection(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                        Integer ParaNo) const override;
  bool ReadZTFLine(std::string_view s, platform::TPersistent* ZTData, Integer ReadType, Integer LineNo,
                   Integer LineCount, TZTRawByteString& Name, TZTFReadMode& ReadMode, TZTFReadState& ReadState,
                   bool UTF8Strings, bool& AssStyleNameUsed) override;
  void BeforeLoading(TZTLoadFormat FileFormat) override;
  // Every item of every cell joins its document's sequence and marker lists and is told.
  void AfterLoading(TZTLoadFormat FileFormat) override;

  // ---- Cell selection (table_selection.cpp).
  // The selection as a rectangle grown to the cells that cover its two corners; False
  // without a selection (a selection with a negative start is dropped first).
  bool GetNormalizedSelectionBounds(bool IncludeEditedCell, Integer& TopRow, Integer& LeftCol, Integer& ColSpan,
                                    Integer& RowSpan);
  // The same, grown to every cell met along the four edges.
  bool GetEdgeSelectionBounds(bool IncludeEditedCell, Integer& TopRow, Integer& LeftCol, Integer& ColSpan,
                              Integer& RowSpan);
  // The cell covering the slot overlaps the normalised selection.
  bool IsCellSelected(Integer Row, Integer Col);

  // ---- HTML output (table_html.cpp): one table element, each cell's document written by the
  // same writer (UseCSS: the CSS writer) without head and end.
  void SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                  const TZTRawByteString& Text, const std::string& Path, const std::string& imgSavePrefix,
                  Integer& imgSaveNo, platform::TColor CurrentFileColor, std::uint32_t SaveOptions, bool UseCSS,
                  TZTList* Bullets) override;

  // ---- RTF and plain-text output (table_rtf.cpp, table_text.cpp).
  // The table's colours, then every cell's and what its document names.
  void FillRTFTables(TCustomZTRTFTables* RTFTables, TZTIntegerList* ListOverrideCountList,
                     platform::TPersistent* ZTData) override;
  // The rows, each cell's document written one nesting level deeper (Level is the level of the
  // document that holds the table). An unformatted table is formatted first.
  void SaveRTF(platform::TStream& Stream, const std::string& Path, platform::TPersistent* ZTData, Integer ItemNo,
               Integer Level, TCustomZTRTFTables* RTFTables, TZTIntegerList* StyleToFont,
               TZTIntegerList* ListOverrideOffsetsList1, TZTIntegerList* ListOverrideOffsetsList2,
               bool HiddenParent) override;
  // Every cell's text: TextColSeparator after each column but the last, TextRowSeparator after
  // each row but the last.
  TZTRawByteString AsText(Integer LineWidth, platform::TPersistent* ZTData, const TZTRawByteString& Text,
                          const std::string& Path, bool TextOnly, bool Unicode,
                          platform::Cardinal CodePage) const override;
  // The selected cells, row by row.
  void SaveTextSelection(platform::TStream& Stream, platform::TPersistent* ZTData, Integer LineWidth,
                         const std::string& Path, bool TextOnly, bool Unicode, platform::Cardinal CodePage) override;

  // ---- Cell selection (table_selection_edit.cpp). The selection is a start cell plus signed
  // offsets; it exists only while the table is in a document that allows selection.
  bool GetSelectionBounds(Integer& StartRow, Integer& StartCol, Integer& RowOffs, Integer& ColOffs) const;
  void Select(Integer StartRow, Integer StartCol, Integer RowOffs, Integer ColOffs);
  void SelectRows(Integer StartRow, Integer Count) { Select(StartRow, 0, Count - 1, ColCount() - 1); }
  void SelectCols(Integer StartCol, Integer Count) { Select(0, StartCol, RowCount() - 1, Count - 1); }
  void Deselect();
  void DeselectPartial() override { Deselect(); }
  bool PartiallySelected() const override { return State.Contains(zttsSelExists); }
  // Starts a selection at a cell (by the mouse unless FromKeyboard); False when the holding
  // document or the table does not allow cell selection.
  bool StartSelecting(Integer Row, Integer Col, bool FromKeyboard);
  // An arrow key grows or shrinks the selection by one cell.
  void KeyDown(platform::Word Key, bool Shift) override;
  // The cells' completely-selected marks follow the selection.
  void UpdateCellSelectionStates();
  // The whole table lies inside the holding document's own selection.
  bool IsInsideDocumentSelection();
  bool FMakingSelection = false;

  // ---- Grid operations with undo (table_grid_ops.cpp). In an editor document each is one undo
  // group; indexes out of range raise EZentrovaError "Invalid row or column index" before
  // anything changes.
  void InsertRows(Integer Index, Integer Count, Integer CopyIndex, bool Select);
  void InsertCols(Integer Index, Integer Count, Integer CopyIndex, bool Select);
  void InsertRowsAbove(Integer Count);
  void InsertRowsBelow(Integer Count);
  void InsertColsLeft(Integer Count);
  void InsertColsRight(Integer Count);
  void DeleteRows(Integer Index, Integer Count, bool DecreaseHeight);
  void DeleteCols(Integer Index, Integer Count, bool DecreaseWidth);
  void DeleteSelectedRows();
  void DeleteSelectedCols();
  void DeleteEmptyRows();
  void DeleteEmptyCols();
  bool CanMergeCells(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan, bool AllowMergeRC) const;
  bool CanMergeSelectedCells(bool AllowMergeRC);
  void MergeCells(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan, bool AllowMergeRC);
  void MergeSelectedCells(bool AllowMergeRC);
  void UnmergeCells(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan, bool UnmergeRows,
                    bool UnmergeCols);
  void UnmergeSelectedCells(bool UnmergeRows, bool UnmergeCols);
  void SplitSelectedCellsVertically(Integer ColCount);
  void SplitSelectedCellsHorizontally(Integer RowCount);
  // False when a selected cell holds a delete-protected item.
  bool CanDeletePartiallySelected() const override;
  // Empties the selected cells whose editing OnCellEditing allows; a cell holding a
  // delete-protected item keeps its content.
  void DeletePartiallySelected() override;
  // Marks rows Row .. Row + Count - 1 as freshly filled: one undo empties their cells again (and
  // redo fills them). The cells do not change now.
  void DoAfterFillingRows(Integer Row, Integer Count);
  // A style change (ConvType, a TZTEStyleConversionType) of the holding editor reaches the cells
  // (SelectedOnly: the cells of the selection, as one undo group of its own), each cell that
  // OnCellEditing allows in row and column order. Undone and redone in one step.
  bool ApplyStyleConversionToSubZTDatas(Integer UserData, bool SelectedOnly, Integer ConvType) override;
  // The holding editor's list operation reaches the paragraphs of the cells in the same way.
  bool ApplyListStyleToSubZTDatas(const TZTListStyleRequest& Request, bool SelectedOnly,
                                  std::vector<Integer>& ListNos) override;
  // Live spelling is checked again from the table's item on.
  void RecheckSpelling();
  // OnCellEditing's answer (True without a handler).
  bool AskCellEditing(Integer Row, Integer Col, bool Automatic);
  // Runs Action on the items of each cell (SelectedOnly: each selected cell, in an undo group of
  // its own) in a temporal editor of the holding editor, each cell that OnCellEditing allows;
  // what a cell records becomes one step of the holding editor. TextKind: live spelling is
  // checked again afterwards. True when a cell changed; nothing is recorded or announced
  // otherwise.
  bool RunInCells(bool SelectedOnly, bool TextKind, const std::function<void(TZTTableTemporalEditor&)>& Action);

  // ---- The holding editor (table_grid_ops.cpp).
  bool IsInEditorDocument() const;
  // Undo applies: the table is in an editor document.
  bool UndoApplies() const { return State.Contains(zttsInserted) && IsInEditorDocument(); }
  // The undo limit of the root editor is not 0 (and undo applies).
  bool UndoLimitAllows() const;
  // The table's item index when a change is recorded, else -1.
  Integer GetUndoItemNo();
  // One undo group of the holding editor from Begin to End (End always called).
  void BeginTableUndoGroup();
  void EndTableUndoGroup();
  // The holding editor allows a change now.
  bool CanChangeDocument();
  void NotifyEditorChange(bool ClearRedo = true);
  // Reformats the table's item in place around a change (no-op outside an editor).
  Integer BeginModify();
  void EndModify(Integer ModifyData);
  // Nothing keeps pointing at cells that are about to be replaced or freed: the cell editor is
  // closed, the selection and the chosen cell are given up, the cached cell positions dropped.
  void ForgetCellReferences();
  // Rows leave the grid for an undo item (Keeper; their cells are told) / come back from one.
  std::vector<std::unique_ptr<TZTTableRow>> TakeRowsForUndo(Integer Row, Integer Count, platform::TObject* Keeper);
  void PutRowsFromUndo(Integer Row, std::vector<std::unique_ptr<TZTTableRow>> Rows);
  // The same with the slots of columns (TZTTableRows::TakeCols / PutCols).
  std::vector<std::unique_ptr<TZTTableCellData>> TakeColsForUndo(Integer Col, Integer Count, platform::TObject* Keeper);
  void PutColsFromUndo(Integer Col, Integer Count, std::vector<std::unique_ptr<TZTTableCellData>> Cells);
  // The grid's SwapCells with the cell editor closed first and the chosen cell, when it is
  // replaced, chosen again in its new form.
  std::vector<std::unique_ptr<TZTTableCellData>> ReplaceCells(const TZTIntegerList& Rows, const TZTIntegerList& Cols,
                                                              std::vector<std::unique_ptr<TZTTableCellData>> Cells,
                                                              platform::TObject* Keeper);

  // ---- Property setters with undo (table_setters.cpp). In a document a table setter changes
  // the property by name through the editor's undoable primitive (one undo group); outside one
  // it stores the value. An unknown property name raises EZentrovaError.
  void ChangeIntProperty(const std::string& PropertyName, Integer Value, bool AffectWidth, bool AffectSize);
  void SetCellIntProperty(Integer ItemNo, const std::string& PropertyName, bool AffectWidth, bool AffectSize,
                          Integer Row, Integer Col, Integer Value);
  void SetCellStrProperty(Integer ItemNo, const std::string& PropertyName, Integer Row, Integer Col,
                          const std::u16string& Value);
  void SetCellBestWidth(TZTHTMLLength Value, Integer Row, Integer Col);
  void SetCellBestHeight(TZTStyleLength Value, Integer Row, Integer Col);
  void SetCellRotation(TZTDocRotation Value, Integer Row, Integer Col);
  void SetCellColor(platform::TColor Value, Integer Row, Integer Col);
  void SetCellBackgroundStyle(TZTItemBackgroundStyle Value, Integer Row, Integer Col);
  void SetCellBorderColor(platform::TColor Value, Integer Row, Integer Col);
  void SetCellBorderLightColor(platform::TColor Value, Integer Row, Integer Col);
  void SetCellVAlign(TZTCellVAlign Value, Integer Row, Integer Col);
  void SetCellBackgroundImageFileName(const std::u16string& Value, Integer Row, Integer Col);
  void SetCellHint(const std::u16string& Value, Integer Row, Integer Col);
  void SetCellVisibleBorders(bool Left, bool Top, bool Right, bool Bottom, Integer Row, Integer Col);
  void SetCellBackgroundImage(const platform::TGraphic* Value, Integer Row, Integer Col);
  void SetRowVAlign(TZTCellVAlign Value, Integer Row);
  void SetTableVisibleBorders(bool Left, bool Top, bool Right, bool Bottom);
  // Picture becomes the background: a copy, or taken over without copying.
  void AssignBackgroundImage(platform::TGraphic* Picture, bool Copy);
  // Gives the cell at (Row, Col) Source's attributes (undoably in an editor document).
  void AssignCellAttributes(Integer ItemNo, Integer Row, Integer Col, const TZTTableCellData& Source,
                            bool IncludeSize, Integer DivRowSpan, Integer DivColSpan);
  // The published properties of Source (not VisibleBorders, not the cells).
  void AssignProperties(const TZTTableItemInfo& Source);
  // The lengths of the table and of every cell into NewUnits (a percentage width stays); no undo.
  void ConvertToDifferentUnits(TZTStyleUnits NewUnits, TZTStyle* ZTStyle, bool Recursive) override;
  void BeforeUndoChangeProperty() override { State.Exclude(zttsInserted); }
  void AfterUndoChangeProperty() override {
    State.Include(zttsInserted);
    Changed();
    FollowPropertyInInplace();
  }
  // An open cell editor takes the current paddings and alignment and moves over its cell.
  void FollowPropertyInInplace();

  // ---- Mouse and rule dragging (table_mouse.cpp). Coordinates are relative to the table.
  // The rule under X: 0 the left border, ColCount the right one, k the rule left of column k;
  // -1 none. MinX: the leftmost place of the rule; ZeroChangeX: where it leaves the width as is.
  Integer GetVerticalRuleNo(Integer X, Integer& MinX, Integer& ZeroChangeX) const;
  Integer GetHorizontalRuleNo(Integer Y, Integer& MinY, Integer& ZeroChangeY) const;
  // The column (row) whose area holds the coordinate; -1 in the gaps.
  Integer GetColAt(Integer X) const;
  Integer GetRowAt(Integer Y) const;
  // The cell under (X, Y), from the cached last cell when the point is still in it.
  bool GetCellAt(Integer X, Integer Y, Integer& Row, Integer& Col, bool IgnoreBorders);
  bool MouseMove(platform::TShiftState Shift, Integer X, Integer Y, Integer ItemNo,
                 platform::TPersistent* ZTData) override;
  bool MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, Integer X, Integer Y, Integer ItemNo,
                 platform::TPersistent* ZTData) override;
  bool MouseUp(platform::TMouseButton Button, platform::TShiftState Shift, Integer X, Integer Y, Integer ItemNo,
               platform::TPersistent* ZTData) override;
  // Height (Width): the new distance from the row's (column's) start to the dragged rule.
  void ResizeRow(Integer Index, Integer Height);
  void ResizeCol(Integer Index, Integer Width, bool Shift);
  // A right release in Cell (not selected, not the chosen cell with a selection of its own, no
  // chosen item in it) selects the whole table item in the holding document.
  void SelectWholeTableOnRightClick(TZTTableCellData& Cell, Integer Row, Integer Col, Integer ItemNo);
  // The guide line of a running rule drag at the mouse position.
  void DrawRuleGuide(Integer X, Integer Y);
  Integer MouseRow = -1, MouseCol = -1;
  Integer DRMin = -1, DRMax = -1, DRNo = -1, DRCoord = 0, DRDelta = 0;
  Integer MyLeft = 0, MyTop = 0;

  // ---- Editing one cell in place (table_cell_editing.cpp). At most one cell editor is open;
  // while it is, the cell's items live in the editor's document.
  // The open editor with its cell's row and column; nullptr and -1, -1 when none.
  TZTTableInplaceEdit* GetEditedCell(Integer& Row, Integer& Col) const;
  bool OwnsInplaceEditor(platform::TControl* AEditor) const override;
  void EditCell(Integer Row, Integer Col) { EditCellEx(Row, Col, false); }
  // Opens the editor on the cell (caret at the start) when the table is edited in an editor and
  // allows editing (or Unquestioning).
  void EditCellEx(Integer Row, Integer Col, bool Unquestioning);
  // Opens the cell editor on (Row, Col) (ItemNo -1: the table's own index), closing an open one.
  void CreateInplace(Integer ItemNo, Integer Row, Integer Col, bool BuildJumps, bool CaretAtStart, bool CaretAtEnd,
                     bool SetTime, bool Unquestioning);
  // The editor's mouse buttons, moves and drops reach the events of the holding viewer, at the
  // holding viewer's coordinates (buttons as deferred events naming the table's top-level item).
  void InstallInplaceRelays(TZTTableInplaceEdit& Editor, TCustomZentrova* Holding);
  // Closes the editor: Normal un-chooses the cell first; otherwise the document is being cleared.
  void DestroyInplace(bool Normal);
  // Told by the closing editor: the undo history is folded, the items go back into the cell.
  void InplaceDeleted(bool Clearing);
  // Folds the editor's undo and redo history into one cell-modify group of the holding editor.
  void MergeInplaceUndo(bool DestroyLists);
  void FinalizeUndoGroup() override { MergeInplaceUndo(false); }
  // The caret enters the table from a side: the editor opens on the cell there (the column
  // under Coord from the top or bottom, the caret keeping its x). False when the table is not
  // edited in place or the editor did not open.
  bool EnterItem(TZTEnterDirection From, Integer Coord) override;
  // Places the editor; a height above 10000 pixels is cut and the editor scrolls itself.
  void SetInplaceBounds(Integer Left, Integer Top, Integer Width, Integer Height);
  // Places the open editor over its cell as the table is formatted now.
  void PlaceInplaceOverCell();
  // The same with the table's top-left corner at (Left, Top) of the holding control.
  void PlaceInplaceAt(Integer Left, Integer Top);
  // The table was placed at (x, y) of the holding control: the open editor moves over its
  // cell, the cells' controls follow.
  void AdjustInserted(Integer x, Integer y, bool adjusty) override;
  // The open editor follows the table's paddings / the cell's vertical alignment.
  void UpdateInplacePaddings();
  void UpdateInplaceVAlign();
  // The editor's document changed: the table follows its size, the holding editor hears.
  void InplaceEditorChanged(TZTTableInplaceEdit* Sender, bool ClearRedo);
  // The table's minimal width with its paragraph's indents in the holding document while a cell
  // is open; what the holding document's width was last measured with (FMinWidthPlus).
  Integer InplaceMinWidthPlus(TZTEditZTData& holder, Integer itemNo);
  // The holding document laid the table out: a whole pass of it while a cell is open (one made
  // midway through undoing the cell's edits, for a list renumbered past the table) measured the
  // table as the cell is now, and later changes of the cell are judged against that.
  void LaidOutInHolder(platform::TPersistent* ZTData);
  // Closes the editor, keeping its cell and selection to reopen it (RestoreInplace).
  void SaveInplace();
  // The open editor's selection replaces the stored one when it is on the stored cell.
  void UpdateStoredInplaceSelection();
  // Reopens a stored editor on its cell with its selection.
  void RestoreInplace();
  struct TZTStoredInplace {
    bool Stored = false;
    Integer Row = -1, Col = -1, StartNo = -1, StartOffs = 0, EndNo = -1, EndOffs = 0;
    // A table in the cell with cells selected: its item and its selection (closing the editor
    // takes that selection away, so the item alone would restore nothing).
    Integer PartialNo = -1, PartialRow = -1, PartialCol = -1, PartialRowOffs = 0, PartialColOffs = 0;
  };
  TZTStoredInplace FStoredInplace;
  TZTTableInplaceEdit* FInplaceEditor = nullptr;
  Integer FMinWidthPlus = 0, FInplaceMinWidthPlus = 0;
  // The document width the screen geometry (Fmt) was formatted for.
  Integer FFormattedDocWidth = 0;

  // ---- Entering a document.
  void Inserting(platform::TObject* ZTData, TZTRawByteString& Text, bool Safe) override;
  void Inserted(platform::TObject* ZTData, Integer ItemNo) override;

  // ---- The cells as sub-documents (table_sub_documents.cpp).
  // The cell reached from (Row, Col) in direction Dir, as its own slot; False (a beep unless
  // Quiet) when there is none. With CanAddRow, Next from the last cell of an editable table
  // appends a row and answers its first cell.
  bool GetCellTo(Integer Row, Integer Col, TZTCellDirection Dir, Integer& NewRow, Integer& NewCol, bool Quiet,
                 bool CanAddRow = false);
  // The cell under (X, Y) of the table's box; with IgnoreBorders also on its borders and
  // spacing (the closest cell).
  bool GetCellAtEx(Integer X, Integer Y, bool IgnoreBorders, Integer& Col, Integer& Row);
  platform::TPersistent* GetSubZTData(std::unique_ptr<TZTStoreSubZTData>& StoreState, Integer Position) override;
  void ChooseSubZTData(const TZTStoreSubZTData* StoreState) override;
  void CleanUpChosen() override;
  platform::TPersistent* GetSubZTDataAt(Integer X, Integer Y, bool ReturnClosest) override;
  void ResetSubCoords() override;
  // The focus moves through the focusable items of the cells in row and column order.
  bool MoveFocus(bool GoForward, platform::TPersistent*& TopLevelZTData, Integer& TopLevelItemNo) override;
  void ClearFocus() override;
  // A cell got the focus: the holding document focuses the table.
  void SetFocusedCell(Integer Row, Integer Col, TCustomZTFormattedData* TopLevelZTData, Integer TopLevelItemNo);
  bool AdjustFocusToControl(platform::TControl* Control, platform::TPersistent*& TopLevelZTData,
                            Integer& TopLevelItemNo) override;
  bool OwnsControl(platform::TControl* AControl) const override;
  // The first cell (row by row) with an item that owns AControl.
  bool GetCellWhichOwnsControl(platform::TControl* AControl, Integer& ARow, Integer& ACol, Integer& AItemNo) const;
  // The cells' hyperlinks, numbered on from StartJumpNo in row and column order.
  void BuildJumps(Integer& StartJumpNo) override;
  void MovingToUndoList(Integer ItemNo, platform::TObject* ZTData, platform::TObject* AContainerUndoItem) override;
  void MovingFromUndoList(Integer ItemNo, platform::TObject* ZTData) override;
  void Hiding() override;
  void MarkStylesInUse(TZTDeleteUnusedStylesData& Data) const override;
  void UpdateStyles(const TZTDeleteUnusedStylesData& Data) override;
  // The formatted start of row Data (the table's height past the last row).
  Integer GetSoftPageBreakDY(Integer Data) const override;
  void ClearSoftPageBreaks() override;
  bool GetBoolValue(TZTItemBoolProperty Prop) const override;
  bool GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const override;

  // ---- Published properties (the values at creation are the stored defaults).
  TZTTableOptions Options() const { return FOptions; }
  void SetOptions(TZTTableOptions Value) { FOptions = Value; }
  TZTTablePrintOptions PrintOptions() const { return FPrintOptions; }
  void SetPrintOptions(TZTTablePrintOptions Value) { FPrintOptions = Value; }
  TZTHTMLLength BestWidth() const { return FBestWidth; }
  void SetBestWidth(TZTHTMLLength Value) { SetPublished(FBestWidth, Value, "BestWidth", true, true); }
  platform::TColor Color() const { return FColor; }
  void SetColor(platform::TColor Value);
  platform::TGraphic* GetBackgroundImage() const;
  // In an editor document undoable; the table keeps a copy.
  void SetBackgroundImage(const platform::TGraphic* Value);
  // Gives up the picture without freeing it; takes a picture over without copying it.
  std::unique_ptr<platform::TGraphic> ReleaseBackgroundImage();
  void TakeBackgroundImage(std::unique_ptr<platform::TGraphic> Value);
  TZTItemBackgroundStyle GetBackgroundStyle() const;
  // The background picture and its placement; nullptr without one.
  TZTBackground* Background() const { return FBackground.get(); }
  void SetBackgroundStyle(TZTItemBackgroundStyle Value);
  const std::u16string& BackgroundImageFileName() const { return FBackgroundImageFileName; }
  void SetBackgroundImageFileName(const std::u16string& Value) { FBackgroundImageFileName = Value; }
  Integer HeadingRowCount() const { return FHeadingRowCount; }
  void SetHeadingRowCount(Integer Value) { SetPublished(FHeadingRowCount, Value, "HeadingRowCount", false, false); }
  const std::u16string& TextRowSeparator() const { return FTextRowSeparator; }
  void SetTextRowSeparator(const std::u16string& Value) { FTextRowSeparator = Value; }
  const std::u16string& TextColSeparator() const { return FTextColSeparator; }
  void SetTextColSeparator(const std::u16string& Value) { FTextColSeparator = Value; }
  TZTStyleLength BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(TZTStyleLength Value) { SetPublished(FBorderWidth, Value, "BorderWidth", true, true); }
  platform::TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(platform::TColor Value) { SetPublished(FBorderColor, Value, "BorderColor", false, false); }
  platform::TColor BorderLightColor() const { return FBorderLightColor; }
  void SetBorderLightColor(platform::TColor Value) { SetPublished(FBorderLightColor, Value, "BorderLightColor", false, false); }
  TZTTableBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TZTTableBorderStyle Value) { SetPublished(FBorderStyle, Value, "BorderStyle", false, false); }
  TZTStyleLength BorderVSpacing() const { return FBorderVSpacing; }
  void SetBorderVSpacing(TZTStyleLength Value) { SetPublished(FBorderVSpacing, Value, "BorderVSpacing", false, true); }
  TZTStyleLength BorderHSpacing() const { return FBorderHSpacing; }
  void SetBorderHSpacing(TZTStyleLength Value) { SetPublished(FBorderHSpacing, Value, "BorderHSpacing", true, true); }
  TZTBooleanRect* VisibleBorders() const { return FVisibleBorders.get(); }
  void SetVisibleBorders(const TZTBooleanRect& Value) { FVisibleBorders->Assign(Value); }
  TZTStyleLength CellBorderWidth() const { return FCellBorderWidth; }
  void SetCellBorderWidth(TZTStyleLength Value) { SetPublished(FCellBorderWidth, Value, "CellBorderWidth", true, true); }
  platform::TColor CellBorderColor() const { return FCellBorderColor; }
  void SetCellBorderColor(platform::TColor Value) { SetPublished(FCellBorderColor, Value, "CellBorderColor", false, false); }
  platform::TColor CellBorderLightColor() const { return FCellBorderLightColor; }
  void SetCellBorderLightColor(platform::TColor Value) { SetPublished(FCellBorderLightColor, Value, "CellBorderLightColor", false, false); }
  TZTStyleLength CellHPadding() const { return FCellHPadding; }
  void SetCellHPadding(TZTStyleLength Value) { SetPublished(FCellHPadding, Value, "CellHPadding", true, true); }
  TZTStyleLength CellVPadding() const { return FCellVPadding; }
  void SetCellVPadding(TZTStyleLength Value) { SetPublished(FCellVPadding, Value, "CellVPadding", true, true); }
  // Reads the rounded mean of both paddings; writes both (in a document as one undo group).
  TZTStyleLength CellPadding() const { return (FCellHPadding + FCellVPadding + 1) / 2; }
  void SetCellPadding(TZTStyleLength Value);
  TZTTableBorderStyle CellBorderStyle() const { return FCellBorderStyle; }
  void SetCellBorderStyle(TZTTableBorderStyle Value) { SetPublished(FCellBorderStyle, Value, "CellBorderStyle", false, false); }
  TZTStyleLength VRuleWidth() const { return FVRuleWidth; }
  void SetVRuleWidth(TZTStyleLength Value) { SetPublished(FVRuleWidth, Value, "VRuleWidth", false, false); }
  TZTStyleLength HRuleWidth() const { return FHRuleWidth; }
  void SetHRuleWidth(TZTStyleLength Value) { SetPublished(FHRuleWidth, Value, "HRuleWidth", false, false); }
  platform::TColor VRuleColor() const { return FVRuleColor; }
  void SetVRuleColor(platform::TColor Value) { SetPublished(FVRuleColor, Value, "VRuleColor", false, false); }
  platform::TColor HRuleColor() const { return FHRuleColor; }
  void SetHRuleColor(platform::TColor Value) { SetPublished(FHRuleColor, Value, "HRuleColor", false, false); }
  TZTStyleLength CellVSpacing() const { return FCellVSpacing; }
  void SetCellVSpacing(TZTStyleLength Value) { SetPublished(FCellVSpacing, Value, "CellVSpacing", false, true); }
  TZTStyleLength CellHSpacing() const { return FCellHSpacing; }
  void SetCellHSpacing(TZTStyleLength Value) { SetPublished(FCellHSpacing, Value, "CellHSpacing", true, true); }
  bool VOutermostRule() const { return FVOutermostRule; }
  void SetVOutermostRule(bool Value) { SetPublished(FVOutermostRule, Value, "VOutermostRule", false, false); }
  bool HOutermostRule() const { return FHOutermostRule; }
  void SetHOutermostRule(bool Value) { SetPublished(FHOutermostRule, Value, "HOutermostRule", false, false); }

  TZTCellEditingEvent OnCellEditing;
  TZTCellEndEditEvent OnCellEndEdit;
  TZTTableDrawBorderEvent OnDrawBorder;

  // Multi-cell selection: anchor and signed offsets to the other corner (-1, -1, 0, 0: none).
  Integer FSelStartCol = -1, FSelStartRow = -1, FSelColOffs = 0, FSelRowOffs = 0;
  Integer FocusedCellRow = -1, FocusedCellCol = -1;
  Integer ChosenCellRow = -1, ChosenCellCol = -1;

 private:
  static platform::Int64 NewPageCutsMark();

  platform::Int64 FPageCutsMark = NewPageCutsMark();

  // A published table property: changed by name in a document, stored outside one.
  template <class V>
  void SetPublished(V& Field, V Value, const char* Name, bool AffectWidth, bool AffectSize) {
    if (State.Contains(zttsInserted))
      ChangeIntProperty(Name, static_cast<Integer>(Value), AffectWidth, AffectSize);
    else
      Field = Value;
  }
  void Init(Integer nRows, Integer nCols, TCustomZTData* AMainZTData);
  // The bare component stream of the carrier, with Info as the stream parameters; reading
  // repairs a grid that breaks its invariants (with a warning to the holding document).
  void WriteCarrier(platform::TStream& Stream, TZTTableStreamSaveInfo& Info);
  void ReadCarrier(platform::TStream& Stream, TZTTableStreamSaveInfo& Info);
  // The record of SaveZTF and SaveZTFSelection.
  void WriteRecord(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ParaRef,
                   TZTTableStreamSaveInfo& Info);
  // Forgets what only lives while the table is shown: the geometry lists.
  void ClearTemporaryState();
  // Every item of every cell, in row, column and item order, joins its document's sequence and
  // marker lists and is then told through Tell(document, item index).
  void JoinCellItemsToLists(const std::function<void(TCustomZTData&, Integer)>& Tell);
  // fn(row, column, cell) for every cell in its own slot, row by row.
  template <class Fn>
  void ForEachOwnCell(Fn fn) const;
  // Positions out of the grid (or on no cell) become -1, -1; a covered slot its cell's own.
  void ValidateChosenCell();
  void ValidateFocusedCell();

  std::unique_ptr<TZTTableRows> FRows;
  Integer CachedItemNo = -1;
  TZTStyleLength FCellVSpacing = 2, FCellHSpacing = 2;
  TZTStyleLength FCellHPadding = 1, FCellVPadding = 1;
  TZTHTMLLength FBestWidth = 0;
  TZTStyleLength FBorderWidth = 0;
  platform::TColor FBorderColor = platform::clWindowText;
  platform::TColor FColor = platform::clWindow;
  TZTStyleLength FCellBorderWidth = 0;
  TZTStyleLength FHRuleWidth = 0, FVRuleWidth = 0;
  platform::TColor FHRuleColor = platform::clWindowText, FCellBorderColor = platform::clWindowText,
                   FVRuleColor = platform::clWindowText;
  TZTTableBorderStyle FBorderStyle = zttbRaised, FCellBorderStyle = zttbLowered;
  TZTStyleLength FBorderHSpacing = 2, FBorderVSpacing = 2;
  bool FHOutermostRule = false, FVOutermostRule = false;
  platform::TColor FCellBorderLightColor = platform::clBtnHighlight, FBorderLightColor = platform::clBtnHighlight;
  TZTTableOptions FOptions{zttoEditing, zttoRowSizing, zttoColSizing, zttoRowSelect, zttoColSelect};
  TZTTablePrintOptions FPrintOptions{zttoHalftoneBorders, zttoRowsSplit};
  std::u16string FTextRowSeparator = u"\r\n", FTextColSeparator = u"\r\n";
  Integer FHeadingRowCount = 0;
  std::unique_ptr<TZTBackground> FBackground;
  std::u16string FBackgroundImageFileName;
  std::unique_ptr<TZTBooleanRect> FVisibleBorders;
};

// Registers the table item class for style number -60 (once per process; called by every
// table construction and safe to call again).
void RegisterTableItemClass();

}  // namespace zt
