// 8-bit items take the code page of their text style's charset: what the document stores for a
// Unicode string must be what iconv makes of it, and must read back as the same string.
#include <gtest/gtest.h>

#include <string>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "model/zt_data.h"
#include "platform/rtl/codepage.h"
#include "tests/model/zt_data_test_support.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

// One charset number with the iconv name of its code page. The text must use only characters that
// page has, or iconv fails and the test stops.
struct TCharsetCase {
  platform::Byte charset;
  const char* iconvName;
  std::u16string text;
};

// The last four pages are double-byte: the seven characters of the CP932 text become 14 bytes.
const TCharsetCase kCases[] = {
    {0, "CP1252", u"Caf\u00E9 \u00FC\u00DF \u20AC"},
    {204, "CP1251", u"\u0416\u0443\u0440\u043D\u0430\u043B \u2116"},
    {238, "CP1250", u"\u017Dlu\u0165ou\u010Dk\u00FD k\u016F\u0148"},
    {161, "CP1253", u"\u0391\u03B8\u03AE\u03BD\u03B1"},
    {162, "CP1254", u"\u0130stanbul \u011F\u015F"},
    {177, "CP1255", u"\u05E9\u05DC\u05D5\u05DD"},
    {178, "CP1256", u"\u0633\u0644\u0627\u0645"},
    {186, "CP1257", u"\u0100\u010D\u0117"},
    {222, "CP874", u"\u0E2A\u0E27\u0E31\u0E2A"},
    {128, "CP932", u"\u65E5\u672C\u8A9E\u30C6\u30AD\u30B9\u30C8"},
    {134, "CP936", u"\u4E2D\u6587\u6587\u672C"},
    {129, "CP949", u"\uD55C\uAD6D\uC5B4"},
    {136, "CP950", u"\u7E41\u9AD4\u4E2D\u6587"},
};

TEST(ItemCodePagePeer, EightBitItemsMatchIconv) {
  for (const TCharsetCase& c : kCases) {
    SCOPED_TRACE(c.iconvName);
    // Declared before the document that points to it, so it is destroyed after it.
    TZTStyle sheet(nullptr);
    data_test::TTestData d;
    d.style = &sheet;
    // Clearing first leaves the added text style and paragraph style at index 0, the indexes
    // passed to AddNL.
    sheet.TextStyles()->Clear();
    TFontInfo* style = sheet.TextStyles()->Add();
    style->SetUnicode(false);
    style->SetCharset(c.charset);
    sheet.ParaStyles()->Clear();
    sheet.ParaStyles()->Add();
    d.AddNL(c.text, 0, 0);

    const peer::ToolResult r =
        peer::RunTool({"iconv", "-f", "UTF-8", "-t", c.iconvName}, platform::UTF16ToUTF8(c.text));
    ASSERT_TRUE(r.started) << "iconv (libc-bin) is missing";
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // Were the item stored as Unicode, the byte comparison below would not test the code page.
    EXPECT_FALSE(d.GetItemOptions(0).IsUnicode());
    // Both comparisons are needed: a wrong page used in both directions could still give the
    // string back, but its bytes would differ from iconv's.
    EXPECT_EQ(d.GetItemTextR(0), r.output);
    EXPECT_EQ(d.GetItemTextW(0), c.text);
  }
}

}  // namespace
}  // namespace zt
