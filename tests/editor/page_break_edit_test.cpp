// Page breaks and soft lines through edits: a page break stays with the first item of its
// paragraph (the list marker of a list paragraph) when items are joined to a marker's paragraph,
// lists are applied, removed or re-levelled, lines are broken and page breaks inserted; and
// undoing gives back every flag and paragraph style where it was.
#include <gtest/gtest.h>

#include "tests/editor/edit_case_support.h"
#include "tests/editor/full_pass_check.h"

namespace zt::edit_test {
namespace {

class PageBreakEditTest : public ListCaseFixture, public ::testing::WithParamInterface<EditCase> {};

TEST_P(PageBreakEditTest, KeepsThePageBreakAndUndoesAndRedoes) { Run(GetParam()); }

void ListedOneTwoThree(TCustomZentrova& e) {
  Marker(e);
  Cont(e, u"one");
  Para(e, u"two");
  Para(e, u"three");
  PageBreak(e);
}

// In list 1, of two levels.
void ListedWithPageBreak(TCustomZentrova& e) {
  Marker(e, false, 1);
  PageBreak(e);
  Cont(e, u"ab");
}

// A paragraph of style 1, then a list paragraph of style 2 with a second line.
void ParagraphThenListWithSoftLine(TCustomZentrova& e) {
  Para(e, u"x", 0, 1);
  Marker(e);
  e.ZTData->GetItem(1)->ParaNo = 2;
  Cont(e, u"ab");
  Cont(e, u"hd");
  LineBreak(e);
}

void RunPictureRun(TCustomZentrova& e) {
  Para(e, u"ab");
  e.AddItem(u"", std::make_unique<TPropItem>(e.ZTData));
  e.ZTData->GetItem(1)->SetSameAsPrev(true);
  Cont(e, u"cd");
}

// Undo kinds: 1 delete, 4 new paragraph or line, 5 page break inserted, 6 removed, 14 lists.
const EditCase kPageBreakCases[] = {
    {"joining_an_item_to_a_marker_paragraph", ListedOneTwoThree, 1, 1, 3, 1, "DELSEL", "|M +\"three\"", "1:1", 0,
     "1/"},
    {"a_list_takes_the_page_break_onto_its_marker", [](auto& e) { Para(e, u"ab"); PageBreak(e); }, 0, 1, 0, 1,
     "LIST0", "|MPB +\"ab\"", "1:1", 0, "14/"},
    {"removing_a_list_gives_the_page_break_to_the_text", ListedWithPageBreak, 1, 1, 1, 1, "NOLIST", "|\"ab\"PB",
     "0:1", 0, "14/"},
    {"another_level_keeps_the_page_break", ListedWithPageBreak, 1, 1, 1, 1, "DEEPER", "|MPB +\"ab\"", "1:1", 0,
     "14/"},
    {"a_soft_line_keeps_its_paragraph_style", ParagraphThenListWithSoftLine, 0, 1, 2, 3, "DELSEL", "|\"hd\"p2", "0:1", 0,
     "1/"},
    {"shift_enter_at_a_paragraph_start_moves_the_page_break_up",
     [](auto& e) { Para(e, u"ab"); Para(e, u"cd"); PageBreak(e); }, 1, 1, 1, 1, "S-ENTER",
     "|\"ab\" |\"\"PB /\"cd\"", "2:1", 0, "4/"},
    {"removing_the_page_break_of_a_line_start_changes_nothing",
     [](auto& e) { Para(e, u"ab"); Para(e, u"cd"); PageBreak(e); }, 1, 1, 1, 1, "S-ENTER NOPAGEBREAK",
     "|\"ab\" |\"\"PB /\"cd\"", "2:1", 0, "4/"},
    {"a_page_break_after_a_picture_inside_a_line", RunPictureRun, 1, 1, 1, 1, "PAGEBREAK", "|\"ab\" +O |\"cd\"PB",
     "2:1", 0, "5/"},
    {"a_page_break_between_two_runs", [](auto& e) { Para(e, u"ab"); Cont(e, u"cd", 1); }, 0, 3, 0, 3, "PAGEBREAK",
     "|\"ab\" |\"cd\"s1PB", "1:1", 0, "5/"},
};

INSTANTIATE_TEST_SUITE_P(Edits, PageBreakEditTest, ::testing::ValuesIn(kPageBreakCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PageBreakLayoutTest : public ListCaseFixture {};

// A page break at the end of a line after a line break in a list whose every line is indented:
// that line starts a paragraph of its own, and the lines after it in the same paragraph lose the
// indent.
TEST_F(PageBreakLayoutTest, TheLinesAfterALineThatLeavesAnIndentedListLoseTheIndent) {
  style.ListStyles()->Items(0)->Levels().Items(0)->SetLeftIndent(24);
  Marker(*edit);
  Cont(*edit, u"a");
  Cont(*edit, u"by");
  LineBreak(*edit);
  Cont(*edit, u"cz");
  LineBreak(*edit);
  Ready();
  PutCaret(2, 3);
  Act("PAGEBREAK");
  ASSERT_EQ(Short(Doc()), "|M +\"a\" |\"by\"PB /\"cz\"");
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
}

}  // namespace
}  // namespace zt::edit_test
