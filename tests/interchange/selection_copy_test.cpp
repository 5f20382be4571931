// Copying a selection with the real writers installed: the text payloads hold exactly the
// selected text with their terminating zeros, the RTF payload is a complete document of the
// selection, and CopyDef writes what the options ask.
#include <gtest/gtest.h>

#include "foundation/clipboard_formats.h"
#include "foundation/text/item_text.h"
#include "layout/selection.h"
#include "layout/selection_copy.h"
#include "tests/interchange/writer_test_support.h"

namespace zt::writer_test {
namespace {

platform::TClipboardModel& Board() { return platform::TClipboardModel::Instance(); }

std::string Data(platform::TClipboardFormat format) { return Board().GetData(format).value_or("<none>"); }

class SelectionCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.AddNL(u"Hello world", 0, 0);
    doc.AddNL(u"Second line", 0, 0);
    doc.FormatAll();
    SetSelectionBounds(doc, 0, 7, 1, 4);  // "world" and "Sec"
  }
  TWriterDoc doc;
};

TEST_F(SelectionCopy, EveryPayloadHoldsTheSelection) {
  Copy(doc, platform::clWhite, nullptr);
  EXPECT_EQ(Data(platform::CF_UNICODETEXT), UnicodeToRaw(u"world\r\nSec") + std::string(2, '\0'));
  EXPECT_EQ(Data(platform::CF_TEXT), std::string("world\r\nSec") + '\0');
  const std::string rtf = Data(ClipboardFormatRTF());
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  EXPECT_EQ(rtf.back(), '}');  // complete, no terminating zero
  EXPECT_NE(rtf.find("world"), std::string::npos);
  EXPECT_NE(rtf.find("Sec"), std::string::npos);
  EXPECT_EQ(rtf.find("Hello"), std::string::npos);
  EXPECT_EQ(rtf.find("line"), std::string::npos);
  EXPECT_GT(Data(ClipboardFormatZTF()).size(), 4u);
}

TEST_F(SelectionCopy, CopyDefWritesTheChosenFormats) {
  doc.options = ztoAutoCopyText | ztoAutoCopyRTF;
  EXPECT_TRUE(CopyDef(doc, platform::clNone, nullptr));
  EXPECT_EQ(Data(platform::CF_TEXT), std::string("world\r\nSec") + '\0');
  EXPECT_EQ(Data(ClipboardFormatRTF()).rfind("{\\rtf1", 0), 0u);
  EXPECT_FALSE(Board().HasFormat(platform::CF_UNICODETEXT));
  EXPECT_FALSE(Board().HasFormat(ClipboardFormatZTF()));
  EXPECT_EQ(GetSelTextR(doc, true), UnicodeToRaw(u"world\r\nSec"));
}

}  // namespace
}  // namespace zt::writer_test
