// XOR feedback handlers are told apart by routine and owner: a table cannot remove another
// table's handler, and drawing twice leaves the image as it was.
#include <gtest/gtest.h>

#include "tests/layout/line_layout_test_support.h"

namespace zt::fmt_test {
namespace {

// Each owner counts the drawings made for it.
struct TXorOwner {
  Integer drawings = 0;
  static void Draw(void* owner, platform::TObject*, Integer, Integer) { ++static_cast<TXorOwner*>(owner)->drawings; }
  static void DrawOther(void* owner, platform::TObject*, Integer, Integer) { Draw(owner, nullptr, 0, 0); }
  TZTXORDrawing Handler() { return {&TXorOwner::Draw, this}; }
};

TEST(XorFeedbackTest, HandlersAreKnownByRoutineAndOwner) {
  TLayDoc doc;
  TXorOwner first, second;
  doc.AssignXorDrawing(first.Handler());
  EXPECT_TRUE(doc.UsingThisXorDrawing(first.Handler()));
  EXPECT_FALSE(doc.UsingThisXorDrawing(second.Handler()));
  EXPECT_FALSE(doc.UsingThisXorDrawing({&TXorOwner::DrawOther, &first}));
  // Drawing twice erases again.
  doc.XorDrawing();
  EXPECT_TRUE(doc.XorImageDrawn);
  doc.XorDrawing();
  EXPECT_FALSE(doc.XorImageDrawn);
  EXPECT_EQ(first.drawings, 2);
  EXPECT_FALSE(doc.ClearXorDrawing());  // nothing drawn: nothing to erase
  EXPECT_EQ(first.drawings, 2);
  doc.XorDrawing();
  // Another owner's or another routine's removal keeps the handler and its image.
  doc.UnAssignXorDrawing(second.Handler());
  doc.UnAssignXorDrawing({&TXorOwner::DrawOther, &first});
  EXPECT_TRUE(doc.UsingThisXorDrawing(first.Handler()));
  EXPECT_TRUE(doc.XorImageDrawn);
  EXPECT_EQ(first.drawings, 3);
  // Its own removal erases the image first.
  doc.UnAssignXorDrawing(first.Handler());
  EXPECT_FALSE(doc.UsingThisXorDrawing(first.Handler()));
  EXPECT_FALSE(doc.XorImageDrawn);
  EXPECT_EQ(first.drawings, 4);
  EXPECT_EQ(second.drawings, 0);
  // Without a handler drawing changes nothing.
  doc.XorDrawing();
  EXPECT_FALSE(doc.XorImageDrawn);
}

TEST(XorFeedbackTest, InstallingAnotherHandlerErasesTheOldImage) {
  TLayDoc doc;
  TXorOwner first, second;
  doc.AssignXorDrawing(first.Handler());
  doc.XorDrawing();
  doc.AssignXorDrawing(second.Handler());
  EXPECT_EQ(first.drawings, 2);  // drawn, then erased
  EXPECT_FALSE(doc.XorImageDrawn);
  EXPECT_TRUE(doc.UsingThisXorDrawing(second.Handler()));
}

}  // namespace
}  // namespace zt::fmt_test
