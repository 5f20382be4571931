// Footnotes referenced in table cells cut over pages go with their lines: the page above a cut
// keeps room for those referenced above it, the page below takes the others (TNMBTableCut::Notes)
// before anything else it holds.
#include <algorithm>
#include <vector>

#include "model/items/note_items.h"
#include "pageeditor/paginator.h"
#include "tables/table_cell.h"
#include "tables/table_item.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

// The cells of a cut in document order: row by row, left to right (each at its own slot).
std::vector<const TZTCellCut*> InDocumentOrder(const std::vector<TZTCellCut>& cells) {
  std::vector<const TZTCellCut*> ordered;
  for (const TZTCellCut& c : cells) ordered.push_back(&c);
  std::sort(ordered.begin(), ordered.end(),
            [](const TZTCellCut* a, const TZTCellCut* b) { return a->Row != b->Row ? a->Row < b->Row : a->Col < b->Col; });
  return ordered;
}

}  // namespace

void TNMBPaginator::NotesFrom(TCustomZTData& data, Integer firstItem, TNoteList& notes) {
  for (Integer itemNo = std::max<Integer>(firstItem, 0); itemNo < data.ItemCount(); ++itemNo) {
    TCustomZTItemInfo* item = data.GetItem(itemNo);
    if (item->StyleNo == ztsnFootnote) {
      if (auto* note = dynamic_cast<TZTFootnoteItemInfo*>(item)) notes.push_back(note);
    } else if (item->StyleNo == ztsnTable) {
      if (auto* table = dynamic_cast<TZTTableItemInfo*>(item)) RowNotesFrom(*table, 0, notes);
    }
  }
}

void TNMBPaginator::RowNotesFrom(const TZTTableItemInfo& table, Integer fromRow, TNoteList& notes) {
  const TZTTableRows& rows = table.Rows();
  for (Integer row = std::max<Integer>(fromRow, 0); row < rows.RowCount(); ++row)
    for (Integer col = 0; col < rows[row]->SlotCount(); ++col)
      if (TZTTableCellData* cell = rows[row]->Cells(col)) NotesFrom(*cell->GetZTData(), 0, notes);
}

void TNMBPaginator::NotesBelowCut(const TZTTableItemInfo& table, const std::vector<TZTCellCut>& cells,
                                  TNoteList& notes) {
  const TZTTableRows& rows = table.Rows();
  for (const TZTCellCut* c : InDocumentOrder(cells)) {
    if (c->Row < 0 || c->Row >= rows.RowCount()) continue;
    TZTTableCellData* cell = rows[c->Row]->Cells(c->Col);
    auto* data = cell ? dynamic_cast<TCustomZTFormattedData*>(cell->GetZTData()) : nullptr;
    if (!data || c->DrawItemNo < 0 || c->DrawItemNo >= data->DrawItems.Count()) continue;
    Integer itemNo = data->DrawItems[c->DrawItemNo]->ItemNo;
    if (c->Inner) {
      // The nested table's share below the edge: the rest of its cut cells, then its rows after.
      if (auto* nested = dynamic_cast<TZTTableItemInfo*>(data->GetItem(itemNo))) {
        NotesBelowCut(*nested, c->Inner->Cells, notes);
        RowNotesFrom(*nested, c->Inner->Row + (c->Inner->InRow ? 1 : 0), notes);
      }
      ++itemNo;
    }
    NotesFrom(*data, itemNo, notes);
  }
}

void TNMBPaginator::AddCarriedNotes() {
  if (!hasFootnotes) return;
  const auto at = static_cast<std::size_t>(i);
  if (p.PageStartTableItem[at] != S.ItemNo) return;
  for (TZTFootnoteItemInfo* note : p.PageTopCut[at].Notes) {
    if (pageReset) RenumberFootnote(note, k++, nullptr);
    if (S.TotalNoteHeight == 0) S.TotalNoteHeight = 10;  // the separator above the notes
    S.TotalNoteHeight += Counted(*note);
  }
}

void TNMBPaginator::CarryNotesBelow(const TZTTableItemInfo& table, TNMBTableCut& cut) {
  cut.Notes.clear();
  if (!hasFootnotes) return;
  NotesBelowCut(table, cut.Cells, cut.Notes);
  for (const TZTFootnoteItemInfo* note : cut.Notes) S.TotalNoteHeight -= Counted(*note);
  // Only the separator left: no note is on the page.
  if (S.TotalNoteHeight <= 10) S.TotalNoteHeight = 0;
}

Integer TNMBPaginator::HeightBelowCut(const TZTTableItemInfo& table, const TNMBTableCut& cut) {
  if (!hasFootnotes) return 0;
  TNoteList notes;
  NotesBelowCut(table, cut.Cells, notes);
  Integer height = 0;
  for (const TZTFootnoteItemInfo* note : notes) height += Counted(*note);
  return height;
}

}  // namespace nmb
