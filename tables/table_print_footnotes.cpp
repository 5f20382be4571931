// The footnotes a printed table references from its cells: while a page is filled, they take
// their room at the page's bottom like the footnotes of the text around the table. A cell with a
// printing document finds them among its drawing items, which links each reference to the
// document that prints it (for the number it shows); a turned cell, printed from its screen
// layout, among its items.
#include <functional>

#include "model/items/note_items.h"
#include "tables/table_cell.h"
#include "tables/table_item.h"
#include "tables/table_print_info.h"
#include "viewer/cell_printable_data.h"
#include "viewer/note_printing.h"

namespace zt {

namespace {

// Calls f for every footnote item among data's items, those in nested tables' cells included.
void ForEachItemFootnote(TCustomZTData& data, const std::function<void(TZTFootnoteItemInfo&)>& f) {
  for (Integer i = 0; i < data.ItemCount(); ++i) {
    TCustomZTItemInfo* item = data.GetItem(i);
    if (auto* note = dynamic_cast<TZTFootnoteItemInfo*>(item)) {
      f(*note);
    } else if (auto* nested = dynamic_cast<TZTTableItemInfo*>(item)) {
      for (Integer r = 0; r < nested->RowCount(); ++r)
        for (Integer c = 0; c < nested->ColCount(); ++c)
          if (TZTTableCellData* cell = nested->GetCells(r, c)) ForEachItemFootnote(*cell, f);
    }
  }
}

}  // namespace

TCustomMultiPagePtblZTData* TZTTablePrintInfo::AnyCellDoc() const {
  if (!Fmt.Rows) return nullptr;
  for (Integer i = 0; i < Fmt.Rows->Count(); ++i)
    if (auto* doc = static_cast<TCellPtblZTData*>(Fmt.Rows->Items(i))) return doc;
  return nullptr;
}

void TZTTablePrintInfo::WalkCellFootnotes(TFootnoteWalk Walk, TZTTableCellData& Cell, TCellPtblZTData* Doc,
                                          TCustomMultiPagePtblZTData* Source, TZTFootnoteRefList& List,
                                          Integer& Height, bool& Flag) const {
  if (Doc) {
    const Integer last = Doc->DrawItems.Count() - 1;
    switch (Walk) {
      case TFootnoteWalk::Add: Doc->AddFootnotesOfRange(0, last, List, Height, Flag); break;
      case TFootnoteWalk::Remove: Doc->RemoveFootnotesOfRange(0, last, List, Height, Flag); break;
      case TFootnoteWalk::Count: Doc->CountFootnotesOfRange(0, last, List, Height, Flag); break;
    }
    return;
  }
  if (!Source) return;
  const Integer separator = Source->GetNoteSeparatorHeight();
  ForEachItemFootnote(Cell, [&](TZTFootnoteItemInfo& note) {
    TZTFootnotePtblZTData* doc = Source->GetFootnoteDocument(&note);
    if (!doc) return;
    switch (Walk) {
      case TFootnoteWalk::Add:
        // No printing document places the reference: its number is not measured again.
        doc->FootnoteItemZTData = nullptr;
        doc->FootnoteDItemNo = -1;
        AddFootnoteToPage(*doc, List, Height, Flag, separator);
        break;
      case TFootnoteWalk::Remove: RemoveFootnoteFromPage(*doc, List, Height, Flag, separator); break;
      case TFootnoteWalk::Count: CountFootnoteOnPage(*doc, List, Height, Flag, separator); break;
    }
  });
}

void TZTTablePrintInfo::WalkRowFootnotes(TFootnoteWalk Walk, Integer FirstRow, Integer LastRow,
                                         TCustomMultiPagePtblZTData* Source, TZTFootnoteRefList& List,
                                         Integer& Height, bool& Flag) const {
  if (!FTable) return;
  for (Integer r = std::max<Integer>(FirstRow, 0); r <= LastRow && r < FTable->RowCount(); ++r)
    for (Integer c = 0; c < FTable->ColCount(); ++c)
      if (TZTTableCellData* cell = FTable->GetCells(r, c))
        WalkCellFootnotes(Walk, *cell, CellDoc(r, c), Source, List, Height, Flag);
}

void TZTTablePrintInfo::AddAllFootnotes(TCustomZTData* PrintData, TZTFootnoteRefList& List, Integer& Height,
                                        bool FootnotesChangeHeight) {
  if (!FTable) return;
  WalkRowFootnotes(TFootnoteWalk::Add, 0, FTable->RowCount() - 1, dynamic_cast<TCustomMultiPagePtblZTData*>(PrintData),
                   List, Height, FootnotesChangeHeight);
}

void TZTTablePrintInfo::RemoveAllFootnotes(TCustomZTData* PrintData, TZTFootnoteRefList& List, Integer& Height,
                                           bool FootnotesChangeHeight) {
  if (!FTable || List.Empty()) return;
  WalkRowFootnotes(TFootnoteWalk::Remove, 0, FTable->RowCount() - 1,
                   dynamic_cast<TCustomMultiPagePtblZTData*>(PrintData), List, Height, FootnotesChangeHeight);
}

void TZTTablePrintInfo::DecHeightByFootnotes(TCustomZTData* PrintData, const TZTFootnoteRefList& List,
                                             Integer& Height, bool& ThisPageHasFootnotes) {
  if (!FTable) return;
  TZTFootnoteRefList onPage = List;  // counting leaves the list as it is
  WalkRowFootnotes(TFootnoteWalk::Count, 0, FTable->RowCount() - 1,
                   dynamic_cast<TCustomMultiPagePtblZTData*>(PrintData), onPage, Height, ThisPageHasFootnotes);
}

}  // namespace zt
