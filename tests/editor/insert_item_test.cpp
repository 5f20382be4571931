// One new item at the caret: where it goes (before or after an object, at the start or end of a
// text run, inside one, in place of an empty paragraph), which paragraph flags it takes over, the
// places that refuse it, and that the editor owns the item from the call on in every case.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/zt_error.h"
#include "model/items/break_items.h"
#include "model/items/note_items.h"
#include "tests/editor/edit_case_support.h"
#include "tests/editor/full_pass_check.h"

namespace zt::edit_test {
namespace {

// An item whose insertion fails when asked to.
class TFailingItem : public TPropItem {
 public:
  using TPropItem::TPropItem;
  void Inserting(platform::TObject* data, TZTRawByteString& s, bool safe) override {
    throw EZentrovaError("cannot go in");
  }
};

class InsertItemTest : public EditCaseFixture, public ::testing::WithParamInterface<EditCase> {
 protected:
  // INS:box, INS:break, INS:marker, INS:tab; INSB:xy inserts the text leaving the caret before it.
  bool Custom(const std::string& step) override {
    if (step.rfind("INSB:", 0) == 0) {
      edit->InsertText(platform::UTF8ToUTF16(step.substr(5)), true);
      return true;
    }
    if (step.rfind("INS:", 0) != 0) return false;
    const std::string what = step.substr(4);
    if (what == "tab") {
      edit->InsertTab();
      return true;
    }
    std::unique_ptr<TCustomZTItemInfo> item;
    if (what == "box") item = std::make_unique<TPropItem>(&Doc());
    if (what == "break") item = std::make_unique<TZTBreakItemInfo>(&Doc());
    if (what == "marker") item = std::make_unique<TZTMarkerItemInfo>(&Doc(), 0, 0, 1, false);
    if (!item) return false;
    if (!edit->BeforeInserting()) return true;
    TZTRawByteString none, split;
    Doc().InsertSomething(item, none, split, false, false, true);
    EXPECT_FALSE(item);  // the document's in every case
    edit->AfterInserting();
    return true;
  }
};

TEST_P(InsertItemTest, GivesTheDocumentAndUndoesAndRedoes) { Run(GetParam()); }

// Undo kind 2: insertion.
const EditCase kInsertItemCases[] = {
    {"inside_a_word_the_item_splits_it", [](auto& e) { Para(e, u"abcd"); }, 0, 3, 0, 3, "INS:box",
     "|\"ab\" +O +\"cd\"", "1:1", 0, "2/"},
    {"at_a_paragraph_start_it_takes_over_the_start",
     [](auto& e) {
       Para(e, u"ab");
       Para(e, u"cd");
       e.ZTData->GetItem(1)->SetPageBreakBefore(true);
     },
     1, 1, 1, 1, "INS:box", "|\"ab\" |OPB +\"cd\"", "1:1", 0, "2/"},
    {"an_empty_paragraph_is_replaced", [](auto& e) { Para(e, u"ab"); Para(e, u""); }, 1, 1, 1, 1, "INS:box",
     "|\"ab\" |O", "1:1", 0, "2/"},
    {"at_a_run_end_it_follows", [](auto& e) { Para(e, u"ab"); Cont(e, u"cd", 1); }, 0, 3, 0, 3, "INS:tab",
     "|\"ab\" +T +\"cd\"s1", "1:1", 0, "2/"},
    {"a_full_width_item_gets_a_paragraph_of_its_own", [](auto& e) { Para(e, u"abcd"); }, 0, 3, 0, 3, "INS:break",
     "|\"ab\" |B |\"cd\"", "1:1", 0, "2/"},
    {"a_persistent_checkpoint_of_the_next_run_moves_onto_the_item",
     [](auto& e) {
       Para(e, u"ab");
       Cont(e, u"cd", 1);
       Checkpoint(e, 1, true);
     },
     0, 3, 0, 3, "INS:box", "|\"ab\" +Ocp! +\"cd\"s1", "1:1", 0, "2/"},
    {"text_with_the_caret_left_before_it", [](auto& e) { Para(e, u"ab"); }, 0, 2, 0, 2, "INSB:xy", "|\"axyb\"",
     "0:2", 0, "2/"},
    {"a_read_only_paragraph_refuses", [](auto& e) { Para(e, u"ab", 0, kReadOnlyPara); }, 0, 2, 0, 2, "INS:box",
     "|\"ab\"p3", "0:2", 1, ""},
    {"a_modify_protected_run_is_not_split", [](auto& e) { Para(e, u"abcd", kModify); }, 0, 3, 0, 3, "INS:box",
     "|\"abcd\"s4", "0:3", 1, ""},
    {"a_list_marker_at_text_is_dropped", [](auto& e) { Para(e, u"ab"); }, 0, 2, 0, 2, "INS:marker", "|\"ab\"", "0:2",
     0, ""},
    {"a_list_marker_replaces_an_empty_paragraph",
     [](auto& e) {
       Para(e, u"ab");
       Para(e, u"");
     },
     1, 1, 1, 1, "INS:marker", "|\"ab\" |M", "0:3", 0, "2/"},
};

INSTANTIATE_TEST_SUITE_P(Calls, InsertItemTest, ::testing::ValuesIn(kInsertItemCases),
                         [](const auto& info) { return std::string(info.param.name); });

class InsertOwnershipTest : public EditCaseFixture {};

TEST_F(InsertOwnershipTest, ItemsThatStickTogetherRefuseAnItemBetweenThem) {
  Para(*edit, u"ab");
  Cont(*edit, u"cd", 1);
  Ready();
  edit->OnCheckStickingItems = [](TCustomZentrovaEdit*, TCustomZTData*, Integer first, bool& sticking) {
    sticking = first == 0;
  };
  PutCaret(0, 3);
  std::unique_ptr<TCustomZTItemInfo> item = std::make_unique<TPropItem>(&Doc());
  TZTRawByteString none, split;
  const std::size_t beeps = Beeps();
  Doc().BeginUndoSequence(ztutInsert, true);
  EXPECT_FALSE(Doc().InsertSomething(item, none, split, false, false, true));
  Doc().EndUndoSequence();
  EXPECT_FALSE(item);
  EXPECT_GE(Beeps() - beeps, 1u);
  EXPECT_EQ(Short(Doc()), "|\"ab\" +\"cd\"s1");
}

TEST_F(InsertOwnershipTest, ANewNumberedMarkerContinuesTheListOfTheParagraphBefore) {
  TZTListInfo* twin = style.ListStyles()->Add();
  twin->SetLevels(style.ListStyles()->Items(0)->Levels());
  TZTListInfo* bullets = style.ListStyles()->Add();
  bullets->Levels().Add()->SetListType(ztlstBullet);
  Marker(*edit);
  Cont(*edit, u"one");
  Para(*edit, u"");
  Para(*edit, u"");
  Ready();
  auto insertMarker = [&](Integer listNo) {
    std::unique_ptr<TCustomZTItemInfo> item = std::make_unique<TZTMarkerItemInfo>(&Doc(), listNo, 0, 1, false);
    TZTRawByteString none, split;
    Doc().BeginUndoSequence(ztutInsert, true);
    Doc().InsertSomething(item, none, split, false, false, true);
    Doc().EndUndoSequence();
  };
  PutCaret(2, 1);
  insertMarker(1);  // alike and numbered: takes list 0
  EXPECT_EQ(dynamic_cast<TZTMarkerItemInfo*>(Doc().GetItem(2))->ListNo, 0);
  PutCaret(3, 1);
  insertMarker(2);  // bullets keep their own list; the marker alone before is replaced
  EXPECT_EQ(Short(Doc()), "|M +\"one\" |M");
  EXPECT_EQ(dynamic_cast<TZTMarkerItemInfo*>(Doc().GetItem(2))->ListNo, 2);
}

TEST_F(InsertOwnershipTest, WithAPartiallySelectedItemTheItemIsFreedToo) {
  Para(*edit, u"ab");
  edit->AddItem(u"", std::make_unique<TPropItem>(&Doc()));
  Ready();
  Doc().SetPartialSelectedItem(Doc().GetItem(1));
  std::unique_ptr<TCustomZTItemInfo> item = std::make_unique<TPropItem>(&Doc());
  TZTRawByteString none, split;
  EXPECT_FALSE(Doc().InsertSomething(item, none, split, false, false, true));
  EXPECT_FALSE(item);
  Doc().SetPartialSelectedItem(nullptr);
  EXPECT_EQ(Doc().ItemCount(), 2);
}

TEST_F(InsertOwnershipTest, AnItemThatFailsToGoInIsFreedOnceAndTheDocumentStays) {
  Para(*edit, u"abcd");
  Ready();
  PutCaret(0, 3);
  const std::vector<std::string> before = Dump(Doc());
  std::unique_ptr<TCustomZTItemInfo> item = std::make_unique<TFailingItem>(&Doc());
  TZTRawByteString none, split;
  Doc().BeginUndoSequence(ztutInsert, true);
  const TZTEditZTData::TZTRecordMark mark = Doc().MarkRecords();
  EXPECT_THROW(Doc().InsertSomething(item, none, split, false, false, true), EZentrovaError);
  EXPECT_FALSE(item);
  // The split that came first is recorded; taking it back gives the document as it was.
  Doc().RollBackTo(mark);
  EXPECT_EQ(Dump(Doc()), before);
}

// A note or a list marker put in before nine others: the ninth becomes the tenth, whose wider
// number is laid out as a fresh editor lays it out, and so after Undo and Redo. The notes stand in
// paragraphs of their own or on lines after line breaks in the new note's paragraph.
TEST_F(InsertOwnershipTest, ANewNumberedItemLaysOutTheLaterNumbersItChanges) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TCustomZTItemInfo>(TCustomZTData&)> make;
  };
  auto note = [](auto* made) {
    made->Document()->AddNL(u"note", 0, 0);
    return std::unique_ptr<TCustomZTItemInfo>(made);
  };
  const Case cases[] = {
      {"endnote", [&](TCustomZTData& d) { return note(TZTEndnoteItemInfo::CreateEx(&d, 0, 1, false).release()); }},
      {"footnote", [&](TCustomZTData& d) { return note(TZTFootnoteItemInfo::CreateEx(&d, 0, 1, false).release()); }},
      {"marker", [](TCustomZTData& d) { return std::make_unique<TZTMarkerItemInfo>(&d, 0, 0, 1, false); }},
  };
  for (const Case& c : cases) {
    for (const bool afterLineBreaks : {false, true}) {
      const bool marker = std::string(c.name) == "marker";
      if (marker && afterLineBreaks) continue;
      SCOPED_TRACE(std::string(c.name) + (afterLineBreaks ? " after line breaks" : ""));
      edit->Clear();
      Para(*edit, u"");
      for (int n = 0; n < 9; ++n) {
        if (marker) {
          Marker(*edit);
          Cont(*edit, u"item");
        } else {
          Cont(*edit, u"text");
          afterLineBreaks ? LineBreak(*edit) : Doc().GetItem(Doc().ItemCount() - 1)->SetSameAsPrev(false);
          edit->AddItem(u"", c.make(Doc()));
          Doc().GetItem(Doc().ItemCount() - 1)->SetSameAsPrev(true);
        }
      }
      Ready();
      PutCaret(0, 1);
      ASSERT_TRUE(edit->InsertItem(u"", c.make(Doc())));
      EXPECT_EQ(DifferenceFromFullPass(Doc()), "") << Short(Doc());
      EXPECT_EQ(DifferenceFromFreshLoad(*edit), "");
      for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "redo" : "undo");
        redo ? edit->Redo() : edit->Undo();
        EXPECT_EQ(DifferenceFromFullPass(Doc()), "") << Short(Doc());
      }
    }
  }
}

}  // namespace
}  // namespace zt::edit_test
