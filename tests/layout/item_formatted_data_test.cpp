// Formatted documents inside items: links through their list to the document around them,
// flags held by the list, what they ask of the root, the window questions they answer
// themselves, events that stay inside, and freeing with their list.
#include "layout/item_formatted_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/list_styles.h"
#include "foundation/zt_error.h"
#include "model/items/control_items.h"
#include "model/items/list_marker_items.h"
#include "model/items/marker_list.h"
#include "model/items/note_items.h"
#include "model/sub_documents.h"
#include "platform/ui/controls.h"
#include "tests/layout/formatted_data_test_support.h"

namespace zt {
namespace {

using fmt_test::TFmtData;

// The viewer's document as the cells see it: every answer and event is recorded.
class TRootDoc : public TFmtData {
 public:
  TRootDoc() {
    style = &sheet;
    flags.Include(ztflRoot);
    sheet.ListStyles()->Add()->Levels().Add()->SetFormatString("%0:s.");
  }
  std::u16string GetURL(Integer id) override { return u"link" + std::u16string(1, static_cast<char16_t>(u'0' + id)); }
  void ShowRectangle(Integer left, Integer top, Integer width, Integer height) override {
    shown.push_back({left, top, width, height});
  }
  TCursor GetNormalCursor() override { return 55; }
  bool IsAssignedJump() override { return true; }
  void DoJump(Integer id) override { events.push_back("jump"); }
  bool IsAssignedZTMouseDown() override { return true; }
  bool IsAssignedZTMouseUp() override { return true; }
  void DoZTMouseDown(platform::TMouseButton, platform::TShiftState, Integer, Integer, Integer) override {
    events.push_back("down");
  }
  void DoZTMouseUp(platform::TMouseButton, platform::TShiftState, Integer, Integer, Integer) override {
    events.push_back("up");
  }
  bool IsAssignedCheckpointVisible() override { return true; }
  void DoCheckpointVisible(TZTCPInfo*) override { events.push_back("checkpoint"); }
  void DoZTMouseMove(Integer) override { events.push_back("move"); }
  void ControlAction2(TCustomZTData*, TZTControlAction, Integer, platform::TControl*&) override {
    events.push_back("control");
  }
  void ScrollTo(Integer, bool) override { events.push_back("scroll"); }

  TZTStyle sheet;
  std::vector<std::vector<Integer>> shown;
  std::vector<std::string> events;
};

// A row of cells: its documents lie in `parent`.
class TRow : public TZTDataList {
 public:
  explicit TRow(TCustomZTData* AParent) : TZTDataList(AParent), parent(AParent) {}
  ~TRow() override { Clear(); }
  TCustomZTData* GetParentData() override { return parent; }
  TCustomZTData* parent;
};

// A cell placed at `originX`, `originY` of its parent, 100 x 50 pixels.
class TCell : public TZTItemFormattedData {
 public:
  using TZTItemFormattedData::TZTItemFormattedData;
  Integer GetWidth() override { return 100; }
  Integer GetHeight() override { return 50; }
  void GetOriginEx(Integer& left, Integer& top) override {
    left = originX;
    top = originY;
  }
  TZTDocRotation GetRotation() override { return rotation; }
  Integer originX = 0, originY = 0;
  TZTDocRotation rotation = ztrotNone;
};

TCell* AddCell(TZTDataList& row) {
  auto* cell = new TCell(&row);
  row.Add(cell);
  return cell;
}

struct TTable {
  TRootDoc root;
  TRow row{&root};
  TCell* cell = AddCell(row);
  TRow innerRow{cell};  // a table inside the cell
  TCell* inner = AddCell(innerRow);
};

TEST(ItemFormattedData, LinksLeadThroughTheListToTheDocumentsAround) {
  TTable t;
  EXPECT_EQ(t.cell->List(), &t.row);
  EXPECT_EQ(t.cell->GetParentData(), &t.root);
  EXPECT_EQ(t.cell->GetAbsoluteParentData(), &t.root);
  EXPECT_EQ(t.inner->GetParentData(), t.cell);
  EXPECT_EQ(t.inner->GetAbsoluteParentData(), t.cell);
  for (TCell* cell : {t.cell, t.inner}) {
    EXPECT_EQ(cell->GetRootData(), &t.root);
    EXPECT_EQ(cell->GetAbsoluteRootData(), &t.root);
    EXPECT_EQ(cell->GetZTStyle(), &t.root.sheet);
  }
  // A list that answers no document: the cell is its own root.
  TZTDataList loose(nullptr);
  TCell* alone = AddCell(loose);
  EXPECT_EQ(alone->GetParentData(), nullptr);
  EXPECT_EQ(alone->GetRootData(), alone);
  EXPECT_EQ(alone->GetAbsoluteRootData(), alone);
  EXPECT_EQ(alone->GetURL(1), u"");
  EXPECT_EQ(alone->GetNormalCursor(), platform::crDefault);
  alone->ShowRectangle(1, 2, 3, 4);  // nothing to scroll, and no endless forwarding
}

// A note in a cell answers the top-level document, as a note in the body does.
TEST(ItemFormattedData, NoteInACellAnswersTheTopLevelDocument) {
  TTable t;
  auto note = TZTFootnoteItemInfo::CreateEx(t.inner, 0, 0, false);
  TZTNoteData* text = note->Document();
  t.inner->AddItem(u"", std::move(note));
  EXPECT_EQ(text->GetRootData(), &t.root);
  EXPECT_EQ(text->GetParentData(), &t.root);
  EXPECT_EQ(text->GetAbsoluteRootData(), &t.root);
  EXPECT_EQ(text->GetZTStyle(), &t.root.sheet);
}

TEST(ItemFormattedData, FlagsAreTheListsAndCannotBeSetOnTheDocument) {
  TTable t;
  EXPECT_EQ(t.cell->GetFlags().bits, DefaultSubDataFlags().bits);
  EXPECT_FALSE(t.cell->GetFlags().Contains(ztflRoot));
  t.row.Flags.Include(ztflShareContents);
  EXPECT_TRUE(t.cell->GetFlags().Contains(ztflShareContents));
  EXPECT_FALSE(t.inner->GetFlags().Contains(ztflShareContents));  // its own list's
  TZTFlags other;
  other.Include(ztflRoot);
  try {
    t.cell->SetFlags(other);
    FAIL() << "SetFlags must raise";
  } catch (const EZentrovaError& e) {
    EXPECT_STREQ(e.what(), "This method is not supported for TZTItemFormattedData");
  }
  EXPECT_FALSE(t.cell->GetFlags().Contains(ztflRoot));
}

TEST(ItemFormattedData, AsksTheRootForLinksAndTheCursor) {
  TTable t;
  EXPECT_EQ(t.inner->GetURL(7), u"link7");
  EXPECT_EQ(t.inner->GetNormalCursor(), 55);
  // Text that is really vertical (a quarter turn anywhere up the chain) gets the laying I-beam.
  t.cell->rotation = ztrot90;
  EXPECT_EQ(t.inner->GetNormalCursor(), crLayingIBeam);
  t.inner->rotation = ztrot90;  // half a turn: horizontal again
  EXPECT_EQ(t.inner->GetNormalCursor(), 55);
}

// The rectangle arrives in the root's coordinates (origins are the root's too): moved to the
// nested cell's origin, and turned with a rotated cell.
TEST(ItemFormattedData, ShowRectangleScrollsTheAbsoluteRoot) {
  TTable t;
  t.cell->originX = 30;
  t.cell->originY = 40;
  t.inner->originX = 37;
  t.inner->originY = 49;
  t.inner->ShowRectangle(5, 6, 10, 12);
  t.cell->rotation = ztrot90;  // x' = width - y, y' = x inside the cell
  t.cell->ShowRectangle(5, 6, 10, 12);
  EXPECT_EQ(t.root.shown,
            (std::vector<std::vector<Integer>>{{5 + 37, 6 + 49, 10, 12}, {100 - 18 + 30, 5 + 40, 12, 10}}));
  EXPECT_TRUE(t.root.events.empty());
}

TEST(ItemFormattedData, AnswersTheWindowQuestionsItself) {
  TTable t;
  TCell& c = *t.cell;
  for (Integer v : {c.GetAreaWidth(), c.GetAreaHeight(), c.GetLeftMargin(), c.GetRightMargin(), c.GetTopMargin(),
                    c.GetBottomMargin(), c.GetMinTextWidth(), c.GetMaxTextWidth(), c.GetVSmallStep()})
    EXPECT_EQ(v, 0);
  EXPECT_EQ(c.GetBackground(), nullptr);
  c.ScrollTo(100, true);
  c.HScrollTo(10);
  c.SetDocumentAreaSize(300, 200, true);
  c.AdjustVScrollUnits();
  EXPECT_TRUE(t.root.events.empty());
  // Every item counts as visible, formatted or not.
  EXPECT_EQ(c.GetFirstItemVisible(), 0);
  EXPECT_EQ(c.GetLastItemVisible(), -1);
  c.AddNL(u"a", 0, 0);
  c.AddNL(u"b", 0, 0);
  c.AddNL(u"c", 0, 0);
  EXPECT_EQ(c.GetFirstItemVisible(), 0);
  EXPECT_EQ(c.GetLastItemVisible(), 2);
  EXPECT_EQ(t.root.GetLastItemVisible(), -1);  // the root's view has no drawing items
}

TEST(ItemFormattedData, ControlEventsStayInside) {
  TTable t;
  TCell& c = *t.inner;
  EXPECT_FALSE(c.IsAssignedJump());
  EXPECT_FALSE(c.IsAssignedZTMouseDown());
  EXPECT_FALSE(c.IsAssignedZTMouseUp());
  EXPECT_FALSE(c.IsAssignedCheckpointVisible());
  c.DoJump(1);
  c.DoZTMouseMove(1);
  c.DoZTMouseDown(platform::mbLeft, {}, 0, 1, 2);
  c.DoZTMouseUp(platform::mbLeft, {}, 0, 1, 2);
  c.DoCheckpointVisible(nullptr);
  platform::TControl* control = nullptr;
  c.ControlAction2(&c, ztcaAfterZTFLoad, 0, control);
  EXPECT_TRUE(t.root.events.empty()) << t.root.events.front();
}

// What happens to an embedded control inside an item is the application's business: it reaches
// the root from any depth.
TEST(ItemFormattedData, ControlNewsReachesTheRoot) {
  TTable t;
  TCell& c = *t.inner;
  c.AddNL(u"x", 0, 0);
  c.AddItem(u"", std::make_unique<TZTControlItemInfo>(&c, new platform::TControl, ztvaBaseline));
  c.ControlAction(&c, ztcaAfterZTFLoad, 0, c.GetItem(0));  // a text item: nothing
  c.ControlAction(&c, ztcaAfterZTFLoad, 1, c.GetItem(1));
  EXPECT_EQ(t.root.events, std::vector<std::string>{"control"});
}

// The list frees its documents, and what they entered in the root's lists leaves them.
TEST(ItemFormattedData, FreedWithTheirListLeavingTheRootsLists) {
  TRootDoc root;
  {
    TRow row(&root);
    TCell* cell = AddCell(row);
    auto marker = std::make_unique<TZTMarkerItemInfo>(cell, 0, 0, 0, false);
    cell->AddItemR({}, std::move(marker));
    cell->AddNL(u"x", 0, -1);
    cell->AddMarkerInList(0);
    ASSERT_NE(root.GetMarkers(false), nullptr);
    ASSERT_EQ(root.GetMarkers(false)->Count(), 1);
  }
  EXPECT_EQ(root.GetMarkers(false), nullptr);  // emptied and destroyed
}

}  // namespace
}  // namespace zt
