#include "platform/clipboard/clipboard.h"

#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"

namespace platform {
namespace {

TEST(ClipboardFormats, RegisteredNamesGetStableIds) {
  TClipboardFormat a = RegisterClipboardFormat("Test Format A");
  TClipboardFormat b = RegisterClipboardFormat("Test Format B");
  EXPECT_GE(a, 0xC000);
  EXPECT_NE(a, b);
  EXPECT_EQ(RegisterClipboardFormat("test format a"), a);  // names compare without case
  EXPECT_EQ(GetClipboardFormatName(a), "Test Format A");
  EXPECT_EQ(GetClipboardFormatName(CF_TEXT), "");
  EXPECT_EQ(RegisterClipboardFormat(""), 0);
}

TEST(Clipboard, OnlyTheOpenerChangesIt) {
  TClipboardModel& clip = TClipboardModel::Instance();
  int me = 0, other = 0;
  ASSERT_TRUE(clip.Open(&me));
  EXPECT_FALSE(clip.Open(&other));
  EXPECT_THROW(OpenClipboardOrRaise(&other), EClipboardException);
  EXPECT_TRUE(clip.Empty(&me));
  EXPECT_TRUE(clip.SetData(&me, CF_TEXT, "hello"));
  EXPECT_FALSE(clip.SetData(&other, CF_TEXT, "stolen"));
  clip.Close(&other);  // not the owner: no effect
  EXPECT_TRUE(clip.IsOpen());
  clip.Close(&me);
  EXPECT_EQ(clip.GetData(CF_TEXT).value(), "hello");
  EXPECT_FALSE(clip.GetData(CF_UNICODETEXT));

  clip.openGate = [] { return false; };
  EXPECT_FALSE(clip.Open(&me));
  clip.openGate = nullptr;
}

}  // namespace
}  // namespace platform
