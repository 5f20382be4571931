// The paginator tests' fixture: the page-layout editor with a fixed-advance style sheet (10
// pixels a character, lines 15 pixels high), a small page in pixels, builders of paragraphs,
// notes, boxes and tables, and a one-line-per-page dump of the page records.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/items/note_items.h"
#include "tables/table_item.h"
#include "tests/layout/line_layout_test_support.h"
#include "tests/layout/paging_style_support.h"
#include "tests/pageeditor/nimbara_fixture.h"
#include "foundation/graphics/win_graphic_interface.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_settings.h"

namespace nmb::test {

using zt::test::TPagingGI;
using zt::test::TPagingStyle;
using zt::test::kPlain, zt::test::kTogether, zt::test::kWidowOrphan, zt::test::kKeepNext,
    zt::test::kKeepNextTogether;

class PaginatorTest : public NimbaraTest {
 protected:
  // A page 400 x 300 with margins of 20: a text column 360 wide (36 characters a line) and
  // 260 high (17 lines).
  void SetUp() override {
    NimbaraTest::SetUp();
    edit->SetExternalZTStyle(&style);
    edit->SetUnitsProgram(zt::ztuPixels);
    edit->PageProperty().SetPageWidth(400);
    edit->PageProperty().SetPageHeight(300);
    edit->SetMargin(20, 20, 20, 20);
    main().Clear();
  }
  void TearDown() override {
    main().Clear();
    edit->SetExternalZTStyle(nullptr);
    NimbaraTest::TearDown();
  }

 public:
  TNimbaraEdit& control() { return *edit; }
  TZentrovaEdit& main() { return *edit->ZentrovaEdit(); }
  zt::TCustomZTFormattedData& doc() { return *main().ZTData; }

  // A paragraph of `lines` full lines (the last one as long as `lastChars`).
  void Para(platform::Integer lines, platform::Integer paraNo = kPlain, platform::Integer lastChars = 36) {
    std::u16string text;
    for (platform::Integer l = 0; l < lines; ++l) {
      const platform::Integer chars = l + 1 == lines ? lastChars : 36;
      text += std::u16string(static_cast<std::size_t>(chars - 1), u'x') + u' ';
    }
    text.pop_back();
    main().AddNL(text, 0, paraNo);
  }
  // `count` one-line paragraphs.
  void Lines(platform::Integer count, platform::Integer paraNo = kPlain) {
    for (platform::Integer l = 0; l < count; ++l) main().AddNL(u"line", 0, paraNo);
  }
  void PageBreak() { doc().GetItem(doc().ItemCount() - 1)->SetPageBreakBefore(true); }
  // A footnote at the end of the last paragraph whose text has `lines` lines.
  zt::TZTFootnoteItemInfo* Footnote(platform::Integer lines) { return Note<zt::TZTFootnoteItemInfo>(lines); }
  zt::TZTEndnoteItemInfo* Endnote(platform::Integer lines) { return Note<zt::TZTEndnoteItemInfo>(lines); }
  // An endnote of `lines` lines "note" whose last one references a footnote of `footnoteLines`
  // lines "foot".
  zt::TZTFootnoteItemInfo* EndnoteWithFootnote(platform::Integer lines, platform::Integer footnoteLines) {
    zt::TZTNoteData& text = *Endnote(lines)->Document();
    auto note = zt::TZTFootnoteItemInfo::CreateEx(&text, 0, 0, false);
    note->ParaNo = -1;
    zt::TZTFootnoteItemInfo* raw = note.get();
    for (platform::Integer l = 0; l < footnoteLines; ++l) raw->Document()->AddNL(u"foot", 0, 0);
    text.AddItem(u"", std::move(note));
    return raw;
  }
  template <class TNote>
  TNote* Note(platform::Integer lines) {
    auto note = TNote::CreateEx(&doc(), 0, 0, false);
    note->ParaNo = -1;
    TNote* raw = note.get();
    for (platform::Integer l = 0; l < lines; ++l) raw->Document()->AddNL(u"note", 0, 0);
    doc().AddItem(u"", std::move(note));
    return raw;
  }
  // A footnote whose text is `text`, at the end of a cell's (or any other) document.
  static zt::TZTFootnoteItemInfo* FootnoteIn(zt::TCustomZTData& data, const std::u16string& text) {
    auto note = zt::TZTFootnoteItemInfo::CreateEx(&data, 0, 0, false);
    note->ParaNo = -1;
    note->Document()->AddNL(text, 0, 0);
    zt::TZTFootnoteItemInfo* raw = note.get();
    data.AddItem(u"", std::move(note));
    return raw;
  }
  // A box of the given size starting its own paragraph; floating to the left when `floating`.
  zt::fmt_test::TBoxStub* Box(platform::Integer w, platform::Integer h, bool floating) {
    auto box = std::make_unique<zt::fmt_test::TBoxStub>(&doc(), w, h);
    box->VAlign = floating ? zt::ztvaLeft : zt::ztvaBaseline;
    box->ParaNo = 0;
    zt::fmt_test::TBoxStub* raw = box.get();
    doc().AddItem(u"", std::move(box));
    return raw;
  }
  // A table of `rows` x 1 whose cell in row r holds cellLines[r] lines of text.
  zt::TZTTableItemInfo& Table(const std::vector<platform::Integer>& cellLines) {
    auto table = std::make_unique<zt::TZTTableItemInfo>(static_cast<platform::Integer>(cellLines.size()), 1, &doc());
    table->ParaNo = 0;
    zt::TZTTableItemInfo& raw = *table;
    for (std::size_t r = 0; r < cellLines.size(); ++r) {
      zt::TZTTableCellData& cell = *raw.Rows()[static_cast<platform::Integer>(r)]->Cells(0);
      cell.Clear();
      for (platform::Integer l = 0; l < cellLines[r]; ++l) cell.AddNL(u"r" + std::u16string(1, u'0' + r % 10), 0, 0);
    }
    doc().AddItem(u"", std::move(table));
    return raw;
  }
  // A table nested in `cell` after its items, of one row for each entry of rowLines and `cols`
  // columns, 200 pixels wide: the cells of row r hold rowLines[r] lines ("n" and r's last digit).
  zt::TZTTableItemInfo& NestedTable(zt::TZTTableCellData& cell, const std::vector<platform::Integer>& rowLines,
                                    platform::Integer cols = 1) {
    auto table = std::make_unique<zt::TZTTableItemInfo>(static_cast<platform::Integer>(rowLines.size()), cols, &cell);
    table->ParaNo = 0;
    table->SetBestWidth(200);
    zt::TZTTableItemInfo& raw = *table;
    for (std::size_t r = 0; r < rowLines.size(); ++r)
      for (platform::Integer c = 0; c < cols; ++c) {
        zt::TZTTableCellData& inner = *raw.GetCells(static_cast<platform::Integer>(r), c);
        inner.Clear();
        for (platform::Integer l = 0; l < rowLines[r]; ++l) inner.AddNL(u"n" + std::u16string(1, u'0' + r % 10), 0, 0);
      }
    cell.AddItem(u"", std::move(table));
    return raw;
  }
  // A table of 3 x 3 cells, 300 pixels wide, starting a paragraph; cell (r, c) holds "c" and
  // its number r x 3 + c.
  zt::TZTTableItemInfo& Grid() {
    auto table = std::make_unique<zt::TZTTableItemInfo>(3, 3, &doc());
    table->ParaNo = 0;
    table->SetBestWidth(300);
    zt::TZTTableItemInfo& raw = *table;
    for (platform::Integer r = 0; r < 3; ++r)
      for (platform::Integer c = 0; c < 3; ++c) {
        raw.GetCells(r, c)->Clear();
        raw.GetCells(r, c)->AddNL(u"c" + std::u16string(1, static_cast<char16_t>(u'0' + r * 3 + c)), 0, 0);
      }
    doc().AddItem(u"", std::move(table));
    return raw;
  }
  // A table of `rows` x `cols` cells, 300 pixels wide, starting a paragraph; cell (r, c) holds
  // its name, "R07C2" for row 7 and column 2 (counted from 1).
  zt::TZTTableItemInfo& NamedGrid(platform::Integer rows, platform::Integer cols) {
    auto table = std::make_unique<zt::TZTTableItemInfo>(rows, cols, &doc());
    table->ParaNo = 0;
    table->SetBestWidth(300);
    zt::TZTTableItemInfo& raw = *table;
    for (platform::Integer r = 0; r < rows; ++r)
      for (platform::Integer c = 0; c < cols; ++c) {
        raw.GetCells(r, c)->Clear();
        raw.GetCells(r, c)->AddNL(CellName(r + 1, c + 1), 0, 0);
      }
    doc().AddItem(u"", std::move(table));
    return raw;
  }
  static std::u16string CellName(platform::Integer row, platform::Integer col) {
    const std::string name = "R" + std::string(row < 10 ? "0" : "") + std::to_string(row) + "C" + std::to_string(col);
    return std::u16string(name.begin(), name.end());
  }
  void Paginate() {
    main().Format();
    H().Pump();
  }

  // One line per page: "start drawing item, items start-end, slice top-bottom, table start
  // item/row, end item/row, the cut the page starts with (the rest of a row: "cr", else "c", then
  // each cut cell's row/column:first drawing item), heading height, the bottom of a line taller
  // than the room ("o"), footnote height, first-last footnote numbers, the footnotes it goes on
  // with ("+" the document y of the first one's text it goes on from, first-last numbers), and on
  // an endnote page its first-last endnote numbers, the parts of their texts when it cuts one and
  // the height of their footnotes".
  std::vector<std::string> Dump() {
    std::vector<std::string> out;
    const TNMBPageRecords& p = edit->Pages();
    for (platform::Integer page = 0; page < edit->PageCount(); ++page) {
      const auto i = static_cast<std::size_t>(page);
      const platform::TRect& r = p.FZTPageRectArray[i];
      std::string s = "d" + std::to_string(p.PageStartDrawItemNo[i]) + " i" + std::to_string(p.PageStartItemNo[i]) +
                      "-" + std::to_string(p.PageEndItemNo[i]) + " y" + std::to_string(r.top) + "-" +
                      std::to_string(r.bottom);
      if (p.PageStartTableItem[i] >= 0 || p.PageEndTableItem[i] >= 0)
        s += " t" + std::to_string(p.PageStartTableItem[i]) + "/" + std::to_string(p.PageStartTableRow[i]) + ">" +
             std::to_string(p.PageEndTableItem[i]) + "/" + std::to_string(p.PageEndTableRow[i]);
      const TNMBTableCut& cut = p.PageTopCut[i];
      if (cut.InRow || !cut.Cells.empty()) s += std::string(cut.InRow ? " cr" : " c") + CutCells(cut.Cells);
      if (p.PageHeader[i]) s += " h" + std::to_string(p.PageHeader[i]);
      if (p.PageOverflowBottom[i]) s += " o" + std::to_string(p.PageOverflowBottom[i]);
      if (p.PageFootnoteHeight[i]) s += " n" + std::to_string(p.PageFootnoteHeight[i]);
      if (p.PageFootnoteStart[i])
        s += " [" + Utf8(p.PageFootnoteStart[i]->Text()) + ".." + Utf8(p.PageFootnoteEnd[i]->Text()) + "]";
      const TNMBNoteCarry& carry = p.PageNoteCarry[i];
      if (!carry.Empty())
        s += " +" + std::to_string(carry.From) + "[" + Utf8(carry.Notes.front()->Text()) + ".." +
             Utf8(carry.Notes.back()->Text()) + "]";
      const platform::Integer endnotePage = page - (edit->PageCount() - edit->PageCountEndNote());
      if (endnotePage >= 0) {
        const auto k = static_cast<std::size_t>(endnotePage);
        s += " e[" + NoteText(p.PageEndnoteStart[k]) + ".." + NoteText(p.PageEndnoteEnd[k]) + "]";
        // The parts of endnotes a page shows when it cuts one: "<from>-<to>" of each text.
        const TNMBNotePieces& pieces = p.PageEndnotePieces[k];
        const bool cut = std::any_of(pieces.begin(), pieces.end(), [](const TNMBNotePiece& piece) {
          return piece.From > 0 || piece.Height < piece.Note->Document()->NMBHeight;
        });
        for (std::size_t n = 0; cut && n < pieces.size(); ++n)
          s += (n == 0 ? " " : ",") + std::to_string(pieces[n].From) + "-" +
               std::to_string(pieces[n].From + pieces[n].Height);
        if (p.PageEndnoteFootnoteHeight[k]) s += " ef" + std::to_string(p.PageEndnoteFootnoteHeight[k]);
      }
      out.push_back(s);
    }
    return out;
  }
  // "[row/column:first drawing item,...]", a cut through a nested table followed by
  // "{r<row it goes on in, r when inside it>[its cut cells]}".
  static std::string CutCells(const std::vector<zt::TZTCellCut>& cells) {
    std::string s = "[";
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const zt::TZTCellCut& cell = cells[c];
      s += (c > 0 ? "," : "") + std::to_string(cell.Row) + "/" + std::to_string(cell.Col) + ":" +
           std::to_string(cell.DrawItemNo);
      if (cell.Inner)
        s += "{" + std::string(cell.Inner->InRow ? "r" : "") + std::to_string(cell.Inner->Row) +
             CutCells(cell.Inner->Cells) + "}";
    }
    return s + "]";
  }
  static std::string Utf8(const std::u16string& s) { return std::string(s.begin(), s.end()); }
  static std::string NoteText(const zt::TCustomZTNoteItemInfo* note) { return note ? Utf8(note->Text()) : "-"; }

  TPagingStyle style;  // outlives the editor's use of it (TearDown gives the editor its own back)
};

}  // namespace nmb::test
