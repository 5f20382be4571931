// The editor's program-facing insertion calls and item property edits: each call as a table row
// (document, caret, call) -> document, caret, undo group, then undo and redo; and the rules
// around them (refusals free the item, equal values record nothing, Modified follows every
// change, a wrong kind of item is an error).
#include <gtest/gtest.h>

#include "foundation/zt_error.h"
#include "model/items/break_items.h"
#include "model/items/bullet_items.h"
#include "model/items/control_items.h"
#include "model/items/picture_items.h"
#include "tests/editor/edit_case_support.h"

namespace zt::edit_test {
namespace {

// The item keeps its default paragraph number, so AddItem starts a paragraph with it: rows that
// build "ab" and then a bullet expect |"ab" |O, with the bullet as item 1.
void Bullet(TCustomZentrova& e) {
  e.AddItem(u"", std::make_unique<TZTBulletItemInfo>(e.ZTData, 0, &TestImages(), ztvaBaseline));
}
void Picture(TCustomZentrova& e) {
  auto item = std::make_unique<TZTGraphicItemInfo>(e.ZTData, TestBitmap(6, 6), ztvaBaseline);
  // A paragraph number of -1 makes AddItem continue the paragraph before instead of starting one,
  // so the rows with a picture expect |"ab" +O. It has to be set before the item is moved away.
  item->ParaNo = -1;
  e.AddItem(u"pic", std::move(item));
}

// Runs each row of the table with steps that stand for one editor call apiece; the arguments are
// fixed here, so a row only names the call and the result it expects.
class InsertApiTest : public EditCaseFixture, public ::testing::WithParamInterface<EditCase> {
 protected:
  // True means that the step was recognised, not that the editor accepted it. The comma operator
  // drops the call's own result, so a refusal such as BULLET in a read-only paragraph shows only
  // in the row's expected document, beeps and undo group.
  bool Custom(const std::string& step) override {
    // The part before the colon picks the call: "TAG:x" gives "TAG". Without a colon, find returns
    // npos and substr keeps the whole step.
    const std::string what = step.substr(0, step.find(':'));
    if (what == "BULLET") return edit->InsertBullet(2, &TestImages()), true;
    if (what == "HOTSPOT") return edit->InsertHotspot(0, 1, &TestImages()), true;
    if (what == "PICTURE") return edit->InsertPicture("p", TestBitmap(12, 5), ztvaMiddle), true;
    if (what == "HOTPICTURE") return edit->InsertHotPicture("h", TestBitmap(4, 4), ztvaBaseline), true;
    if (what == "BREAK") return edit->InsertBreak(2, ztbsDotted, platform::clRed), true;
    if (what == "CONTROL") {
      // Ownership of the control passes to the editor with the move below, so its bounds are set
      // while this pointer still holds it.
      auto button = std::make_unique<platform::TWinControl>();
      button->SetBounds(0, 0, 30, 12);
      return edit->InsertControl("c", std::move(button), ztvaBaseline), true;
    }
    if (what == "ITEM") return edit->InsertItem(u"box", std::make_unique<TPropItem>(&Doc())), true;
    // Everything after the four characters "TAG:" is the tag, and "TAG:" alone gives an empty one.
    // The colon is required, because substr(4) on a bare "TAG" throws std::out_of_range.
    if (what == "TAG") return edit->SetCurrentTag(platform::UTF8ToUTF16(step.substr(4))), true;
    if (what == "VALIGN") return edit->SetCurrentItemVAlign(ztvaAbsTop), true;
    if (what == "SPACING") return edit->SetCurrentItemExtraIntProperty(ztepSpacing, 4, true), true;
    if (what == "ALT") return edit->SetCurrentItemExtraStrProperty(ztespAlt, u"alt", true), true;
    if (what == "BULLETINFO") return edit->SetCurrentBulletInfo("named", 1, u"t"), true;
    if (what == "PICTUREINFO") return edit->SetCurrentPictureInfo("new", TestBitmap(9, 9), ztvaAbsMiddle, u"t"), true;
    if (what == "TOHOT") return edit->ConvertToHotPicture(-1), true;
    // The new text can be shorter than the caret's offset: with "abcd" and the caret at 4, "xy"
    // leaves the caret at 3, the end of the new text.
    if (what == "TEXT") return edit->SetCurrentItemText(u"xy"), true;
    // Splits the item but not the paragraph: "abcd" with the caret at 3 becomes "ab" and "cd" on
    // one line, and the caret stays at 0:3. At offset 5, the end of the word, nothing is split or
    // recorded.
    if (what == "SPLIT") return edit->SplitAtCaret(), true;
    if (what == "CHECKPOINT") return edit->InsertCheckpoint(u"t", u"name", false), true;
    if (what == "PAGEBREAK") return edit->InsertPageBreak(), true;
    if (what == "NOPAGEBREAK") return edit->RemoveCurrentPageBreak(), true;
    return false;
  }
};

TEST_P(InsertApiTest, ChangesUndoesAndRedoes) { Run(GetParam()); }

// Undo kinds: 2 insertion, 8 tag, 13 item change.
const EditCase kInsertApiCases[] = {
    {"a_bullet_splits_a_word", [](auto& e) { Para(e, u"abcd"); }, 0, 3, 0, 3, "BULLET", "|\"ab\" +O +\"cd\"", "1:1",
     0, "2/"},
    {"a_hotspot_at_a_run_end", [](auto& e) { Para(e, u"ab"); }, 0, 3, 0, 3, "HOTSPOT", "|\"ab\" +O", "1:1", 0, "2/"},
    {"a_picture_replaces_an_empty_paragraph", [](auto& e) { Para(e, u"ab"); Para(e, u""); }, 1, 1, 1, 1, "PICTURE",
     "|\"ab\" |O", "1:1", 0, "2/"},
    {"a_hot_picture_before_a_run", [](auto& e) { Para(e, u"ab"); }, 0, 1, 0, 1, "HOTPICTURE", "|O +\"ab\"", "0:1",
     0, "2/"},
    {"a_break_takes_a_paragraph_of_its_own", [](auto& e) { Para(e, u"abcd"); }, 0, 3, 0, 3, "BREAK",
     "|\"ab\" |B |\"cd\"", "1:1", 0, "2/"},
    {"a_control_goes_in_hidden_in_the_editor", [](auto& e) { Para(e, u"ab"); }, 0, 2, 0, 2, "CONTROL",
     "|\"a\" +O +\"b\"", "1:1", 0, "2/"},
    {"any_item", [](auto& e) { Para(e, u"ab"); }, 0, 3, 0, 3, "ITEM", "|\"ab\" +O", "1:1", 0, "2/"},
    {"a_selection_is_replaced", [](auto& e) { Para(e, u"abcd"); }, 0, 2, 0, 4, "BULLET", "|\"a\" +O +\"d\"", "1:1",
     0, "2/"},
    {"a_read_only_paragraph_refuses", [](auto& e) { Para(e, u"ab", 0, kReadOnlyPara); }, 0, 2, 0, 2, "BULLET",
     "|\"ab\"p3", "0:2", 1, ""},
    {"the_tag_of_the_caret_item", [](auto& e) { Para(e, u"ab"); Bullet(e); }, 1, 1, 1, 1, "TAG:x",
     "|\"ab\" |O", "1:1", 0, "8/"},
    {"an_equal_tag_records_nothing", [](auto& e) { Para(e, u"ab"); }, 0, 2, 0, 2, "TAG:", "|\"ab\"", "0:2", 0, ""},
    {"the_vertical_alignment", [](auto& e) { Para(e, u"ab"); Bullet(e); }, 1, 1, 1, 1, "VALIGN", "|\"ab\" |O",
     "1:1", 0, "13/"},
    {"an_extra_number", [](auto& e) { Para(e, u"ab"); Bullet(e); }, 1, 1, 1, 1, "SPACING", "|\"ab\" |O", "1:1", 0,
     "13/"},
    {"an_extra_text", [](auto& e) { Para(e, u"ab"); Bullet(e); }, 1, 0, 1, 0, "ALT", "|\"ab\" |O", "1:0", 0, "13/"},
    {"a_property_the_item_lacks_records_nothing", [](auto& e) { Para(e, u"ab"); }, 0, 2, 0, 2, "ALT", "|\"ab\"",
     "0:2", 0, ""},
    {"a_bullet_description", [](auto& e) { Para(e, u"ab"); Bullet(e); }, 1, 1, 1, 1, "BULLETINFO", "|\"ab\" |O",
     "1:1", 0, "13/"},
    {"a_picture_description", [](auto& e) { Para(e, u"ab"); Picture(e); }, 1, 1, 1, 1, "PICTUREINFO",
     "|\"ab\" +O", "1:1", 0, "13/"},
    {"a_picture_becomes_a_hyperlink", [](auto& e) { Para(e, u"ab"); Picture(e); }, 1, 1, 1, 1, "TOHOT",
     "|\"ab\" +O", "1:1", 0, "13/"},
    {"a_split_inside_a_word", [](auto& e) { Para(e, u"abcd"); }, 0, 3, 0, 3, "SPLIT", "|\"ab\" +\"cd\"", "0:3",
     0, "13/"},
    {"no_split_at_a_word_end", [](auto& e) { Para(e, u"abcd"); }, 0, 5, 0, 5, "SPLIT", "|\"abcd\"", "0:5", 0, ""},
    {"a_checkpoint_inside_a_word", [](auto& e) { Para(e, u"abcd"); }, 0, 3, 0, 3, "CHECKPOINT",
     "|\"ab\" +\"cd\"cp", "0:3", 0, "10/"},
    {"a_checkpoint_at_the_end_of_the_document", [](auto& e) { Para(e, u"ab"); }, 0, 3, 0, 3, "CHECKPOINT",
     "|\"ab\"", "0:3", 1, ""},
    {"a_page_break_in_a_paragraph", [](auto& e) { Para(e, u"abcd"); }, 0, 3, 0, 3, "PAGEBREAK",
     "|\"ab\" |\"cd\"PB", "1:1", 0, "5/"},
    {"a_page_break_goes", [](auto& e) {
       Para(e, u"ab");
       Para(e, u"cd");
       // Set directly on the item while the document is being built, so the break is part of the
       // starting state and the expected group, 6/, holds only its removal.
       e.ZTData->GetItem(1)->SetPageBreakBefore(true);
     },
     1, 1, 1, 1, "NOPAGEBREAK", "|\"ab\" |\"cd\"", "1:1", 0, "6/"},
    {"a_text_item_gets_new_text", [](auto& e) { Para(e, u"abcd"); }, 0, 4, 0, 4, "TEXT", "|\"xy\"", "0:3", 0,
     "13/"},
};

// The row's name becomes the end of the test's name, so it has to be unique in the table and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Items, InsertApiTest, ::testing::ValuesIn(kInsertApiCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Rules that need more than a table row can express: pointers kept across calls, sizes, the
// Modified flag, thrown errors and the lifetime of items.
class ItemEditRules : public EditCaseFixture {
 protected:
  // A document "ab" followed by a 20 x 10 control (item 1).
  platform::TWinControl* ParaWithControl() {
    Para(*edit, u"ab");
    Ready();
    // Text offsets count from 1, so 3 is the place after "b". The control therefore follows the
    // text as item 1 and does not split it.
    PutCaret(0, 3);
    auto control = std::make_unique<platform::TWinControl>();
    control->SetBounds(0, 0, 20, 10);
    // Taken before the move, since the unique_ptr is empty afterwards. The editor owns the
    // control, so callers may use this pointer only as long as the item stays in the document.
    platform::TWinControl* raw = control.get();
    // A refused insertion gives nullptr, because raw would then point to a control the caller no
    // longer owns; callers assert on this before they use the result.
    return edit->InsertControl("ctl", std::move(control), ztvaBaseline) ? raw : nullptr;
  }
};

TEST_F(ItemEditRules, InsertedItemsCarryWhatTheCallGave) {
  Para(*edit, u"ab");
  Ready();
  PutCaret(0, 3);
  ASSERT_TRUE(edit->InsertHotspot(0, 2, &TestImages()));
  TCustomZentrovaEdit* holder = nullptr;
  TZTHotspotItemInfo* hot = nullptr;
  // The type of the pointer passed in selects the kind of item looked for. The insertion left the
  // caret at the hotspot, which makes it the current item without another PutCaret.
  ASSERT_TRUE(edit->GetCurrentItemEx(holder, hot));
  EXPECT_EQ(holder, edit.get());
  EXPECT_EQ(hot->HotImageIndex, 2);
  EXPECT_EQ(hot->ImageList(), &TestImages());
  TZTBulletItemInfo* asBullet = nullptr;
  EXPECT_TRUE(edit->GetCurrentItemEx(holder, asBullet));  // a hotspot is a bullet
  TZTGraphicItemInfo* asPicture = nullptr;
  EXPECT_FALSE(edit->GetCurrentItemEx(holder, asPicture));

  auto control = std::make_unique<platform::TWinControl>();
  control->SetBounds(0, 0, 20, 10);
  platform::TWinControl* raw = control.get();
  ASSERT_TRUE(edit->InsertControl("ctl", std::move(control), ztvaBaseline));
  EXPECT_EQ(raw->Parent(), edit.get());
  TZTAnsiString name;
  platform::TControl* got = nullptr;
  // Starts with another value than the one expected, so the check below passes only if the call
  // really fills it in.
  TZTVAlign va = ztvaMiddle;
  TZTTag tag;
  edit->GetCurrentControlInfo(name, got, va, tag);
  EXPECT_EQ(name, "ctl");
  EXPECT_EQ(got, raw);
  EXPECT_EQ(va, ztvaBaseline);
  EXPECT_THROW(edit->SetCurrentBulletInfo("x", 0, u""), EZentrovaError);  // the caret item is a control
}

TEST_F(ItemEditRules, ResizingAControlIsOneUndoStep) {
  platform::TWinControl* raw = ParaWithControl();
  ASSERT_NE(raw, nullptr);
  // The control's drawing item: its size follows the control (plus one pixel of spacing around).
  auto size = [&] {
    // The drawing item is looked up on each call instead of being kept, so the sizes read after a
    // resize, Undo or Redo come from the current layout.
    const TZTDrawLineInfo* d = Doc().DrawItems[Doc().FindDrawItemByItem(1)];
    return std::to_string(raw->Width()) + "x" + std::to_string(raw->Height()) + " in " + std::to_string(d->Width) +
           "x" + std::to_string(d->Height);
  };
  EXPECT_EQ(size(), "20x10 in 22x12");
  // Counted after the control went in, so the insertion's own undo group is not mistaken for that
  // of the resize.
  const Integer groups = Doc().UndoList->Count();
  // Inserting the control already changed the document; clearing the flag makes the later check
  // speak for the resize alone.
  edit->SetModified(false);
  edit->ResizeCurrentControl(50, 30);
  EXPECT_EQ(size(), "50x30 in 52x32");
  EXPECT_TRUE(edit->Modified());
  EXPECT_EQ(Doc().UndoList->Count(), groups + 1);
  EXPECT_EQ(UndoGroups().back(), "13/");
  edit->ResizeControl(1, 50, 30);  // the same size records nothing
  EXPECT_EQ(Doc().UndoList->Count(), groups + 1);
  edit->Undo();
  EXPECT_EQ(size(), "20x10 in 22x12");
  edit->Redo();
  EXPECT_EQ(size(), "50x30 in 52x32");
  // Item 0 is the text "ab". Asking to resize something that is not a control throws instead of
  // being ignored.
  EXPECT_THROW(edit->ResizeControl(0, 5, 5), EZentrovaError);  // a text item
}

TEST_F(ItemEditRules, AControlThatChangedItselfIsFollowed) {
  platform::TWinControl* raw = ParaWithControl();
  ASSERT_NE(raw, nullptr);
  const TZTDrawLineInfo* d = Doc().DrawItems[Doc().FindDrawItemByItem(1)];
  // The control sits inside its drawing item's one pixel of spacing, so its left edge is one to
  // the right of the item's.
  const Integer left = d->Left + 1;
  // Moved away but of the same size: it goes back onto its drawing item.
  raw->SetLeft(left + 40);
  // This call finds the item from the control itself, while AdjustControlPlacement below takes the
  // item number.
  edit->AdjustControlPlacement2(raw);
  EXPECT_EQ(raw->Left(), left);
  // Grown by itself: the item is laid out again around the new size, and nothing is recorded.
  const Integer groups = Doc().UndoList->Count();
  raw->SetBounds(raw->Left(), raw->Top(), 33, 14);
  edit->AdjustControlPlacement(1);
  // Looked up again because the item has been laid out anew. The expected size is the control's
  // plus one pixel on either side: 33 + 2 = 35 and 14 + 2 = 16.
  d = Doc().DrawItems[Doc().FindDrawItemByItem(1)];
  EXPECT_EQ(d->Width, 35);
  EXPECT_EQ(d->Height, 16);
  EXPECT_EQ(Doc().UndoList->Count(), groups);
}

TEST_F(ItemEditRules, PicturesTakeTheSheetsUnits) {
  // The unit has to be set before the pictures go in, since the insertion is what converts their
  // pixel values.
  style.SetUnits(ztstuTwips);
  Para(*edit, u"ab");
  Ready();
  PutCaret(0, 3);
  auto pic = std::make_unique<TZTGraphicItemInfo>(&Doc(), TestBitmap(4, 4), ztvaBaseline);
  pic->ImageWidth = 96;  // pixels
  ASSERT_TRUE(edit->InsertItemR("p", std::move(pic)));
  ASSERT_TRUE(edit->InsertPicture("q", TestBitmap(4, 4), ztvaBaseline));
  // Item 0 is the text and item 1 the picture "p", so the one made by InsertPicture is item 2.
  auto* q = dynamic_cast<TZTGraphicItemInfo*>(Doc().GetItem(2));
  ASSERT_NE(q, nullptr);
  // A twip is 1/1440 inch, so at 96 pixels per inch one pixel is 1440 / 96 = 15.
  EXPECT_EQ(q->Spacing, 15);  // one pixel in twips
}

// An item that counts its destruction.
class TCountedItem : public TPropItem {
 public:
  explicit TCountedItem(platform::TPersistent* d, int& gone) : TPropItem(d), gone_(gone) {}
  ~TCountedItem() override { ++gone_; }

 private:
  // Refers to a counter in the test, which must be declared before the item and outlive it, as the
  // destructor writes to it.
  int& gone_;
};

TEST_F(ItemEditRules, ARefusedItemIsFreed) {
  Para(*edit, u"ab", 0, kReadOnlyPara);
  Ready();
  PutCaret(0, 2);
  int gone = 0;
  // The call takes the item over even when it refuses it. The count is exactly 1 as soon as it
  // returns: 0 would mean a leak or a late release, 2 a double one.
  EXPECT_FALSE(edit->InsertItemR("x", std::make_unique<TCountedItem>(&Doc(), gone)));
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(Doc().ItemCount(), 1);
}

TEST_F(ItemEditRules, ModifiedFollowsAnExtraPropertyWithoutReformatting) {
  Para(*edit, u"ab");
  Bullet(*edit);
  Ready();
  PutCaret(1, 1);
  edit->SetModified(false);
  const int changesBefore = edit->changes;
  edit->SetCurrentItemExtraIntProperty(ztepSpacing, 3, false);
  EXPECT_TRUE(edit->Modified());
  // Without a reformat the change must still be announced, and exactly once.
  EXPECT_EQ(edit->changes, changesBefore + 1);
  EXPECT_EQ(UndoGroups().back(), "13/");
  Integer spacing = 0;
  ASSERT_TRUE(edit->GetCurrentItemExtraIntProperty(ztepSpacing, spacing));
  EXPECT_EQ(spacing, 3);
  edit->Undo();
  ASSERT_TRUE(edit->GetCurrentItemExtraIntProperty(ztepSpacing, spacing));
  // Undo brings back the bullet's spacing from before the edit, which was 1.
  EXPECT_EQ(spacing, 1);

  // The same for an extra text, and nothing at all for an unchanged value.
  edit->SetModified(false);
  edit->SetCurrentItemExtraStrProperty(ztespAlt, u"a", false);
  EXPECT_TRUE(edit->Modified());
  // Cleared between two identical calls, so that the flag can only be set again by the second one,
  // whose value equals the stored one.
  edit->SetModified(false);
  const Integer groups = Doc().UndoList->Count();
  edit->SetCurrentItemExtraStrProperty(ztespAlt, u"a", false);
  EXPECT_FALSE(edit->Modified());
  EXPECT_EQ(Doc().UndoList->Count(), groups);
}

TEST_F(ItemEditRules, AlignmentOfATabOrATextIsAnError) {
  Para(*edit, u"ab");
  Ready();
  PutCaret(0, 2);
  EXPECT_THROW(edit->SetCurrentItemVAlign(ztvaMiddle), EZentrovaError);
  EXPECT_THROW(edit->GetCurrentItemVAlign(), EZentrovaError);
  // The caret stands between "a" and "b", so the tab splits the text and becomes item 1, with "b"
  // as item 2. Offset 1 on it is the place just after the tab, which makes it the current item.
  edit->InsertTab();
  PutCaret(1, 1);
  EXPECT_THROW(edit->SetCurrentItemVAlign(ztvaMiddle), EZentrovaError);
}

}  // namespace
}  // namespace zt::edit_test
