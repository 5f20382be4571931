#include "platform/clipboard/clipboard.h"

#include <gtest/gtest.h>

#include <map>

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

// A desktop clipboard: another program's content until the model publishes its own.
class FakeDesktop : public TClipboardBridge {
 public:
  bool foreign = true;
  std::map<TClipboardFormat, std::string> content{{CF_TEXT, std::string("desktop\0", 8)}};
  int publishes = 0;
  bool Foreign() override { return foreign; }
  std::vector<TClipboardFormat> Formats() override {
    std::vector<TClipboardFormat> f;
    for (auto& [format, bytes] : content) f.push_back(format);
    return f;
  }
  std::optional<std::string> GetData(TClipboardFormat format) override {
    auto it = content.find(format);
    if (it == content.end()) return std::nullopt;
    return it->second;
  }
  void Publish(const std::map<TClipboardFormat, std::string>& data) override {
    ++publishes;
    content = data;
    foreign = false;
  }
};

TEST(Clipboard, BridgeReadsForeignContentAndPublishesOnClose) {
  TClipboardModel& clip = TClipboardModel::Instance();
  FakeDesktop desktop;
  clip.SetBridge(&desktop);
  int me = 0;
  // Another program's content is what the model reads.
  EXPECT_EQ(clip.GetData(CF_TEXT).value(), std::string("desktop\0", 8));
  EXPECT_TRUE(clip.HasFormat(CF_TEXT));
  EXPECT_FALSE(clip.HasFormat(CF_UNICODETEXT));

  // Open and close without a change publishes nothing.
  ASSERT_TRUE(clip.Open(&me));
  clip.Close(&me);
  EXPECT_EQ(desktop.publishes, 0);

  // While the opener changes it, reads see the new content; closing publishes it once.
  ASSERT_TRUE(clip.Open(&me));
  clip.Empty(&me);
  clip.SetData(&me, CF_UNICODETEXT, std::string("m\0\0\0", 4));
  EXPECT_FALSE(clip.HasFormat(CF_TEXT));
  EXPECT_EQ(desktop.publishes, 0);
  clip.Close(&me);
  EXPECT_EQ(desktop.publishes, 1);
  EXPECT_EQ(desktop.content.size(), 1u);
  EXPECT_EQ(desktop.content[CF_UNICODETEXT], std::string("m\0\0\0", 4));

  // Another program takes the clipboard over: its content wins again.
  desktop.foreign = true;
  desktop.content = {{CF_TEXT, "other"}};
  EXPECT_EQ(clip.GetData(CF_TEXT).value(), "other");
  EXPECT_EQ(clip.Formats(), std::vector<TClipboardFormat>{CF_TEXT});
  clip.SetBridge(nullptr);
  EXPECT_FALSE(clip.HasFormat(CF_TEXT));  // the model's own content
}

}  // namespace
}  // namespace platform
