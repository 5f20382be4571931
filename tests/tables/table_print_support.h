// Printing tables in tests: a document of lines and tables on the fixed-metrics test printer
// (16-pixel lines, pages of 260 content pixels), its tables' parts and cut lines dumped as
// strings, and footnotes in table cells.
#pragma once

#include <memory>
#include <string>

#include "model/items/note_items.h"
#include "platform/rtl/codepage.h"
#include "tables/table_item.h"
#include "tables/table_print_info.h"
#include "tests/tables/table_test_support.h"
#include "tests/viewer/print_support.h"
#include "viewer/cell_printable_data.h"

namespace zt::test {

using platform::Integer;

class TablePrintTest : public PrintTestBase<table_test::TTableStyle> {
 public:
  TZTTableItemInfo& AddTable(Integer rows, Integer cols, Integer headingRows) {
    auto table = std::make_unique<TZTTableItemInfo>(rows, cols, source->ZTData);
    TZTTableItemInfo* raw = table.get();
    raw->ParaNo = 0;
    raw->SetHeadingRowCount(headingRows);
    for (Integer r = 0; r < rows; ++r)
      for (Integer c = 0; c < cols; ++c)
        table_test::SetText(*raw->GetCells(r, c), (r < headingRows ? u"H" : u"R") + std::u16string(1, u'a' + c));
    source->ZTData->AddItem(u"", std::move(table));
    return *raw;
  }
  void Lines(Integer count) {
    for (Integer l = 0; l < count; ++l) source->AddNL(u"line", 0, 0);
  }
  // The printing drawing item of the table (the only one in the document).
  TZTTablePrintInfo* Info() {
    for (Integer i = 0; i < data().DrawItems.Count(); ++i)
      if (auto* info = dynamic_cast<TZTTablePrintInfo*>(data().DrawItems[i])) return info;
    return nullptr;
  }
  // The table's parts, "first-last" body rows each: "2-14 | 15-27 | ...".
  std::string Parts() {
    std::string out;
    TZTTablePrintInfo* info = Info();
    for (Integer p = 0; info && p < info->PartCount(); ++p) {
      const TZTTablePrintPart& part = *info->TablePart(p);
      const Integer n = part.FRowIndices.Count();
      if (!out.empty()) out += " | ";
      out += std::to_string(part.FRowIndices[0]) + "-" + std::to_string(part.FRowIndices[n - 2]);
    }
    return out;
  }
  // A cell of `lines` one-line paragraphs "L1", "L2", ... (16 pixels each).
  void TallCell(TZTTableItemInfo& table, Integer row, Integer col, Integer lines) {
    TZTTableCellData& cell = *table.GetCells(row, col);
    cell.Clear();
    for (Integer l = 1; l <= lines; ++l) cell.AddNL(u"L" + platform::UTF8ToUTF16(std::to_string(l)), 0, 0);
  }
  // Every part: its body rows, the top and bottom cut lines and its height,
  // "1-2 /0,2 h=260 | 2-3 0,2/ h=140".
  std::string Cuts() {
    std::string out;
    TZTTablePrintInfo* info = Info();
    auto line = [](const TZTIntegerList* l) {
      std::string s;
      for (Integer c = 0; l && c < l->Count(); ++c) s += (c ? "," : "") + std::to_string((*l)[c]);
      return s;
    };
    for (Integer p = 0; info && p < info->PartCount(); ++p) {
      const TZTTablePrintPart& part = *info->TablePart(p);
      const Integer n = part.FRowIndices.Count();
      if (!out.empty()) out += " | ";
      out += std::to_string(part.FRowIndices[0]) + "-" + std::to_string(part.FRowIndices[n - 2]) + " " +
             line(part.FTableTopCutLine.get()) + "/" + line(part.FTableBottomCutLine.get()) +
             " h=" + std::to_string(part.Height);
    }
    return out;
  }
  // The pages of every cell that was cut: "(2,0) 0,13,27" (the first drawing item of each).
  std::string CellPages() {
    std::string out;
    TZTTablePrintInfo* info = Info();
    for (Integer r = 0; info && r < info->FTable->RowCount(); ++r)
      for (Integer c = 0; c < info->FTable->ColCount(); ++c) {
        TCellPtblZTData* doc = info->CellDoc(r, c);
        if (!doc || doc->PageCount() < 2) continue;
        out += (out.empty() ? "(" : " (") + std::to_string(r) + "," + std::to_string(c) + ")";
        for (Integer p = 0; p < doc->PageCount(); ++p)
          out += (p ? "," : " ") + std::to_string(doc->Pages().Items(p).StartDrawItemNo);
      }
    return out;
  }
  Integer RowHeight(Integer row) {
    const TZTIntegerList& starts = Info()->Fmt.RowStarts;
    return starts[row + 1] - starts[row];
  }
  // A footnote of `lines` lines at the end of data's last paragraph.
  TZTFootnoteItemInfo* Footnote(TCustomZTData& data, Integer lines) {
    auto note = TZTFootnoteItemInfo::CreateEx(&data, 0, 0, false);
    note->ParaNo = -1;
    TZTFootnoteItemInfo* raw = note.get();
    for (Integer l = 0; l < lines; ++l) raw->Document()->AddNL(u"note", 0, 0);
    data.AddItem(u"", std::move(note));
    return raw;
  }
};

}  // namespace zt::test
