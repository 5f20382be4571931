// Tab items: leader placement, HTML spaces, native record, RTF and text style resolution.
#include "model/items/tab_items.h"

#include <gtest/gtest.h>

#include "foundation/styles/para_styles.h"
#include "model/zt_item_registry.h"
#include "tests/model/inline_items_test_support.h"

namespace zt {
namespace {

using inline_test::TItemDoc;
using inline_test::Written;

// The first copy starts one leader width after the tab's left edge, and the last must end at least
// one leader width before the right edge. With x 0, width 30 and w 5, the copies start at 5, 10,
// 15 and 20, the last ending at 25. A w of 0 must give an empty list, as a zero step would never
// advance.
TEST(TabItem, LeaderPositions) {
  struct Case {
    Integer x, width, w;
    std::vector<Integer> expected;
  };
  const Case cases[] = {
      {0, 30, 5, {5, 10, 15, 20}},
      {100, 30, 5, {105, 110, 115, 120}},
      {0, 14, 5, {}},  // no copy ends a leader width before the right end
      {0, 15, 5, {5}},
      {0, 30, 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(TabLeaderPositions(c.x, c.width, c.w), c.expected) << c.width;
}

TEST(TabItem, HTMLSpaces) {
  struct Case {
    Integer spacesInTab;
    std::u16string leader;
    bool nextFromSpace;
    std::string expected;
  };
  // Without a leader, plain and non-breaking spaces alternate, so that a browser does not collapse
  // the run. With one, whole copies are written until the count is reached: "..." for 4 spaces
  // takes two copies, so six dots.
  const Case cases[] = {
      {4, u"", false, " &nbsp; &nbsp;"},
      {4, u"...", false, "......"},
      {8, u".", false, "........"},
      {0, u"", false, " &nbsp; &nbsp; &nbsp; &nbsp;"},  // 0 means 8
      {2, u"- ", true, "-&nbsp;"},                        // last space kept before a space
  };
  for (const Case& c : cases) {
    TItemDoc doc;
    doc.sheet.SetSpacesInTab(c.spacesInTab);
    TZTTabItemInfo tab(&doc);
    tab.Leader = c.leader;
    EXPECT_EQ(Written([&](auto& s) { tab.SaveToHTMLEx(s, &doc, 0, false, c.nextFromSpace); }), c.expected)
        << c.spacesInTab;
  }
  TItemDoc doc;
  doc.sheet.SetSpacesInTab(2);
  TZTTabItemInfo tab(&doc);
  tab.Hidden = true;
  EXPECT_EQ(Written([&](auto& s) { tab.SaveToHTMLEx(s, &doc, 0, true, false); }),
            "<span style=\"{display : none}\"> &nbsp;</span>");
}

TEST(TabItem, NativeRecordKeepsNoHint) {
  TItemDoc doc;
  auto created = CreateItemByStyleNo(ztsnTab, &doc);
  auto* tab = dynamic_cast<TZTTabItemInfo*>(created.get());
  ASSERT_TRUE(tab);
  tab->TextStyleNo = 1;
  tab->Hint = u"gone";
  tab->VShift = 4;
  // Neither Hint nor the VShift of 4 reaches the record. Its last field is TextStyleNo, which
  // turns into the name "Accent" once ztfoUseStyleNames is set.
  const std::string bytes = Written([&](auto& s) { tab->SaveZTF(s, &doc, 0, 0, {}, nullptr, true); });
  EXPECT_EQ(bytes, "-12 0 0 0 0 0 1\r\n");

  doc.options.Include(ztfoUseStyleNames);
  const std::string named = Written([&](auto& s) { tab->SaveZTF(s, &doc, 0, 0, {}, nullptr, false); });
  EXPECT_EQ(named, "-12 0 \"Paragraph Style\" 0 0 0 \"Accent\"\r\n");

  // Both forms must read back to style 1. The option is still on, so the numeric record is also
  // rewritten with names and one expected string serves both.
  for (const std::string& record : {bytes, named}) {
    TZTTabItemInfo back(&doc);
    TZTRawByteString name;
    ASSERT_TRUE(inline_test::ReadRecord(back, record, &doc, name));
    EXPECT_EQ(back.TextStyleNo, 1);
    EXPECT_TRUE(back.Hint.empty());
    EXPECT_EQ(Written([&](auto& s) { back.SaveZTF(s, &doc, 0, 0, {}, nullptr, false); }), named);
  }
}

TEST(TabItem, ActualTextStyle) {
  TItemDoc doc;
  // With -1 the paragraph names no default text style, so the tab falls back to style 0.
  doc.sheet.ParaStyles()->Items(0)->SetDefStyleNo(-1);
  TZTTabItemInfo tab(&doc);
  tab.TextStyleNo = ZTParaDefaultStyleNo;
  EXPECT_EQ(tab.GetActualTextStyleNo(&doc.sheet), 0);
  doc.sheet.ParaStyles()->Items(0)->SetDefStyleNo(1);
  EXPECT_EQ(tab.GetActualTextStyleNo(&doc.sheet), 1);
  tab.TextStyleNo = 57;  // outside the sheet (a damaged file): measured with style 0
  EXPECT_EQ(tab.GetActualTextStyleNo(&doc.sheet), 0);
}

TEST(TabItem, RTFAndText) {
  TItemDoc doc;
  TZTTabItemInfo tab(&doc);
  auto rtf = [&](bool hiddenParent) {
    return Written([&](auto& s) { tab.SaveRTF(s, {}, &doc, 0, 0, nullptr, nullptr, nullptr, nullptr, hiddenParent); });
  };
  // The trailing space ends the RTF control word; in the hidden form the closing brace does that.
  EXPECT_EQ(rtf(false), "\\tab ");
  EXPECT_EQ(rtf(true), "{\\v\\tab}");
  EXPECT_EQ(tab.AsText(0, &doc, {}, {}, false, false, 1252), "\t");
  // The length is explicit because the second byte is a NUL, where a plain literal would be cut.
  EXPECT_EQ(tab.AsText(0, &doc, {}, {}, false, true, 1252), std::string("\t\0", 2));
  EXPECT_TRUE(tab.GetBoolValue(ztbpAlwaysInText));
  EXPECT_TRUE(tab.GetBoolValue(ztbpSwitchToAssStyleNo));
}

}  // namespace
}  // namespace zt
