#include "platform/ui/ui_clipboard.h"
#include "tests/platform/ui_test_support.h"

namespace platform::uitest {
namespace {

class UiDlgClipboardTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Clipboard().Clear();
  }
};

TEST_F(UiDlgClipboardTest, RegisteredFormatsRoundTrip) {
  TClipboardFormat custom = RegisterClipboardFormat("UiDlg Test Format");
  TClipboardFormat other = RegisterClipboardFormat("UiDlg Other Format");
  ASSERT_GE(custom, 0xC000);
  EXPECT_EQ(RegisterClipboardFormat("uidlg test FORMAT"), custom);
  EXPECT_EQ(GetClipboardFormatName(custom), "UiDlg Test Format");

  Clipboard().Open();
  Clipboard().SetData(custom, std::string("a\0b", 3));
  Clipboard().SetAsText(u"h\u00e9llo \u4e16");
  Clipboard().Close();
  EXPECT_FALSE(Clipboard().IsOpen());
  EXPECT_EQ(Clipboard().FormatCount(), 3);
  EXPECT_TRUE(Clipboard().HasFormat(custom));
  EXPECT_EQ(Clipboard().GetData(custom), std::string("a\0b", 3));
  EXPECT_EQ(Clipboard().AsText(), u"h\u00e9llo \u4e16");
  // Both text formats end in a zero; CF_TEXT is in the ANSI code page (1252: unknown -> "?").
  EXPECT_EQ(Clipboard().GetData(CF_TEXT), std::string("h\xe9llo ?\0", 8));
  EXPECT_EQ(Clipboard().GetData(CF_UNICODETEXT)->size(), 16u);

  // A change outside Open/Close replaces everything.
  Clipboard().SetData(other, "only");
  EXPECT_EQ(Clipboard().Formats(), (std::vector<TClipboardFormat>{other}));
  EXPECT_EQ(Clipboard().AsText(), u"");

  // The content as a data object and back.
  auto data = Clipboard().GetDataObject();
  EXPECT_EQ(data->GetData(other), "only");
  TMemoryDataObject put;
  put.SetData(custom, "one");
  put.SetData(CF_TEXT, std::string("ansi\0junk", 9));
  Clipboard().SetDataObject(put);
  EXPECT_FALSE(Clipboard().HasFormat(other));
  EXPECT_EQ(Clipboard().GetData(custom), "one");
  EXPECT_EQ(Clipboard().AsText(), u"ansi");  // from CF_TEXT, up to the zero
}

TEST_F(UiDlgClipboardTest, BrokenTextAndAHeldClipboard) {
  // Unicode text with an odd length and no terminator reads up to what is whole.
  Clipboard().SetData(CF_UNICODETEXT, std::string("A\0B\0C", 5));
  EXPECT_EQ(Clipboard().AsText(), u"AB");

  int other = 0;
  ASSERT_TRUE(UiBackend().Clipboard().Open(&other));
  try {
    Clipboard().SetAsText(u"x");
    FAIL() << "no error";
  } catch (const EClipboardException& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open clipboard");
  }
  EXPECT_FALSE(Clipboard().IsOpen());
  UiBackend().Clipboard().Close(&other);
  EXPECT_EQ(Clipboard().AsText(), u"AB");  // unchanged

  // Nested opens close the model only at the last Close.
  Clipboard().Open();
  Clipboard().Open();
  Clipboard().SetAsText(u"x");
  Clipboard().Close();
  EXPECT_FALSE(UiBackend().Clipboard().Open(&other));
  Clipboard().Close();
  EXPECT_TRUE(UiBackend().Clipboard().Open(&other));
  UiBackend().Clipboard().Close(&other);
}

}  // namespace
}  // namespace platform::uitest
