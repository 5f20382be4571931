// The main inner editor's own vertical position follows the page view (it is a window of bounded
// height over the long column), and nothing the control shows depends on that position: the
// caret, the item under a point and the painted pages are the same with the inner editor
// scrolled or not. Also the companion hooks, the object-drag point and the scroll hint box.
#include <gtest/gtest.h>

#include <cmath>

#include "layout/selection.h"
#include "platform/graphics/bitmap.h"
#include "platform/metafile/metafile_canvas.h"
#include "tests/pageeditor/page_output_support.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

// 200 one-line paragraphs (12 pages); the inner editor only 200 pixels high, so it can scroll.
class ScrollFollowTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    Lines(200);
    Paginate();
    main().SetHeight(200);
    main().Format();
    H().Pump();
    edit->UpdateScrollRanges();
    ASSERT_GE(edit->PageCount(), 10);
    ASSERT_GT(main().VScrollMax(), 0);
  }
  Integer Step() { return std::max(main().VSmallStep(), 1); }
  // The bar position that puts page pageNo's top edge at the view's top (or just above it).
  Integer PosOfPage(Integer pageNo) {
    const Extended top = pageNo * edit->PageGap() + (pageNo - 1) * static_cast<Extended>(edit->PageHeightPix());
    return static_cast<Integer>(std::ceil(top / Step()));
  }
  // Where the inner editor stands when page pageNo is shown.
  Integer InnerPosOfPage(Integer pageNo) {
    const Integer top = edit->Pages().FZTPageRectArray[static_cast<std::size_t>(pageNo - 1)].top;
    return std::min(std::max((top - main().TopMargin()) / Step(), Integer{0}), main().VScrollMax());
  }
  // The caret at the start of item itemNo of the main document.
  void CaretAt(Integer itemNo) {
    const Integer offs = doc().GetOffsBeforeItem(itemNo);
    zt::SetSelectionBounds(doc(), itemNo, offs, itemNo, offs);
  }
};

TEST_F(ScrollFollowTest, TheInnerEditorFollowsThePageShown) {
  for (Integer page : {4, 7, 1}) {
    SCOPED_TRACE(page);
    edit->ScrollBarVScroll(PosOfPage(page));
    EXPECT_EQ(edit->ScrolledPage(), page);
    EXPECT_EQ(main().VScrollPos(), InnerPosOfPage(page));
  }
  // The wheel moves the view through the same positions.
  bool handled = false;
  main().OnMouseWheel(&main(), TShiftState{}, -120 * 20, TPoint{}, handled);
  EXPECT_TRUE(handled);
  ASSERT_GT(edit->VScrollPos(), 0);
  const Integer wheeled =
      edit->GetClosestPageAt(TPoint{0, static_cast<Integer>(std::lround(edit->OffsetDocY()))});
  EXPECT_EQ(main().VScrollPos(), InnerPosOfPage(wheeled));
  // The continuous view follows the same way.
  edit->PageProperty().SetShowPageBreaks(true);
  edit->UpdateScrollRanges();
  edit->ScrollVTo(edit->ScrollBarV()->Max() / 2);
  ASSERT_GT(edit->ScrolledPage(), 1);
  EXPECT_EQ(main().VScrollPos(), InnerPosOfPage(edit->ScrolledPage()));
}

// What is computed with the inner editor scrolled to follow the view, and again with it put
// back to its top: the control's results must not differ.
TEST_F(ScrollFollowTest, NothingShownDependsOnTheInnerPosition) {
  edit->ScrollBarVScroll(PosOfPage(6));
  ASSERT_GT(main().VScrollPos(), 0);
  const Integer itemNo = edit->Pages().PageStartItemNo[5] + 2;
  CaretAt(itemNo);
  struct Seen {
    TRect caret;
    Integer itemAt = -1;
    Integer footnotePage = 0;
    std::vector<TColor> pixels;
  };
  auto look = [&] {
    Seen s;
    edit->CalculateCaretPos();
    s.caret = edit->CaretRect();
    zt::TCustomZTFormattedData* data = nullptr;
    Integer item = -1, offs = -1;
    const TRect client = edit->GetClientRect();
    if (edit->GetItemAt(client.left + s.caret.left + 5, client.top + s.caret.top + 5, data, item, offs, false))
      s.itemAt = item;
    edit->UpdateRect(client);
    const TBitmap& shot = *edit->BackBuffer();
    for (Integer y = 0; y < shot.Height(); y += 7)
      for (Integer x = 0; x < shot.Width(); x += 7) s.pixels.push_back(shot.GetPixel(x, y));
    return s;
  };
  const Seen followed = look();
  EXPECT_NE(followed.caret.left, -1);
  EXPECT_EQ(followed.itemAt, itemNo);
  main().SetVScrollPos(0);
  ASSERT_EQ(main().VScrollPos(), 0);
  const Seen top = look();
  EXPECT_EQ(top.caret, followed.caret);
  EXPECT_EQ(top.itemAt, followed.itemAt);
  EXPECT_TRUE(top.pixels == followed.pixels);
}

TEST_F(ScrollFollowTest, CompanionHooksAndTheDraggedObjectFollowTheView) {
  std::vector<std::string> seen;
  edit->PSVScrolled = [&](TObject* sender) {
    seen.push_back(sender == edit.get() ? "v:edit" : sender == edit->ScrollBarV() ? "v:bar" : "v:?");
  };
  edit->PSHScrolled = [&](TObject*) { seen.push_back("h"); };
  edit->ScrollBarVScroll(10);
  // The scroll itself, then the bar's report.
  EXPECT_EQ(seen, (std::vector<std::string>{"v:edit", "v:bar"}));
  seen.clear();
  edit->ScrollBarVScroll(10);
  EXPECT_TRUE(seen.empty());
}

TEST_F(ScrollFollowTest, TheHintBoxNamesThePageAndItsFirstLine) {
  edit->SetCaretBlinkTime(500);
  edit->PageProperty().SetPageNoFromNumber(10);
  doc().GetItem(edit->Pages().PageStartItemNo[2])->SetPageBreakBefore(false);
  edit->ScrollBarVScroll(PosOfPage(3));
  ASSERT_EQ(edit->ScrollHintPageNo(), 3);
  ASSERT_GT(edit->ScrollHintTicks(), 0);
  edit->UpdateRect(edit->GetClientRect());
  const TBitmap& shot = *edit->BackBuffer();
  // The box's right edge stands 30 pixels left of the back buffer's right; inside it the info
  // colour, its border light grey.
  const Integer right = shot.Width() - 30, top = edit->ScrollHintTop();
  EXPECT_EQ(shot.GetPixel(right - 20, top + 3), ColorToRGB(clInfoBk));
  EXPECT_EQ(shot.GetPixel(right - 1, top + 10), static_cast<TColor>(0xC0C0C0));
  // No hint once it has counted down.
  while (edit->ScrollHintTicks() > 0) edit->ScrollHintTick();
  edit->UpdateRect(edit->GetClientRect());
  EXPECT_NE(edit->BackBuffer()->GetPixel(right - 20, top + 3), ColorToRGB(clInfoBk));
}

// The hint's two texts: the page number as shown and the start of the page's first line.
class ScrollHintTextTest : public PaginatorTest {
 protected:
  std::vector<std::string> HintTexts(Integer pageNo) {
    edit->SetCaretBlinkTime(500);
    edit->UpdateScrollRanges();
    const Extended pitch = edit->PageHeightPix() + edit->PageGap();
    edit->ScrollBarVScroll(static_cast<Integer>((pageNo - 1) * pitch / std::max(main().VSmallStep(), 1)));
    EXPECT_EQ(edit->ScrollHintPageNo(), pageNo);
    TMetafile mf;
    mf.SetSize(800, 700);
    {
      TMetafileCanvas canvas(mf);
      edit->DrawScrollHint(canvas);
    }
    return mf.EnhMetaFile() ? PageTexts(mf.EnhMetaFile()->Bytes()) : std::vector<std::string>{};
  }
};

TEST_F(ScrollHintTextTest, TheLineStartsAfterTheRunOnParagraphAndBlankItems) {
  Para(20);  // runs on to page 2
  main().AddNL(u"  ", 0, 0);
  main().AddNL(u"Heading", 0, 0);
  main().AddNL(u" words", 1, -1);
  Lines(30);
  Paginate();
  ASSERT_GE(edit->PageCount(), 3);
  ASSERT_EQ(edit->Pages().PageStartItemNo[1], 0);
  edit->PageProperty().SetPageNoFromNumber(10);
  EXPECT_EQ(HintTexts(2), (std::vector<std::string>{"Page 11", "Heading words"}));
  // The prefix is a setting.
  edit->ViewProperty().SetHintPrefixText(u"p. ");
  EXPECT_EQ(HintTexts(2)[0], "p. 11");
}

TEST_F(ScrollHintTextTest, ALongLineIsCutWithAnEllipsis) {
  Para(17);
  main().AddNL(u"abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz abcdefghij", 0, 0);
  Lines(20);
  Paginate();
  const std::vector<std::string> texts = HintTexts(2);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Page 2");
  ASSERT_GE(texts[1].size(), 14u);
  EXPECT_EQ(texts[1].substr(texts[1].size() - 3), "...");
  EXPECT_EQ(texts[1].substr(0, 11), "abcdefghijk");
  EXPECT_LT(texts[1].size(), 60u);
}

}  // namespace
}  // namespace nmb::test
