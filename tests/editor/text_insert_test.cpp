// Text insertion from programs, streams and files: list paragraphs, tab items, tags, the item-text
// event, undo of typing one character per step, NUL characters, ill-formed UTF-8 and UTF-16, and
// refusals reported as failures; insertions that split the word the document is as wide as.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/text/item_text.h"
#include "model/items/list_marker_items.h"
#include "platform/rtl/streams.h"
#include "tests/editor/edit_control_test_support.h"
#include "tests/editor/full_pass_check.h"
#include "tests/support/temp_dir.h"

namespace zt::edit_test {
namespace {

class TextInsertTest : public EditControlFixture {
 protected:
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = dir.File(name);
    // Binary mode keeps bytes such as a line feed or NUL as given. The stream is a temporary,
    // destroyed at the end of the statement, so the file is flushed and closed before its path is
    // handed to a reader.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  zt_test::TempDir dir;
};

TEST_F(TextInsertTest, EveryNewLineOfAListParagraphBecomesAListItem) {
  auto marker = std::make_unique<TZTMarkerItemInfo>(&Doc(), 0, 0, 1, true);
  marker->DeleteProtect = true;
  // The document owns the marker from here on and the local pointer is empty; the copy is reached
  // later through GetItem.
  edit->AddItem(u"", std::move(marker));
  Doc().AddMarkerInList(0);
  edit->Add(u"one", 0);
  Ready();
  PutCaret(1, 4);
  edit->InsertText(u"\ntwo\nthree");
  const std::vector<std::string> items = Items(Doc());
  // Three paragraphs of a marker and a text each: 0 and 1 were there, and the two line feeds add 2
  // to 5.
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[2].substr(0, 20), "2 TZTMarkerItemInfo ");
  EXPECT_NE(items[2].find("list=0.0"), std::string::npos);
  EXPECT_EQ(items[3], "3 TZTTextItemInfo s0 p0 + U \"two\"");
  EXPECT_EQ(items[5], "5 TZTTextItemInfo s0 p0 + U \"three\"");
  // The copies are neither protected nor restarting.
  auto* copy = dynamic_cast<TZTMarkerItemInfo*>(Doc().GetItem(4));
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->DeleteProtect);
  EXPECT_FALSE(copy->Reset);
  EXPECT_EQ(copy->Counter, 3);
  EXPECT_EQ(Dump(Doc()).back(), "markers: 0 2 4");
  EXPECT_EQ(Caret(), "5:6");
  UndoAll();
  EXPECT_EQ(Doc().ItemCount(), 2);
}

TEST_F(TextInsertTest, TabsBecomeTabItemsWhenSpacesInTabIsZero) {
  style.SetSpacesInTab(0);
  edit->AddNL(u"ab", 0, 0);
  Ready();
  PutCaret(0, 2);
  edit->InsertText(u"x\ty");
  std::vector<std::string> items = Items(Doc());
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0], "0 TZTTextItemInfo s0 p0 U \"ax\"");
  EXPECT_EQ(items[1].substr(0, 24), "1 TZTTabItemInfo s-12 p0");
  EXPECT_EQ(items[2], "2 TZTTextItemInfo s0 p0 + U \"yb\"");
  // The Tab key inserts one too.
  PutCaret(2, 1);
  H().KeyDown(platform::VK_TAB);
  H().Char(u'\t');
  H().Pump();
  EXPECT_EQ(Doc().GetItem(2)->StyleNo, ztsnTab);
}

TEST_F(TextInsertTest, EachUndoOfTypingTakesBackOneCharacter) {
  edit->AddNL(u"", 0, 0);
  Ready();
  Type(u"abc");
  // Three keystrokes share one group, yet Undo takes a single character out of it, so the text
  // goes abc, ab, a before Redo restores the b.
  ASSERT_EQ(Doc().UndoList->Count(), 1);
  edit->Undo();
  EXPECT_EQ(ItemText(0), "ab");
  edit->Undo();
  EXPECT_EQ(ItemText(0), "a");
  edit->Redo();
  EXPECT_EQ(ItemText(0), "ab");
  EXPECT_EQ(Caret(), "0:3");
}

TEST_F(TextInsertTest, AnItemTextHandlerThatRetagsMakesEachKeystrokeItsOwnGroup) {
  edit->AddNL(u"", 0, 0);
  Ready();
  std::vector<std::string> seen;
  edit->OnItemTextEdit = [&](TCustomZentrovaEdit*, const TZTRawByteString& oldText, TCustomZTData* data, Integer itemNo,
                             TZTTag& tag, Integer&) {
    seen.push_back(Utf8(RawToUnicode(oldText)) + ">" + ItemTextForDump(*data->GetItem(itemNo)));
    // Read after push_back, the size is 1 for the first keystroke and 2 for the second, giving the
    // tags t1 and t2. The tag is a reference, so assigning it retags the item.
    tag = u"t" + std::u16string(1, static_cast<char16_t>(u'0' + seen.size()));
  };
  Type(u"ab");
  EXPECT_EQ(seen, (std::vector<std::string>{">a", "a>ab"}));
  // Two plain letters would share one group of kind 7. Here the tag changes with each of them, so
  // Undo must bring back both the text a and the tag t1.
  EXPECT_EQ(UndoGroups(), (std::vector<std::string>{"7/", "7/"}));
  EXPECT_EQ(Items(Doc()), std::vector<std::string>{"0 TZTTextItemInfo s0 p0 U \"ab\" tag=t2"});
  edit->Undo();
  EXPECT_EQ(Items(Doc()), std::vector<std::string>{"0 TZTTextItemInfo s0 p0 U \"a\" tag=t1"});
}

TEST_F(TextInsertTest, StringsWithTagsAndAutoTaggedText) {
  // A tab becomes two spaces, so x, tab, y is inserted as four characters and the caret ends at
  // 1:5.
  style.SetSpacesInTab(2);
  edit->AddNL(u"ab", 0, 0);
  Ready();
  PutCaret(0, 2);
  EXPECT_TRUE(edit->InsertStringTag(u"x\ty", u"link"));
  EXPECT_EQ(Items(Doc()), (std::vector<std::string>{"0 TZTTextItemInfo s0 p0 U \"a\"",
                                                    "1 TZTTextItemInfo s0 p0 + U \"x  y\" tag=link",
                                                    "2 TZTTextItemInfo s0 p0 + U \"b\""}));
  EXPECT_EQ(Caret(), "1:5");
  // 8-bit text into an 8-bit style keeps its bytes.
  edit->SetCurTextStyleNo(2);
  EXPECT_TRUE(edit->InsertStringATag("\xE9", u""));
  EXPECT_EQ(Items(Doc())[2], "2 TZTTextItemInfo s2 p0 + \"\xE9\"");
}

TEST_F(TextInsertTest, StreamTextTurnsNulIntoQuestionMarks) {
  edit->AddNL(u"", 2, 0);
  Ready();
  // The explicit length keeps the NUL; from the bare literal the string would end after a.
  const std::string bytes("a\0b", 3);
  platform::TPointerStream in(bytes);
  ASSERT_TRUE(Doc().InsertTextFromStream(in, false, false, 0));
  EXPECT_EQ(ItemText(0), "a?b");
}

TEST_F(TextInsertTest, FilesInEveryEncoding) {
  edit->AddNL(u"", 0, 0);
  Ready();
  struct Row {
    const char* name;
    std::string bytes;
    int form;  // 0 code page, 1 UTF-16, 2 UTF-8
    bool ok;
    const char* text;  // what the item holds afterwards
  };
  // The lengths passed for the UTF-16 rows keep their NUL bytes in the string. A file of 3 bytes
  // cannot hold whole UTF-16 units and is refused. In the surrogate row the unpaired half becomes
  // U+FFFD and the NUL a question mark. In the ill-formed row the lead byte before the parenthesis
  // and the cut-off sequence at the end give one U+FFFD each, and the parenthesis survives.
  const Row rows[] = {
      {"cp1252", "caf\xE9", 0, true, "caf\u00E9"},
      {"utf16", std::string("\xFF\xFEh\0i\0", 6), 1, true, "hi"},
      {"utf16_swapped", std::string("\xFE\xFF\0o\0k", 6), 1, true, "ok"},
      {"utf16_odd_size", std::string("h\0i", 3), 1, false, ""},
      {"utf16_lone_surrogate_and_nul", std::string("a\0\x3D\xD8\0\0", 6), 1, true, "a\uFFFD?"},
      {"utf8_with_mark", "\xEF\xBB\xBFzo\xC3\xAB", 2, true, "zo\u00EB"},
      {"utf8_ill_formed_and_truncated", "x\xC3(\xE2\x82", 2, true, "x\uFFFD(\uFFFD"},
      {"missing_file", "", 0, false, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string path = std::string(r.name) == "missing_file" ? dir.File("none") : WriteFile(r.name, r.bytes);
    bool ok = false;
    switch (r.form) {
      case 0: ok = edit->InsertTextFromFile(path, 1252); break;
      case 1: ok = edit->InsertTextFromFileW(path); break;
      default: ok = edit->InsertTextFromFileUTF8(path); break;
    }
    EXPECT_EQ(ok, r.ok);
    EXPECT_EQ(ItemText(0), r.text);
    UndoAll();
    EXPECT_EQ(ItemText(0), "");
  }
}

TEST_F(TextInsertTest, RefusedInsertionsReportFailure) {
  edit->AddNL(u"", 0, 0);
  Ready();
  const std::string path = WriteFile("t.txt", "text");
  edit->SetReadOnly(true);
  EXPECT_FALSE(edit->InsertTextFromFile(path));
  EXPECT_FALSE(edit->InsertTextFromFileW(path));
  EXPECT_FALSE(edit->InsertOEMTextFromFile(path));
  EXPECT_FALSE(edit->InsertTextFromFileUTF8(path));
  EXPECT_FALSE(edit->InsertStringTag(u"x", u""));
  // Lifted so that the next refusals can come only from the OnChanging handler, which is in turn
  // removed before the paragraph's own refusal is tried.
  edit->SetReadOnly(false);
  edit->OnChanging = [](TCustomZentrovaEdit*, bool& can) { can = false; };
  EXPECT_FALSE(edit->InsertTextFromFile(path));
  EXPECT_FALSE(edit->InsertTextFromFileUTF8(path));
  edit->OnChanging = nullptr;
  // A read-only paragraph refuses the text that a stream brings.
  style.ParaStyles()->Add()->SetOptions(TZTParaOptions{ztpaoReadOnly});
  // The sheet had paragraph styles 0 to 2, so the read-only one just added is number 3. Both the
  // current style and the paragraph of the item are pointed to it.
  edit->SetCurParaStyleNo(3);
  Doc().GetItem(0)->ParaNo = 3;
  const std::string bytes = "text";
  platform::TPointerStream in(bytes);
  EXPECT_FALSE(Doc().InsertTextFromStream(in, false, false, 0));
  EXPECT_EQ(ItemText(0), "");
}

// A word wider than the window makes the document as wide as it is; text that splits it, going
// in by any road, lets the document narrow, as a full pass does.
TEST_F(TextInsertTest, NulTextAndALineEndFromAProgramLayOutAsAFullPass) {
  edit->SetBounds(0, 0, 300, 200);
  edit->Clear();
  edit->AddNL(u"Hello world", 0, 0);
  Ready();
  PutCaret(0, 1);
  // Six runs of "n", NUL, "u", "l" make one word "n\0ul...Hello" wider than the window.
  for (int i = 0; i < 6; ++i) edit->InsertTextA(std::string("n\0ul", 4));
  // Six insertions of 4 characters and the 5 of Hello make 29, at 10 pixels each 290.
  ASSERT_EQ(Doc().DocumentWidth, 290);
  // The CR LF at the end falls right before Hello and breaks the long word there, so a width kept
  // from before the insertion would now be too large.
  edit->InsertTextA("q\vr\r\n");
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
}

TEST_F(TextInsertTest, EveryRoadThatSplitsTheWidestWordNarrowsTheDocument) {
  struct Row {
    const char* name;
    std::function<void(TTestEdit&)> split;
  };
  const Row rows[] = {
      {"paragraph end", [](TTestEdit& e) { e.InsertText(u"\r\n"); }},
      {"line break", [](TTestEdit& e) { e.InsertText(u"a\u2028b"); }},
      {"space", [](TTestEdit& e) { e.InsertText(u" "); }},
      {"8-bit space", [](TTestEdit& e) { e.InsertTextA(" "); }},
      {"tagged string", [](TTestEdit& e) { e.InsertStringTag(u"x y", u"t"); }},
  };
  // Sixty letters without a space; offset 31 below is the middle, leaving 30 letters on each side.
  const std::u16string wide(60, u'w');
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    edit->Clear();
    edit->AddNL(wide, 0, 0);
    edit->AddNL(u"short", 0, 0);
    Ready();
    PutCaret(0, 31);
    r.split(*edit);
    EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
  }
  // Typed input takes the keyboard road rather than an insertion call, and is tried with the long
  // paragraph alone.
  SCOPED_TRACE("typed space");
  edit->Clear();
  edit->AddNL(wide, 0, 0);
  Ready();
  PutCaret(0, 31);
  Type(u" ");
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
}

}  // namespace
}  // namespace zt::edit_test
