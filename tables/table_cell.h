// A table cell: a formatted nested document that lives in one slot of a table row, with the
// attributes of a cell (colours, borders, background, wanted size, spans, rotation, hint) and the
// geometry the table's formatting gives it. It reaches the document that holds the table
// through its row; while an undo item keeps it, it has no row (GetTable is nullptr).
//
// Geometry (FLeft, FTop, FWidth, FHeight) is in screen pixels relative to the table, paddings
// included and borders excluded; the nested document formats into FWidth - 2 x horizontal padding.
#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/zt_background.h"
#include "foundation/styles/para_borders.h"
#include "foundation/styles/style_types.h"
#include "layout/item_formatted_data.h"
#include "tables/table_types.h"

namespace platform {
class TGraphic;
}

namespace zt {

class TZTTableItemInfo;
class TZTTableRow;

// The place of a cell among a table's sub-documents: its row and column.
class TZTTableStoreSubZTData : public TZTStoreSubZTData {
 public:
  TZTTableStoreSubZTData(Integer ARow, Integer ACol) : Row(ARow), Col(ACol) {}
  Integer Row, Col;
  std::unique_ptr<TZTStoreSubZTData> Duplicate() const override;
  // Row-major order: negative, 0 or positive.
  Integer Compare(const TZTStoreSubZTData& StoreSub) const override;
};

class TZTTableCellData : public TZTItemFormattedData {
 public:
  // A cell of ARow (nullptr: a cell outside any row) holding one empty text item.
  explicit TZTTableCellData(TZTTableRow* ARow);
  ~TZTTableCellData() override;

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  // "Data": the document as a nested native-format stream (unless the state
  // ztstDoNotSaveContent is set or it holds no data); "BackgroundImg": the background picture's
  // class name and bytes (table_stream.cpp).
  void DefineProperties(platform::TFiler& Filer) override;

  // ---- Links.
  TZTTableRow* GetRow() const;
  // The owning table; nullptr while an undo item keeps the cell or without a row.
  TZTTableItemInfo* GetTable() const;
  // Puts the cell into ARow (or, with nullptr, out of every row).
  void LinkToRow(TZTTableRow* ARow);
  // The undo item that keeps the cell (nullptr while the cell is in a grid).
  platform::TObject* ContainerUndoItem = nullptr;

  // ---- Published attributes.
  platform::TColor Color() const { return FColor; }
  void SetColor(platform::TColor Value);
  platform::TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(platform::TColor Value) { FBorderColor = Value; }
  platform::TColor BorderLightColor() const { return FBorderLightColor; }
  void SetBorderLightColor(platform::TColor Value) { FBorderLightColor = Value; }
  TZTHTMLLength BestWidth() const { return FBestWidth; }
  void SetBestWidth(TZTHTMLLength Value) { FBestWidth = Value; }
  TZTStyleLength BestHeight() const { return FBestHeight; }
  void SetBestHeight(TZTStyleLength Value) { FBestHeight = Value; }
  TZTBooleanRect* VisibleBorders() const { return FVisibleBorders.get(); }
  void SetVisibleBorders(const TZTBooleanRect& Value) { FVisibleBorders->Assign(Value); }
  TZTCellVAlign VAlign() const { return FVAlign; }
  void SetVAlign(TZTCellVAlign Value) { FVAlign = Value; }
  platform::TGraphic* GetBackgroundImage() const;
  // Stores a copy; setting the picture already set does nothing.
  void SetBackgroundImage(const platform::TGraphic* Value);
  // Gives up the picture without freeing it; takes a picture over without copying it.
  std::unique_ptr<platform::TGraphic> ReleaseBackgroundImage();
  void TakeBackgroundImage(std::unique_ptr<platform::TGraphic> Value);
  TZTItemBackgroundStyle GetBackgroundStyle() const;
  // The background picture and its placement; nullptr without one.
  TZTBackground* CellBackground() const { return FBackground.get(); }
  void SetBackgroundStyle(TZTItemBackgroundStyle Value);
  const std::u16string& BackgroundImageFileName() const { return FBackgroundImageFileName; }
  void SetBackgroundImageFileName(const std::u16string& Value) { FBackgroundImageFileName = Value; }
  const std::u16string& Hint() const { return FHint; }
  void SetHint(const std::u16string& Value) { FHint = Value; }
  TZTDocRotation Rotation() const { return FRotation; }
  void SetRotation(TZTDocRotation Value) { FRotation = Value; }

  // ---- Spans and formatted geometry (read-only outside the grid and the formatting).
  Integer ColSpan() const { return FColSpan; }
  Integer RowSpan() const { return FRowSpan; }
  Integer Left() const { return FLeft; }
  Integer Top() const { return FTop; }
  Integer Width() const { return FWidth; }
  Integer Height() const { return FHeight; }
  Integer FColSpan = 1, FRowSpan = 1;
  Integer FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  // A paginated view cuts the cell's box over pages: its content starts at the top of the box
  // whatever its vertical alignment, as a printed cut cell's does (GetExtraVOffs is 0). The mark
  // holds until its table's next ClearPageCuts.
  void MarkCutByPage();
  bool CutByPage() const;

  // ---- Questions of the cell.
  bool IsTransparent() const { return FColor == platform::clNone; }
  // VAlign unless default; else the row's; a row with the default gives ztcMiddle.
  TZTCellVAlign GetRealVAlign() const;
  bool IsContentHeightUsed();
  // The content height (when used), raised to BestHeight in pixels.
  Integer GetCellHeight();
  // Device pixels for sad (screen without one).
  Integer GetMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas* Canvas);
  // The offset of the content inside the cell for its vertical alignment.
  Integer GetExtraVOffs();
  bool HasData(bool CheckStyles);
  void AssignAttributesFrom(const TZTTableCellData& Source, bool IncludeSize, Integer DivColSpan, Integer DivRowSpan);
  void CopyGeometry(const TZTTableCellData& Source);
  bool IsCellDeletable();
  // The text style of the first text item with an empty tag (0 when none) and the paragraph
  // style of the first item: what an emptied or new cell in its place starts with.
  void GetFirstStyles(Integer& TextStyleNo, Integer& ParaStyleNo);
  // The document's conversion, then BestHeight, and BestWidth when it is absolute.
  void ConvertToDifferentUnits(TZTStyleUnits newUnits, TZTStyle* style, bool convertItems) override;
  // Frees the items and adds one empty text item of the given styles.
  void MakeEmpty(Integer TextStyleNo, Integer ParaStyleNo);

  // ---- Undo lists: the cell's items leave with it, and it leaves its row while an undo item
  // keeps it (MovingFromUndoList does not link it again).
  void MovingToUndoList(platform::TObject* AContainerUndoItem);
  void MovingFromUndoList();

  // ---- The document's answers.
  // What an item of the cell is drawn over: its paragraph's colour, the selection, the cell's
  // colour or picture, and through a transparent cell the table's and the holding document's.
  void GetItemBackground(Integer itemNo, platform::TRect& r, bool makeImageRect, platform::TColor& color,
                         std::unique_ptr<platform::TBitmap>& bmp, bool& useBitmap, TZTGraphicInterface* gi,
                         bool allowPictures) override;
  // Also tells the table that this cell holds the focus.
  void AdjustFocus(Integer newFocusedItemNo, TCustomZTFormattedData* topLevelData, Integer topLevelItemNo) override;
  // The open cell editor's document while the cell is edited (it holds the items then), else
  // the cell itself.
  TCustomZTData* GetZTData() override;
  platform::TControl* GetInplaceEditor() override;
  TCustomZTFormattedData* GetInplaceEditorData() override;
  void DestroyInplaceEditor() override;
  // The document to edit the cell in: the cell editor's, opened on the cell when none edits
  // it yet (the table may refuse: then the cell itself).
  TCustomZTData* Edit() override;
  Integer GetWidth() override;
  Integer GetHeight() override;
  Integer GetAreaWidth() override { return GetWidth(); }
  Integer GetAreaHeight() override { return GetHeight(); }
  // On pages the text wraps at the cell's width, also where the table is narrower than the
  // cell's longest word; elsewhere (and in a turned cell) there is no bound.
  Integer GetMaxTextWidth() override;
  Integer GetHOffs() override;
  Integer GetVOffs() override;
  void GetOrigin(Integer& ALeft, Integer& ATop) override;
  void GetOriginEx(Integer& ALeft, Integer& ATop) override;
  TZTOptions GetOptions() override;
  platform::TColor GetColor() override;
  TZTDocRotation GetRotation() override;
  // The alignment a turned cell's content is drawn with (GetExtraVOffs places a level cell's).
  TZTVerticalAlign GetVerticalAlign() override;
  bool CanUsePageBreaks() override { return false; }
  void GetParentInfo(Integer& ParentItemNo) override;
  void GetParentInfoEx(Integer& ParentItemNo, std::unique_ptr<TZTStoreSubZTData>& Location) override;
  // A document chosen inside the cell (a cell of a nested table): the cell becomes its table's
  // chosen cell first, so that the chosen documents form one chain from the root.
  void AssignChosenZTData(TCustomZTData* data, TCustomZTItemInfo* item) override;
  // Deselects the chosen document (data, or the document it edits) and lets its item clean up.
  void UnassignChosenZTData(TCustomZTData* data) override;
  TCustomZTData* GetChosenZTData() override { return FChosenZTData; }
  TCustomZTItemInfo* GetChosenItem() override { return FChosenItem; }
  void DoSelect() override {}
  TZTMarkerList* GetMarkers(bool AllowCreate) override;
  TZTSeqList* GetSeqList(bool AllowCreate) override;
  std::u16string GetItemHint(TCustomZTData* Data, Integer ItemNo, const std::u16string& UpperHint) override;
  // Passed on to the holding document; while an undo item keeps the cell, to the document that
  // owns the undo list, as happening in the undo list (ztcaDestroy becomes
  // ztcaDestroyInUndoList) with item -1.
  void ControlAction(TCustomZTData* Data, TZTControlAction Action, Integer ItemNo, TCustomZTItemInfo* Item) override;
  void ControlAction2(TCustomZTData* Data, TZTControlAction Action, Integer ItemNo,
                      platform::TControl*& Control) override;

  TCustomZTData* FChosenZTData = nullptr;
  TCustomZTItemInfo* FChosenItem = nullptr;

 private:
  // The holding document's formatted form, when it is formatted.
  TCustomZTFormattedData* HoldingFormattedData() const;
  // Where the cell's control news goes (nullptr: nowhere), and how: as happening in an undo
  // list while an undo item keeps the cell.
  TCustomZTData* ControlNewsTarget(TZTControlAction& Action, Integer& ItemNo) const;
  // The holding document's origin (by holderOrigin), the table's place in it and the cell's.
  void OriginFrom(void (TCustomZTFormattedData::*holderOrigin)(Integer&, Integer&), Integer& ALeft, Integer& ATop);
  Integer PadX() const;
  Integer PadY() const;

  platform::Int64 FPageCutMark = 0;  // the table's PageCutsMark when the cell was cut; 0: never

  platform::TColor FColor = platform::clNone;
  TZTCellVAlign FVAlign = ztcVDefault;
  TZTHTMLLength FBestWidth = 0;
  TZTStyleLength FBestHeight = 0;
  std::unique_ptr<TZTBooleanRect> FVisibleBorders;
  platform::TColor FBorderColor = platform::clNone;
  platform::TColor FBorderLightColor = platform::clNone;
  std::unique_ptr<TZTBackground> FBackground;
  std::u16string FBackgroundImageFileName;
  TZTDocRotation FRotation = ztrotNone;
  std::u16string FHint;
};

}  // namespace zt
