// The caret keys: a table of documents, carets and key sequences, checked for the caret and the
// selection (nothing changes in the document, nothing beeps, nothing is recorded).
#include <gtest/gtest.h>

#include "tests/editor/edit_case_support.h"

namespace zt::edit_test {
namespace {

// Drives each row of kCaretKeyCases through one test body: the row's builder fills the editor, its
// four numbers give the selection's start and end as item and offset, and its key string is then
// played. GetParam hands the row to Run, which the fixture base supplies, so a new case needs only
// a new row. Rows share the Lines document and its expected dump kLines where three plain
// paragraphs will do, and build their own text otherwise.
class CaretKeysTest : public EditCaseFixture, public ::testing::WithParamInterface<EditCase> {};

TEST_P(CaretKeysTest, MovesTheCaret) { Run(GetParam()); }

// The short middle paragraph matters: going down from 0:8, the caret meets a line whose last place
// is 3, yet the next DOWN must land on 2:8.
void Lines(TCustomZentrova& e) {
  Para(e, u"abcdefghij");
  Para(e, u"ab");
  Para(e, u"abcdefghij");
}

// Has to match what Lines builds, since the keys leave the text alone; change both together.
const char* const kLines = "|\"abcdefghij\" |\"ab\" |\"abcdefghij\"";

// Items count from 0 and offsets from 1, so 0:11 is the place after the "j" of "abcdefghij".
// Offsets count UTF-16 units: the surrogate pair takes two, so LEFT LEFT goes from 4 to 3 to 1. A
// trailing range such as "2:5-2:1" puts the fixed end first, so it may run backwards.
const EditCase kCaretKeyCases[] = {
    {"left_at_the_document_start_stays", Lines, 0, 1, 0, 1, "LEFT", kLines, "0:1", 0, ""},
    {"right_at_a_line_end_goes_to_the_next_line", Lines, 0, 11, 0, 11, "RIGHT", kLines, "1:1", 0, ""},
    {"left_at_a_line_start_goes_to_the_previous_line", Lines, 1, 1, 1, 1, "LEFT", kLines, "0:11", 0, ""},
    {"right_never_stops_on_a_list_marker",
     [](auto& e) {
       Para(e, u"ab");
       // The marker takes item number 1, so "cd" is item 2 and RIGHT from 0:3 must land on 2:1.
       Marker(e);
       Cont(e, u"cd");
     },
     0, 3, 0, 3, "RIGHT", "|\"ab\" |M +\"cd\"", "2:1", 0, ""},
    {"left_never_stops_on_a_list_marker",
     [](auto& e) {
       // The mirror of the case above: LEFT from 2:1 skips item 1 and lands after "ab", at 0:3.
       Para(e, u"ab");
       Marker(e);
       Cont(e, u"cd");
     },
     2, 1, 2, 1, "LEFT", "|\"ab\" |M +\"cd\"", "0:3", 0, ""},
    {"ctrl_right_passes_a_word_and_its_spaces", [](auto& e) { Para(e, u"ab  cd ef"); }, 0, 1, 0, 1, "C-RIGHT",
     "|\"ab  cd ef\"", "0:5", 0, ""},
    {"ctrl_right_stops_before_a_delimiter", [](auto& e) { Para(e, u"ab,cd"); }, 0, 1, 0, 1, "C-RIGHT",
     "|\"ab,cd\"", "0:3", 0, ""},
    {"ctrl_left_goes_to_the_word_start", [](auto& e) { Para(e, u"ab cd"); }, 0, 6, 0, 6, "C-LEFT", "|\"ab cd\"",
     "0:4", 0, ""},
    {"ctrl_left_twice", [](auto& e) { Para(e, u"ab cd"); }, 0, 6, 0, 6, "C-LEFT C-LEFT", "|\"ab cd\"", "0:1", 0, ""},
    {"a_cluster_is_one_step", [](auto& e) { Para(e, u"e\u0301x"); }, 0, 1, 0, 1, "RIGHT", "|\"e\u0301x\"", "0:3", 0,
     ""},
    {"a_surrogate_pair_is_one_step", [](auto& e) { Para(e, u"\U0001F600x"); }, 0, 4, 0, 4, "LEFT LEFT",
     "|\"\U0001F600x\"", "0:1", 0, ""},
    {"right_to_left_text_moves_in_logical_order", [](auto& e) { Para(e, u"\u05D0\u05D1\u05D2", 0, 2); }, 0, 1, 0, 1,
     "RIGHT", "|\"\u05D0\u05D1\u05D2\"p2", "0:2", 0, ""},
    {"home_and_end", Lines, 2, 5, 2, 5, "END", kLines, "2:11", 0, ""},
    {"home", Lines, 2, 5, 2, 5, "HOME", kLines, "2:1", 0, ""},
    {"ctrl_home_and_ctrl_end", Lines, 1, 2, 1, 2, "C-END", kLines, "2:11", 0, ""},
    {"ctrl_home", Lines, 1, 2, 1, 2, "C-HOME", kLines, "0:1", 0, ""},
    {"down_over_a_short_line_keeps_the_column", Lines, 0, 8, 0, 8, "DOWN DOWN", kLines, "2:8", 0, ""},
    {"down_then_up_returns_to_the_column", Lines, 0, 8, 0, 8, "DOWN UP", kLines, "0:8", 0, ""},
    {"up_on_the_first_line_stays", Lines, 0, 5, 0, 5, "UP", kLines, "0:5", 0, ""},
    // Ctrl alone with Up and Down scrolls the view (the control's keys); with Shift it selects.
    {"ctrl_down_selects_to_the_next_paragraph", Lines, 0, 5, 0, 5, "CS-DOWN", kLines, "1:1", 0, "", "0:5-1:1"},
    {"ctrl_up_selects_to_the_paragraph_start", Lines, 2, 5, 2, 5, "CS-UP", kLines, "2:1", 0, "", "2:5-2:1"},
    {"ctrl_down_scrolls_and_leaves_the_caret", Lines, 0, 5, 0, 5, "C-DOWN", kLines, "0:5", 0, ""},
    {"page_down_near_the_end_goes_to_the_end", Lines, 0, 2, 0, 2, "PGDN", kLines, "2:11", 0, ""},
    {"page_up_near_the_start_goes_to_the_start", Lines, 2, 3, 2, 3, "PGUP", kLines, "0:1", 0, ""},
    {"shift_extends_the_selection", Lines, 0, 2, 0, 2, "S-RIGHT S-RIGHT", kLines, "0:4", 0, "", "0:2-0:4"},
    {"shift_down_selects_to_the_line_below", Lines, 0, 3, 0, 3, "S-DOWN", kLines, "1:3", 0, "", "0:3-1:3"},
    {"by_paragraphs_in_paragraph_selection_mode",
     [](auto& e) {
       // In this mode S-DOWN takes in the whole next paragraph: the end moves from 1:2 to 2:3,
       // after "ef", while the start stays at 0:1.
       e.Style()->SetSelectionMode(ztsmParagraph);
       Para(e, u"ab");
       Para(e, u"cd");
       Para(e, u"ef");
       // A paragraph beyond the expected end shows that one key press adds one paragraph and does
       // not run on to the document's end.
       Para(e, u"gh");
     },
     0, 1, 1, 2, "S-DOWN", "|\"ab\" |\"cd\" |\"ef\" |\"gh\"", "2:3", 0, "", "0:1-2:3"},
};

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, CaretKeysTest, ::testing::ValuesIn(kCaretKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zt::edit_test
