// Tables from RTF rows: the column grid is the union of every row's cell boundaries; a cell
// covering several grid columns (or, by `clvmrg`, several rows) is merged; widths, paddings,
// spacings and border widths collected over all rows are applied when the table ends. Nested
// tables are read the same way inside a cell.
//
// The grid always has one column per pair of neighbouring boundaries. A boundary that a later
// row brings splits a column: the cells of the earlier rows that cover it grow by one column,
// so those rows keep their shape. A grid holds at most kMaxGridColumns columns; boundaries
// beyond that are taken as the nearest existing one.
#include "interchange/rtf/rtf_import_tables.h"

#include <algorithm>
#include <set>

#include "foundation/styles/zt_style.h"
#include "interchange/rtf/rtf_borders.h"
#include "interchange/rtf/rtf_import.h"
#include "interchange/rtf/rtf_numbers.h"
#include "interchange/rtf/rtf_row_props.h"
#include "platform/rtl/sysutils.h"
#include "tables/table_item.h"

namespace zt {

namespace {

constexpr Integer kMaxGridColumns = 1024;
// Cells a row may open in the one-row table that collects its content.
constexpr Integer kMaxRowCellsRead = kRTFMaxRowCells + 1;
// The width given to cells that the row's properties do not describe.
constexpr Integer kDefaultCellWidthTw = 1440;

Integer RoundInt(long double v) { return static_cast<Integer>(platform::Round(v)); }

// A cell's document with nothing in it but empty text.
bool IsBlank(TCustomZTData& doc) {
  for (Integer i = 0; i < doc.ItemCount(); ++i)
    if (doc.GetItem(i)->StyleNo < 0 || !doc.GetItem(i)->ItemText.empty()) return false;
  return true;
}

}  // namespace

TTableSubDataInfo::TTableSubDataInfo(TCustomZTData* parent)
    : table(std::make_unique<TZTTableItemInfo>(0, 0, parent)), lastrow(std::make_unique<TZTTableItemInfo>(1, 1, parent)) {
  PrevZTData = parent;
  table->SetColor(platform::clNone);
  table->SetBorderStyle(zttbRaisedColor);
  table->SetCellBorderStyle(zttbLoweredColor);
  table->SetBorderColor(platform::clWindowText);
  table->SetBorderLightColor(platform::clWindowText);
  table->SetCellBorderColor(platform::clWindowText);
  table->SetCellBorderLightColor(platform::clWindowText);
}

TTableSubDataInfo::~TTableSubDataInfo() = default;

Integer TTableSubDataInfo::RowCount() const { return table->RowCount(); }

Integer TTableSubDataInfo::FindRule(Integer x) const {
  const auto it = std::lower_bound(HRules.begin(), HRules.end(), x - 1);
  return static_cast<Integer>(it - HRules.begin());
}

void TTableSubDataInfo::InsertRule(Integer k, Integer x, Integer newRow) {
  HRules.insert(HRules.begin() + k, x);
  TZTTableRows& rows = table->Rows();
  const Integer oldCols = rows.ColCount();
  if (newRow == 0 || oldCols == 0) {
    for (Integer r = 0; r < rows.RowCount(); ++r) rows[r]->InsertEmptySlot(std::min(k, rows[r]->SlotCount()));
    return;
  }
  if (k == 0 || k >= static_cast<Integer>(HRules.size()) - 1) {
    // A column at the front or at the end: one empty cell over all earlier rows.
    const Integer col = k == 0 ? 0 : oldCols;
    for (Integer r = 0; r < rows.RowCount(); ++r) rows[r]->InsertEmptySlot(col);
    auto* cell = new TZTTableCellData(rows[0]);
    rows[0]->SetCell(col, cell);
    cell->FRowSpan = rows.RowCount();
    cell->VisibleBorders()->SetAll(false);
    return;
  }
  // Column k - 1 splits: what covered it covers both halves.
  std::set<TZTTableCellData*> grown;
  std::vector<TZTTableCellData*> covering(static_cast<std::size_t>(rows.RowCount()), nullptr);
  for (Integer r = 0; r < rows.RowCount(); ++r) {
    Integer mr = -1, mc = -1;
    covering[static_cast<std::size_t>(r)] = rows.GetMainCell(r, k - 1, mr, mc);
  }
  for (Integer r = 0; r < rows.RowCount(); ++r) rows[r]->InsertEmptySlot(k);
  for (TZTTableCellData* cell : covering)
    if (cell && grown.insert(cell).second) ++cell->FColSpan;
}

void TTableSubDataInfo::ResetCell(Integer row, Integer col, TZTStyle& style, Integer paraStyleNo,
                                  Integer textStyleNo) {
  TZTTableCellData* cell = table->Rows().CellAt(row, col);
  if (!cell) return;
  cell->VisibleBorders()->SetAll(false);
  cell->Clear();
  cell->AddNL(u"", textStyleNo, paraStyleNo);
}

void TTableSubDataInfo::Merge(Integer topRow, Integer c1, Integer c2, Integer bottomRow) {
  if (c2 < c1 || bottomRow < topRow) return;
  if (c2 == c1 && bottomRow == topRow) return;
  table->Rows().MergeCells(topRow, c1, c2 - c1 + 1, bottomRow - topRow + 1, true, false);
}

void TTableSubDataInfo::TakeContent(Integer from, TZTTableCellData& cell) {
  TZTTableCellData* source = lastrow->Rows().CellAt(0, from);
  cell.Clear();
  if (source) cell.DrainFrom(*source);
}

void TTableSubDataInfo::ApplyCellProps(TZTTableCellData& cell, const TZTRTFCellProperties& c, Integer a, Integer b,
                                       const TZTRTFRowProperties& row, TZTStyle& style) {
  ++CellCount;
  cell.SetColor(c.FColor);
  if (row.ZentrovaSpecial) {
    cell.SetBestHeight(style.TwipsToUnits(c.BestHeightTw));
  } else if (row.FHeightTw > 0) {
    cell.SetBestHeight(style.TwipsToUnits(row.FHeightTw));
  }
  const TZTRTFBorderSide* sides[4] = {c.FBorder.FindSide(rtf_side_Left), c.FBorder.FindSide(rtf_side_Top),
                                      c.FBorder.FindSide(rtf_side_Right), c.FBorder.FindSide(rtf_side_Bottom)};
  for (const TZTRTFBorderSide* side : sides) {
    if (!HasBorderType(side)) continue;
    CellBorderWidthTw += side->FWidthTw;
    ++CellBorderCount;
  }
  cell.VisibleBorders()->SetValues(HasBorderType(sides[0]), HasBorderType(sides[1]), HasBorderType(sides[2]), HasBorderType(sides[3]));
  const TZTRTFBorderSide* dark = HasBorderType(sides[0]) ? sides[0] : HasBorderType(sides[1]) ? sides[1] : nullptr;
  const TZTRTFBorderSide* light = HasBorderType(sides[2]) ? sides[2] : HasBorderType(sides[3]) ? sides[3] : nullptr;
  const TColor darkColor = dark ? dark->FColor : kRTFNoColor;
  const TColor lightColor = light ? light->FColor : kRTFNoColor;
  cell.SetBorderColor(darkColor);
  cell.SetBorderLightColor(lightColor);
  if (darkColor != lightColor && darkColor != kRTFNoColor && lightColor != kRTFNoColor) CellFlatBorder = false;
  // A width stays in twips (a percentage negative) until the table ends and knows its scale.
  if (row.ZentrovaSpecial) {
    cell.SetBestWidth(c.FBestWidth);
  } else {
    if (c.FBestWidth != 0) Word2000 = true;
    if (Word2000) {
      cell.SetBestWidth(c.FBestWidth > 0 ? c.FBestWidth : c.FBestWidth / 50);
    } else {
      cell.SetBestWidth(HRules[static_cast<std::size_t>(b)] - HRules[static_cast<std::size_t>(a)]);
    }
  }
  if (c.FTextFlow == rtf_cf_TopDown) cell.SetRotation(ztrot90);
  if (c.FTextFlow == rtf_cf_BottomUp) cell.SetRotation(ztrot270);
  cell.SetVAlign(c.FVAlign == rtf_val_Bottom ? ztcBottom : c.FVAlign == rtf_val_Center ? ztcMiddle : ztcTop);
}

void TTableSubDataInfo::MergeRow(const TZTRTFRowProperties& row, TZTStyle& style, Integer paraStyleNo,
                                 Integer textStyleNo, Integer textWidthTw) {
  TZTTableRows& rows = table->Rows();
  const Integer rowNo = rows.RowCount();
  // b. Heading rows.
  if (row.FHeading) table->SetHeadingRowCount(rowNo + 1);
  // c. Alignment.
  if (rowNo == 0) {
    Alignment = row.FAlignment;
    AlignmentDefined = row.FAlignmentDefined;
  } else if (row.FAlignmentDefined != AlignmentDefined || (row.FAlignmentDefined && row.FAlignment != Alignment)) {
    AlignmentEqual = false;
  }
  // d. Spacing (left, top, right, bottom); negative spacings count as not given.
  auto spacing = [&](int side) { return row.FUseSpacing[side] && row.FSpacingTw[side] >= 0; };
  const TZTRTFBorderSide* border[4] = {row.FBorder.FindSide(rtf_side_Left), row.FBorder.FindSide(rtf_side_Top),
                                       row.FBorder.FindSide(rtf_side_Right), row.FBorder.FindSide(rtf_side_Bottom)};
  if (spacing(1)) {
    if (rowNo == 0) {
      VBorderSpacing1Tw = row.FSpacingTw[1];
      table->VisibleBorders()->SetTop(HasBorderType(border[1]));
      table->VisibleBorders()->SetLeft(HasBorderType(border[0]));
      table->VisibleBorders()->SetRight(HasBorderType(border[2]));
    } else {
      VSpacingTw += row.FSpacingTw[1];
    }
  }
  VSpacingTw += VBorderSpacing2Tw;
  if (spacing(3)) VBorderSpacing2Tw = row.FSpacingTw[3];
  if (spacing(0) || spacing(2)) UseHSpacing = true;
  if (spacing(1) || spacing(3)) UseVSpacing = true;
  table->VisibleBorders()->SetBottom(HasBorderType(border[3]));
  for (int side : {0, 2}) {
    if (spacing(side)) {
      HSpacingTw += row.FSpacingTw[side];
    } else if (row.FUsePadding[side]) {
      HSpacingTw += static_cast<platform::Int64>(row.FGapHTw) - row.FPaddingTw[side];
    }
  }
  // e. Borders and paddings.
  for (const TZTRTFBorderSide* side : border) {
    if (!HasBorderType(side)) continue;
    BorderWidthTw += side->FWidthTw;
    ++BorderCount;
  }
  if (row.FUsePadding[1]) CellVPaddingTw += row.FPaddingTw[1];
  if (row.FUsePadding[3]) CellVPaddingTw += row.FPaddingTw[3];
  // A side without a padding of its own is padded by the row's gap, half the room between two
  // cells' text.
  for (int side : {0, 2})
    CellHPaddingTw += row.FUsePadding[side] ? row.FPaddingTw[side] : std::max<Integer>(row.FGapHTw, 0);
  CellVPaddingCount += 2;
  CellHPaddingCount += 2;
  // f. The table's width.
  if (row.ZentrovaSpecial) {
    BestWidth = row.FBestWidth;
    ZentrovaSpecial = true;
  } else if ((BestWidth <= 0 && row.FBestWidth < 0 && row.FBestWidth < BestWidth) ||
             (BestWidth >= 0 && row.FBestWidth > BestWidth)) {
    BestWidth = row.FBestWidth;
  }
  // g. Border colours.
  const TZTRTFBorderSide* light = HasBorderType(border[0]) ? border[0] : border[1];
  const TZTRTFBorderSide* dark = HasBorderType(border[2]) ? border[2] : border[3];
  if (light && light->FColor != kRTFNoColor) table->SetBorderLightColor(light->FColor);
  if (dark && dark->FColor != kRTFNoColor) table->SetBorderColor(dark->FColor);

  // The cells' right boundaries: those the row states, then made-up ones for cells it does not
  // describe but that hold something (a row without `cellx` keeps its text; empty surplus cells,
  // which some writers put after a nested table, are dropped).
  Integer cellsRead = std::max<Integer>(lastrow->ColCount() - 1, 1);
  while (cellsRead > std::max<Integer>(row.CellCount(), 1)) {
    TZTTableCellData* surplus = lastrow->Rows().CellAt(0, cellsRead - 1);
    if (surplus && !IsBlank(*surplus)) break;
    --cellsRead;
  }
  std::vector<Integer> rights;
  std::vector<const TZTRTFCellProperties*> props;
  static const TZTRTFCellProperties kNoProps;
  for (Integer i = 0; i < row.CellCount(); ++i) {
    rights.push_back(row.Cells(i).FRightBoundaryTw);
    props.push_back(&row.Cells(i));
  }
  Integer left = row.FLeftTw;
  // h. A left edge right of the first boundary.
  if (!rights.empty() && left > rights[0] + 1) left = rights[0] - 10;
  while (static_cast<Integer>(rights.size()) < cellsRead) {
    rights.push_back((rights.empty() ? left : rights.back()) + kDefaultCellWidthTw);
    props.push_back(&kNoProps);
  }
  // Boundaries that do not grow towards the right are moved just right of their left neighbour.
  auto growRight = [&] {
    for (std::size_t i = 0; i < rights.size(); ++i) {
      const Integer before = i == 0 ? left : rights[i - 1];
      if (rights[i] <= before + 1) rights[i] = before + 2;
    }
  };
  growRight();
  // A row wider than the text makes the table scaled down to it when it ends.
  TextWidthTw = textWidthTw;
  if (!row.ZentrovaSpecial && !rights.empty()) WidestRightTw = std::max(WidestRightTw, rights.back());

  // i, j. The boundaries join the grid.
  auto addRule = [&](Integer x) {
    const Integer k = FindRule(x);
    if (k < static_cast<Integer>(HRules.size()) && HRules[static_cast<std::size_t>(k)] <= x + 1) return;
    if (static_cast<Integer>(HRules.size()) > kMaxGridColumns) return;
    InsertRule(k, x, rowNo);
  };
  addRule(left);
  for (Integer x : rights) addRule(x);
  auto ruleIndex = [&](Integer x) {
    Integer k = FindRule(x);
    if (k >= static_cast<Integer>(HRules.size())) return static_cast<Integer>(HRules.size()) - 1;
    // Past the bound of the grid a boundary stands for the nearest rule.
    if (k > 0 && HRules[static_cast<std::size_t>(k)] - x > x - HRules[static_cast<std::size_t>(k - 1)] + 1) --k;
    return k;
  };
  const Integer cols = static_cast<Integer>(HRules.size()) - 1;
  if (cols <= 0) return;
  // The row's slots are made from left to right as the row needs them: a cell over several
  // columns is made as one cell, not as one cell a column merged afterwards, so that a row costs
  // its own cells and not the grid's width.
  TZTTableRow& newRow = *rows.Add(0);
  auto makeSlotsUpTo = [&](Integer end) {
    while (newRow.SlotCount() < end) newRow.AddCell();
  };
  auto makeSpan = [&](Integer from, Integer to) {
    if (newRow.SlotCount() > from) {
      makeSlotsUpTo(to);
      Merge(rowNo, from, to - 1, rowNo);
      return;
    }
    newRow.AddCell()->FColSpan = to - from;
    while (newRow.SlotCount() < to) newRow.InsertEmptySlot(newRow.SlotCount());
  };
  // The row's leading columns (its indent) are one empty cell.
  Integer s = ruleIndex(left);
  if (s > 0) {
    makeSpan(0, s);
    ResetCell(rowNo, 0, style, paraStyleNo, textStyleNo);
  }
  for (std::size_t i = 0; i < rights.size(); ++i) {
    const TZTRTFCellProperties& c = *props[i];
    Integer e = std::max(ruleIndex(rights[i]), s);
    if (e == s) {
      makeSlotsUpTo(std::max<Integer>(s, 1));
      // A cell that gets no column of its own gives its content to the one before it.
      if (TZTTableCellData* previous = rows.CellAt(rowNo, std::max<Integer>(s - 1, 0)); previous && s > 0)
        if (TZTTableCellData* source = lastrow->Rows().CellAt(0, static_cast<Integer>(i)); source && !IsBlank(*source))
          previous->DrainFrom(*source);
      continue;
    }
    makeSpan(s, e);
    if (c.FHMerge == rtf_cm_Merged && s > 0) {
      Integer pr = -1, pc = -1;
      if (rows.GetMainCell(rowNo, s - 1, pr, pc)) Merge(pr, pc, e - 1, rowNo);
    } else if (c.FVMerge == rtf_cm_Merged && rowNo > 0) {
      Integer mr = -1, mc = -1;
      if (TZTTableCellData* above = rows.GetMainCell(rowNo - 1, s, mr, mc)) {
        const Integer lastCol = mc + std::max(e - mc, above->ColSpan()) - 1;
        makeSlotsUpTo(std::min(lastCol + 1, cols));
        Merge(mr, mc, lastCol, rowNo);
      }
    }
    if (TZTTableCellData* cell = rows.CellAt(rowNo, s)) {
      ApplyCellProps(*cell, c, s, e, row, style);
      TakeContent(static_cast<Integer>(i), *cell);
    } else if (TZTTableCellData* source = lastrow->Rows().CellAt(0, static_cast<Integer>(i));
               source && !IsBlank(*source)) {
      // Merged into a cell above: the text joins that cell.
      Integer mr = -1, mc = -1;
      if (TZTTableCellData* main = rows.GetMainCell(rowNo, s, mr, mc)) main->DrainFrom(*source);
    }
    s = e;
  }
  // The columns after the row's last cell.
  makeSlotsUpTo(cols);
  for (Integer c = s; c < cols; ++c) ResetCell(rowNo, c, style, paraStyleNo, textStyleNo);
}

long double TTableSubDataInfo::TextWidthScale() {
  if (ZentrovaSpecial || HRules.empty()) return 1;
  const Integer left = HRules.front();
  if (WidestRightTw <= TextWidthTw || TextWidthTw <= left) return 1;
  FitsTextWidth = true;
  const long double scale = static_cast<long double>(platform::Int64{TextWidthTw} - left) /
                            static_cast<long double>(platform::Int64{WidestRightTw} - left);
  for (Integer& rule : HRules) rule = left + RoundInt(static_cast<long double>(platform::Int64{rule} - left) * scale);
  return scale;
}

void TTableSubDataInfo::Finalize(TZTStyle& style, Integer textStyleNo, Integer paraStyleNo, bool explicitTableWidth,
                                 bool autoHideTableGridLines, bool useSingleCellPadding) {
  const long double scale = TextWidthScale();
  // a. Plain colour borders.
  if (CellFlatBorder) table->SetCellBorderStyle(zttbColor);
  if (table->BorderColor() == table->BorderLightColor()) table->SetBorderStyle(zttbColor);
  // b. Paddings.
  auto average = [](platform::Int64 sum, Integer count) {
    return count > 0 ? RoundInt(static_cast<long double>(sum) / count) : 0;
  };
  TZTStyleLength hPadding = 0;
  if (useSingleCellPadding) {
    hPadding = style.TwipsToUnits(average(CellHPaddingTw + CellVPaddingTw, CellHPaddingCount + CellVPaddingCount));
    table->SetCellPadding(hPadding);
  } else {
    hPadding = style.TwipsToUnits(average(CellHPaddingTw, CellHPaddingCount));
    table->SetCellHPadding(hPadding);
    table->SetCellVPadding(style.TwipsToUnits(average(CellVPaddingTw, CellVPaddingCount)));
  }
  // c. Cells: widths in the style's units (scaled to the text width) without the padding,
  // something in every cell.
  for (Integer r = 0; r < table->RowCount(); ++r) {
    for (Integer c = 0; c < table->ColCount(); ++c) {
      TZTTableCellData* cell = table->Rows().CellAt(r, c);
      if (!cell) continue;
      if (const Integer tw = cell->BestWidth(); tw > 0)
        cell->SetBestWidth(style.TwipsToUnits(scale == 1 ? tw : RoundInt(static_cast<long double>(tw) * scale)));
      const platform::Int64 padded = platform::Int64{cell->BestWidth()} - 2 * platform::Int64{hPadding};
      if (!ZentrovaSpecial && padded > 0) cell->SetBestWidth(RTFSaturate(padded));
      if (cell->ItemCount() == 0) cell->AddNL(u"", textStyleNo, paraStyleNo);
    }
  }
  // d. The table's width.
  if (ZentrovaSpecial) {
    table->SetBestWidth(BestWidth > 0 ? style.TwipsToUnits(BestWidth) : BestWidth);
  } else if (FitsTextWidth && BestWidth >= 0) {
    table->SetBestWidth(-100);
  } else if (BestWidth > 0) {
    const platform::Int64 border = BorderCount > 0 ? BorderWidthTw / BorderCount : 0;
    table->SetBestWidth(style.TwipsToUnits(RTFSaturate(BestWidth - border)));
  } else if (BestWidth < 0) {
    table->SetBestWidth(BestWidth / 50);
  } else if (explicitTableWidth && HRules.size() > 1) {
    table->SetBestWidth(style.TwipsToUnits(HRules.back() - HRules.front()));
  }
  // e. Border widths; in pixels a border of more than 4 twips stays visible.
  auto borderWidth = [&](platform::Int64 sum, Integer count) {
    const Integer tw = average(sum, count);
    TZTStyleLength w = style.TwipsToUnits(tw);
    if (w == 0 && tw > 4 && style.Units() == ztstuPixels) w = 1;
    return w;
  };
  table->SetCellBorderWidth(borderWidth(CellBorderWidthTw, CellBorderCount));
  table->SetBorderWidth(borderWidth(BorderWidthTw, BorderCount));
  // f, g. Spacings.
  const Integer rowCount = table->RowCount();
  if (UseVSpacing) {
    table->SetCellVSpacing(rowCount >= 2 ? style.TwipsToUnits(RTFSaturate(VSpacingTw / (rowCount - 1))) : 0);
    table->SetBorderVSpacing(
        style.TwipsToUnits(RTFSaturate(static_cast<platform::Int64>(VBorderSpacing1Tw) + VBorderSpacing2Tw)));
  } else {
    table->SetCellVSpacing(-table->CellBorderWidth());
    table->SetBorderVSpacing(-table->CellBorderWidth());
  }
  table->SetCellHSpacing(UseHSpacing && rowCount > 0 ? style.TwipsToUnits(RTFSaturate(HSpacingTw / rowCount)) : -1);
  table->SetBorderHSpacing(table->CellHSpacing());
  // h. Without any spacing and with equal border widths the borders meet.
  if (!UseVSpacing && !UseHSpacing && table->BorderWidth() == table->CellBorderWidth()) {
    table->SetBorderWidth(0);
    table->SetBorderVSpacing(0);
    table->SetBorderHSpacing(0);
  }
  // i. Hidden grid lines.
  if (autoHideTableGridLines) {
    TZTTableOptions options = table->Options();
    options.Include(zttoHideGridLines);
    table->SetOptions(options);
  }
}

// ---- The settings' table events.

TTableSubDataInfo* TZTRTFReaderProperties::CurrentTable() const {
  return SubDataList.empty() ? nullptr : dynamic_cast<TTableSubDataInfo*>(SubDataList.back().get());
}

Integer TZTRTFReaderProperties::TableTextStyle() const {
  return FTextStyleMode == ztrsUseSpecified ? FTextStyleNo : 0;
}

void TZTRTFReaderProperties::Table(TZTRTFReader*, TZTRTFTableEventKind whatHappens, bool& processed) {
  switch (whatHappens) {
    case ztf_tbl_TableStart: StartTable(); break;
    case ztf_tbl_CellEnd: CellEnd(); break;
    case ztf_tbl_RowEnd: RowEnd(); break;
    case ztf_tbl_TableEnd: processed = EndTable(false); break;
    case ztf_tbl_TableForcedEnd: processed = EndTable(true); break;
  }
}

void TZTRTFReaderProperties::StartTable() {
  auto info = std::make_unique<TTableSubDataInfo>(CurrentZTData);
  info->table->BeforeLoading(ztlfRTF);
  BreakPageBeforeParagraph();
  if (PageBreakWaiting()) {
    info->table->SetPageBreakBefore(true);
    PageBreak = false;
  }
  if (BookmarkPending) {
    info->HasBookmark = true;
    info->BookmarkName = FBookmarkName;
    BookmarkPending = false;
    FBookmarkName.clear();
  }
  info->ParentRow = CurrentRow;
  info->ParentCol = CurrentCol;
  CurrentRow = CurrentCol = 0;
  TZTTableCellData* cell = info->lastrow->Rows().CellAt(0, 0);
  cell->Clear();
  SubDataList.push_back(std::move(info));
  SetCurrent(cell);
}

void TZTRTFReaderProperties::CellEnd() {
  TTableSubDataInfo* t = CurrentTable();
  if (!t) return;
  if (!HiddenNow()) t->Hidden = false;
  if (t->IsLastRow) {
    // A row marked last is followed by a new table, which takes what this row has read so far.
    t->IsLastRow = false;
    std::unique_ptr<TZTTableItemInfo> reading = std::move(t->lastrow);
    t->lastrow = std::make_unique<TZTTableItemInfo>(1, 1, t->PrevZTData);
    t->RowFinished = true;
    const Integer col = CurrentCol;
    EndTable(false);
    StartTable();
    t = CurrentTable();
    t->lastrow = std::move(reading);
    CurrentCol = col;
    SetCurrent(t->lastrow->Rows().CellAt(0, CurrentCol));
  }
  if (CurrentZTData->ItemCount() == 0) {
    NewText(Reader.get(), {}, rtf_ts_NewPara);
    FinishMarker();
  }
  DropCellEndAfterNestedTable();
  TZTTableRow& lastRow = *t->lastrow->Rows()[0];
  if (CurrentCol + 1 >= kMaxRowCellsRead) return;  // further cells join the last one
  ++CurrentCol;
  while (lastRow.SlotCount() <= CurrentCol) lastRow.AddCell();
  TZTTableCellData* cell = lastRow.Cells(CurrentCol);
  cell->Clear();
  SetCurrent(cell);
}

// RTF ends a cell with a paragraph, so a cell whose content ends with a nested table ends with
// an empty paragraph after it (Word and our writer write one): that paragraph is the cell's end,
// not content. When the nested table is followed by empty paragraphs only, the last of them is
// that end; the others were ended by paragraph marks of their own and stay.
void TZTRTFReaderProperties::DropCellEndAfterNestedTable() {
  const Integer n = CurrentZTData->ItemCount();
  auto emptyPara = [this](Integer i) {
    const TCustomZTItemInfo* item = CurrentZTData->GetItem(i);
    return item->StyleNo >= 0 && !item->SameAsPrev() && !item->BR() && item->ItemText.empty();
  };
  if (n < 2 || !emptyPara(n - 1) || CurrentZTData->GetItem(n - 1)->Checkpoint) return;
  Integer i = n - 2;
  while (i > 0 && emptyPara(i)) --i;
  if (CurrentZTData->GetItem(i)->StyleNo == ztsnTable) CurrentZTData->DeleteItems(n - 1, 1);
}

void TZTRTFReaderProperties::RowEnd() {
  TTableSubDataInfo* t = CurrentTable();
  if (!t) return;
  const TZTRTFRowProperties& row = Reader->RTFState().RowProps();
  TZTStyle& style = *t->PrevZTData->GetZTStyle();
  const Integer paraStyle = TableParaStyle(rtf_al_Left, 0);
  const TZTRTFPageSetup page = Reader->PageSetup();
  const platform::Int64 textWidthTw =
      platform::Int64{page.FPaperWidthTw} - page.FLeftMarginTw - page.FRightMarginTw;
  t->MergeRow(row, style, paraStyle, TableTextStyle(), RTFSaturate(textWidthTw));
  if (!HiddenNow()) t->Hidden = false;
  t->RowFinished = true;
  ++CurrentRow;
  CurrentCol = 0;
  t->lastrow = std::make_unique<TZTTableItemInfo>(1, 1, t->PrevZTData);
  t->IsLastRow = row.FLastRow;
  TZTTableCellData* cell = t->lastrow->Rows().CellAt(0, 0);
  cell->Clear();
  SetCurrent(cell);
}

bool TZTRTFReaderProperties::EndTable(bool forced) {
  TTableSubDataInfo* t = CurrentTable();
  if (!t) return true;
  if (!forced && !t->RowFinished) return false;
  TZTStyle& style = *t->PrevZTData->GetZTStyle();
  // b. The parent document is current again; a page break pending for the cell moves there.
  if (PageBreak && PageBreakZTData == CurrentZTData) PageBreakZTData = t->PrevZTData;
  const bool savedPageBreak = PageBreak;
  TCustomZTData* const savedPageBreakData = PageBreakZTData;
  PageBreak = false;
  std::unique_ptr<TSubDataInfo> record = std::move(SubDataList.back());
  SubDataList.pop_back();
  SetCurrent(t->PrevZTData);
  CurrentRow = t->ParentRow;
  CurrentCol = t->ParentCol;
  // a. The collected values become the table's.
  t->Finalize(style, TableTextStyle(), TableParaStyle(rtf_al_Left, 0), ExplicitTableWidth, FAutoHideTableGridLines,
              FUseSingleCellPadding);
  // c. Into the parent as a paragraph of its own.
  std::unique_ptr<TZTTableItemInfo> table = std::move(t->table);
  if (t->HasBookmark) {
    BookmarkPending = true;
    FBookmarkName = t->BookmarkName;
  }
  if (table->RowCount() > 0 && table->ColCount() > 0) {
    // Rows that cells above cover completely hold nothing of their own.
    for (Integer r = table->RowCount() - 1; r > 0; --r) {
      bool empty = true;
      for (Integer c = 0; c < table->ColCount() && empty; ++c) empty = table->Rows().CellAt(r, c) == nullptr;
      if (empty) table->Rows().DeleteRowsAt(r, 1, false);
    }
    table->Hidden = t->Hidden;
    table->ParaNo = TableParaStyle(t->AlignmentDefined ? t->Alignment : rtf_al_Left, t->HRules.empty() ? 0 : t->HRules[0]);
    InsertItem(std::move(table), {}, rtf_ts_NewPara);
  }
  // d. A row that never ended leaves its text after the table.
  if (!t->RowFinished) {
    IgnoreLists = true;
    TZTTableRow& lastRow = *t->lastrow->Rows()[0];
    for (Integer c = 0; c < lastRow.SlotCount(); ++c) {
      TZTTableCellData* cell = lastRow.Cells(c);
      if (!cell) continue;
      for (Integer i = 0; i < cell->ItemCount(); ++i) {
        std::unique_ptr<TCustomZTItemInfo> item(cell->Items().GetObject(i));
        cell->Items().PutObject(i, nullptr);
        if (item->Checkpoint) {
          BookmarkPending = true;
          FBookmarkName = item->Checkpoint->Name;
          cell->UnlinkCheckpoint(item->Checkpoint.get(), true);
          item->Checkpoint.reset();
        }
        const TZTRTFPosition position = item->SameAsPrev() ? rtf_ts_ContinuePara
                                        : item->BR()       ? rtf_ts_NewLine
                                                           : rtf_ts_NewPara;
        TZTRawByteString text = std::move(item->ItemText);
        InsertItem(std::move(item), std::move(text), position);
      }
      cell->Items().Clear();
      cell->Clear();
    }
    IgnoreLists = false;
    LastMarkerIndex = -1;
    LastNoteRefIndex = -1;
  }
  // e. The page break set aside is pending again.
  PageBreak = savedPageBreak;
  PageBreakZTData = savedPageBreakData;
  return true;
}

}  // namespace zt
