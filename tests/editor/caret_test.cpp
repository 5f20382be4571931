// The caret model with a font of fixed 10-pixel advances: the caret places of a line, bidi
// placement, stepping over whole user-perceived characters, list markers, the current styles
// taken at the caret, and the system caret.
#include <gtest/gtest.h>

#include <string>

#include "foundation/zt_error.h"
#include "layout/draw_item_lookup.h"
#include "layout/selection.h"
#include "tests/editor/editor_test_support.h"

namespace zt::edit_test {
namespace {

class CaretTest : public EditorFixture {
 protected:
  void PutCaret(Integer itemNo, Integer offs) { DoSetSelectionBounds(Doc(), itemNo, offs, itemNo, offs); }
  // The caret places of the caret line: "drawingItem.offset@x" ("~" after x: drawn by placement).
  std::vector<std::string> Places() {
    std::vector<std::string> out;
    for (Integer k = 0; k < Doc().CharEnds.Count(); ++k) {
      const TZTCharPos& p = Doc().CharEnds.Items(k);
      out.push_back(std::to_string(p.DrawItemNo) + "." + std::to_string(p.Offset) + "@" + std::to_string(p.X) +
                    (p.MoveRightTo == 0 ? "~" : p.MoveRightTo == 2 ? "+" : ""));
    }
    return out;
  }
  std::string Caret() {
    return std::to_string(Doc().GetCurItemNo()) + ":" + std::to_string(Doc().GetOffsetInCurItem());
  }
  // The left edge of the text of the first line (the viewer's margin).
  Integer Left() { return Doc().DrawItems[0]->Left; }
};

TEST_F(CaretTest, EveryCharacterBoundaryOfTheLineIsAPlace) {
  Doc().AddNL(u"abc", 0, 0);
  Doc().AddNL(u"de", 1, -1);
  Format();
  PutCaret(0, 3);
  const Integer x = Left();
  auto at = [x](Integer di, Integer offs, Integer dx) {
    return std::to_string(di) + "." + std::to_string(offs) + "@" + std::to_string(x + dx);
  };
  EXPECT_EQ(Places(), (std::vector<std::string>{at(0, 1, 0), at(0, 2, 10), at(0, 3, 20), at(0, 4, 30), at(1, 2, 40),
                                                at(1, 3, 50)}));
  EXPECT_EQ(Doc().CaretOffs, 2);
  EXPECT_EQ(Caret(), "0:3");
  // The start of the second run is the end of the first: the caret belongs to the left run.
  PutCaret(1, 1);
  EXPECT_EQ(Doc().CaretOffs, 3);
  EXPECT_EQ(Caret(), "0:4");
  PutCaret(1, 3);
  EXPECT_EQ(Doc().CaretOffs, 5);
  EXPECT_EQ(Caret(), "1:3");
  // The selection follows the caret.
  EXPECT_EQ(Doc().FSelEndNo, 1);
  EXPECT_EQ(Doc().FSelEndOffs, 3);
}

TEST_F(CaretTest, RightToLeftTextIsPlacedByTheCharacterPlacement) {
  Doc().AddNL(u"\u05D0\u05D1\u05D2", 0, 2);
  Format();
  PutCaret(0, 1);
  const std::vector<std::string> places = Places();
  ASSERT_EQ(places.size(), 4u);
  // Logical order, visual x: the first boundary is at the right edge of the run.
  std::vector<Integer> xs;
  for (Integer k = 0; k < Doc().CharEnds.Count(); ++k) {
    EXPECT_EQ(Doc().CharEnds.Items(k).MoveRightTo, 0) << places[k];
    EXPECT_EQ(Doc().CharEnds.Items(k).Offset, k + 1);
    xs.push_back(Doc().CharEnds.Items(k).X);
  }
  EXPECT_EQ(xs[0] - xs[1], 10);
  EXPECT_EQ(xs[1] - xs[2], 10);
  EXPECT_EQ(xs[2] - xs[3], 10);
  EXPECT_EQ(Doc().CaretOffs, 0);
}

TEST_F(CaretTest, ACombiningSequenceAndASurrogatePairAreOneStep) {
  Doc().AddNL(u"e\u0301x", 0, 0);
  Doc().AddNL(u"a\U0001F600b", 1, 0);
  Format();
  PutCaret(0, 1);
  // No place between the e and its accent.
  std::vector<Integer> offsets;
  for (Integer k = 0; k < Doc().CharEnds.Count(); ++k) offsets.push_back(Doc().CharEnds.Items(k).Offset);
  EXPECT_EQ(offsets, (std::vector<Integer>{1, 3, 4}));
  PutCaret(1, 1);
  offsets.clear();
  for (Integer k = 0; k < Doc().CharEnds.Count(); ++k) offsets.push_back(Doc().CharEnds.Items(k).Offset);
  EXPECT_EQ(offsets, (std::vector<Integer>{1, 2, 4, 5}));
  // A caret asked for inside the pair stands after it.
  PutCaret(1, 3);
  EXPECT_EQ(Caret(), "1:4");
  PutCaret(0, 2);
  EXPECT_EQ(Caret(), "0:3");

  ZTCaretByGraphemes = false;
  PutCaret(1, 3);
  EXPECT_EQ(Caret(), "1:3");
  ZTCaretByGraphemes = true;
}

TEST_F(CaretTest, TheCaretNeverRestsOnAListMarker) {
  Doc().AddItemR({}, std::make_unique<TZTMarkerItemInfo>(&Doc(), 0, 0, 0, false));
  Doc().AddMarkerInList(0);
  Doc().AddNL(u"item", 0, -1);
  Format();
  PutCaret(0, 0);
  EXPECT_EQ(Caret(), "1:1");
  for (Integer k = 0; k < Doc().CharEnds.Count(); ++k)
    EXPECT_NE(Doc().GetItemStyle(Doc().DrawItems[Doc().CharEnds.Items(k).DrawItemNo]->ItemNo), ztsnListMarker);
}

TEST_F(CaretTest, NonTextItemsHaveAPlaceBeforeAndAfter) {
  auto box = std::make_unique<TPropItem>(&Doc());
  box->ParaNo = 0;
  Doc().AddItem(u"", std::move(box));
  Doc().AddNL(u"ab", 0, -1);
  Format();
  PutCaret(0, 0);
  ASSERT_GE(Doc().CharEnds.Count(), 2);
  EXPECT_EQ(Doc().CharEnds.Items(0).Offset, 0);
  EXPECT_EQ(Doc().CharEnds.Items(1).Offset, 1);
  EXPECT_EQ(Doc().CharEnds.Items(1).MoveRightTo, 2);
  EXPECT_EQ(Caret(), "0:0");
  PutCaret(0, 1);
  EXPECT_EQ(Caret(), "0:1");
}

TEST_F(CaretTest, TheCaretTakesTheCurrentStylesFromTheText) {
  Doc().AddNL(u"plain", 0, 0);
  Doc().AddNL(u"other", 1, -1);
  Doc().AddNL(u"locked", 3, -1);
  Doc().AddNL(u"next", 0, 1);
  Format();
  PutCaret(1, 3);
  EXPECT_EQ(Doc().FCurTextStyleNo, 1);
  EXPECT_EQ(Doc().FCurParaStyleNo, 0);
  // At the very start of a run the style of the run before it.
  PutCaret(1, 1);
  EXPECT_EQ(Doc().FCurTextStyleNo, 0);
  // A style that must not be switched to keeps the previous one.
  PutCaret(1, 3);
  PutCaret(2, 3);
  EXPECT_EQ(Doc().FCurTextStyleNo, 1);
  PutCaret(3, 2);
  EXPECT_EQ(Doc().FCurTextStyleNo, 0);
  EXPECT_EQ(Doc().FCurParaStyleNo, 1);
}

TEST_F(CaretTest, TheSystemCaretStandsAtThePlaceUnlessHidden) {
  Doc().AddNL(u"abc", 0, 0);
  Format();
  host->SetFocus();
  PutCaret(0, 2);
  const platform::TCaretState& caret = platform::CaretState();
  EXPECT_EQ(caret.owner, host->Handle());
  EXPECT_EQ(caret.pos.x, Left() + 10 - Doc().GetHOffs());
  EXPECT_EQ(caret.width, ZTCaretWidth);
  EXPECT_EQ(caret.height, Doc().DrawItems[0]->Height + 2);
  EXPECT_GT(host->caretMoves, 0);

  host->readOnly = host->hideReadOnlyCaret = true;
  platform::DestroyCaret();
  Doc().FCurTextStyleNo = 3;
  PutCaret(0, 3);
  EXPECT_EQ(platform::CaretState().owner, 0u);
  EXPECT_EQ(Doc().FCurTextStyleNo, 0);  // the styles still follow
}

TEST_F(CaretTest, AnInvalidCaretPlaceIsResetAndReported) {
  Doc().AddNL(u"abc", 0, 0);
  Format();
  PutCaret(0, 2);
  Doc().CaretOffs = 17;
  try {
    Doc().ChangeCaret(false, false, false, false);
    FAIL();
  } catch (const EZentrovaError& e) {
    EXPECT_STREQ(e.what(), "Invalid caret position. Please contact the developer, if you can reproduce this problem");
  }
  EXPECT_EQ(Doc().CaretDrawItemNo, 0);
  EXPECT_EQ(Doc().CaretOffs, 0);
}

}  // namespace
}  // namespace zt::edit_test
