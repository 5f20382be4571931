// The viewer's document interface over items: what each Add form appends (paragraph starts and
// styles), item descriptions read and changed by index with the kind checked, list markers set,
// read and removed by paragraph.
#include <gtest/gtest.h>

#include <string>

#include "foundation/styles/list_styles.h"
#include "foundation/zt_error.h"
#include "model/items/list_marker_items.h"
#include "model/items/picture_items.h"
#include "platform/graphics/bitmap.h"
#include "tests/viewer/viewer_fixture.h"

namespace zt::viewer_test {
namespace {

// One line per item: style number, paragraph number, "P" for a paragraph start, its text.
std::string Dump(TCustomZentrova& v) {
  std::string out;
  for (Integer i = 0; i < v.ItemCount(); ++i) {
    TCustomZTItemInfo* item = v.GetItem(i);
    out += std::to_string(item->StyleNo) + " " + std::to_string(item->ParaNo) + (v.IsParaStart(i) ? " P" : " -");
    if (item->StyleNo >= 0) out += " " + v.GetItemTextA(i);
    out += "\n";
  }
  return out;
}

std::unique_ptr<platform::TBitmap> Picture(Integer w, Integer h) {
  auto bmp = std::make_unique<platform::TBitmap>();
  bmp->SetSize(w, h);
  return bmp;
}

using ViewerItemsTest = ViewerTest;

TEST_F(ViewerItemsTest, EachAddFormStartsOrContinuesParagraphsAsNamed) {
  viewer->AddNL(u"a", 0, 0);
  viewer->Add(u"b", 0);
  viewer->AddFromNewLine(u"c", 0);
  viewer->AddCenterLine(u"d", 0);
  viewer->AddHotspot(3, nullptr, true);
  viewer->AddBullet(2, nullptr, false);
  viewer->AddTab(0, -1);
  viewer->AddBreak();
  viewer->AddPicture(Picture(10, 10));
  viewer->AddFmt("%d-%s", {7, "x"}, 0, 0);
  EXPECT_EQ(Dump(*viewer),
            "0 0 P a\n"
            "0 0 - b\n"
            "0 0 P c\n"
            "0 1 P d\n"
            "-4 0 P\n"
            "-6 0 -\n"
            "-12 0 -\n"
            "-1 0 P\n"
            "-3 1 P\n"
            "0 0 P 7-x\n");
  // The hotspot's hot image is its image.
  TZTAnsiString name;
  Integer image = -1, hot = -1;
  platform::TCustomImageList* list = nullptr;
  TZTTag tag;
  viewer->GetHotspotInfo(4, name, image, hot, list, tag);
  EXPECT_EQ(image, 3);
  EXPECT_EQ(hot, 3);
}

TEST_F(ViewerItemsTest, DescriptionsCheckTheItemKind) {
  viewer->AddNL(u"text", 0, 0);
  viewer->AddBreakEx(3, ztbsDashed, platform::clRed);
  viewer->AddTab(0, 0);
  viewer->AddHotspotEx("spot", 1, 2, nullptr, 0);

  TZTStyleLength width = 0;
  TZTBreakStyle breakStyle = ztbsLine;
  platform::TColor color = platform::clNone;
  TZTTag tag;
  viewer->GetBreakInfo(1, width, breakStyle, color, tag);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(breakStyle, ztbsDashed);
  EXPECT_EQ(color, platform::clRed);
  try {
    viewer->GetBreakInfo(0, width, breakStyle, color, tag);
    FAIL() << "a text item has no break description";
  } catch (const EZentrovaError& e) {
    EXPECT_STREQ(e.what(), "Can't get or set this kind of information for this item");
  }
  EXPECT_THROW(viewer->GetItemVAlign(2), EZentrovaError);  // tabs have no alignment
  EXPECT_THROW(viewer->GetItemVAlign(0), EZentrovaError);

  // A hotspot is a bullet too; the bullet setter keeps its hot image.
  TZTAnsiString name;
  Integer image = -1, hot = -1;
  platform::TCustomImageList* list = nullptr;
  viewer->SetBulletInfo(3, "renamed", 5, tag);
  viewer->GetHotspotInfo(3, name, image, hot, list, tag);
  EXPECT_EQ(name, "renamed");
  EXPECT_EQ(image, 5);
  EXPECT_EQ(hot, 2);
}

TEST_F(ViewerItemsTest, SetPictureInfoAnswersWhetherTheSizeOrAlignmentChanged) {
  viewer->AddPictureEx("pic", Picture(10, 10), 0, ztvaBaseline);
  TZTTag tag;
  EXPECT_FALSE(viewer->SetPictureInfo(0, "same", nullptr, ztvaBaseline, tag));
  EXPECT_TRUE(viewer->SetPictureInfo(0, "same", nullptr, ztvaMiddle, tag));
  auto bigger = Picture(20, 30);
  platform::TGraphic* given = bigger.get();
  EXPECT_TRUE(viewer->SetPictureInfo(0, "new", std::move(bigger), ztvaMiddle, tag));
  TZTAnsiString name;
  platform::TGraphic* gr = nullptr;
  TZTVAlign vAlign = ztvaBaseline;
  viewer->GetPictureInfo(0, name, gr, vAlign, tag);
  EXPECT_EQ(name, "new");
  EXPECT_EQ(gr, given);
  EXPECT_EQ(vAlign, ztvaMiddle);
  EXPECT_EQ(viewer->GetItemVAlign(0), ztvaMiddle);
  EXPECT_EQ(viewer->FindControlItemNo(nullptr), -1);
}

TEST_F(ViewerItemsTest, ListMarkersAreSetReadAndRemovedByParagraph) {
  TZTListInfo* listStyle = style.ListStyles()->Add();
  TZTListLevel* level = listStyle->Levels().Add();
  level->SetListType(ztlstDecimal);
  level->SetFormatString("%0:s.");
  viewer->AddNL(u"one", 0, 0);
  viewer->AddNL(u"two", 0, 0);
  viewer->Add(u"more", 0);

  // The marker goes in front of the paragraph of "more"; "two" continues behind it.
  EXPECT_EQ(viewer->SetListMarkerInfo(2, 0, 0, 4, -1, true), 1);
  EXPECT_EQ(Dump(*viewer), "0 0 P one\n-11 0 P\n0 0 - two\n0 0 - more\n");
  Integer listNo = -1, listLevel = -1, startFrom = -1;
  bool useStartFrom = false;
  EXPECT_EQ(viewer->GetListMarkerInfo(3, listNo, listLevel, startFrom, useStartFrom), 1);
  EXPECT_EQ(startFrom, 4);
  EXPECT_TRUE(useStartFrom);
  EXPECT_EQ(static_cast<TZTMarkerItemInfo*>(viewer->GetItem(1))->DisplayString, u"4.");
  EXPECT_EQ(viewer->GetListMarkerInfo(0, listNo, listLevel, startFrom, useStartFrom), -1);

  // A second call changes the marker in place.
  EXPECT_EQ(viewer->SetListMarkerInfo(3, 0, 0, 9, -1, true), 1);
  EXPECT_EQ(static_cast<TZTMarkerItemInfo*>(viewer->GetItem(1))->DisplayString, u"9.");

  viewer->RemoveListMarker(2);
  EXPECT_EQ(Dump(*viewer), "0 0 P one\n0 0 P two\n0 0 - more\n");

  // Outside the items: a marker appended, and text added after it continues its paragraph.
  EXPECT_EQ(viewer->SetListMarkerInfo(-1, 0, 0, 1, 0, false), 3);
  viewer->Add(u"last", 0);
  EXPECT_EQ(Dump(*viewer), "0 0 P one\n0 0 P two\n0 0 - more\n-11 0 P\n0 0 - last\n");
}

}  // namespace
}  // namespace zt::viewer_test
