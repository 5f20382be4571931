// Typing and text insertion through the editor control: a table of input scripts run against a
// small document, each checked for the document dump, the caret, the undo groups and the beeps;
// then undoing everything must give the document back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/text/item_text.h"
#include "tests/editor/edit_control_test_support.h"

namespace zt::edit_test {
namespace {

// Extra styles of these tests: text 4 modify-protected, 5 concatenation-protected (both
// Unicode); paragraph 3 read-only.
constexpr Integer kModifyProtected = 4, kConcatProtected = 5, kReadOnlyPara = 3;

// One row of the table. The test builds the document, calls Ready, puts the caret at
// caretItem:caretOffs, runs the script, and then compares items, caret, undo groups and beeps with
// the last four fields. So build should only add content; the caret is placed for it afterwards.
struct TypingCase {
  const char* name;
  // Builds the document (nothing is formatted yet).
  std::function<void(TCustomZentrova&)> build;
  // Offsets count from 1: in ab, 1 is before a and 3 behind b. Typing xyz at 3 leaves the caret at
  // 6.
  Integer caretItem, caretOffs;
  // A script: "t..." types characters, "k..." presses a key (BS, DEL, ENTER, TAB, CTRLTAB),
  // "i..." inserts UTF-16 text, "a..." inserts 8-bit text, "u..." sends WM_UNICHAR with a hex
  // code point, "s..." / "p..." set the current text / paragraph style, "R" makes the editor read-only, "S..." sets
  // SpacesInTab.
  std::vector<std::string> script;
  std::vector<std::string> dump;  // items only (the checkpoint line is checked apart)
  std::string caret;
  // One entry per group, written as its kind and a slash. An empty list means that the script
  // recorded nothing, as in the refused cases.
  std::vector<std::string> groups;
  // Beeps of the script alone, counted from a base taken just before it. Refused typing beeps once
  // per character, so tXY in a read-only editor gives 2.
  std::size_t beeps;
};

class TypingTest : public EditControlFixture, public ::testing::WithParamInterface<TypingCase> {
 protected:
  void SetUp() override {
    EditControlFixture::SetUp();
    // The order gives the styles their numbers: the fixture's sheet holds text styles 0 to 3, so
    // the modify-protected one becomes 4 and the concatenation-protected one 5, as the constants
    // above expect.
    for (TZTProtectOption option : {ztprModifyProtect, ztprConcateProtect}) {
      TFontInfo* font = style.TextStyles()->Add();
      font->SetUnicode(true);
      font->SetSize(10);
      font->SetProtection(TZTProtectOptions{option});
    }
    style.ParaStyles()->Add()->SetOptions(TZTParaOptions{ztpaoReadOnly});
  }

  // The first letter picks the action and the rest is its argument. A step may be a lone letter,
  // as R is, but not empty: substr(1) throws on an empty string.
  void Run(const std::string& step) {
    const std::string arg = step.substr(1);
    // Typing and i take the script's UTF-8 as UTF-16; a passes the bytes on as they are.
    std::u16string wide = platform::UTF8ToUTF16(arg);
    switch (step[0]) {
      case 't': Type(wide); break;
      case 'i': edit->InsertTextW(wide, false); break;
      case 'a': edit->InsertTextA(arg, false); break;
      case 'u':
        // The argument is hexadecimal. u1F600 sends the code point in a single message although
        // the text holds it as two UTF-16 units, which is why the caret moves from 2 to 4.
        edit->Perform(platform::WM_UNICHAR, static_cast<platform::WPARAM>(std::stoul(arg, nullptr, 16)));
        break;
      case 's': edit->SetCurTextStyleNo(std::stoi(arg)); break;
      case 'p': edit->SetCurParaStyleNo(std::stoi(arg)); break;
      case 'S': style.SetSpacesInTab(std::stoi(arg)); break;
      case 'R': edit->SetReadOnly(true); break;
      case 'k':
        if (arg == "BS") Press(platform::VK_BACK);
        if (arg == "DEL") Press(platform::VK_DELETE);
        if (arg == "ENTER") Press(platform::VK_RETURN);
        if (arg == "TAB") {
          // The tab character goes between key down and key up, the order in which Windows
          // delivers the messages of a real key press.
          H().KeyDown(platform::VK_TAB);
          H().Char(u'\t');
          H().KeyUp(platform::VK_TAB);
          H().Pump();
        }
        if (arg == "CTRLTAB") Press(platform::VK_TAB, {platform::ssCtrl});
        break;
      // FAIL leaves only Run; the loop in the test goes on to the next step, with the failure
      // recorded.
      default: FAIL() << "bad step " << step;
    }
  }
};

TEST_P(TypingTest, GivesTheDocumentAndUndoesToTheOriginal) {
  const TypingCase& c = GetParam();
  c.build(*edit);
  Ready();
  PutCaret(c.caretItem, c.caretOffs);
  // Taken after Ready and the caret move, so that the comparison at the end sees only what the
  // script did.
  const std::vector<std::string> original = Dump(Doc());
  const std::size_t beepsBefore = Beeps();
  for (const std::string& step : c.script) Run(step);
  EXPECT_EQ(Items(Doc()), c.dump);
  EXPECT_EQ(Caret(), c.caret);
  EXPECT_EQ(UndoGroups(), c.groups);
  EXPECT_EQ(Beeps() - beepsBefore, c.beeps);
  // The R step leaves the editor read-only; lifting that here lets every case undo on an editable
  // control.
  edit->SetReadOnly(false);
  UndoAll();
  EXPECT_EQ(Dump(Doc()), original);
}

void Para(TCustomZentrova& e, const char16_t* text, Integer styleNo = 0, Integer paraNo = 0) {
  e.AddNL(text, styleNo, paraNo);
}

// Undo kinds: 2 insert, 4 misc typing, 7 typing.
const TypingCase kTypingCases[] = {
    {"letters_coalesce_into_one_typing_group", [](auto& e) { Para(e, u"ab"); }, 0, 3, {"txyz"},
     {"0 TZTTextItemInfo s0 p0 U \"abxyz\""}, "0:6", {"7/"}, 0},
    {"typing_in_the_middle", [](auto& e) { Para(e, u"ad"); }, 0, 2, {"tbc"},
     {"0 TZTTextItemInfo s0 p0 U \"abcd\""}, "0:4", {"7/"}, 0},
    {"backspace_character_is_not_typed", [](auto& e) { Para(e, u"ab"); }, 0, 3, {"tx", "t\b", "ty"},
     {"0 TZTTextItemInfo s0 p0 U \"abxy\""}, "0:5", {"7/"}, 0},
    {"backspace_key_leaves_the_typing_run", [](auto& e) { Para(e, u"ab"); }, 0, 3, {"tx", "kBS", "ty"},
     {"0 TZTTextItemInfo s0 p0 U \"abxy\""}, "0:5", {"7/"}, 0},
    {"other_style_in_a_word_splits_it", [](auto& e) { Para(e, u"abcd"); }, 0, 3, {"s1", "tX"},
     {"0 TZTTextItemInfo s0 p0 U \"ab\"", "1 TZTTextItemInfo s1 p0 + U \"X\"", "2 TZTTextItemInfo s0 p0 + U \"cd\""},
     "1:2", {"2/"}, 0},
    {"other_style_at_the_end_types_into_the_next_run",
     [](auto& e) {
       // Caret 0:3 is the boundary of the two runs. With style 1 current, the letter joins the run
       // behind the boundary, so X becomes the first letter of that item and no new item is made:
       // the caret is at 1:2, and the group has kind 7 rather than the 2 of a split.
       Para(e, u"ab");
       e.Add(u"cd", 1);
     },
     0, 3, {"s1", "tX"}, {"0 TZTTextItemInfo s0 p0 U \"ab\"", "1 TZTTextItemInfo s1 p0 + U \"Xcd\""}, "1:2",
     {"7/"}, 0},
    {"modify_protected_inside_beeps", [](auto& e) { Para(e, u"abc", kModifyProtected); }, 0, 2, {"s4", "tX"},
     {"0 TZTTextItemInfo s4 p0 U \"abc\""}, "0:2", {}, 1},
    {"modify_protected_at_the_end_makes_a_new_item", [](auto& e) { Para(e, u"abc", kModifyProtected); }, 0, 4,
     {"s4", "tX"}, {"0 TZTTextItemInfo s4 p0 U \"abc\"", "1 TZTTextItemInfo s4 p0 + U \"X\""}, "1:2", {"2/"}, 0},
    {"concatenation_protected_never_grows", [](auto& e) { Para(e, u"ab", kConcatProtected); }, 0, 3,
     {"s5", "tXY"},
     {"0 TZTTextItemInfo s5 p0 U \"ab\"", "1 TZTTextItemInfo s5 p0 + U \"X\"", "2 TZTTextItemInfo s5 p0 + U \"Y\""},
     "2:2", {"2/", "2/"}, 0},
    {"read_only_paragraph_beeps", [](auto& e) { Para(e, u"ab", 0, kReadOnlyPara); }, 0, 2, {"tX"},
     {"0 TZTTextItemInfo s0 p3 U \"ab\""}, "0:2", {}, 1},
    {"read_only_editor_beeps", [](auto& e) { Para(e, u"ab"); }, 0, 2, {"R", "tXY"},
     {"0 TZTTextItemInfo s0 p0 U \"ab\""}, "0:2", {}, 2},
    {"line_ends_make_paragraphs", [](auto& e) { Para(e, u"xy"); }, 0, 2, {"ia\r\nb\rc\n\rd"},
     {"0 TZTTextItemInfo s0 p0 U \"xa\"", "1 TZTTextItemInfo s0 p0 U \"b\"", "2 TZTTextItemInfo s0 p0 U \"c\"",
      "3 TZTTextItemInfo s0 p0 U \"dy\""},
     "3:2", {"2/"}, 0},
    {"leading_line_end_splits_the_paragraph", [](auto& e) { Para(e, u"xy"); }, 0, 2, {"i\rab"},
     {"0 TZTTextItemInfo s0 p0 U \"x\"", "1 TZTTextItemInfo s0 p0 U \"aby\""}, "1:3", {"2/"}, 0},
    {"line_breaks_in_unicode_text", [](auto& e) { Para(e, u""); }, 0, 1, {"ia\vb\u2028c\u2029d"},
     {"0 TZTTextItemInfo s0 p0 U \"a\"", "1 TZTTextItemInfo s0 p0 BR U \"b\"", "2 TZTTextItemInfo s0 p0 BR U \"c\"",
      "3 TZTTextItemInfo s0 p0 U \"d\""},
     "3:2", {"2/"}, 0},
    {"vertical_tab_is_a_character_of_8_bit_text", [](auto& e) { Para(e, u"", 2); }, 0, 1, {"s2", "aa\vb"},
     {"0 TZTTextItemInfo s2 p0 \"a\vb\""}, "0:4", {"2/"}, 0},
    {"form_feed_starts_a_page", [](auto& e) { Para(e, u""); }, 0, 1, {"ia\fb"},
     {"0 TZTTextItemInfo s0 p0 U \"a\"", "1 TZTTextItemInfo s0 p0 PB U \"b\""}, "1:2", {"2/"}, 0},
    {"tab_as_spaces", [](auto& e) { Para(e, u"ab"); }, 0, 2, {"S4", "kTAB"},
     {"0 TZTTextItemInfo s0 p0 U \"a    b\""}, "0:6", {"2/"}, 0},
    {"unichar_above_the_basic_plane_is_one_pair", [](auto& e) { Para(e, u"ab"); }, 0, 2, {"u1F600"},
     {"0 TZTTextItemInfo s0 p0 U \"a\U0001F600b\""}, "0:4", {"4/"}, 0},
    {"unichar_probe_inserts_nothing", [](auto& e) { Para(e, u"ab"); }, 0, 2, {"uFFFF"},
     {"0 TZTTextItemInfo s0 p0 U \"ab\""}, "0:2", {}, 0},
    {"unichar_surrogate_value_is_refused", [](auto& e) { Para(e, u"ab"); }, 0, 2, {"uD83D"},
     {"0 TZTTextItemInfo s0 p0 U \"ab\""}, "0:2", {}, 1},
    {"typing_into_an_empty_paragraph_takes_the_paragraph_style", [](auto& e) { Para(e, u"", 0, 2); }, 0, 1,
     {"p0", "tz"}, {"0 TZTTextItemInfo s0 p0 U \"z\""}, "0:2", {"4/"}, 0},
};

// Undoing typing in an 8-bit paragraph, then in a Unicode one: each character goes to the redo
// list in its own form, and redoing puts both back.
TEST_F(EditControlFixture, UndoOfTypingInItemsOfBothFormsKeepsTheirForms) {
  // Style 0 holds UTF-16 and style 2 8-bit text, so the two typed characters are stored in units
  // of different size, and neither may come back from the redo list in the other's form.
  edit->AddNL(u"uni", 0, 0);
  edit->AddNL(u"ansi", 2, 0);
  Ready();
  PutCaret(0, 2);
  Type(u"X");
  PutCaret(1, 2);
  Type(u"y");
  // Undo runs backwards: first y leaves ansi, then X leaves uni. Redo puts X back first.
  edit->Undo();
  edit->Undo();
  EXPECT_EQ(ItemText(0), "uni");
  EXPECT_EQ(ItemText(1), "ansi");
  edit->Redo();
  edit->Redo();
  EXPECT_EQ(ItemText(0), "uXni");
  // The two literals join to aynsi: y was typed at offset 2, behind the a.
  EXPECT_EQ(ItemText(1), "ayns" "i");
}

INSTANTIATE_TEST_SUITE_P(Scripts, TypingTest, ::testing::ValuesIn(kTypingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zt::edit_test
