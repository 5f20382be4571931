// Pagination after an edit goes on from the pagination before: seeded random edits (characters
// typed, Enter, Backspace and Delete, a selection deleted, paragraphs inserted, paragraph styles
// with keep rules, page breaks, lines typed into table cells) on documents with keep rules, page
// breaks, footnotes (numbered through the document or page by page), tables with heading rows and
// rows taller than a page, tables nested in cells going on over pages, and lines taller than a
// page in the text and in cells. After every edit the
// page records must be exactly those of a whole pass, and the window must show what it shows
// after a whole pass.
// PR_SEEDS=n runs more seeds (3 by default), PR_STEPS=n more edits per seed (40 by default),
// PR_FIRST=n starts at seed n (1 by default).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "layout/selection.h"
#include "platform/graphics/bitmap.h"
#include "tables/table_inplace_edit.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

unsigned EnvCount(const char* name, unsigned def) {
  const char* v = std::getenv(name);
  return v ? static_cast<unsigned>(std::atoi(v)) : def;
}

class PaginatorResumeTest : public PaginatorTest {
 protected:
  Integer Random(Integer n) { return static_cast<Integer>(rng() % static_cast<unsigned>(std::max<Integer>(n, 1))); }

  void Build() {
    main().Clear();
    const Integer blocks = 30 + Random(16);
    for (Integer b = 0; b < blocks; ++b) {
      switch (Random(11)) {
        case 0: {
          std::vector<Integer> cells;
          for (Integer r = 0, rows = 2 + Random(6); r < rows; ++r) cells.push_back(1 + Random(4));
          const Integer tall = Random(static_cast<Integer>(cells.size()));
          const bool withTall = Random(3) == 0;
          if (withTall) cells[static_cast<std::size_t>(tall)] = 20;
          zt::TZTTableItemInfo& table = Table(cells);
          // A footnote at the end of the tall row's cell, on the page its cut goes on to.
          if (withTall && Random(2) == 0) FootnoteIn(*table.GetCells(tall, 0), u"cell note");
          if (Random(2) == 0) table.SetHeadingRowCount(1);
          break;
        }
        case 1:
          NamedGrid(3 + Random(8), 2).SetHeadingRowCount(Random(2));
          break;
        case 2:
          Para(1 + Random(4));
          Footnote(1 + Random(3));
          break;
        case 3:
          Lines(1, kKeepNext);
          Para(1 + Random(6), kTogether);
          break;
        case 4:
          Para(2 + Random(5), kWidowOrphan);
          break;
        case 5:
          Para(1 + Random(3));
          if (Random(2) == 0) PageBreak();
          break;
        case 6: {
          // A table nested in a table's cell, sometimes with a row taller than a page, sometimes
          // nested once more.
          std::vector<Integer> rows;
          for (Integer r = 0, count = 3 + Random(25); r < count; ++r) rows.push_back(1 + Random(2));
          if (Random(3) == 0) rows[static_cast<std::size_t>(Random(static_cast<Integer>(rows.size())))] = 25;
          zt::TZTTableItemInfo& nested = NestedTable(*Table({Random(3)}).GetCells(0, 0), rows, 1 + Random(2));
          if (Random(3) == 0) NestedTable(*nested.GetCells(Random(nested.RowCount()), 0), {2, 20, 1});
          if (Random(2) == 0) FootnoteIn(*nested.GetCells(Random(nested.RowCount()), 0), u"nested note");
          break;
        }
        case 7: {
          // A line taller than the room on a page (a box between words), in the text or in a cell.
          const Integer height = 240 + Random(100);
          if (Random(2) == 0) {
            main().AddNL(u"before", 0, kPlain);
            Box(60, height, false)->ParaNo = -1;
            main().AddNL(u"after", 0, -1);
          } else {
            zt::TZTTableCellData& cell = *Table({1 + Random(3)}).GetCells(0, 0);
            cell.AddItem(u"", std::make_unique<zt::fmt_test::TBoxStub>(&cell, 60, height));
            cell.AddNL(u"after", 0, -1);
          }
          break;
        }
        default:
          Para(1 + Random(5), Random(2) == 0 ? kPlain : kKeepNextTogether);
          break;
      }
    }
    Paginate();
    // The notes are laid out after the document's first pagination: the pages take their room.
    control().CalculatePageCount();
  }

  // Some text item of the main document, -1 when none.
  Integer TextItem() {
    for (int tries = 0; tries < 20; ++tries) {
      const Integer item = Random(doc().ItemCount());
      if (doc().GetItem(item)->StyleNo >= 0) return item;
    }
    return -1;
  }
  void CaretInText(Integer item) {
    const Integer before = doc().GetOffsBeforeItem(item), after = doc().GetOffsAfterItem(item);
    const Integer offs = before + Random(after - before + 1);
    zt::SetSelectionBounds(doc(), item, offs, item, offs);
  }
  void Key(Word key) {
    main().KeyDown(key, {});
    H().Pump();
  }

  // One random edit; its name for the failure message.
  std::string Edit() {
    const Integer item = TextItem();
    if (item < 0) return "none";
    switch (Random(9)) {
      case 0: {
        CaretInText(item);
        WideChar c = Random(4) == 0 ? u' ' : u'y';
        main().KeyPress(c);
        H().Pump();
        return "type at " + std::to_string(item);
      }
      case 1:
        CaretInText(item);
        Key(VK_RETURN);
        return "Enter at " + std::to_string(item);
      case 2:
        zt::SetSelectionBounds(doc(), item, doc().GetOffsBeforeItem(item), item, doc().GetOffsBeforeItem(item));
        Key(VK_BACK);
        return "Backspace at " + std::to_string(item);
      case 3:
        zt::SetSelectionBounds(doc(), item, doc().GetOffsAfterItem(item), item, doc().GetOffsAfterItem(item));
        Key(VK_DELETE);
        return "Delete at " + std::to_string(item);
      case 4: {
        const Integer last = std::min(doc().ItemCount() - 1, item + Random(4));
        zt::SetSelectionBounds(doc(), item, doc().GetOffsBeforeItem(item), last, doc().GetOffsAfterItem(last));
        Key(VK_DELETE);
        return "delete " + std::to_string(item) + ".." + std::to_string(last);
      }
      case 5:
        CaretInText(item);
        main().InsertText(u"one two three\r\nfour five\r\nsix");
        H().Pump();
        return "paragraphs at " + std::to_string(item);
      case 6: {
        CaretInText(item);
        const Integer para = Random(5);
        main().ApplyParaStyle(para);
        H().Pump();
        return "paragraph style " + std::to_string(para) + " at " + std::to_string(item);
      }
      case 7:
        CaretInText(item);
        main().InsertPageBreak();
        H().Pump();
        return "page break at " + std::to_string(item);
      default:
        return TypeInCell();
    }
  }
  std::string TypeInCell() {
    for (Integer no = 0; no < doc().ItemCount(); ++no) {
      auto* table = dynamic_cast<zt::TZTTableItemInfo*>(doc().GetItem(no));
      if (!table || Random(3) != 0) continue;
      const Integer row = Random(table->RowCount());
      table->EditCell(row, 0);
      Integer r = -1, c = -1;
      zt::TZTTableInplaceEdit* cell = table->GetEditedCell(r, c);
      if (!cell) return "no cell editor";
      cell->InsertText(Random(2) == 0 ? u"cell\r\ncell" : u"c");
      H().Pump();
      zt::SetSelectionBounds(doc(), 0, doc().GetOffsBeforeItem(0), 0, doc().GetOffsBeforeItem(0));
      H().Pump();
      return "cell of table " + std::to_string(no) + " row " + std::to_string(row);
    }
    return "no table";
  }

  // Where a note of the page records is: its item number in the main document, "cell" inside a
  // table, "-" for none.
  std::string NoteAt(const zt::TCustomZTNoteItemInfo* note) {
    if (!note) return "-";
    for (Integer no = 0; no < doc().ItemCount(); ++no)
      if (doc().GetItem(no) == note) return std::to_string(no);
    return "cell";
  }
  // The page records with the slices' left and right edges, the items of their footnotes and how
  // many footnotes each page shows.
  std::vector<std::string> Records() {
    std::vector<std::string> out = Dump();
    const TNMBPageRecords& p = edit->Pages();
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] += " x" + std::to_string(p.FZTPageRectArray[i].left) + "-" + std::to_string(p.FZTPageRectArray[i].right) +
                " f" + NoteAt(p.PageFootnoteStart[i]) + ".." + NoteAt(p.PageFootnoteEnd[i]) + " shows " +
                std::to_string(edit->PageFootnotes(static_cast<Integer>(i) + 1).size());
    return out;
  }

  void RunSeed(unsigned seed, unsigned steps) {
    rng.seed(seed);
    // Footnotes numbered through the document on even seeds, page by page on odd ones.
    style.SetFootnotePageReset(seed % 2 != 0);
    Build();
    for (unsigned step = 0; step < steps; ++step) {
      const std::vector<std::string> beforeEdit = Records();
      const std::string edit_ = Edit();
      const std::vector<std::string> afterEdit = Records();
      control().CalculatePageCount();
      const std::vector<std::string> whole = Records();
      ASSERT_EQ(afterEdit, whole) << "seed " << seed << ", step " << step << ": " << edit_ << "\nbefore it:\n"
                                  << ::testing::PrintToString(beforeEdit);
    }
  }

  // The window's picture as the editor keeps it: the rows of the back buffer.
  std::vector<std::vector<TColor>> Screen() {
    const TBitmap& shot = *edit->BackBuffer();
    std::vector<std::vector<TColor>> rows(static_cast<std::size_t>(shot.Height()));
    for (Integer y = 0; y < shot.Height(); ++y)
      for (Integer x = 0; x < shot.Width(); ++x) rows[static_cast<std::size_t>(y)].push_back(shot.GetPixel(x, y));
    return rows;
  }

  std::mt19937 rng;
};

TEST_F(PaginatorResumeTest, RandomEditsPaginateAsAWholePass) {
  const unsigned seeds = EnvCount("PR_SEEDS", 3), steps = EnvCount("PR_STEPS", 40);
  for (unsigned seed = EnvCount("PR_FIRST", 1); seed <= seeds; ++seed) {
    RunSeed(seed, steps);
    if (HasFatalFailure()) return;
  }
}

// A keep-with-next line at a page's foot goes over with the paragraph after it when that one's
// first line does not fit; paragraphs typed at that paragraph's start, on the page after the
// line's, take the line back to the page it left with the first of them, as a whole pass does. The line's next paragraph is
// a line taller than the room, or a paragraph kept together taller than a page.
TEST_F(PaginatorResumeTest, KeepWithNextLineComesBackWhenItsNextParagraphChanges) {
  for (const bool tallLine : {true, false}) {
    main().Clear();
    Para(12);
    Lines(1, kKeepNext);
    const Integer next = doc().ItemCount();
    if (tallLine) {
      Box(60, 280, false);
    } else {
      Para(20, kTogether);
    }
    Paginate();
    ASSERT_LE(3, control().PageCount()) << ::testing::PrintToString(Dump());
    ASSERT_EQ(next - 1, control().Pages().PageStartItemNo[1]);
    zt::SetSelectionBounds(doc(), next, doc().GetOffsBeforeItem(next), next, doc().GetOffsBeforeItem(next));
    main().InsertText(u"one\r\ntwo");
    H().Pump();
    const std::vector<std::string> resumed = Dump();
    control().CalculatePageCount();
    EXPECT_EQ(Dump(), resumed) << (tallLine ? "tall line" : "kept together");
    EXPECT_EQ(next, control().Pages().PageEndItemNo[0]) << ::testing::PrintToString(Dump());
  }
}

// Seeds that once failed: 466 (34 steps), paragraphs typed at the start of a line taller than the
// room, whose keep-with-next line before it had gone to the page before it alone.
TEST_F(PaginatorResumeTest, SeedsThatOnceFailedPaginateAsAWholePass) {
  for (const auto& [seed, steps] : std::vector<std::pair<unsigned, unsigned>>{{466, 34}}) {
    RunSeed(seed, steps);
    if (HasFatalFailure()) return;
  }
}

// What the window shows after each edit (paginated from the page before it and repainted where it
// changed) is what it shows once the whole document is paginated and the window repainted.
TEST_F(PaginatorResumeTest, ScreenAfterEditsIsTheWholePassScreen) {
  for (unsigned seed = 1; seed <= 3 && !HasFatalFailure(); ++seed) {
    rng.seed(seed);
    style.SetFootnotePageReset(seed % 2 != 0);
    Build();
    edit->UpdateRect(edit->GetClientRect());
    for (unsigned step = 0; step < 8; ++step) {
      const std::string made = Edit();
      const std::vector<std::vector<TColor>> shown = Screen();
      control().CalculatePageCount();
      edit->UpdateRect(edit->GetClientRect());
      const std::vector<std::vector<TColor>> whole = Screen();
      ASSERT_EQ(shown.size(), whole.size());
      for (std::size_t y = 0; y < shown.size(); ++y)
        ASSERT_TRUE(shown[y] == whole[y]) << "seed " << seed << ", step " << step << ": " << made << ", row " << y;
    }
  }
}

}  // namespace
}  // namespace nmb::test
