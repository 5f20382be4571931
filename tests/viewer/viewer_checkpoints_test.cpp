// Checkpoints and hyperlink positions asked of the viewer control: the chain and its look-ups,
// positions in the coordinates the control scrolls by (scrolling to a checkpoint's Y puts its
// line at the top), the pending end checkpoint, hyperlinks by the id OnJump reports, and the
// errors of a null checkpoint and of an unformatted document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/zt_error.h"
#include "tests/viewer/viewer_fixture.h"

namespace zt::viewer_test {
namespace {

constexpr Integer kJumpStyle = 4;  // "Jump 1" of the default style sheet

class ViewerCheckpointsTest : public ViewerTest {
 protected:
  // 60 paragraphs; checkpoints "top" on item 0 and "middle" on item 30, a hyperlink at item 41
  // (after "see " at 40) and a pending "end" checkpoint after the last item.
  void SetUp() override {
    ViewerTest::SetUp();
    viewer->SetBounds(0, 0, 400, 200);
    viewer->HandleNeeded();
    for (Integer i = 0; i < 60; ++i) {
      if (i == 0) viewer->AddNamedCheckpointExTag(u"top", true, u"t0");
      if (i == 30) viewer->AddNamedCheckpointExTag(u"middle", false, u"t30");
      if (i == 40) {
        viewer->AddNL(u"see ", 0, 0);
        viewer->Add(u"the link", kJumpStyle);
        continue;
      }
      viewer->AddNL(u"line " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)), 0, 0);
    }
    viewer->AddNamedCheckpoint(u"end");
  }

  std::u16string Name(TCheckpointData cp) {
    TZTTag tag;
    std::u16string name;
    bool raise = false;
    viewer->GetCheckpointInfo(cp, tag, name, raise);
    return name;
  }
};

TEST_F(ViewerCheckpointsTest, TheChainAndItsLookUps) {
  std::vector<std::u16string> forward, backward;
  for (TCheckpointData cp = viewer->GetFirstCheckpoint(); cp; cp = viewer->GetNextCheckpoint(cp))
    forward.push_back(Name(cp));
  for (TCheckpointData cp = viewer->GetLastCheckpoint(); cp; cp = viewer->GetPrevCheckpoint(cp))
    backward.push_back(Name(cp));
  EXPECT_EQ(forward, (std::vector<std::u16string>{u"top", u"middle", u"end"}));
  EXPECT_EQ(backward, (std::vector<std::u16string>{u"end", u"middle", u"top"}));

  TCheckpointData middle = viewer->FindCheckpointByName(u"middle");
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(viewer->FindCheckpointByTag(u"t30"), middle);
  EXPECT_EQ(viewer->GetCheckpointByNo(1), middle);
  EXPECT_EQ(viewer->GetCheckpointNo(middle), 1);
  EXPECT_EQ(viewer->GetCheckpointItemNo(middle), 30);
  EXPECT_EQ(viewer->GetItemCheckpoint(30), middle);
  EXPECT_EQ(viewer->GetItemCheckpoint(31), nullptr);
  EXPECT_EQ(viewer->GetCheckpointItemNo(viewer->GetLastCheckpoint()), -1);  // not on an item yet
  EXPECT_EQ(viewer->FindCheckpointByName(u"nowhere"), nullptr);
  TZTTag tag;
  std::u16string name;
  bool raise = false;
  viewer->GetCheckpointInfo(viewer->GetFirstCheckpoint(), tag, name, raise);
  EXPECT_EQ(tag, u"t0");
  EXPECT_TRUE(raise);
}

TEST_F(ViewerCheckpointsTest, PositionsAreThoseTheControlScrollsBy) {
  viewer->Format();
  TCheckpointData middle = viewer->GetCheckpointByNo(1);
  Integer x = -1, y = -1, itemLeft = -1, itemTop = -1;
  viewer->GetCheckpointXY(middle, x, y);
  ASSERT_TRUE(viewer->GetItemCoords(30, itemLeft, itemTop));
  EXPECT_EQ(x, itemLeft);
  EXPECT_EQ(y, itemTop);
  EXPECT_GT(y, 200);  // below the first screen
  EXPECT_EQ(viewer->GetCheckpointYEx(middle), y);
  EXPECT_EQ(viewer->GetCheckpointY(1), y);
  EXPECT_EQ(viewer->GetCheckpointY(0), viewer->GetCheckpointYEx(viewer->GetFirstCheckpoint()));

  viewer->ScrollTo(viewer->GetCheckpointY(1));
  Integer clientLeft = -1, clientTop = -1;
  ASSERT_TRUE(viewer->GetItemClientCoords(30, clientLeft, clientTop));
  EXPECT_EQ(clientTop, viewer->DocumentToClient({0, y}).y);
  EXPECT_GE(clientTop, 0);
  EXPECT_LT(clientTop, 20) << "the checkpoint's line opens the view";

  // The pending end checkpoint lies at the document's end.
  viewer->GetCheckpointXY(viewer->GetLastCheckpoint(), x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, viewer->DocumentHeight());
}

TEST_F(ViewerCheckpointsTest, HyperlinksByTheIdTheControlReports) {
  viewer->Format();
  Integer left = -1, top = -1;
  ASSERT_TRUE(viewer->GetItemCoords(41, left, top));
  // The only hyperlink gets the first id.
  EXPECT_EQ(viewer->GetJumpPointItemNo(0), 41);
  EXPECT_EQ(viewer->GetJumpPointY(0), top);
  TCustomZTFormattedData* data = nullptr;
  Integer itemNo = -1;
  viewer->GetJumpPointLocation(0, data, itemNo);
  EXPECT_EQ(data, viewer->ZTData);
  EXPECT_EQ(itemNo, 41);
  // An id no hyperlink has.
  EXPECT_EQ(viewer->GetJumpPointItemNo(1), -1);
  EXPECT_EQ(viewer->GetJumpPointY(1), -1);
  viewer->GetJumpPointLocation(1, data, itemNo);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(itemNo, -1);
}

TEST_F(ViewerCheckpointsTest, ANullCheckpointOrAnUnformattedDocumentIsAnError) {
  Integer x = 0, y = 0;
  EXPECT_THROW(viewer->GetCheckpointXY(viewer->GetFirstCheckpoint(), x, y), EZentrovaError);
  viewer->Format();
  EXPECT_THROW(viewer->GetCheckpointXY(nullptr, x, y), EZentrovaError);
  EXPECT_THROW(viewer->GetCheckpointYEx(nullptr), EZentrovaError);
  EXPECT_THROW(viewer->GetCheckpointY(7), EZentrovaError);
  EXPECT_THROW(viewer->GetNextCheckpoint(nullptr), EZentrovaError);
}

}  // namespace
}  // namespace zt::viewer_test
