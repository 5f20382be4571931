// The text of any item of the editor's document changed as one undoable step: converted into the
// item's form from UTF-16 or 8-bit text or taken as raw bytes, the selection kept inside the new
// text, the document back as it was after undo and as changed after redo.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/text/item_text.h"
#include "tests/editor/edit_case_support.h"

namespace zt::edit_test {
namespace {

class ItemTextEdit : public EditCaseFixture {
 protected:
  // "ab" (Unicode) then "cd" (8-bit, code page 1252) and "ef" (Unicode) in one paragraph each.
  void Build() {
    Para(*edit, u"ab");
    Para(*edit, u"cd", kAnsi);
    Para(*edit, u"ef");
    Ready();
  }
};

struct TextEditCase {
  const char* what;
  Integer itemNo;
  std::function<void(TZentrovaEdit&)> set;
  TZTRawByteString raw;  // the item's bytes afterwards
  Integer selStart, selEnd;  // the selection inside item 2 before: 1-based offsets
  std::string selection;     // and afterwards
};

TEST_F(ItemTextEdit, EachFormGoesInAsTheItemsTextAndUndoesAndRedoes) {
  // "é" is 0xE9 in code page 1252 and "€" 0x80; Cyrillic Zhe has no 1252 form.
  const TextEditCase cases[] = {
      {"UTF-16 into a Unicode item", 0, [](TZentrovaEdit& e) { e.SetItemTextEdW(0, u"\u0416z"); },
       UnicodeToRaw(u"\u0416z"), 1, 2, "2:1-2:2"},
      {"the plain form is the UTF-16 one", 0, [](TZentrovaEdit& e) { e.SetItemTextEd(0, u"\u20ac"); },
       UnicodeToRaw(u"\u20ac"), 1, 2, "2:1-2:2"},
      {"8-bit text into a Unicode item", 0, [](TZentrovaEdit& e) { e.SetItemTextEdA(0, "\x80x"); },
       UnicodeToRaw(u"\u20acx"), 1, 2, "2:1-2:2"},
      {"UTF-16 into an 8-bit item", 1, [](TZentrovaEdit& e) { e.SetItemTextEdW(1, u"\u00e9\u20ac\u0416"); },
       "\xE9\x80?", 1, 2, "2:1-2:2"},
      {"8-bit text into an 8-bit item", 1, [](TZentrovaEdit& e) { e.SetItemTextEdA(1, "\xE9"); }, "\xE9", 1, 2,
       "2:1-2:2"},
      {"raw bytes as they are", 1, [](TZentrovaEdit& e) { e.SetItemTextEdR(1, "x\xFFy"); }, "x\xFFy", 1, 2,
       "2:1-2:2"},
      {"a selection in the item kept inside the shorter text", 2,
       [](TZentrovaEdit& e) { e.SetItemTextEdW(2, u"g"); }, UnicodeToRaw(u"g"), 1, 3, "2:1-2:2"},
      {"a selection in the item kept where the text is long enough", 2,
       [](TZentrovaEdit& e) { e.SetItemTextEdW(2, u"ghij"); }, UnicodeToRaw(u"ghij"), 2, 3, "2:2-2:3"},
  };
  for (const TextEditCase& c : cases) {
    SCOPED_TRACE(c.what);
    edit->Clear();
    Build();
    Select(2, c.selStart, 2, c.selEnd);
    Doc().UndoList->Clear();
    const std::vector<std::string> before = Dump(Doc());
    const int changes = edit->changes;
    c.set(*edit);
    EXPECT_EQ(Doc().GetItemTextR(c.itemNo), c.raw);
    EXPECT_EQ(Selection(), c.selection);
    EXPECT_EQ(NewestGroup(), std::to_string(ztutModifyItem) + "/");
    EXPECT_EQ(Doc().UndoList->Count(), 1);
    EXPECT_EQ(edit->changes, changes + 1);
    const std::vector<std::string> after = Dump(Doc());
    edit->Undo();
    EXPECT_EQ(Dump(Doc()), before) << "after undo";
    edit->Redo();
    EXPECT_EQ(Dump(Doc()), after) << "after redo";
  }
}

TEST_F(ItemTextEdit, AReadOnlyEditorRefusesAndKeepsTheText) {
  Build();
  const std::vector<std::string> before = Dump(Doc());
  edit->SetReadOnly(true);
  edit->SetItemTextEdW(0, u"zz");
  edit->SetItemTextEdA(1, "zz");
  EXPECT_EQ(Dump(Doc()), before);
  EXPECT_EQ(Doc().UndoList->Count(), 0);
}

}  // namespace
}  // namespace zt::edit_test
