// The drop caret's place at item positions, measured with the fake fixed-advance font (style 0:
// 10 pixels a character; left margin 5), and its absence in documents without a caret record.
#include <gtest/gtest.h>

#include "layout/drop_caret.h"
#include "tests/layout/line_layout_test_support.h"

namespace zt::fmt_test {
namespace {

class TCaretDoc : public TLayDoc {
 public:
  TZTDragDropCaretInfo* GetDragDropCaretInfo() override { return hasCaret ? &caret : nullptr; }
  TZTLineMeasurer* HitTestMeasurer() override { return &measurer; }
  bool hasCaret = true;
  TZTDragDropCaretInfo caret;
};

// "abcdef" then a 30 x 12 box on the same line.
class DropCaretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.textWidth = 300;
    doc.Text(u"abcdef");
    auto box = std::make_unique<TBoxStub>(&doc, 30, 12);
    box->ItemOptions.Include(ztioSameAsPrev);
    doc.AddItem(u"", std::move(box));
    doc.Format();
    ASSERT_EQ(doc.Lines(), (std::vector<std::string>{"abcdef|#1"}));
  }
  TCaretDoc doc;
};

TEST_F(DropCaretTest, PlaceAtItemPositions) {
  const TZTDrawLineInfo& text = *doc.DrawItems[0];
  const TZTDrawLineInfo& box = *doc.DrawItems[1];
  struct Case {
    const char* name;
    Integer itemNo, offs, x;
  } cases[] = {
      {"first offset of the text: its left", 0, 1, text.Left},
      {"before the third character", 0, 3, text.Left + 20},
      {"after the last character", 0, 7, text.Left + 60},
      {"before the picture: its left edge", 1, 0, box.Left},
      {"after the picture: its right edge", 1, 1, box.Left + box.Width},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.SetDragDropCaret(c.itemNo, c.offs);
    EXPECT_EQ(doc.caret.ZTData, &doc);
    EXPECT_EQ(doc.caret.ItemNo, c.itemNo);
    EXPECT_EQ(doc.caret.ItemOffs, c.offs);
    EXPECT_EQ(doc.caret.X, c.x);
    const TZTDrawLineInfo& d = c.itemNo == 0 ? text : box;
    EXPECT_EQ(doc.caret.Y, d.Top);
    EXPECT_EQ(doc.caret.Height, d.Height);
  }
}

TEST_F(DropCaretTest, NothingWithoutACaretRecord) {
  doc.hasCaret = false;
  doc.SetDragDropCaret(0, 3);
  doc.SetDragDropCaretTo(20, 10);
  doc.RemoveDragDropCaret();
  EXPECT_EQ(doc.caret.ZTData, nullptr);
  EXPECT_EQ(doc.caret.ItemNo, -1);
}

TEST_F(DropCaretTest, PointMovesTheCaretToTheItemPositionThere) {
  doc.SetDragDropCaretTo(5 + 42, 7 + 3);  // right half of "e"'s left neighbour: before "e"
  EXPECT_EQ(doc.caret.ItemNo, 0);
  EXPECT_EQ(doc.caret.ItemOffs, 5);
  EXPECT_EQ(doc.caret.X, doc.DrawItems[0]->Left + 40);
}

}  // namespace
}  // namespace zt::fmt_test
