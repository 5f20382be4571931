/*
 * Covers what rectangle and text items add to the base item: splitting a tall picture over pages,
 * reading and writing their saved form, vertical shift in CSS, and hyperlink lookup through a
 * style sheet. Splitting runs in steps: a print info object is made for an item, InitSplit creates
 * the first part, and SplitAt then cuts the last part in two. A picture of fixed height keeps the
 * arithmetic predictable. The saving tests compare exact text, so changes to field order or
 * defaults show up here.
 */
#include <gtest/gtest.h>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_error.h"
#include "model/items/zt_text_items.h"
#include "platform/rtl/streams.h"

namespace zt {
namespace {

// A rectangle item with a fixed image height.
class TPictureLike : public TZTRectItemInfo {
 public:
  explicit TPictureLike(Integer h) : TZTRectItemInfo(nullptr), height(h) {}
  // Ignores the style sheet, which lets the tests pass null for it.
  Integer GetImageHeight(TZTStyle*) const override { return height; }
  Integer height;
};

const TZTScreenAndDevice kScreen{96, 96, 96, 96};

TEST(ZTRectItemSplit, SplitsIntoImageSlices) {
  TPictureLike pic(1000);
  // Without a minimum above 0 InitSplit refuses, so this must come first.
  pic.SetMinHeightOnPage(100);
  TZTMultiImagePrintInfo info(&pic, nullptr, nullptr);
  ASSERT_TRUE(info.InitSplit(kScreen));
  ASSERT_EQ(info.PartCount(), 1);
  // The height is the image plus the default spacing of 1 above and below: 1000 + 2 = 1002.
  EXPECT_EQ(info.Parts(0).Height, 1002);
  bool noFootnotes = false;
  TZTFootnoteRefList footnotes;  // a picture references none
  // A room of 150 can hold a slice of at least 100; 50 and 0 can't.
  EXPECT_TRUE(info.CanSplitFirst(150, kScreen, false, noFootnotes, false));
  EXPECT_FALSE(info.CanSplitFirst(50, kScreen, false, noFootnotes, false));
  EXPECT_FALSE(info.CanSplitFirst(0, kScreen, false, noFootnotes, false));

  Integer maxHeight = 0;
  // A room of 302 leaves 300 for the image after the spacing. The second part then starts at 300
  // and has 1000 - 300 = 700 left, or 702 with its own spacing.
  ASSERT_TRUE(info.SplitAt(302, kScreen, false, footnotes, maxHeight, false));
  ASSERT_EQ(info.PartCount(), 2);
  EXPECT_EQ(info.Parts(0).ImgHeight, 300);
  EXPECT_EQ(info.Parts(0).Height, 302);
  EXPECT_EQ(info.Parts(1).ImgTop, 300);
  EXPECT_EQ(info.Parts(1).ImgHeight, 700);
  EXPECT_EQ(info.Parts(1).Height, 702);
  // The soft page break is identified by the image offset at which the part starts.
  EXPECT_EQ(info.Parts(1).GetSoftPageBreakInfo(), 300);
  // The rest would be below the minimum.
  EXPECT_FALSE(info.SplitAt(660, kScreen, false, footnotes, maxHeight, false));
  EXPECT_EQ(info.PartCount(), 2);
}

TEST(ZTRectItemSplit, RefusalsAndErrors) {
  TPictureLike pic(1000);
  TZTMultiImagePrintInfo none(&pic, nullptr, nullptr);
  EXPECT_FALSE(none.InitSplit(kScreen));  // MinHeightOnPage 0: never split

  pic.SetMinHeightOnPage(100);
  TZTMultiImagePrintInfo empty(&pic, nullptr, nullptr);
  Integer maxHeight = 0;
  bool noFootnotes = false;
  TZTFootnoteRefList footnotes;
  // InitSplit was not called, so there is no part to cut and the call raises instead of returning
  // false.
  EXPECT_THROW(empty.SplitAt(300, kScreen, false, footnotes, maxHeight, false), EZentrovaError);

  pic.VAlign = ztvaLeft;  // floating items are not split
  TZTMultiImagePrintInfo floating(&pic, nullptr, nullptr);
  floating.InitSplit(kScreen);
  EXPECT_FALSE(floating.CanSplitFirst(500, kScreen, false, noFootnotes, false));

  // Two slices of at least 100 can't be cut from 150, so a true answer can only mean that the
  // whole item fits. With spacing it is 152 high and the room must be strictly larger: 153 passes,
  // 152 does not.
  TPictureLike small(150);  // whole item fits below the room
  small.SetMinHeightOnPage(100);
  TZTMultiImagePrintInfo fits(&small, nullptr, nullptr);
  fits.InitSplit(kScreen);
  EXPECT_TRUE(fits.CanSplitFirst(153, kScreen, false, noFootnotes, false));
  EXPECT_FALSE(fits.CanSplitFirst(152, kScreen, false, noFootnotes, false));
}

TEST(ZTRectItem, HeaderTail) {
  TZTRectItemInfo item(nullptr);
  item.VAlign = ztvaAbsMiddle;
  // The tail is the alignment written as its number.
  EXPECT_EQ(item.SaveZTFHeaderTail(nullptr), "4");
  bool assUsed = false;
  struct Case {
    std::string tail;
    bool ok;
    TZTVAlign align;
  };
  // An empty tail is accepted and means baseline, and 6 is accepted while 7 is not. Rejected input
  // has to leave the alignment as it was.
  const Case cases[] = {{"", true, ztvaBaseline}, {"6", true, ztvaRight}, {"x", false, ztvaAbsMiddle},
                        {"7", false, ztvaAbsMiddle}, {"-1", false, ztvaAbsMiddle}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    // Set again for each case, so that an unchanged value can be told from one left by the case
    // before.
    item.VAlign = ztvaAbsMiddle;
    std::size_t pos = 0;
    EXPECT_EQ(item.ReadZTFHeaderTail(c.tail, pos, nullptr, true, assUsed), c.ok);
    EXPECT_EQ(item.VAlign, c.align);
  }
}

TEST(ZTTextItem, HeaderTailIsTheHint) {
  TZTTextItemInfo item(nullptr);
  bool assUsed = false;
  std::string line = "0 0 \"say \"\"hi\"\"\x01\x02\"";
  // Position 4 is the opening quote. Inside the quotes a doubled quote stands for one, and the
  // bytes 1 and 2 become CR and LF.
  std::size_t pos = 4;
  EXPECT_TRUE(item.ReadZTFHeaderTail(line, pos, nullptr, true, assUsed));
  EXPECT_EQ(item.Hint, u"say \"hi\"\r\n");
  std::size_t end = 0;
  // A missing hint is valid, not an error.
  EXPECT_TRUE(item.ReadZTFHeaderTail("", end, nullptr, true, assUsed));
}

TEST(ZTRectItem, ExtraPropertiesRoundTrip) {
  TZTRectItemInfo item(nullptr);
  EXPECT_EQ(item.Spacing, 1);
  // Spacing still has its default of 1, so there is nothing to write.
  EXPECT_EQ(item.GetZTFExtraPropertyCount(), 0);
  item.ReadZTFExtraProperty("spacing=-5", true);
  // A negative spacing is raised to 0.
  EXPECT_EQ(item.Spacing, 0);
  item.ReadZTFExtraProperty("vshift=abc", true);  // invalid numbers read as 0
  EXPECT_EQ(item.VShift, 0);
  for (const char* line : {"vshift=-20", "vshiftabs=1", "unremovable=1", "hidden=1", "hint=h"})
    item.ReadZTFExtraProperty(line, true);
  EXPECT_TRUE(item.DeleteProtect);
  EXPECT_TRUE(item.Hidden);

  platform::TStringStream stream;
  item.SaveZTFExtraProperties(stream);
  // The order is fixed by the writer and differs from the order read above. Spacing is written
  // although it is 0, because only its default of 1 is left out.
  EXPECT_EQ(stream.DataString(), "hint=h\r\nunremovable=1\r\nhidden=1\r\nvshift=-20\r\nvshiftabs=1\r\nspacing=0\r\n");
  EXPECT_EQ(item.GetZTFExtraPropertyCount(), 6);

  TZTRectItemInfo copy(nullptr);
  copy.Assign(item);
  EXPECT_EQ(copy.VShift, -20);
  EXPECT_TRUE(copy.VShiftAbs);
  EXPECT_EQ(copy.Spacing, 0);
  EXPECT_TRUE(copy.DeleteProtect);
  EXPECT_EQ(copy.GetBorderWidth(), 0);
}

TEST(ZTRectItem, HeaderLine) {
  TZTRectItemInfo item(nullptr);
  item.StyleNo = -3;
  item.ParaNo = 2;
  item.VAlign = ztvaMiddle;
  item.Hint = u"h";
  item.ItemOptions = TZTItemOptions{ztioPageBreakBefore, ztioBR, ztioUnicode, ztioClearLeft, ztioClearRight,
                                    ztioGroupWithNext};
  // Bits 3 and 6: Unicode stays, GroupWithNext is never written.
  EXPECT_EQ(item.ZTFHeaderLine(nullptr, false, 2, 1, 2, true, nullptr), "-3 2 -1 9 2 0 1");
  item.Tag = u"a\"b";
  item.ItemOptions = TZTItemOptions{ztioBR, ztioGroupWithNext};
  // Here the options are 4, the BR bit alone. The tag is quoted and its inner quote doubled.
  EXPECT_EQ(item.ZTFHeaderLine(nullptr, false, 2, 0, 0, false, nullptr), "-3 1 2 4 0 \"a\"\"b\" 1");
  // The third field follows the argument, -1, although ParaNo is still 2.
  EXPECT_EQ(item.ZTFHeaderLine(nullptr, false, -1, 0, 0, false, nullptr), "-3 1 -1 4 0 \"a\"\"b\" 1");
}

TEST(ZTRectItem, FloatingAndVShiftCSS) {
  TPictureLike pic(200);
  EXPECT_FALSE(pic.GetBoolValue(ztbpFloating));
  pic.VAlign = ztvaRight;
  EXPECT_TRUE(pic.GetBoolValue(ztbpFloating));
  pic.VAlign = ztvaBaseline;
  EXPECT_EQ(pic.GetVShiftCSS(nullptr), "");
  pic.VShift = 25;
  // A relative shift is a percentage of the image height: 25% of 200 is 50. An absolute shift is
  // written as it stands, and alignments such as middle give no CSS.
  EXPECT_EQ(pic.GetVShiftCSS(nullptr), "vertical-align : 50px;");
  pic.VShiftAbs = true;
  pic.VShift = 7;
  EXPECT_EQ(pic.GetVShiftCSS(nullptr), "vertical-align : 7px;");
  pic.VAlign = ztvaMiddle;
  EXPECT_EQ(pic.GetVShiftCSS(nullptr), "");
}

TEST(ZTTextItem, JumpFollowsTheActualTextStyle) {
  TZTStyle sheet;
  // Cleared first so the indexes are known: style 0 is plain and style 1 is the link.
  sheet.TextStyles()->Clear();
  sheet.TextStyles()->Add();
  sheet.TextStyles()->Add()->SetJump(true);
  sheet.ParaStyles()->Clear();
  sheet.ParaStyles()->Add()->SetDefStyleNo(1);
  TZTTextItemInfo item(nullptr);
  item.StyleNo = 0;
  EXPECT_FALSE(item.GetBoolValueEx(ztbpJump, &sheet));
  item.StyleNo = ZTParaDefaultStyleNo;  // resolves to style 1
  EXPECT_EQ(item.GetActualStyleNo(&sheet), 1);
  EXPECT_TRUE(item.GetBoolValueEx(ztbpJump, &sheet));
  EXPECT_TRUE(item.GetBoolValueEx(ztbpAllowsFocus, &sheet));
  EXPECT_TRUE(item.GetBoolValueEx(ztbpXORFocus, &sheet));
  EXPECT_TRUE(item.GetBoolValueEx(ztbpActualPrintSize, &sheet));
  item.StyleNo = 9;  // out of range: no jump
  EXPECT_FALSE(item.GetBoolValueEx(ztbpJump, &sheet));
  EXPECT_FALSE(item.GetBoolValueEx(ztbpJump, nullptr));
}

}  // namespace
}  // namespace zt
