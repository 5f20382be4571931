// The Enter key: new paragraphs and lines at line starts and ends, inside lines and inside text
// items, list paragraphs, the styles that follow a paragraph or a run, and refusals; a table of
// cases checked for the document, the caret, the beeps and the undo group, undone and redone.
#include <gtest/gtest.h>

#include "tests/editor/edit_case_support.h"
#include "tests/editor/full_pass_check.h"

namespace zt::edit_test {
namespace {

class EnterTest : public EditCaseFixture, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EnterTest, GivesTheDocumentAndUndoesAndRedoes) { Run(GetParam()); }

void List(TCustomZentrova& e, const char16_t* first, const char16_t* second = nullptr) {
  Marker(e);
  Cont(e, first);
  if (!second) return;
  Marker(e);
  Cont(e, second);
}

// Undo kinds: 1 delete, 4 new paragraph or line.
const EditCase kEnterCases[] = {
    {"inside_a_word_splits_the_item", [](auto& e) { Para(e, u"abcd"); }, 0, 3, 0, 3, "ENTER", "|\"ab\" |\"cd\"",
     "1:1", 0, "4/"},
    {"shift_inside_a_word_breaks_the_line", [](auto& e) { Para(e, u"abcd"); }, 0, 3, 0, 3, "S-ENTER",
     "|\"ab\" /\"cd\"", "1:1", 0, "4/"},
    {"at_a_paragraph_end_an_empty_paragraph_follows", [](auto& e) { Para(e, u"ab"); Para(e, u"cd"); }, 0, 3, 0, 3,
     "ENTER", "|\"ab\" |\"\" |\"cd\"", "1:1", 0, "4/"},
    {"shift_at_a_line_end_adds_an_empty_line", [](auto& e) { Para(e, u"ab"); }, 0, 3, 0, 3, "S-ENTER",
     "|\"ab\" /\"\"", "1:1", 0, "4/"},
    {"at_a_paragraph_start_an_empty_paragraph_goes_before", [](auto& e) { Para(e, u"ab"); }, 0, 1, 0, 1, "ENTER",
     "|\"\" |\"ab\"", "1:1", 0, "4/"},
    {"between_two_runs_the_second_starts_the_paragraph", [](auto& e) { Para(e, u"ab"); Cont(e, u"cd", 1); }, 0, 3,
     0, 3, "ENTER", "|\"ab\" |\"cd\"s1", "1:1", 0, "4/"},
    {"a_list_paragraph_continues_the_list", [](auto& e) { List(e, u"one"); }, 1, 4, 1, 4, "ENTER",
     "|M +\"one\" |M +\"\"", "3:1", 0, "4/"},
    {"a_split_list_paragraph_continues_the_list", [](auto& e) { List(e, u"abcd"); }, 1, 3, 1, 3, "ENTER",
     "|M +\"ab\" |M +\"cd\"", "3:1", 0, "4/"},
    {"an_empty_list_paragraph_ends_the_list", [](auto& e) { List(e, u"one", u""); }, 3, 1, 3, 1, "ENTER",
     "|M +\"one\" |\"\" |\"\"", "3:1", 0, "4/"},
    {"the_paragraph_style_that_follows", [](auto& e) { Para(e, u"ab", 0, kNextPara); }, 0, 3, 0, 3, "ENTER",
     "|\"ab\"p5 |\"\"p2", "1:1", 0, "4/"},
    {"the_text_style_that_follows",
     [](auto& e) {
       e.Style()->TextStyles()->Items(1)->SetNextStyleNo(3);
       Para(e, u"ab", 1);
     },
     0, 3, 0, 3, "ENTER", "|\"ab\"s1 |\"\"s3", "1:1", 0, "4/"},
    {"a_paragraph_that_wants_no_returns_refuses", [](auto& e) { Para(e, u"ab", 0, kNoReturnsPara); }, 0, 2, 0, 2,
     "ENTER", "|\"ab\"p4", "0:2", 1, ""},
    {"inside_a_read_only_paragraph_refuses", [](auto& e) { Para(e, u"ab", 0, kReadOnlyPara); }, 0, 2, 0, 2, "ENTER",
     "|\"ab\"p3", "0:2", 1, ""},
    {"at_the_end_of_a_read_only_paragraph_a_new_one_follows", [](auto& e) { Para(e, u"ab", 0, kReadOnlyPara); }, 0,
     3, 0, 3, "ENTER", "|\"ab\"p3 |\"\"", "1:1", 0, "4/"},
    {"shift_in_a_read_only_paragraph_refuses", [](auto& e) { Para(e, u"ab", 0, kReadOnlyPara); }, 0, 3, 0, 3,
     "S-ENTER", "|\"ab\"p3", "0:3", 1, ""},
    {"a_modify_protected_item_is_not_split", [](auto& e) { Para(e, u"abcd", kModify); }, 0, 3, 0, 3, "ENTER",
     "|\"abcd\"s4", "0:3", 1, ""},
    {"a_paragraph_start_protected_item_refuses", [](auto& e) { Para(e, u"ab", kParaStart); }, 0, 3, 0, 3, "ENTER",
     "|\"ab\"s6", "0:3", 1, ""},
    {"a_checkpoint_stays_with_the_paragraph_start",
     [](auto& e) {
       Para(e, u"ab");
       Checkpoint(e, 0, false);
     },
     0, 1, 0, 1, "ENTER", "|\"\"cp |\"ab\"", "1:1", 0, "4/"},
};

INSTANTIATE_TEST_SUITE_P(Keys, EnterTest, ::testing::ValuesIn(kEnterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A word wider than the editor made the document wide; Enter in its middle narrows it again.
class EnterWidthTest : public EditCaseFixture {};

TEST_F(EnterWidthTest, SplittingTheWidestWordNarrowsTheDocument) {
  edit->AddNL(std::u16string(60, u'w'), 0, 0);
  Ready();
  const Integer wide = Doc().DocumentWidth;
  PutCaret(0, 31);
  Act("ENTER");
  EXPECT_EQ(Short(Doc()), "|\"" + std::string(30, 'w') + "\" |\"" + std::string(30, 'w') + "\"");
  EXPECT_LT(Doc().DocumentWidth, wide);
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
}

// A word of its own text style glued to the first word of a list paragraph, as wide as fits the
// editor alone; Enter between the two makes it begin a list paragraph of its own, after a copy of
// the marker: the document widens by the marker.
TEST_F(EnterWidthTest, AWordThatBeginsAListParagraphAfterAMarkerWidensTheDocument) {
  auto build = [&](Integer n) {
    edit->Clear();
    Marker(*edit);
    Cont(*edit, u"a");
    edit->AddNL(std::u16string(static_cast<std::size_t>(n), u'w'), 1, -1);
    Ready();
  };
  build(1);
  const Integer narrow = Doc().DocumentWidth;
  Integer n = 1;
  while (Doc().DocumentWidth == narrow && n < 200) build(++n);
  ASSERT_LT(n, 200);
  build(n - 1);
  ASSERT_EQ(Doc().DocumentWidth, narrow);
  PutCaret(1, 2);
  Act("ENTER");
  EXPECT_EQ(Short(Doc()), "|M +\"a\" |M +\"" + std::string(static_cast<std::size_t>(n - 1), 'w') + "\"s1");
  EXPECT_GT(Doc().DocumentWidth, narrow);
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
}

}  // namespace
}  // namespace zt::edit_test
