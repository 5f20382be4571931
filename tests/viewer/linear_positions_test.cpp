// The linear view of the document and the standard edit messages over it.
#include "viewer/linear_positions.h"

#include <gtest/gtest.h>

#include "foundation/styles/text_styles.h"
#include "layout/selection.h"
#include "model/items/break_items.h"
#include "model/items/tab_items.h"
#include "tests/viewer/viewer_fixture.h"

namespace zt::viewer_test {
namespace {

// Checks that the linear view, where the document is one run of characters counted from 0 with a
// carriage return between paragraphs, agrees with item and offset pairs, whose text offsets count
// from 1. Tests that send messages fill the viewer and call Show first, so that a window exists
// and the text is laid out. They then compare direct calls such as LinearToItem with the answers
// of edit messages sent to the viewer's handle.
class LinearTest : public ViewerTest {
 protected:
  void Show() {
    viewer->SetBounds(0, 0, 400, 300);
    viewer->HandleNeeded();
    viewer->Format();
  }
  platform::LRESULT Send(platform::UINT msg, platform::WPARAM w, platform::LPARAM l) {
    return platform::SendMessage(viewer->Handle(), msg, w, l);
  }
  // The buffer starts full of # and the result is cut at the first zero character. When a call
  // writes nothing, no zero is found and all 64 # come back, which tells it apart from an empty
  // answer.
  std::u16string Range(Integer min, Integer max, Integer bufferSize = 0, platform::LRESULT* result = nullptr) {
    std::u16string buffer(64, u'#');
    TZTTextRange r{min, max, buffer.data(), bufferSize};
    const platform::LRESULT n = Send(platform::EM_GETTEXTRANGE, 0, reinterpret_cast<platform::LPARAM>(&r));
    if (result) *result = n;
    return buffer.substr(0, buffer.find(u'\0'));
  }
};

TEST_F(LinearTest, TwoParagraphs) {
  viewer->AddNL(u"abc", 0, 0);
  viewer->AddNL(u"def", 0, 0);
  Show();
  EXPECT_EQ(ExtractLinearText(*viewer, 0, -1), u"abc\rdef");
  EXPECT_EQ(Range(0, -1, 64), u"abc\rdef");
  // The maximum is exclusive: positions 2, 3 and 4 hold c, the break and d.
  EXPECT_EQ(Range(2, 5), u"c\rd");
  // The abc and its break take positions 0 to 3, so 4 to 5 is offset 1 to 2 of item 1.
  Send(platform::EM_SETSEL, 4, 5);
  Integer s = 0, so = 0, e = 0, eo = 0;
  viewer->ZTData->GetSelectionBoundsEx(s, so, e, eo, true);
  EXPECT_EQ((std::vector<Integer>{s, so, e, eo}), (std::vector<Integer>{1, 1, 1, 2})) << "the d";
  TCustomZTData* doc = nullptr;
  Integer itemNo = -1, offs = -1;
  ASSERT_TRUE(LinearToItem(*viewer, 3, doc, itemNo, offs));
  EXPECT_EQ(itemNo, 0);
  EXPECT_EQ(offs, 4) << "after the c";
  // The text has 7 characters, so 8 lies beyond its end and the conversion must report failure.
  EXPECT_FALSE(LinearToItem(*viewer, 8, doc, itemNo, offs));
}

TEST_F(LinearTest, GetSelReportsTheSmallerPositionFirst) {
  viewer->AddNL(u"abcdef", 0, 0);
  Show();
  // Offsets 6 and 2 are positions 5 and 1; the selection starts at the larger one.
  SetSelectionBounds(*viewer->ZTData, 0, 6, 0, 2);  // right to left
  std::int32_t start = -1, end = -1;
  const platform::LRESULT r = Send(platform::EM_GETSEL, reinterpret_cast<platform::WPARAM>(&start),
                                   reinterpret_cast<platform::LPARAM>(&end));
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 5);
  // The result packs the end into the high 16 bits and the start into the low 16.
  EXPECT_EQ(r, (5 << 16) | 1);
  Send(platform::EM_SETSEL, 0, static_cast<platform::LPARAM>(-1));
  Integer s = 0, so = 0, e = 0, eo = 0;
  viewer->ZTData->GetSelectionBoundsEx(s, so, e, eo, true);
  EXPECT_EQ((std::vector<Integer>{s, so, e, eo}), (std::vector<Integer>{0, 1, 0, 7})) << "everything";
  // A start of -1 removes the selection instead of moving it.
  Send(platform::EM_SETSEL, static_cast<platform::WPARAM>(-1), 0);
  EXPECT_FALSE(SelectionExists(*viewer->ZTData, false, false));
}

TEST_F(LinearTest, GetSelBeyondSixteenBitsAnswersThroughThePointers) {
  viewer->AddNL(std::u16string(70000, u'x'), 0, 0);
  Show();
  // Both ends, positions 65999 and 69000, exceed 65535, the largest value a 16-bit half can hold.
  SetSelectionBounds(*viewer->ZTData, 0, 66000, 0, 69001);
  std::int32_t start = -1, end = -1;
  const platform::LRESULT r = Send(platform::EM_GETSEL, reinterpret_cast<platform::WPARAM>(&start),
                                   reinterpret_cast<platform::LPARAM>(&end));
  EXPECT_EQ(start, 65999);
  EXPECT_EQ(end, 69000);
  EXPECT_EQ(r, -1) << "no cut 16-bit halves";
}

TEST_F(LinearTest, TextRangeKeepsInsideTheCallersBuffer) {
  viewer->AddNL(u"abcdefghij", 0, 0);
  Show();
  platform::LRESULT n = 0;
  // A size of 4 leaves room for three characters and the closing zero, which the returned count
  // leaves out.
  EXPECT_EQ(Range(0, -1, 4, &n), u"abc");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(Range(2, 5, 0, &n), u"cde") << "the edit-control contract: max - min + 1 characters";
  EXPECT_EQ(Range(3, -1, 0, &n), std::u16string(64, u'#')) << "no size known for a negative maximum: nothing written";
  EXPECT_EQ(n, 0);
}

TEST_F(LinearTest, NonTextItemsAndMultibyteItems) {
  viewer->AddNL(u"a", 0, 0);
  auto tab = std::make_unique<TZTTabItemInfo>(viewer->ZTData);
  // With -1 the tab stays on the line of the a; the rule's 0 starts a paragraph, hence the break
  // before it in the text.
  tab->ParaNo = -1;
  viewer->AddItem(u"", std::move(tab));
  auto rule = std::make_unique<TZTBreakItemInfo>(viewer->ZTData);
  rule->ParaNo = 0;
  viewer->AddItem(u"", std::move(rule));
  TFontInfo* sjis = style.TextStyles()->Add();
  sjis->SetUnicode(false);
  sjis->SetCharset(128);  // Shift-JIS: two bytes a character
  viewer->ZTData->AddNLATag("x\x82\xa0y", style.TextStyles()->Count() - 1, 0, {});
  Show();
  // The rule counts as one space. Positions: a 0, tab 1, break 2, rule 3, break 4, x 5, the
  // two-byte character 6, y 7.
  EXPECT_EQ(ExtractLinearText(*viewer, 0, -1), u"a\t\r \rx\u3042y");
  TCustomZTData* doc = nullptr;
  Integer itemNo = -1, offs = -1;
  ASSERT_TRUE(LinearToItem(*viewer, 7, doc, itemNo, offs));
  ASSERT_FALSE(viewer->GetItem(3)->ItemOptions.IsUnicode());
  EXPECT_EQ(itemNo, 3);
  EXPECT_EQ(offs, 4) << "after the two bytes of the second character";
  Integer pos = -1;
  ASSERT_TRUE(ItemToLinear(*viewer, doc, 3, 4, pos));
  // ItemToLinear's positions run ZTLinearBreakLength higher than those LinearToItem takes, so it
  // is subtracted before comparing.
  EXPECT_EQ(pos - ZTLinearBreakLength, 7);
}

// item -> linear -> item over every position of the sample.
TEST_F(LinearTest, RoundTripOverTheSample) {
  LoadSample();
  TCustomZTData& root = *viewer->ZTData;
  for (Integer i = 0; i < root.ItemCount(); ++i) {
    // The offset after the item is included, so a boundary between two items is tried from both
    // sides.
    for (Integer o = root.GetOffsBeforeItem(i); o <= root.GetOffsAfterItem(i); ++o) {
      Integer pos = -1;
      ASSERT_TRUE(ItemToLinear(*viewer, &root, i, o, pos));
      TCustomZTData* doc = nullptr;
      Integer i2 = -1, o2 = -1;
      ASSERT_TRUE(LinearToItem(*viewer, pos - ZTLinearBreakLength, doc, i2, o2)) << i << "/" << o;
      // Two items on one line share the position where they meet, so only there may the way back
      // name another item.
      if (i2 == i) {
        EXPECT_EQ(o2, o) << i;
      } else {  // the start of an item on the same line lands at the end of the previous one
        EXPECT_EQ(i2, i - 1);
        EXPECT_EQ(o2, root.GetOffsAfterItem(i - 1));
        EXPECT_EQ(o, root.GetOffsBeforeItem(i));
      }
    }
  }
}

}  // namespace
}  // namespace zt::viewer_test
