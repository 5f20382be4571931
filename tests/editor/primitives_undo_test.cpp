// Every undoable primitive as one row: apply it as a command, then undo gives back the original
// document exactly, redo the changed one, and undo once more the original again; on an
// unformatted document and on a formatted one (whose layout undo and redo keep up to date).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/undo_items.h"
#include "foundation/text/item_text.h"
#include "layout/format_pass.h"
#include "model/items/zt_text_items.h"
#include "tests/editor/editor_test_support.h"

namespace zt::edit_test {
namespace {

// Runs small edits against one fixed document and compares dumps of it before the edit, after it,
// and after each undo and redo. BuildDocument makes a document that mixes many kinds of item, and
// each row of kPrimitiveCases changes it through a lambda. The parameterised test passes that
// lambda to Command, so that everything a row does must land in one undo group. Rows address items
// by number, so an item added to or removed from BuildDocument shifts the targets of the rows
// behind it.
TZTRawByteString Raw(std::u16string_view s) { return UnicodeToRaw(s); }

// Items: 0 "Hello " (tag t0) | 1 "world" (checkpoint one) | 2 tab | 3 "second" (new paragraph)
// | 4 "line" (8-bit, line break) | 5 marker, 6 "item" | 7 "third" (protected paragraph style,
// checkpoint seven) | 8 "more" | 9 a box with published properties | 10 "" (new paragraph, clear
// left) | 11 "end"; a pending end checkpoint "last".
void BuildDocument(TZTEditZTData& d) {
  // The last numbers are the text style and the paragraph style. A paragraph style of -1 keeps the
  // item in the current paragraph, and 0 or more starts a new one: "Hello ", "world" and the tab
  // form one paragraph, "second" begins the next.
  d.AddNLTag(u"Hello ", 0, 0, u"t0");
  d.AddNL(u"world", 1, -1);
  d.AddCheckpointToItem(1, u"tag1", false, u"one");
  auto tab = std::make_unique<TZTTabItemInfo>(&d);
  // Must be set before the object is moved into the document, so that the tab goes on with the
  // paragraph of "world"; after the move the local pointer is empty.
  tab->ParaNo = -1;
  tab->TextStyleNo = 1;
  d.AddItem(u"", std::move(tab));
  d.AddNL(u"second", 0, 0);
  d.AddNL(u"line", 2, -1);
  // Added with -1 and then given a line break, "line" starts a new line but stays in the paragraph
  // of "second".
  d.GetItem(4)->SetBR(true);
  d.AddItemR({}, std::make_unique<TZTMarkerItemInfo>(&d, 0, 0, 0, false));
  // Takes the marker's item number, so the marker has to be in the document, as item 5, before
  // this call.
  d.AddMarkerInList(5);
  d.AddNL(u"item", 0, -1);
  d.AddNL(u"third", 0, 1);
  d.AddCheckpointToItem(7, u"", true, u"seven");
  d.AddNL(u"more", 0, -1);
  auto box = std::make_unique<TPropItem>(&d);
  box->ParaNo = -1;
  d.AddItem(u"", std::move(box));
  d.AddNL(u"", 0, 0);
  d.GetItem(10)->SetClearLeft(true);
  d.AddNL(u"end", 0, -1);
  // Belongs to no item, as none follows it; rows reach it with -1 in place of an item number.
  d.AddNamedCheckpointExTag(u"last", true, u"lt");
}

// The name becomes part of a test name, so it must be unique and made of letters, digits and
// underscores. The lambda runs once, inside the command: redo has to repeat the change from
// recorded data and not by calling it again.
struct PrimitiveCase {
  const char* name;
  std::function<void(TZTEditZTData&)> apply;
};

// Makes an item that is not in the document yet; its text is passed separately to the primitive.
// Style comes before paragraph here, the reverse of CreateTextItem, so the two numbers are easy to
// swap by mistake.
std::unique_ptr<TCustomZTItemInfo> TextItem(TZTEditZTData& d, Integer styleNo, Integer paraNo, bool sameAsPrev) {
  return d.CreateTextItem(u"", paraNo, styleNo, sameAsPrev, false);
}

// Whatever the primitives report through fr is ignored by the rows, because the test itself calls
// Format in its formatted runs.
const PrimitiveCase kPrimitiveCases[] = {
    {"DeleteItemWithCheckpoint", [](TZTEditZTData& d) { bool fr; d.Do_DeleteItem(1, fr); }},
    {"DeleteListMarker", [](TZTEditZTData& d) { bool fr; d.Do_DeleteItem(5, fr); }},
    {"DeleteItemsAcrossParagraphs", [](TZTEditZTData& d) { bool fr; d.Do_DeleteItems(1, 7, fr); }},
    {"InsertParagraphInsideParagraph",
     [](TZTEditZTData& d) {
       // Item 1 continues the first paragraph, so an item that starts a paragraph at this place
       // cuts "Hello " off from "world".
       auto item = TextItem(d, 0, 2, false);
       item->Checkpoint = std::make_unique<TZTCPInfo>();
       item->Checkpoint->Name = u"inserted";
       TZTRawByteString s = Raw(u"new");
       bool fr;
       d.Do_InsertItem(1, s, item, false, fr);
       // The primitive takes the item over through the reference and must leave the pointer empty.
       // A failed ASSERT here returns from the lambda only, not from the test.
       ASSERT_FALSE(item);
     }},
    {"InsertItems",
     [](TZTEditZTData& d) {
       TZTItemList sl;  // the last item first
       auto b = TextItem(d, 1, 0, true);
       auto a = TextItem(d, 0, 0, true);
       a->Checkpoint = std::make_unique<TZTCPInfo>();
       a->Checkpoint->Name = u"a";
       // The list takes raw pointers, hence release(). With B added before A, the document should
       // read A, B from item 3 on.
       sl.AddObject(Raw(u"B"), b.release());
       sl.AddObject(Raw(u"A"), a.release());
       bool fr;
       d.Do_InsertItems(3, sl, false, fr);
       sl.Clear();
     }},
    {"ReplaceItemObject",
     [](TZTEditZTData& d) {
       // No text is handed over: the object behind item 0 is exchanged for one with text style 1
       // instead of 0.
       std::unique_ptr<TCustomZTItemInfo> item = TextItem(d, 1, 0, false);
       d.Do_ReplaceItem(0, item);
     }},
    {"ModifyItem",
     [](TZTEditZTData& d) {
       // The text changes together with the object, whose paragraph style goes from 0 to 5, so
       // undo has to bring back both.
       std::unique_ptr<TCustomZTItemInfo> item = TextItem(d, 1, 5, false);
       d.Do_ModifyItem(3, Raw(u"changed"), item);
     }},
    {"DeleteSubstring", [](TZTEditZTData& d) { d.Do_DeleteSubstring(0, 2, 3); }},
    {"DeleteSubstringToEnd", [](TZTEditZTData& d) { d.Do_DeleteSubstring(3, 3, -1); }},
    {"InsertSubstring", [](TZTEditZTData& d) { d.Do_InsertSubstring(1, 3, Raw(u"XY")); }},
    {"InsertSubstring8Bit", [](TZTEditZTData& d) { d.Do_InsertSubstring(4, 1, "ab"); }},
    {"ChangeText", [](TZTEditZTData& d) { d.Do_ChangeTextR(7, Raw(u"changed")); }},
    {"ParagraphStyles", [](TZTEditZTData& d) { bool fr; d.Do_Para(3, 6, 2, fr); }},
    {"ParagraphStylesUpToAProtectedParagraph", [](TZTEditZTData& d) { bool fr; d.Do_Para(3, 9, 2, fr); }},
    {"ParagraphStyleList",
     [](TZTEditZTData& d) {
       TZTIntegerList list;
       // The first paragraph has style 0, so the 2s are what makes the document differ; a row that
       // changes nothing fails the test.
       for (Integer p : {2, 2, 0}) list.Add(p);
       bool fr;
       d.Do_ParaList(0, list, fr);
     }},
    {"TextStyleTo8Bit", [](TZTEditZTData& d) { d.Do_StyleNo(0, 2); }},
    {"TextStyleToUnicode", [](TZTEditZTData& d) { d.Do_StyleNo(4, 1); }},
    {"AssociatedTextStyle", [](TZTEditZTData& d) { d.Do_AssociatedTextStyleNo(2, 3); }},
    {"JoinParagraphs", [](TZTEditZTData& d) { bool fr; d.Do_NewLine(3, true, -1, fr); }},
    {"SplitParagraph", [](TZTEditZTData& d) { bool fr; d.Do_NewLine(1, false, 2, fr); }},
    {"LineBreakOn", [](TZTEditZTData& d) { bool fr; d.Do_BR(3, true, fr); }},
    {"LineBreakOff", [](TZTEditZTData& d) { bool fr; d.Do_BR(4, false, fr); }},
    {"PageBreakAfterListMarker", [](TZTEditZTData& d) { d.Do_PageBreak(6, true); }},
    {"PageBreakOnLineBreak", [](TZTEditZTData& d) { d.Do_PageBreak(4, true); }},
    {"ClearTextFlow", [](TZTEditZTData& d) { d.Do_ClearTextFlow(3, true, true); }},
    {"ExtraIntProperty", [](TZTEditZTData& d) { d.Do_ExtraIntProperty(2, ztepSpacing, 5); }},
    {"ExtraStrProperty", [](TZTEditZTData& d) { d.Do_ExtraStrProperty(0, ztespHint, u"a hint"); }},
    {"Tag", [](TZTEditZTData& d) { d.Do_Tag(1, u"newtag", false); }},
    {"AddCheckpoint",
     [](TZTEditZTData& d) {
       auto cp = std::make_unique<TZTCPInfo>();
       cp->Name = u"added";
       cp->Tag = u"at";
       // Item 3 has no checkpoint yet, so this one is added without replacing another.
       d.Do_AddCP(3, cp);
     }},
    {"AddPendingCheckpoint",
     [](TZTEditZTData& d) {
       // The document already has a pending checkpoint, "last", so it goes first to make room.
       // Undo has to take out "new end" and put "last" back, both within one step.
       d.Do_DeleteCP(-1);
       auto cp = std::make_unique<TZTCPInfo>();
       cp->Name = u"new end";
       d.Do_AddCP(-1, cp);
     }},
    {"DeleteCheckpoint", [](TZTEditZTData& d) { d.Do_DeleteCP(7); }},
    {"DeletePendingCheckpoint", [](TZTEditZTData& d) { d.Do_DeleteCP(-1); }},
    {"MoveCheckpoint", [](TZTEditZTData& d) { d.Do_MoveCP(1, 4); }},
    {"MoveCheckpointOntoCheckpoint", [](TZTEditZTData& d) { d.Do_MoveCP(1, 7); }},
    {"JoinTextItems", [](TZTEditZTData& d) { d.Do_Concate(7); }},
    {"JoinEmptyParagraphStart", [](TZTEditZTData& d) { d.Do_Concate(10); }},
    {"JoinWithEmptySecond", [](TZTEditZTData& d) { d.Do_Concate(9); }},
    {"VerticalAlignment", [](TZTEditZTData& d) { d.Do_ChangeVAlign(2, ztvaAbsMiddle); }},
    {"OrdinalProperty",
     [](TZTEditZTData& d) {
       // The property is found by its name on the box, item 9. The class passed at the end selects
       // the kind of undo item.
       d.Do_ModifyItemIntProperty(9, nullptr, "BoxWidth", 50, true, true, TZTUndoModifyItemIntProperty::StaticClass());
     }},
    {"StringProperty",
     [](TZTEditZTData& d) {
       d.Do_ModifyItemStrProperty(9, nullptr, "Caption", u"renamed", TZTUndoModifyItemStrProperty::StaticClass());
     }},
    {"SeveralProperties",
     [](TZTEditZTData& d) {
       // Both values go through one call with the plural undo class, unlike the single-property
       // rows.
       d.Do_ModifyItemIntProperties(9, nullptr, {{"BoxWidth", 30}, {"BoxHeight", 40}}, true, true,
                                    TZTUndoModifyItemIntProperties::StaticClass());
     }},
    {"PropertiesBetweenTerminatorsAndReformatRange",
     [](TZTEditZTData& d) {
       // The terminator calls bracket the change, true before it and false after it. The property
       // change is what makes the dumps differ, and all four calls must still count as one undo
       // group.
       d.Do_ItemModifyTerminator(9, true);
       d.Do_ModifyItemIntProperty(9, nullptr, "BoxHeight", 33, true, true, TZTUndoModifyItemIntProperty::StaticClass());
       d.Do_ItemModifyTerminator(9, false);
       d.Do_ReformateRange(0, 3, true);
     }},
    {"InsertNewTextItem",
     [](TZTEditZTData& d) {
       bool fr;
       d.InsertNewTextItemAt(Raw(u"xx"), 3, fr, u"tg", 0, 1, false, false);
     }},
    {"InsertTextItemLike",
     [](TZTEditZTData& d) {
       bool fr;
       // Item 0 is passed as the pattern for the new item; it lies before the insertion point, so
       // its own number does not move.
       d.InsertTextItemLikeAt(Raw(u"like"), 4, fr, u"", *d.GetItem(0), true, false);
     }},
    {"InsertEmptyTextItem", [](TZTEditZTData& d) { d.InsertEmptyTextItemAt(12, u"", false, false, 0, 0); }},
};

class PrimitiveUndoTest : public EditorFixture,
                          public ::testing::WithParamInterface<std::tuple<PrimitiveCase, bool>> {};

// The steps depend on each other: each comparison assumes that the one before left the document in
// the expected state, so the checks that later steps rest on are ASSERTs.
TEST_P(PrimitiveUndoTest, UndoRestoresAndRedoRepeats) {
  const PrimitiveCase& c = std::get<0>(GetParam());
  const bool formatted = std::get<1>(GetParam());
  BuildDocument(Doc());
  if (formatted) Format();
  const std::vector<std::string> original = Dump(Doc());
  Command([&](TZTEditZTData& d) { c.apply(d); });
  if (formatted) Format();  // the command's caller reformats
  const std::vector<std::string> changed = Dump(Doc());
  // Without this check a row that does nothing would pass all the comparisons below.
  ASSERT_NE(changed, original) << c.name << " changed nothing";
  ASSERT_EQ(Doc().UndoList->Count(), 1);

  Undo();
  EXPECT_EQ(Dump(Doc()), original);
  EXPECT_EQ(Doc().UndoList->Count(), 0);
  // The group moves from one list to the other: undo empties UndoList and leaves one group in
  // RedoList, and redo empties RedoList again.
  ASSERT_EQ(Doc().RedoList->Count(), 1);
  Redo();
  EXPECT_EQ(Dump(Doc()), changed);
  EXPECT_EQ(Doc().RedoList->Count(), 0);
  // A second undo shows that redo left a usable undo group behind, not only the right document.
  Undo();
  EXPECT_EQ(Dump(Doc()), original);
  if (formatted) {
    // What undo laid out is what a full pass lays out.
    const Integer pieces = Doc().DrawItems.Count();
    // The count is taken before this pass, while the layout is still the one undo left. Only the
    // number of draw items is compared, not their positions.
    Format();
    EXPECT_EQ(Doc().DrawItems.Count(), pieces);
  }
}

// Gives "Tag" for the plain run of a row and "Tag_Formatted" for the formatted one; without the
// suffix the two runs would share a name.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<PrimitiveCase, bool>>& info) {
  return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Formatted" : "");
}

// Combines each row with false and true, so a new row in the table gets both runs with no further
// code.
INSTANTIATE_TEST_SUITE_P(AllPrimitives, PrimitiveUndoTest,
                         ::testing::Combine(::testing::ValuesIn(kPrimitiveCases), ::testing::Bool()), CaseName);

}  // namespace
}  // namespace zt::edit_test
