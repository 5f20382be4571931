// The editor control's edits of any item of its document by number (tag, alignment, extra
// properties, the description of each kind of item, checkpoints): each reaches the numbered item
// wherever the caret is, is one undo group of its kind, is refused by a read-only editor, and
// gives the document back as it was after undo and as changed after redo.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/zt_error.h"
#include "layout/draw_item_lookup.h"
#include "model/items/break_items.h"
#include "model/items/bullet_items.h"
#include "model/items/control_items.h"
#include "model/items/picture_items.h"
#include "tests/editor/edit_case_support.h"

namespace zt::edit_test {
namespace {

// The edited item, added as item 1 in a paragraph of its own.
void AddBullet(TCustomZentrova& e) {
  // The empty name matters to the bullet row of the table: ItemLine then reads " name= image=0",
  // so the part " name= " matches only while the name is empty.
  e.AddItem(u"", std::make_unique<TZTBulletItemInfo>(e.ZTData, 0, &TestImages(), ztvaBaseline));
}
void AddHotspot(TCustomZentrova& e) {
  e.AddItem(u"", std::make_unique<TZTHotspotItemInfo>(e.ZTData, 0, 1, &TestImages(), ztvaBaseline));
}
void AddPicture(TCustomZentrova& e) {
  e.AddItem(u"pic", std::make_unique<TZTGraphicItemInfo>(e.ZTData, TestBitmap(6, 6), ztvaBaseline));
}
void AddBreak(TCustomZentrova& e) { e.AddItem(u"", std::make_unique<TZTBreakItemInfo>(e.ZTData)); }
void AddControl(TCustomZentrova& e) {
  auto control = std::make_unique<platform::TWinControl>();
  control->SetBounds(0, 0, 20, 10);
  control->SetParent(&e);
  // release() gives up the local ownership, so the control outlives this function and the item
  // holds a pointer that stays valid.
  e.AddItem(u"ctl", std::make_unique<TZTControlItemInfo>(e.ZTData, control.release(), ztvaBaseline));
}
void AddCheckpointedBullet(TCustomZentrova& e) {
  AddBullet(e);
  // Gives the dump the part " cp=c/", which the rows that replace or remove a checkpoint expect to
  // see go.
  Checkpoint(e, 1, false);
}

// One row of the table. set runs twice on the same document, first with the editor read-only and
// then writable, so it must be repeatable; the picture row therefore makes a new bitmap on each
// call.
struct PropertyEditCase {
  const char* what;
  std::function<void(TCustomZentrova&)> addItem;
  std::function<void(TZentrovaEdit&)> set;  // on item 1
  // Compared as its number followed by "/", the form in which UndoGroups gives a group.
  TZTUndoType undo;
  // Parts of item 1's description (ItemLine) there only before the edit, and only after it.
  std::vector<std::string> gone, appears;
};

class ItemPropertyEdit : public EditCaseFixture {
 protected:
  // "ab", the edited item, "cd"; the caret at the start of "cd", away from the edited item.
  void Build(const std::function<void(TCustomZentrova&)>& addItem) {
    // The tables call Build once per row on one editor, so the previous row's document has to go
    // first.
    edit->Clear();
    Para(*edit, u"ab");
    addItem(*edit);
    Para(*edit, u"cd");
    Ready();
    PutCaret(2, 1);
    // Comes last, so that a later count of 0 or a single group speaks of the edit under test alone
    // and not of the building.
    Doc().UndoList->Clear();
  }
  // Item 1's dump line with its name and the fields of its kind's description the dump leaves out.
  std::string ItemLine() {
    TCustomZTItemInfo* item = Doc().GetItem(1);
    std::string line = Items(Doc())[1] + " name=" + item->ItemText;
    // These are separate tests and not an else chain because a hotspot also passes the bullet cast
    // below: a new one gives " hot=1 image=0", and its row expects both parts.
    if (auto* hotspot = dynamic_cast<TZTHotspotItemInfo*>(item))
      line += " hot=" + std::to_string(hotspot->HotImageIndex);
    if (auto* bullet = dynamic_cast<TZTBulletItemInfo*>(item)) line += " image=" + std::to_string(bullet->ImageIndex);
    if (auto* rule = dynamic_cast<TZTBreakItemInfo*>(item))
      line += " rule=" + std::to_string(rule->LineWidth) + "/" + std::to_string(rule->Style) + "/" +
              std::to_string(rule->Color);
    if (auto* picture = dynamic_cast<TZTGraphicItemInfo*>(item))
      line += " picture=" + std::to_string(picture->Image()->Width());
    return line;
  }
};

// Each row goes through the same steps: snapshot, refused edit, real edit, undo, redo. The dump
// and ItemLine are compared side by side, since a field the dump leaves out, such as a picture's
// width, could otherwise fail to come back unnoticed.
TEST_F(ItemPropertyEdit, EachEditReachesTheNumberedItemAndUndoesAndRedoes) {
  const std::string middle = std::to_string(ztvaAbsMiddle);
  const PropertyEditCase cases[] = {
      {"the tag", AddBullet, [](TZentrovaEdit& e) { e.SetItemTagEd(1, u"x"); }, ztutTag, {}, {" tag=x"}},
      {"the vertical alignment", AddPicture, [](TZentrovaEdit& e) { e.SetItemVAlignEd(1, ztvaAbsTop); },
       ztutModifyItem, {" valign=0"}, {" valign=" + std::to_string(ztvaAbsTop)}},
      {"an extra number laid out again", AddPicture,
       [](TZentrovaEdit& e) { e.SetItemExtraIntPropertyEd(1, ztepSpacing, 4, true); }, ztutModifyItem,
       {" spacing=1"}, {" spacing=4"}},
      {"an extra number left unformatted", AddPicture,
       [](TZentrovaEdit& e) { e.SetItemExtraIntPropertyEd(1, ztepSpacing, 4, false); }, ztutModifyItem,
       {" spacing=1"}, {" spacing=4"}},
      {"an extra text", AddPicture,
       [](TZentrovaEdit& e) { e.SetItemExtraStrPropertyEd(1, ztespAlt, u"said", true); }, ztutModifyItem, {},
       {" alt=said"}},
      // A dotted (3) red (255) rule 3 wide in place of the default 1 wide line (0) in text colour.
      {"a break's description", AddBreak,
       [](TZentrovaEdit& e) { e.SetBreakInfoEd(1, 3, ztbsDotted, platform::clRed, u"t"); }, ztutModifyItem,
       {" rule=1/0/"}, {" tag=t", " rule=3/3/255"}},
      {"a bullet's description", AddBullet, [](TZentrovaEdit& e) { e.SetBulletInfoEd(1, "n", 2, u"t"); },
       ztutModifyItem, {" name= ", " image=0"}, {" tag=t", " name=n", " image=2"}},
      {"a hotspot's description", AddHotspot, [](TZentrovaEdit& e) { e.SetHotspotInfoEd(1, "n", 2, 0, u"t"); },
       ztutModifyItem, {" hot=1", " image=0"}, {" tag=t", " name=n", " hot=0", " image=2"}},
      {"a picture's description", AddPicture,
       [](TZentrovaEdit& e) { e.SetPictureInfoEd(1, "q", TestBitmap(9, 9), ztvaAbsMiddle, u"t"); }, ztutModifyItem,
       {" valign=0", " name=pic", " picture=6"}, {" tag=t", " valign=" + middle, " name=q", " picture=9"}},
      {"a control's description", AddControl,
       [](TZentrovaEdit& e) { e.SetControlInfoEd(1, "k", ztvaAbsMiddle, u"t"); }, ztutModifyItem,
       {" valign=0", " name=ctl"}, {" tag=t", " valign=" + middle, " name=k"}},
      {"a new checkpoint", AddBullet, [](TZentrovaEdit& e) { e.SetCheckpointInfoEd(1, u"t", u"n", true); },
       ztutAddCheckpoint, {}, {" cp=n/t/event"}},
      {"a checkpoint replaced", AddCheckpointedBullet,
       [](TZentrovaEdit& e) { e.SetCheckpointInfoEd(1, u"t", u"n", false); }, ztutModifyCheckpoint, {" cp=c/"},
       {" cp=n/t"}},
      {"a checkpoint removed", AddCheckpointedBullet, [](TZentrovaEdit& e) { e.RemoveCheckpointEd(1); },
       ztutRemoveCheckpoint, {" cp=c/"}, {}},
  };
  for (const PropertyEditCase& c : cases) {
    SCOPED_TRACE(c.what);
    Build(c.addItem);
    const std::vector<std::string> before = Dump(Doc());
    const std::string lineBefore = ItemLine();
    // Without this check on the starting state, a misspelled part in gone would be absent
    // afterwards too and the row would pass without proving anything.
    for (const std::string& part : c.gone) EXPECT_NE(lineBefore.find(part), std::string::npos) << lineBefore;
    for (const std::string& part : c.appears) EXPECT_EQ(lineBefore.find(part), std::string::npos) << lineBefore;

    // The refused attempt comes first, while the document is still as built, so one pair of
    // snapshots serves both this check and the one after undo.
    edit->SetReadOnly(true);
    c.set(*edit);
    EXPECT_EQ(Dump(Doc()), before) << "read-only";
    EXPECT_EQ(ItemLine(), lineBefore) << "read-only";
    EXPECT_EQ(Doc().UndoList->Count(), 0) << "read-only";
    edit->SetReadOnly(false);

    // Read after the refused attempt, so only the writable edit can raise the count above it.
    const int changes = edit->changes;
    c.set(*edit);
    const std::string lineAfter = ItemLine();
    for (const std::string& part : c.gone) EXPECT_EQ(lineAfter.find(part), std::string::npos) << lineAfter;
    for (const std::string& part : c.appears) EXPECT_NE(lineAfter.find(part), std::string::npos) << lineAfter;
    // Comparing the whole vector demands exactly one group: an edit split into two groups, or one
    // of another kind, fails here.
    EXPECT_EQ(UndoGroups(), std::vector<std::string>{std::to_string(c.undo) + "/"});
    EXPECT_GT(edit->changes, changes);
    EXPECT_EQ(Caret(), "2:1");
    // Has to be taken before Undo, as it is what the document is compared with after Redo.
    const std::vector<std::string> after = Dump(Doc());
    edit->Undo();
    EXPECT_EQ(Dump(Doc()), before) << "after undo";
    EXPECT_EQ(ItemLine(), lineBefore) << "after undo";
    edit->Redo();
    EXPECT_EQ(Dump(Doc()), after) << "after redo";
    EXPECT_EQ(ItemLine(), lineAfter) << "after redo";
  }
}

// The values are those a new item already has, such as spacing 1 or an empty tag. The last two
// rows ask for something the item does not have; unlike a description of the wrong kind, that is
// passed over without an error.
TEST_F(ItemPropertyEdit, AnEqualValueRecordsNothing) {
  const struct {
    const char* what;
    std::function<void(TCustomZentrova&)> addItem;
    std::function<void(TZentrovaEdit&)> set;
  } cases[] = {
      {"the same tag", AddBullet, [](TZentrovaEdit& e) { e.SetItemTagEd(1, u""); }},
      {"the same alignment", AddPicture, [](TZentrovaEdit& e) { e.SetItemVAlignEd(1, ztvaBaseline); }},
      {"the same extra number", AddPicture,
       [](TZentrovaEdit& e) { e.SetItemExtraIntPropertyEd(1, ztepSpacing, 1, true); }},
      {"an extra number the item lacks", AddBreak,
       [](TZentrovaEdit& e) { e.SetItemExtraIntPropertyEd(1, ztepImageWidth, 5, true); }},
      {"no checkpoint to remove", AddBullet, [](TZentrovaEdit& e) { e.RemoveCheckpointEd(1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Build(c.addItem);
    const std::vector<std::string> before = Dump(Doc());
    const int changes = edit->changes;
    c.set(*edit);
    EXPECT_EQ(Dump(Doc()), before);
    EXPECT_EQ(Doc().UndoList->Count(), 0);
    // Equality here, where the other table asks for an increase: an edit without effect must not
    // be reported as a change either.
    EXPECT_EQ(edit->changes, changes);
  }
}

// Item 0 is the text "ab" and item 1 a bullet, so every call names an item of the wrong kind. All
// five run on one document, and the count at the end covers them together.
TEST_F(ItemPropertyEdit, ADescriptionTheItemLacksIsAnError) {
  Build(AddBullet);
  EXPECT_THROW(edit->SetBreakInfoEd(1, 3, ztbsDotted, platform::clRed, u""), EZentrovaError);
  EXPECT_THROW(edit->SetPictureInfoEd(1, "p", TestBitmap(3, 3), ztvaBaseline, u""), EZentrovaError);
  EXPECT_THROW(edit->SetControlInfoEd(0, "c", ztvaBaseline, u""), EZentrovaError);
  // A bullet is not enough here, although a hotspot counts as a bullet in ItemLine.
  EXPECT_THROW(edit->SetHotspotInfoEd(1, "h", 0, 1, u""), EZentrovaError);
  EXPECT_THROW(edit->SetItemVAlignEd(0, ztvaMiddle), EZentrovaError);
  EXPECT_EQ(Doc().UndoList->Count(), 0);
}

TEST_F(ItemPropertyEdit, TheModifyBracketLaysOutTheNumberedItemAgain) {
  Para(*edit, u"ab");
  auto picture = std::make_unique<TZTGraphicItemInfo>(edit->ZTData, TestBitmap(10, 10), ztvaBaseline);
  // Keeps the picture in the paragraph of "ab", so that "cd" follows it on the same line and its
  // left edge shows the picture's width.
  picture->ParaNo = -1;
  // The plain pointer is taken before the move, which leaves picture empty; the test needs it to
  // change the item directly.
  TZTGraphicItemInfo* item = picture.get();
  edit->AddItem(u"", std::move(picture));
  Cont(*edit, u"cd");
  Ready();
  PutCaret(0, 1);
  const Integer textLeft = Doc().DrawItems[FindDrawItemByItem(Doc(), 2)]->Left;
  // Starts at -1 so that the check for a positive value proves BeginItemModify filled it in; the
  // same value then goes to EndItemModify.
  Integer modifyData = -1;
  edit->BeginItemModify(1, modifyData);
  EXPECT_GT(modifyData, 0);  // the picture's minimal width
  // Set on the item itself, past the editor's own methods, so the new layout can come only from
  // the closing call.
  item->ImageWidth = 40;
  edit->EndItemModify(1, modifyData);
  // The width grows from 10 to 40, which moves the text after the picture by 30. The draw item is
  // looked up again instead of keeping its earlier index across the new layout.
  EXPECT_EQ(Doc().DrawItems[FindDrawItemByItem(Doc(), 2)]->Left, textLeft + 30);
  EXPECT_EQ(Caret(), "0:1");
}

}  // namespace
}  // namespace zt::edit_test
