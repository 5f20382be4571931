// Item-text measuring: zero-width characters take no width, fit counts, caret positions from
// character placement in both directions.
#include "foundation/graphics/text_measuring.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "foundation/graphics/win_graphic_interface.h"
#include "foundation/text/item_text.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/canvas.h"
#include "tests/foundation/text_item_options.h"

namespace zt {
namespace {

using item_text_test::kAnsi;
using item_text_test::kUnicode;

class TextMeasuring : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = platform::CreateCompatibleDC(nullptr);
    canvas_.SetHandle(dc_);
    canvas_.Font().SetName("DejaVu Sans");
    canvas_.Font().SetHeight(-160);
  }
  void TearDown() override {
    canvas_.SetHandle(nullptr);
    platform::DeleteDC(dc_);
  }
  Integer Width(const std::u16string& s) { return gi_.TextWidth(&canvas_, s); }

  platform::HDC dc_ = nullptr;
  platform::TCanvas canvas_;
  TZTWinGraphicInterface gi_;
};

TEST_F(TextMeasuring, ZeroWidthCharactersTakeNoWidth) {
  const std::string raw = UnicodeToRaw(u"ab\u200Bc\u2060d");
  ASSERT_GT(Width(u"\u200B") + Width(u"\u2060"), -1);
  EXPECT_EQ(GetItemTextWidth(raw, &canvas_, kUnicode, &gi_), Width(u"abcd"));

  // Everything up to "b" fits; the zero-width space after it fits too, "c" does not.
  Integer fit = 0;
  TSize size;
  std::vector<Integer> dx(6);
  GetItemTextExtentEx(&canvas_, raw, kUnicode, Width(u"ab"), dx.data(), fit, size, &gi_);
  EXPECT_EQ(fit, 3);
  EXPECT_EQ(size.cx, Width(u"ab"));
  EXPECT_EQ(dx[2], dx[1]);
  // Unlimited extent: everything fits and the extents end at the visible width.
  GetItemTextExtentEx(&canvas_, raw, kUnicode, INT_MAX, dx.data(), fit, size, &gi_);
  EXPECT_EQ(fit, 6);
  EXPECT_EQ(dx[5], Width(u"abcd"));
  // Nothing fits into 0.
  GetItemTextExtentEx(&canvas_, raw, kUnicode, 0, nullptr, fit, size, &gi_);
  EXPECT_EQ(fit, 0);
}

TEST_F(TextMeasuring, EightBitFitCounts) {
  Integer fit = -1;
  TSize size;
  GetItemTextExtentEx(&canvas_, "abcd", kAnsi, Width(u"ab") + 1, nullptr, fit, size, &gi_);
  EXPECT_EQ(fit, 2);
  EXPECT_EQ(size.cx, Width(u"ab"));
  GetItemTextExtentEx(&canvas_, "", kAnsi, 100, nullptr, fit, size, &gi_);
  EXPECT_EQ(fit, 0);
}

TEST_F(TextMeasuring, CaretPositionsLeftToRight) {
  const std::string raw = UnicodeToRaw(u"abc");
  std::vector<Integer> pos(4);
  ASSERT_TRUE(GetCharacterPositions(&canvas_, raw, pos.data(), kUnicode, &gi_));
  EXPECT_EQ(pos[0], 0);
  EXPECT_EQ(pos[1], Width(u"a") + 1);  // one past the right edge
  EXPECT_EQ(pos[3], Width(u"abc") + 1);
  Integer left = 0, right = 0;
  ASSERT_TRUE(GetTextRangeCoords(&canvas_, raw, 2, 2, kUnicode, left, right, &gi_));
  EXPECT_EQ(left, pos[1]);
  EXPECT_EQ(right, pos[3]);
  EXPECT_FALSE(GetTextRangeCoords(&canvas_, raw, 3, 5, kUnicode, left, right, &gi_));  // past the end
}

TEST_F(TextMeasuring, CaretPositionsRightToLeft) {
  // Hebrew runs right to left: the first character's caret is at the right end.
  const std::string raw = UnicodeToRaw(u"\u05D0\u05D1\u05D2");
  std::vector<Integer> pos(4);
  ASSERT_TRUE(GetCharacterPositions(&canvas_, raw, pos.data(), kUnicode, &gi_));
  EXPECT_EQ(pos[3], 0);
  EXPECT_GT(pos[2], pos[3]);
  EXPECT_GT(pos[1], pos[2]);
  EXPECT_GT(pos[0], pos[1]);
  EXPECT_EQ(pos[0], Width(u"\u05D0\u05D1\u05D2"));
}

TEST_F(TextMeasuring, DrawingAPartNeedsPlacement) {
  const std::string raw = UnicodeToRaw(u"office");
  EXPECT_FALSE(TryDrawTextPart(&canvas_, &canvas_, raw, kUnicode, 2, 4, 0, 0, false, false, &gi_));
  EXPECT_TRUE(TryDrawTextPart(&canvas_, &canvas_, raw, kUnicode, 2, 4, 0, 0, false, true, &gi_));
  EXPECT_FALSE(TryDrawTextPart(&canvas_, &canvas_, raw, kUnicode, 5, 2, 0, 0, false, true, &gi_));
}

}  // namespace
}  // namespace zt
