// A table as a component stream: a TZTTableSW carrier whose property T is the table and whose
// custom properties "C" (the grid: row and column counts, then one entry of spans and a TD
// component per written cell), "RowVAlign" and "RowPageBreakBefore" (one value per row)
// hold the grid. The TD component's property C points at each cell in turn, so a cell's
// attributes appear as C.Color ..., its document as the binary property C.Data.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/zt_error.h"
#include "foundation/ztf/ztf_blocks.h"
#include "model/ztf/ztf_layout_info.h"
#include "platform/classes/class_builder.h"
#include "platform/classes/component.h"
#include "platform/classes/component_stream.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "platform/graphics/graphic.h"
#include "platform/rtl/sysutils.h"
#include "tables/table_item.h"
#include "tables/table_main_cell_sweep.h"
#include "tables/table_print_part.h"
#include "viewer/cell_printable_data.h"

namespace zt {

using platform::TClassBuilder;
using platform::TClassInfo;
using platform::TComponent;

namespace {

constexpr const char* errWrongEndOfCellsList = "Wrong end of cells list";
constexpr const char* errZentrova = "Zentrova Error";

// A written cell entry takes at least 10 bytes (two spans, the class "TD", an empty name and two
// list ends); a table claiming more slots than this many per byte left is refused before its
// grid is made (merged cells cover more slots than their entry, but not this many on average).
// Every slot costs a pointer even when covered, and a row about as much as this many slots, so
// this bounds the grid's memory by the bytes.
constexpr platform::Int64 kMaxSlotsPerByte = 16;
constexpr platform::Int64 kSlotsPerRow = 16;
// A grid this small is never refused for its size, however few its bytes (one merged cell
// covering a whole table of a few hundred slots is one entry).
constexpr platform::Int64 kSlotsOfAnySize = 1 << 16;

// The carrier of one cell at a time: its property C is the cell being written or read.
class TD : public TComponent {
 public:
  TZTTableCellData* FCell = nullptr;
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TD>("TD", &TComponent::StaticClassInfo())
                                       .Object("C", [](TD& d) -> platform::TObject* { return d.FCell; })
                                       .NoFactory()
                                       .Build();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// The root of the stream: the table as T, the grid as custom properties.
class TZTTableSW : public TComponent {
 public:
  TZTTableSW(TZTTableItemInfo& table, TZTTableStreamSaveInfo& info) : FTable(table), FInfo(info) {}
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TZTTableSW>("TZTTableSW", &TComponent::StaticClassInfo())
                                       .Object("T", [](TZTTableSW& s) -> platform::TObject* { return &s.FTable; })
                                       .NoFactory()
                                       .Build();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  void DefineProperties(platform::TFiler& Filer) override;

 private:
  void WriteCells(platform::TWriter& Writer);
  void ReadCells(platform::TReader& Reader);
  void ReadNewGrid(platform::TReader& Reader, Integer nCols);
  void ReadIntoRows(platform::TReader& Reader, Integer nCols);
  // The spans of the entry for slot (Row, Col); the read error when there is none or they
  // leave the grid.
  void ReadSpans(platform::TReader& Reader, Integer Row, Integer Col, Integer nCols, Integer& ColSpan,
                 Integer& RowSpan) const;
  // False (and LoadResult False) when the cell's component could not be read.
  bool ReadCellComponent(platform::TReader& Reader, TZTTableCellData& Cell);
  // The rows written, heading rows first: fn(row) for each.
  template <class Fn>
  void ForEachSavedRow(Fn fn) const;
  bool AnyRowVAlign() const;
  bool AnyRowPageBreak() const;
  void WriteRowVAlign(platform::TWriter& Writer);
  void WriteRowPageBreaks(platform::TWriter& Writer);
  void ReadRowList(platform::TReader& Reader, bool VAlign);
  void WriteEntry(platform::TWriter& Writer, TZTTableCellData& Cell, Integer Row, Integer Col, Integer MainRow,
                  Integer MainCol);
  bool SlotWritten(TZTMainCellSweep& MainCells, Integer Row, Integer Col, bool Heading, TZTTableCellData*& Cell,
                   Integer& MainRow, Integer& MainCol) const;
  [[noreturn]] void WrongEnd(platform::TReader& Reader, const std::string& what) const;

  TZTTableItemInfo& FTable;
  TZTTableStreamSaveInfo& FInfo;
  TD FTD;
};

// Sets the table's stream parameters for a scope; the previous ones come back after it.
class TStreamInfoScope {
 public:
  TStreamInfoScope(TZTTableItemInfo& table, TZTTableStreamSaveInfo& info) : table_(table), old_(table.FStreamSaveInfo) {
    table.FStreamSaveInfo = &info;
  }
  ~TStreamInfoScope() { table_.FStreamSaveInfo = old_; }
  TStreamInfoScope(const TStreamInfoScope&) = delete;
  TStreamInfoScope& operator=(const TStreamInfoScope&) = delete;

 private:
  TZTTableItemInfo& table_;
  TZTTableStreamSaveInfo* old_;
};

void WriteLength(platform::TStream& stream, std::size_t n) {
  if (n > 0x7FFFFFFFu) throw platform::EWriteError("Picture too large for a table stream");
  const platform::Integer v = static_cast<platform::Integer>(n);
  stream.WriteBuffer(&v, 4);
}

// A 4-byte length that must fit what is left of the stream.
std::size_t ReadLength(platform::TStream& stream, const char* what) {
  platform::Integer n = 0;
  if (stream.Size() - stream.Position() < 4)
    throw platform::EReadError(std::string("BackgroundImg: ") + what + " length missing");
  stream.ReadBuffer(&n, 4);
  if (n < 0 || n > stream.Size() - stream.Position())
    throw platform::EReadError("BackgroundImg at offset " + std::to_string(stream.Position() - 4) + ": " + what +
                               " length " + std::to_string(n) + " exceeds the " +
                               std::to_string(stream.Size() - stream.Position()) + " bytes left");
  return static_cast<std::size_t>(n);
}

}  // namespace

// ---- Pictures ("BackgroundImg" of the table and of cells).

void WriteBackgroundImg(platform::TStream& Stream, const platform::TGraphic& Graphic) {
  const std::string className = Graphic.ClassName();
  WriteLength(Stream, className.size());
  Stream.WriteBuffer(className.data(), static_cast<platform::Int64>(className.size()));
  platform::TMemoryStream bytes;
  Graphic.SaveToStream(bytes);
  WriteLength(Stream, static_cast<std::size_t>(bytes.Size()));
  Stream.WriteBuffer(bytes.Memory(), bytes.Size());
}

std::unique_ptr<platform::TGraphic> ReadBackgroundImg(platform::TStream& Stream) {
  std::string className(ReadLength(Stream, "class name"), '\0');
  if (!className.empty()) Stream.ReadBuffer(className.data(), static_cast<platform::Int64>(className.size()));
  const std::size_t size = ReadLength(Stream, "picture");
  std::string bytes(size, '\0');
  if (size > 0) Stream.ReadBuffer(bytes.data(), static_cast<platform::Int64>(size));
  std::unique_ptr<platform::TGraphic> graphic = platform::CreateGraphicByClassName(className);
  if (!graphic) return nullptr;  // an unknown class sets no picture
  platform::TPointerStream data(bytes);
  graphic->LoadFromStream(data);
  return graphic;
}

void TZTTableItemInfo::DefineProperties(platform::TFiler& Filer) {
  Filer.DefineBinaryProperty(
      "BackgroundImg",
      [this](platform::TStream& s) {
        std::unique_ptr<platform::TGraphic> graphic = ReadBackgroundImg(s);
        if (graphic) SetBackgroundImage(graphic.get());
      },
      [this](platform::TStream& s) { WriteBackgroundImg(s, *GetBackgroundImage()); },
      GetBackgroundImage() && !GetBackgroundImage()->Empty());
}

// In a printed page's save a cell that the page shows through its printing document writes the
// page of it that the page shows, or its pages from there on (a cell that finished on an
// earlier page: no bytes), as a document of its own with a layout record for the paragraphs it
// cuts.
void WriteCellPage(platform::TStream& Stream, TCellPtblZTData& Doc, Integer Page, bool FromPage) {
  ZTFWriteSizePrefixed(Stream, [&](platform::TStream& out) {
    if (Page <= 0 || Page > Doc.PageCount()) return;
    TZTLayoutInfo layout;
    const bool saved = FromPage ? Doc.SaveFromPageAsZTF(out, Page, platform::clNone, nullptr, &layout)
                                : Doc.SavePageAsZTF(out, Page, platform::clNone, nullptr, &layout);
    if (!saved) throw EZentrovaError("Error in writing ZTF subdocument");
  });
}

void TZTTableCellData::DefineProperties(platform::TFiler& Filer) {
  const bool content = !State.Contains(ztstDoNotSaveContent);
  Filer.DefineBinaryProperty(
      "Data", [this](platform::TStream& s) { ReadZTFSubDocument(s); },
      [this](platform::TStream& s) {
        const TZTTableStreamSaveInfo* info = GetTable() ? GetTable()->FStreamSaveInfo : nullptr;
        if (info && info->CellPtblZTData)
          WriteCellPage(s, *info->CellPtblZTData, info->CellPage, info->PartToEnd);
        else
          SaveZTFSubDocument(s);
      },
      content && HasData(true));
  Filer.DefineBinaryProperty(
      "BackgroundImg",
      [this](platform::TStream& s) {
        if (s.Size() == 0) return;
        std::unique_ptr<platform::TGraphic> graphic = ReadBackgroundImg(s);
        if (graphic) SetBackgroundImage(graphic.get());
      },
      [this](platform::TStream& s) { WriteBackgroundImg(s, *GetBackgroundImage()); },
      content && GetBackgroundImage() && !GetBackgroundImage()->Empty());
}

// ---- The carrier.

void TZTTableSW::DefineProperties(platform::TFiler& Filer) {
  const bool writing = dynamic_cast<platform::TWriter*>(&Filer) != nullptr;
  Filer.DefineProperty(
      "C", [this](platform::TReader& r) { ReadCells(r); }, [this](platform::TWriter& w) { WriteCells(w); }, true);
  Filer.DefineProperty(
      "RowVAlign", [this](platform::TReader& r) { ReadRowList(r, true); },
      [this](platform::TWriter& w) { WriteRowVAlign(w); }, writing && AnyRowVAlign());
  Filer.DefineProperty(
      "RowPageBreakBefore", [this](platform::TReader& r) { ReadRowList(r, false); },
      [this](platform::TWriter& w) { WriteRowPageBreaks(w); }, writing && AnyRowPageBreak());
}

template <class Fn>
void TZTTableSW::ForEachSavedRow(Fn fn) const {
  if (FInfo.SaveHeadingRows)
    for (Integer r = 0; r < std::min(FTable.HeadingRowCount(), FInfo.RowCount); ++r) fn(r, true);
  for (Integer r = FInfo.TopRow; r < FInfo.TopRow + FInfo.RowCount; ++r) fn(r, false);
}

bool TZTTableSW::AnyRowVAlign() const {
  bool any = false;
  ForEachSavedRow([&](Integer r, bool) { any = any || FTable.Rows()[r]->VAlign() != ztcTop; });
  return any;
}

bool TZTTableSW::AnyRowPageBreak() const {
  bool any = false;
  ForEachSavedRow([&](Integer r, bool) { any = any || FTable.Rows()[r]->PageBreakBefore(); });
  return any;
}

void TZTTableSW::WriteRowVAlign(platform::TWriter& Writer) {
  Writer.WriteListBegin();
  ForEachSavedRow([&](Integer r, bool) { Writer.WriteInteger(FTable.Rows()[r]->VAlign()); });
  Writer.WriteListEnd();
}

void TZTTableSW::WriteRowPageBreaks(platform::TWriter& Writer) {
  Writer.WriteListBegin();
  ForEachSavedRow([&](Integer r, bool) { Writer.WriteBoolean(FTable.Rows()[r]->PageBreakBefore()); });
  Writer.WriteListEnd();
}

// Which slots are written: a slot holding its own cell always; a covered slot (never in the
// heading rows) when the covering cell starts outside the saved rectangle and this is its first
// slot inside it: in a part's first row, or in a rectangle's first row or column.
bool TZTTableSW::SlotWritten(TZTMainCellSweep& MainCells, Integer Row, Integer Col, bool Heading,
                             TZTTableCellData*& Cell, Integer& MainRow, Integer& MainCol) const {
  MainRow = Row;
  MainCol = Col;
  Cell = FTable.Rows()[Row]->Cells(Col);
  if (Cell) return true;
  if (Heading) return false;
  Cell = MainCells.MainCell(Row, Col, MainRow, MainCol);
  if (!Cell) return false;
  if (FInfo.Part) return Row == FInfo.TopRow && MainCol == Col && MainRow < Row;
  if (MainRow >= FInfo.TopRow && MainCol >= FInfo.LeftCol) return false;
  // The first slot of the rectangle, row by row, that the cell covers.
  return Row == std::max(MainRow, FInfo.TopRow) && Col == std::max(MainCol, FInfo.LeftCol);
}

void TZTTableSW::WriteEntry(platform::TWriter& Writer, TZTTableCellData& Cell, Integer Row, Integer Col,
                            Integer MainRow, Integer MainCol) {
  Writer.WriteInteger(std::min(FInfo.LeftCol + FInfo.ColCount - Col, Cell.ColSpan() + MainCol - Col));
  Writer.WriteInteger(std::min(FInfo.TopRow + FInfo.RowCount - Row, Cell.RowSpan() + MainRow - Row));
  // A selection save writes only the attributes of cells outside the selection.
  const bool strip = FInfo.SelectionOnly && !FTable.IsCellSelected(MainRow, MainCol);
  const bool hadState = Cell.State.Contains(ztstDoNotSaveContent);
  if (strip) Cell.State.Include(ztstDoNotSaveContent);
  // A page part's cell writes what the part shows of it: the page of its printing document
  // when that was cut into pages, nothing when it finished on an earlier page. A cell shown
  // whole, never cut into pages, writes its document.
  if (FInfo.Part)
    if (TCellPtblZTData* doc = FInfo.Part->CellDoc(FTable, MainRow, MainCol)) {
      const Integer page = Row == FInfo.TopRow ? FInfo.Part->FirstRowCellPage(MainRow, Col, Row) : 1;
      if (page <= 0 || doc->PageCount() > 0) {
        FInfo.CellPtblZTData = doc;
        FInfo.CellPage = page;
      }
    }
  struct TEntryEnd {
    TZTTableCellData& cell;
    TZTTableStreamSaveInfo& info;
    bool clearState;
    ~TEntryEnd() {
      if (clearState) cell.State.Exclude(ztstDoNotSaveContent);
      info.CellPtblZTData = nullptr;
      info.CellPage = 0;
    }
  } end{Cell, FInfo, strip && !hadState};
  FTD.FCell = &Cell;
  Writer.WriteComponent(FTD);
}

void TZTTableSW::WriteCells(platform::TWriter& Writer) {
  FTable.StartExport();
  struct TEnd {
    TZTTableItemInfo& t;
    ~TEnd() { t.EndExport(); }
  } end{FTable};
  Integer rows = FInfo.RowCount;
  if (FInfo.SaveHeadingRows) rows += std::min(FTable.HeadingRowCount(), FInfo.RowCount);
  Writer.WriteInteger(rows);
  if (rows <= 0) return;
  Writer.WriteInteger(FInfo.ColCount);
  Writer.WriteListBegin();
  // The saved rows after the heading rows come in grid order, as the sweep needs.
  TZTMainCellSweep mainCells(FTable.Rows());
  ForEachSavedRow([&](Integer r, bool heading) {
    for (Integer c = FInfo.LeftCol; c < FInfo.LeftCol + FInfo.ColCount; ++c) {
      TZTTableCellData* cell = nullptr;
      Integer mr = r, mc = c;
      if (SlotWritten(mainCells, r, c, heading, cell, mr, mc)) WriteEntry(Writer, *cell, r, c, mr, mc);
    }
  });
  Writer.WriteListEnd();
}

void TZTTableSW::WrongEnd(platform::TReader& Reader, const std::string& what) const {
  throw platform::EReadError(std::string(errWrongEndOfCellsList) + ": " + what + " (table stream offset " +
                             std::to_string(FInfo.StreamSize - Reader.Remaining()) + ")");
}

void TZTTableSW::ReadCells(platform::TReader& Reader) {
  FTable.Fmt.Clear();
  TZTTableRows& rows = FTable.Rows();
  const Integer nRows = Reader.ReadInteger();
  FInfo.RowCount = 0;
  if (nRows <= 0) {
    if (FInfo.TopRow == 0) rows.Reset(0, 0);
    return;
  }
  const Integer nCols = Reader.ReadInteger();
  // Rows without cells are what deleting every column leaves, and are written as they are.
  if (nCols < 0) WrongEnd(Reader, std::to_string(nRows) + " rows of " + std::to_string(nCols) + " cells");
  const platform::Int64 slots = platform::Int64{nRows} * (platform::Int64{nCols} + kSlotsPerRow);
  if (slots > std::max(kSlotsOfAnySize, Reader.Remaining() * kMaxSlotsPerByte))
    WrongEnd(Reader, std::to_string(nRows) + " rows of " + std::to_string(nCols) + " cells exceed the " +
                         std::to_string(Reader.Remaining()) + " bytes left");
  if (FInfo.TopRow == 0) {
    rows.Reset(0, 0);
    FInfo.RowCount = nRows;
    ReadNewGrid(Reader, nCols);
  } else {
    if (FInfo.TopRow + platform::Int64{nRows} > rows.RowCount() || rows.GetItems(0)->SlotCount() < nCols)
      WrongEnd(Reader, std::to_string(nRows) + " rows of " + std::to_string(nCols) + " cells from row " +
                           std::to_string(FInfo.TopRow) + " do not fit the table");
    FInfo.RowCount = nRows;
    ReadIntoRows(Reader, nCols);
  }
  if (!FInfo.LoadResult) return;
  if (!Reader.EndOfList()) WrongEnd(Reader, "more entries than cells");
  Reader.ReadListEnd();
}

void TZTTableSW::ReadSpans(platform::TReader& Reader, Integer Row, Integer Col, Integer nCols, Integer& ColSpan,
                           Integer& RowSpan) const {
  if (Reader.EndOfList())
    WrongEnd(Reader, "no entry for cell (" + std::to_string(Row) + "," + std::to_string(Col) + ")");
  ColSpan = Reader.ReadInteger();
  RowSpan = Reader.ReadInteger();
  if (ColSpan < 1 || RowSpan < 1 || ColSpan > nCols - Col || RowSpan > FInfo.TopRow + FInfo.RowCount - Row)
    WrongEnd(Reader, "spans " + std::to_string(ColSpan) + " x " + std::to_string(RowSpan) + " of cell (" +
                         std::to_string(Row) + "," + std::to_string(Col) + ") leave the grid");
}

bool TZTTableSW::ReadCellComponent(platform::TReader& Reader, TZTTableCellData& Cell) {
  FTD.FCell = &Cell;
  try {
    Reader.ReadComponent(&FTD);
  } catch (...) {
    FInfo.LoadResult = false;
  }
  return FInfo.LoadResult;
}

// The grid made as its rows are reached: a cell for each entry, nothing for the slots it
// covers. A read that fails or throws leaves the table without rows.
void TZTTableSW::ReadNewGrid(platform::TReader& Reader, Integer nCols) {
  TZTTableRows& rows = FTable.Rows();
  // Per column, the first row that the cells read so far do not cover.
  std::vector<Integer> freeFrom(static_cast<std::size_t>(nCols), 0);
  try {
    Reader.ReadListBegin();
    for (Integer r = 0; r < FInfo.RowCount; ++r) {
      TZTTableRow* row = rows.AddEmptyRow(nCols);
      for (Integer c = 0; c < nCols; ++c) {
        if (freeFrom[c] > r) continue;  // covered by a cell read before
        Integer colSpan = 1, rowSpan = 1;
        ReadSpans(Reader, r, c, nCols, colSpan, rowSpan);
        // A cell above reaching into this row covers its slot in this row as well.
        for (Integer k = c + 1; k < c + colSpan; ++k)
          if (freeFrom[k] > r)
            WrongEnd(Reader, "cell (" + std::to_string(r) + "," + std::to_string(c) + ") overlaps a merged cell");
        auto cell = std::make_unique<TZTTableCellData>(row);
        cell->FColSpan = colSpan;
        cell->FRowSpan = rowSpan;
        row->SetCell(c, cell.get());
        TZTTableCellData& read = *cell.release();
        std::fill(freeFrom.begin() + c, freeFrom.begin() + c + colSpan, r + rowSpan);
        if (!ReadCellComponent(Reader, read)) break;
      }
      if (!FInfo.LoadResult) break;
    }
  } catch (...) {
    rows.Reset(0, 0);
    FInfo.RowCount = 0;
    throw;
  }
  if (FInfo.LoadResult) return;
  rows.Reset(0, 0);
  FInfo.RowCount = 0;
}

// Rows of the table read again from TopRow on: their cells take the entries' attributes and
// documents; the spans merge them.
void TZTTableSW::ReadIntoRows(platform::TReader& Reader, Integer nCols) {
  TZTTableRows& rows = FTable.Rows();
  Reader.ReadListBegin();
  for (Integer r = FInfo.TopRow; r < FInfo.TopRow + FInfo.RowCount; ++r) {
    TZTTableRow* row = rows.GetItems(r);
    if (row->SlotCount() < nCols) WrongEnd(Reader, "row " + std::to_string(r) + " is too short");
    for (Integer c = 0; c < nCols; ++c) {
      TZTTableCellData* cell = row->Cells(c);
      if (!cell) continue;  // covered by a cell read before
      Integer colSpan = 1, rowSpan = 1;
      ReadSpans(Reader, r, c, nCols, colSpan, rowSpan);
      if (colSpan > 1 || rowSpan > 1) {
        if (!rows.CanMergeCells(r, c, colSpan, rowSpan, true))
          WrongEnd(Reader, "cell (" + std::to_string(r) + "," + std::to_string(c) + ") overlaps a merged cell");
        rows.MergeCells(r, c, colSpan, rowSpan, true, true);
      }
      if (!ReadCellComponent(Reader, *cell)) return;
    }
  }
}

void TZTTableSW::ReadRowList(platform::TReader& Reader, bool VAlign) {
  Reader.ReadListBegin();
  for (Integer k = 0; k < FInfo.RowCount; ++k) {
    TZTTableRow* row = FTable.Rows().GetItems(FInfo.TopRow + k);
    if (VAlign) {
      const Integer v = Reader.ReadInteger();
      if (v < ztcTop || v > ztcVDefault)
        WrongEnd(Reader, "row " + std::to_string(k) + " has alignment " + std::to_string(v));
      row->SetVAlign(static_cast<TZTCellVAlign>(v));
    } else {
      row->SetPageBreakBefore(Reader.ReadBoolean());
    }
  }
  Reader.ReadListEnd();
}

// ---- The table's stream operations.

void TZTTableItemInfo::WriteCarrier(platform::TStream& Stream, TZTTableStreamSaveInfo& Info) {
  TStreamInfoScope scope(*this, Info);
  TZTTableSW carrier(*this, Info);
  platform::WriteComponentToStream(Stream, carrier);
}

void TZTTableItemInfo::ReadCarrier(platform::TStream& Stream, TZTTableStreamSaveInfo& Info) {
  TStreamInfoScope scope(*this, Info);
  // Read values are stored, not recorded as undoable changes.
  struct TStoreOnly {
    TZTTableItemInfo& t;
    bool inserted;
    ~TStoreOnly() { t.State.Set(zttsInserted, inserted); }
  } storeOnly{*this, State.Contains(zttsInserted)};
  State.Exclude(zttsInserted);
  Info.StreamSize = Stream.Size() - Stream.Position();
  TZTTableSW carrier(*this, Info);
  platform::ReadComponentFromStream(Stream, &carrier);
  std::vector<std::string> problems = FRows->CheckGrid();
  if (!problems.empty()) {
    FRows->RepairGrid();
    if (TCustomZTData* data = FRows->FMainZTData) {
      TZTFWarnings warnings = data->GetZTFWarnings();
      warnings.Include(ztfwRepairedTable);
      data->SetZTFWarnings(warnings);
    }
  }
  Changed();
}

void TZTTableItemInfo::SaveToStream(platform::TStream& Stream) { SaveRowsToStream(Stream, 0, RowCount()); }

void TZTTableItemInfo::SaveRowsToStream(platform::TStream& Stream, Integer Index, Integer Count) {
  SaveRectangleToStream(Stream, Index, 0, Count, ColCount(), false);
}

void TZTTableItemInfo::SaveRectangleToStream(platform::TStream& Stream, Integer TopRow, Integer LeftCol,
                                             Integer RowCount, Integer ColCount, bool SelectionOnly) {
  if (FStreamSaveInfo) throw EZentrovaError(errZentrova);
  if (TopRow < 0 || LeftCol < 0 || RowCount < 0 || ColCount < 0 || TopRow + RowCount > this->RowCount() ||
      LeftCol + ColCount > this->ColCount())
    throw EZentrovaError(errInvalidRowOrColumnIndex);
  TZTTableStreamSaveInfo info;
  info.TopRow = TopRow;
  info.LeftCol = LeftCol;
  info.RowCount = RowCount;
  info.ColCount = ColCount;
  info.SelectionOnly = SelectionOnly;
  WriteCarrier(Stream, info);
}

void TZTTableItemInfo::LoadFromStream(platform::TStream& Stream) { LoadFromStreamEx(Stream, 0); }

void TZTTableItemInfo::LoadFromStreamEx(platform::TStream& Stream, Integer StartRow) {
  if (FStreamSaveInfo) throw EZentrovaError(errZentrova);
  TZTTableStreamSaveInfo info;
  info.TopRow = std::max<Integer>(StartRow, 0);
  ReadCarrier(Stream, info);
  if (!info.LoadResult) throw platform::EReadError("A cell of the table could not be read");
}

}  // namespace zt
