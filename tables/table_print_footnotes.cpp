// The footnotes a printed table references from its cells: while a page is filled, they take
// their room at the page's bottom like the footnotes of the text around the table.
#include <functional>

#include "model/items/note_items.h"
#include "tables/table_cell.h"
#include "tables/table_item.h"
#include "tables/table_print_info.h"
#include "viewer/note_printing.h"

namespace zt {

namespace {

// Calls f for every footnote item in the cells of table, nested tables included.
void ForEachCellFootnote(const TZTTableItemInfo& table, const std::function<void(TZTFootnoteItemInfo&)>& f) {
  for (Integer r = 0; r < table.RowCount(); ++r)
    for (Integer c = 0; c < table.ColCount(); ++c) {
      TZTTableCellData* cell = table.GetCells(r, c);
      if (!cell) continue;
      for (Integer i = 0; i < cell->ItemCount(); ++i) {
        TCustomZTItemInfo* item = cell->GetItem(i);
        if (auto* note = dynamic_cast<TZTFootnoteItemInfo*>(item)) f(*note);
        else if (auto* nested = dynamic_cast<TZTTableItemInfo*>(item)) ForEachCellFootnote(*nested, f);
      }
    }
}

// The footnote documents of the print job that PrintData belongs to, with its separator height.
struct TFootnoteSource {
  explicit TFootnoteSource(TCustomZTData* PrintData) : doc(dynamic_cast<TCustomMultiPagePtblZTData*>(PrintData)) {}
  TZTFootnotePtblZTData* Find(TZTFootnoteItemInfo& note) const { return doc ? doc->GetFootnoteDocument(&note) : nullptr; }
  Integer Separator() const { return doc ? doc->GetNoteSeparatorHeight() : 0; }
  TCustomMultiPagePtblZTData* doc;
};

}  // namespace

void TZTTablePrintInfo::AddAllFootnotes(TCustomZTData* PrintData, TZTFootnoteRefList& List, Integer& Height,
                                        bool FootnotesChangeHeight) {
  if (!FTable) return;
  const TFootnoteSource source(PrintData);
  ForEachCellFootnote(*FTable, [&](TZTFootnoteItemInfo& note) {
    if (TZTFootnotePtblZTData* doc = source.Find(note)) {
      // The reference prints inside a cell: no drawing item of the page's document is its own.
      doc->FootnoteItemZTData = nullptr;
      doc->FootnoteDItemNo = -1;
      AddFootnoteToPage(*doc, List, Height, FootnotesChangeHeight, source.Separator());
    }
  });
}

void TZTTablePrintInfo::RemoveAllFootnotes(TCustomZTData* PrintData, TZTFootnoteRefList& List, Integer& Height,
                                           bool FootnotesChangeHeight) {
  if (!FTable) return;
  const TFootnoteSource source(PrintData);
  ForEachCellFootnote(*FTable, [&](TZTFootnoteItemInfo& note) {
    if (TZTFootnotePtblZTData* doc = source.Find(note))
      RemoveFootnoteFromPage(*doc, List, Height, FootnotesChangeHeight, source.Separator());
  });
}

void TZTTablePrintInfo::DecHeightByFootnotes(TCustomZTData* PrintData, const TZTFootnoteRefList& List,
                                             Integer& Height, bool& ThisPageHasFootnotes) {
  if (!FTable) return;
  const TFootnoteSource source(PrintData);
  ForEachCellFootnote(*FTable, [&](TZTFootnoteItemInfo& note) {
    TZTFootnotePtblZTData* doc = source.Find(note);
    if (!doc || List.GetFootnoteIndex(&note) >= 0) return;
    Height -= doc->Height;
    if (!ThisPageHasFootnotes) Height -= source.Separator();
    ThisPageHasFootnotes = true;
  });
}

}  // namespace zt
