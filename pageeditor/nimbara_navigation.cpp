// Where the items of the document lie on the pages, which items are visible, the search for the
// next or prior item of a kind across nested table cells, the checkpoint reported visible after
// scrolling, the caret in page units, saving and restoring the caret, and deleting what a page
// shows.
#include <algorithm>

#include "editor/edit_data.h"
#include "foundation/styles/para_styles.h"
#include "layout/draw_item_lookup.h"
#include "layout/rotated_coords.h"
#include "layout/selection.h"
#include "model/zt_checkpoints.h"
#include "pageeditor/flag_scope.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/page_formats.h"
#include "pageeditor/rect_utils.h"
#include "tables/table_cell.h"
#include "tables/table_item.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

const TRect kNoRect{-1, -1, -1, -1};

bool Unformatted(TCustomZTData* data) {
  return data->GetAbsoluteRootData()->State.Contains(ztstEditorUnformatted);
}

// The document a table cell's items live in now (its cell editor's while it is edited).
TCustomZTData* CellDocument(TZTTableCellData* cell) { return cell ? cell->GetZTData() : nullptr; }

// The cells of a table in row-major order (reversed for a backward search), merged-away ones
// left out.
std::vector<TZTTableCellData*> CellsInOrder(TZTTableItemInfo& table, bool next) {
  std::vector<TZTTableCellData*> cells;
  for (Integer r = 0; r < table.RowCount(); ++r)
    for (Integer c = 0; c < table.ColCount(); ++c)
      if (TZTTableCellData* cell = table.Rows()[r]->Cells(c)) cells.push_back(cell);
  if (!next) std::reverse(cells.begin(), cells.end());
  return cells;
}

}  // namespace

// ---- Item positions.

bool TNimbaraEdit::GetItemBounds100(TCustomZTData* ztData, Integer itemNo, TRect& rect, Integer& pageNoB,
                                    Integer& pageNoE, Integer part) {
  // The part argument picks lines of the item: 0 is its first draw item, k the k-th after it, and
  // -1 the union of them all. An item laid out as draw items 7 to 9 has parts 0, 1 and 2; part 3
  // finds nothing and the call returns false. The outputs are reset first, so a failing path
  // leaves -1 behind.
  rect = kNoRect;
  pageNoB = pageNoE = -1;
  auto* data = dynamic_cast<TCustomZTFormattedData*>(ztData ? ztData->GetZTData() : nullptr);
  if (!IsNotFormatting() || !data || Unformatted(data) || itemNo < 0 || itemNo >= data->ItemCount() ||
      !FZentrovaEdit)
    return false;
  Integer first = -1, last = -1;
  Item2FirstDrawItem(*data, itemNo, first);
  Item2LastDrawItem(*data, itemNo, last);
  if (first < 0) return false;
  Integer ox = 0, oy = 0;
  data->GetOriginEx(ox, oy);
  // Draw items are placed relative to their own document, which may be a table cell. The rectangle
  // is turned within that document first and then shifted by its origin; shifting first would turn
  // the offset as well.
  auto drawRect = [&](Integer d) {
    const TZTDrawLineInfo* di = data->DrawItems[d];
    TRect r{di->Left, di->Top, di->Left + di->Width, di->Top + di->Height};
    RotateRectFromDocToScreen(*data, r, zttrbRoot);
    OffsetRect(r, ox, oy);
    return r;
  };
  pageNoB = 0;
  bool found = false;
  if (part == 0 || part == -1) {
    rect = drawRect(first);
    pageNoB = GetZTPageNo(TPoint{rect.left, rect.top});
    found = true;
  }
  for (Integer d = first + 1, k = 1; d <= last; ++d, ++k) {
    if (part == k) {
      rect = drawRect(d);
      pageNoB = GetZTPageNo(TPoint{rect.right, rect.bottom});
      found = true;
      break;
    }
    if (part == -1) rect = UnionRect(rect, drawRect(d));
  }
  if (!found || pageNoB < 1) {
    rect = kNoRect;
    pageNoB = pageNoE = -1;
    return false;
  }
  const TRect b = FPages.FZTPageRectArray[static_cast<std::size_t>(pageNoB - 1)];
  TPoint tl{rect.left - b.left, rect.top - b.top}, br{rect.right - b.left, rect.bottom - b.top};
  if (part == -1) {
    // The bottom edge is exclusive, hence the minus one: an item spanning 900 to 1000, with the
    // next page starting at 1000, ends on the page that holds 999. The lower limit of 1 keeps the
    // array index below from going negative.
    pageNoE = std::max(GetZTPageNo(TPoint{rect.right, rect.bottom - 1}), 1);
    const TRect e = FPages.FZTPageRectArray[static_cast<std::size_t>(pageNoE - 1)];
    // For an item that runs over a page break each corner is measured on its own page, so the
    // bottom can be less than the top: top 900 on page 2, bottom 60 on page 3. Do not take a
    // height from such a rectangle.
    br = TPoint{rect.right - e.left, rect.bottom - e.top};
  } else {
    pageNoE = pageNoB;
  }
  // Page coordinates at zoom 100: the text starts below the header and right of the margin.
  const Integer left = FLeftMargin100Pix, top = GetHeaderOffs();
  rect = TRect{tl.x + left, tl.y + top, br.x + left, br.y + top};
  return true;
}

bool TNimbaraEdit::GetItemCoords100(TCustomZTData* ztData, Integer itemNo, Integer& left, Integer& top,
                                    Integer& pageNo, Integer part) {
  TRect r;
  Integer pageNoE = -1;
  const bool ok = GetItemBounds100(ztData, itemNo, r, pageNo, pageNoE, part);
  left = r.left;
  top = r.top;
  return ok;
}

bool TNimbaraEdit::GetItemPages(TCustomZTData* ztData, Integer itemNo, Integer& firstPageNo, Integer& lastPageNo,
                                Integer part) {
  TRect r;
  return GetItemBounds100(ztData, itemNo, r, firstPageNo, lastPageNo, part);
}

TRect TNimbaraEdit::GetItemBounds(TCustomZTData* ztData, Integer itemNo, Integer part) {
  TRect r;
  Integer b = -1, e = -1;
  if (!GetItemBounds100(ztData, itemNo, r, b, e, part)) return kNoRect;
  // Pages may have different zooms, so the corners are scaled separately: the top left with the
  // zoom of the first page, the bottom right with that of the last. At 150 percent a left of 100
  // becomes 150.
  const Extended zb = GetZoomPercent(b) / 100.0, ze = GetZoomPercent(e) / 100.0;
  return TRect{RoundInt(r.left * zb), RoundInt(r.top * zb), RoundInt(r.right * ze), RoundInt(r.bottom * ze)};
}

Integer TNimbaraEdit::GetPageNo(TCustomZTData* ztData, Integer itemNo, Integer offs) {
  auto* data = dynamic_cast<TCustomZTFormattedData*>(ztData ? ztData->GetZTData() : nullptr);
  if (!data || itemNo < 0 || itemNo >= data->ItemCount()) return 0;
  Integer d = -1, dOffs = 0;
  Item2DrawItem(*data, itemNo, offs, d, dOffs, ztdpBetterBelow);
  if (d < 0) return 0;
  const TZTDrawLineInfo* di = data->DrawItems[d];
  TRect r{di->Left, di->Top, di->Left + di->Width, di->Top + di->Height};
  RotateRectFromDocToScreen(*data, r, zttrbRoot);
  Integer ox = 0, oy = 0;
  data->GetOriginEx(ox, oy);
  OffsetRect(r, ox, oy);
  // A draw item can be cut by a page break, so the page is looked up near the edge the offset
  // belongs to. For a draw item from 100 to 120 that is 103 at its very start and 117 further on;
  // the min and max keep the point inside one lower than 3 pixels.
  const bool after = dOffs > data->GetOffsBeforeDrawItem(d);
  return GetZTPageNo(after ? TPoint{r.left, std::max(r.bottom - 3, r.top)} : TPoint{r.left, std::min(r.top + 3, r.bottom)});
}

bool TNimbaraEdit::GetItemAt(Integer x, Integer y, TCustomZTFormattedData*& data, Integer& itemNo,
                             Integer& offsetInItem, bool strict) {
  data = nullptr;
  itemNo = offsetInItem = -1;
  if (IsNotReady() || !FActiveEditor) return false;
  bool inText = false, inLeft = false, onPage = false;
  const TPoint p = ConvertNMBtoZT(TPoint{x, y}, inText, inLeft, onPage);
  if (!inText || inLeft) return false;
  // The lookup takes a document point; the mapped point is in the editor's client area.
  const TPoint d = FActiveEditor->ClientToDocument(p);
  return FActiveEditor->GetItemAt(d.x, d.y, data, itemNo, offsetInItem, strict);
}

void TNimbaraEdit::VisibleItemAt(Integer clientY, TCustomZTFormattedData*& data, Integer& itemNo, Integer& offs) {
  data = nullptr;
  itemNo = offs = -1;
  if (IsNotReady() || !IsNotFormatting()) return;
  bool inText = false, inLeft = false, onPage = false;
  const TPoint p = ConvertNMBtoZT(TPoint{GetClientRect().left, GetClientRect().top + clientY}, inText, inLeft, onPage);
  bool inOwner = false;
  // The scroll position counts steps, so it is multiplied by the step to reach document pixels:
  // position 12 with a step of 10 adds 120.
  FZentrovaEdit->ZTData->GetItemAtEx(p.x, p.y + FZentrovaEdit->VScrollPos() * FZentrovaEdit->VSmallStep(), data,
                                     itemNo, offs, false, false, inOwner, false, false);
}

void TNimbaraEdit::GetFirstItemVisibleZT(TCustomZTFormattedData*& data, Integer& itemNo, Integer& offs) {
  VisibleItemAt(0, data, itemNo, offs);
}

void TNimbaraEdit::GetLastItemVisibleZT(TCustomZTFormattedData*& data, Integer& itemNo, Integer& offs) {
  VisibleItemAt(GetClientHeight(), data, itemNo, offs);
}

// ---- Searching through the document tree.

bool TNimbaraEdit::SearchTree(TCustomZTData*& ztData, Integer& itemNo, bool next, const TItemMatch& match) {
  // The walk goes through the rest of the given document, then the remaining cells of the table
  // that holds it, then the rest of the document around that table, until no table is left. The
  // caller's ztData and itemNo change only on a match, and the start item is excluded, so passing
  // a result back in continues the search.
  if (IsNotReady() || !ztData) return false;
  // Searches one document from `from` (exclusive), entering tables; True with the result set.
  std::function<bool(TCustomZTData*, Integer)> searchIn = [&](TCustomZTData* data, Integer from) -> bool {
    const Integer count = data->ItemCount();
    for (Integer i = next ? from + 1 : from - 1; i >= 0 && i < count; i += next ? 1 : -1) {
      if (auto* table = dynamic_cast<TZTTableItemInfo*>(data->GetItem(i))) {
        for (TZTTableCellData* cell : CellsInOrder(*table, next)) {
          TCustomZTData* doc = CellDocument(cell);
          // Because the start is exclusive, -1 covers a whole document going forward and ItemCount
          // a whole one going backward.
          if (doc && searchIn(doc, next ? -1 : doc->ItemCount())) return true;
        }
        continue;
      }
      if (match(data, i)) {
        ztData = data;
        itemNo = i;
        return true;
      }
    }
    return false;
  };
  // A cell being edited keeps its items in the document of its cell editor. GetSourceZTData below
  // leads from there back to the cell, which is what the table's list holds.
  TCustomZTData* data = ztData->GetZTData();
  Integer from = itemNo;
  for (;;) {
    if (searchIn(data, from)) return true;
    auto* cell = dynamic_cast<TZTTableCellData*>(data->GetSourceZTData());
    TZTTableItemInfo* table = cell ? cell->GetTable() : nullptr;
    if (!table) return false;
    // The following (preceding) cells of the same table, then the rest of its holder.
    const std::vector<TZTTableCellData*> cells = CellsInOrder(*table, next);
    auto at = std::find(cells.begin(), cells.end(), cell);
    if (at == cells.end()) return false;
    // For cell (0,1) of a 2 by 2 table the forward search goes on with (1,0) and (1,1), the
    // backward one with (0,0). The cell just left is skipped, since its remaining items have been
    // searched.
    for (++at; at != cells.end(); ++at) {
      TCustomZTData* doc = CellDocument(*at);
      if (doc && searchIn(doc, next ? -1 : doc->ItemCount())) return true;
    }
    TCustomZTData* parent = cell->GetParentData();
    if (!parent) return false;
    // The start becomes the item number of the table in its holder. Being exclusive, it keeps the
    // next pass from entering the same table again, which would never end.
    cell->GetParentInfo(from);
    data = parent->GetZTData();
  }
}

// The given match runs before the range test, so a match that keeps state, as in FindPriorHeading,
// sees each item the walk offers, and bounds are worked out only for items that passed it.
TNimbaraEdit::TItemMatch TNimbaraEdit::InRange(TItemMatch match) {
  return [this, match](TCustomZTData* data, Integer itemNo) {
    if (!match(data, itemNo)) return false;
    if (!RangeSearch) return true;
    TRect r = GetItemBounds(data, itemNo, -1);
    OffsetRect(r, -RoundInt(FOffsetDocX), -RoundInt(FOffsetDocY));
    return r.bottom >= RangeSearchFirstY && r.top <= RangeSearchLastY;
  };
}

bool TNimbaraEdit::FindNextItem(const std::vector<Integer>& styleNos, TCustomZTData*& data, Integer& itemNo) {
  return SearchTree(data, itemNo, true, InRange([&](TCustomZTData* d, Integer i) {
    return styleNos.empty() || std::count(styleNos.begin(), styleNos.end(), d->GetItemStyle(i)) > 0;
  }));
}

bool TNimbaraEdit::FindPriorItem(const std::vector<Integer>& styleNos, TCustomZTData*& data, Integer& itemNo) {
  return SearchTree(data, itemNo, false, InRange([&](TCustomZTData* d, Integer i) {
    return styleNos.empty() || std::count(styleNos.begin(), styleNos.end(), d->GetItemStyle(i)) > 0;
  }));
}

namespace {

bool IsJump(TCustomZTData* d, Integer i) { return d->GetItem(i)->GetBoolValueEx(ztbpJump, d->GetZTStyle()); }

bool IsCheckpoint(TCustomZTData* d, Integer i, bool raising) {
  const TZTCPInfo* cp = d->GetItem(i)->Checkpoint.get();
  return cp && (!raising || cp->RaiseEvent);
}

}  // namespace

bool TNimbaraEdit::FindNextHyperlink(TCustomZTData*& data, Integer& itemNo) {
  return SearchTree(data, itemNo, true, InRange(IsJump));
}

bool TNimbaraEdit::FindPriorHyperlink(TCustomZTData*& data, Integer& itemNo) {
  return SearchTree(data, itemNo, false, InRange(IsJump));
}

bool TNimbaraEdit::FindNextCheckpoint(TCustomZTData*& data, Integer& itemNo, bool checkRaiseEvent) {
  return SearchTree(data, itemNo, true,
                    InRange([checkRaiseEvent](TCustomZTData* d, Integer i) { return IsCheckpoint(d, i, checkRaiseEvent); }));
}

bool TNimbaraEdit::FindPriorCheckpoint(TCustomZTData*& data, Integer& itemNo, bool checkRaiseEvent) {
  return SearchTree(data, itemNo, false,
                    InRange([checkRaiseEvent](TCustomZTData* d, Integer i) { return IsCheckpoint(d, i, checkRaiseEvent); }));
}

// A heading counts by the first item of its paragraph, so one made of several items is found once.
// A paragraph number outside the style table makes no heading.
bool TNimbaraEdit::IsHeadingStart(TCustomZTData* data, Integer itemNo) const {
  if (!data->IsParaStart(itemNo)) return false;
  const Integer paraNo = data->GetItemPara(itemNo);
  TParaInfos* paras = FZentrovaEdit->Style()->ParaStyles();
  return paraNo >= 0 && paraNo < paras->Count() && paras->Items(paraNo)->OutlineLevel() > 0;
}

bool TNimbaraEdit::FindNextHeading(TCustomZTData*& data, Integer& itemNo) {
  return SearchTree(data, itemNo, true, InRange([this](TCustomZTData* d, Integer i) { return IsHeadingStart(d, i); }));
}

bool TNimbaraEdit::FindPriorHeading(TCustomZTData*& data, Integer& itemNo) {
  // The heading whose paragraph holds the start is passed over: a match needs a paragraph
  // start passed first (the start item counts when it starts one).
  bool passed = data && itemNo >= 0 && itemNo < data->GetZTData()->ItemCount() && data->GetZTData()->IsParaStart(itemNo);
  return SearchTree(data, itemNo, false, InRange([this, &passed](TCustomZTData* d, Integer i) {
                      // The flag is read before this item can set it. Starting at item 6 in a
                      // heading that begins at item 5, item 5 is passed over and merely sets the
                      // flag; a heading that begins at item 2 is then found.
                      const bool found = passed && IsHeadingStart(d, i);
                      if (d->IsParaStart(i)) passed = true;
                      return found;
                    }));
}

void TNimbaraEdit::CheckpointVisibleAfterScroll() {
  if (IsNotReady() || !OnCheckpointVisible) return;
  TCustomZTData* found = nullptr;
  Integer foundItem = -1;
  const TCPEventKind kind = FZentrovaEdit->CPEventKind();
  if (kind == cpeNone) return;
  TCustomZTFormattedData* first = nullptr;
  Integer firstItem = -1, firstOffs = -1;
  GetFirstItemVisibleZT(first, firstItem, firstOffs);
  if (first) {
    RangeSearch = true;
    RangeSearchFirstY = 0;
    RangeSearchLastY = GetClientHeight();
    TCustomZTData* d = first;
    // SearchTree leaves out its start, so one less is passed to let the first visible item count.
    Integer i = firstItem - 1;
    if (FindNextCheckpoint(d, i, true)) {
      found = d;
      foundItem = i;
    } else if (kind == cpeAsSectionStart) {
      // A section that started above the view still covers it, so the backward search is not held
      // to the visible range. It starts at firstItem itself, not one less as the forward search
      // did.
      RangeSearch = false;
      d = first;
      i = firstItem;
      if (FindPriorCheckpoint(d, i, true)) {
        found = d;
        foundItem = i;
      }
    }
  }
  // The search methods share this switch. Left on, later calls of FindNextItem and the others
  // would be held to the client height.
  RangeSearch = false;
  // The event fires on a change alone. When the last checkpoint goes out of view, null and -1
  // differ from the stored pair and are reported once.
  if (found == OldCPZTData && foundItem == OldCPItemNo) return;
  OldCPZTData = found;
  OldCPItemNo = foundItem;
  OnCheckpointVisible(this, found, foundItem);
}

// ---- The caret.

bool TNimbaraEdit::GetCaretPosInUnits(TZTUnits units, TZTLength& caretPosX, TZTLength& caretPosY) {
  if (IsNotReady()) return false;
  Integer pageNo = 0;
  const TRect c = GetZTCaretRect(pageNo);
  if (c.left == -1 || pageNo < 1) return false;
  const TRect r = FPages.FZTPageRectArray[static_cast<std::size_t>(pageNo - 1)];
  // The caret and the slice are both in document coordinates.
  Extended x = c.left - r.left + FLeftMargin100Pix;
  Extended y = c.top - r.top + FTopMargin100Pix;
  // Pixels are converted through inches: with 96 pixels to the inch, 144 pixels become 1.5 inches,
  // or 108 in a unit that has 72 to the inch.
  if (units != ztuPixels) {
    x = x * UnitsPerInchH(units) / UnitsPerInchH(ztuPixels);
    y = y * UnitsPerInchV(units) / UnitsPerInchV(ztuPixels);
  }
  caretPosX = x;
  caretPosY = y;
  return true;
}

TDataCaretPos TNimbaraEdit::SaveCaretPos() {
  TDataCaretPos pos;
  if (IsNotReady()) return pos;
  TCustomZentrovaEdit* inner = FActiveEditor->TopLevelEditor();
  GetSelectionBounds(*inner->ZTData, pos.StartItemNo, pos.StartItemOffs, pos.EndItemNo, pos.EndItemOffs, false);
  if (pos.StartItemNo < 0) {
    pos.StartItemNo = pos.EndItemNo = inner->CurItemNo();
    pos.StartItemOffs = pos.EndItemOffs = inner->OffsetInCurItem();
  }
  // The cell is stored rather than the document of its editor, because that editor may be gone by
  // the time RestoreCaretPos runs; EditDocument then gives the document to select in.
  pos.ZTData = inner->ZTData->GetSourceZTData();
  return pos;
}

void TNimbaraEdit::RestoreCaretPos(const TDataCaretPos& data) {
  if (IsNotReady() || !data.ZTData) return;
  if (TCustomZTFormattedData* target = EditDocument(data.ZTData))
    SetSelectionBounds(*target, data.StartItemNo, data.StartItemOffs, data.EndItemNo, data.EndItemOffs);
}

// ---- Deleting a page.

void TNimbaraEdit::DeletePage(Integer pageNo) {
  // Deleting takes up to three steps, from the end of the page to its start: the rows of a table
  // that continues on the next page, the items in between, then the rows of a table that began on
  // an earlier page. Going backward keeps the item numbers found here valid for the steps still to
  // come.
  if (IsNotReady() || pageNo < 1 || pageNo > FPageCount) return;
  TZTEditZTData& doc = FZentrovaEdit->EditData();
  const auto i = static_cast<std::size_t>(pageNo - 1);
  const bool hasNext = pageNo < FPageCount && FPages.PageStartDrawItemNo[i + 1] >= 0;
  const Integer startTable = FPages.PageStartTableItem[i], startRow = FPages.PageStartTableRow[i];
  const bool startsInTable = pageNo > 1 && FPages.StartsInsideTable(i);
  const Integer nextTable = hasNext ? FPages.PageStartTableItem[i + 1] : -1;
  const Integer nextRow = hasNext ? FPages.PageStartTableRow[i + 1] : 0;
  const bool nextInTable = hasNext && FPages.StartsInsideTable(i + 1);
  Integer s = -1, so = 0, e = -1, eo = 0;
  // The page begins inside a table, so the items to delete begin after it: offset 1 of a table
  // item is the place behind it, offset 0 the place before it.
  if (startsInTable) {
    s = startTable;
    so = 1;
  } else {
    const Integer d = FPages.PageStartDrawItemNo[i];
    DrawItem2Item(doc, d, doc.GetOffsBeforeDrawItem(d), s, so);
    // A list marker leads its paragraph, so the deletion starts at the end of the draw item before
    // it and takes in the paragraph break too.
    if (pageNo > 1 && doc.GetItemStyle(s) == ztsnListMarker && d > 0)
      DrawItem2Item(doc, d - 1, doc.GetOffsAfterDrawItem(d - 1), s, so);
  }
  // The next page begins inside a table that has to survive, so the range stops in front of it;
  // its rows on this page are removed separately.
  if (nextInTable) {
    e = nextTable;
    eo = 0;
  } else if (!hasNext) {
    const Integer d = doc.DrawItems.Count() - 1;
    DrawItem2Item(doc, d, doc.GetOffsAfterDrawItem(d), e, eo);
  } else {
    const Integer d = FPages.PageStartDrawItemNo[i + 1];
    DrawItem2Item(doc, d, doc.GetOffsBeforeDrawItem(d), e, eo);
  }
  auto* startTableItem = startsInTable ? dynamic_cast<TZTTableItemInfo*>(doc.GetItem(startTable)) : nullptr;
  // The rows to remove end before the row that opens the next page if that is the same table, else
  // at the table's last row. With this page starting at row 5 and the next at row 9, the last row
  // to go is 8.
  const Integer lastRow = startTableItem ? (nextInTable && nextTable == startTable ? nextRow - 1 : startTableItem->RowCount() - 1) : -1;
  const TFlagScope updates(FCanUpdate, false);
  FZentrovaEdit->BeginUndoGroup(ztutDelete);
  FZentrovaEdit->SetUndoGroupMode(true);
  auto deleteRows = [&](Integer itemNo, Integer from, Integer to) {
    auto* table = dynamic_cast<TZTTableItemInfo*>(doc.GetItem(itemNo));
    if (!table || to < from) return;
    Integer modifyData = 0;
    doc.BeginItemModify(itemNo, modifyData);
    table->DeleteRows(from, to - from + 1, true);
    doc.EndItemModify(itemNo, modifyData);
  };
  if (nextInTable && nextTable != startTable) {
    auto* table = dynamic_cast<TZTTableItemInfo*>(doc.GetItem(nextTable));
    // Heading rows stay for the part of the table that remains. With one heading row and the next
    // page opening at row 4, rows 1 to 3 are removed.
    if (table) deleteRows(nextTable, table->HeadingRowCount(), nextRow - 1);
  }
  // When one table covers the whole page, the start is offset 1 and the end offset 0 of the same
  // item; this test skips that reversed range.
  if (s < e || (s == e && so < eo)) {
    SetSelectionBounds(doc, s, so, e, eo);
    FZentrovaEdit->DeleteSelection();
  }
  // A row cut over pages stays: the page holds only part of it.
  if (startsInTable) deleteRows(startTable, startRow + (FPages.PageTopCut[i].InRow ? 1 : 0), lastRow);
  FZentrovaEdit->SetUndoGroupMode(false);
  FZentrovaEdit->Change();
}

}  // namespace nmb
