// Text style collections in the component stream, checked with the Free Pascal run-time
// library (fp-compiler): its ObjectBinaryToText shows the style values we wrote and its
// ObjectTextToBinary gives our bytes back; a style collection it makes from text reads into
// the values the text gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/styles/text_styles.h"
#include "platform/classes/component_stream.h"
#include "platform/rtl/streams.h"
#include "tests/foundation/style_test_support.h"
#include "tests/peer/pascal_stream_converter.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

using style_test::TTestSheet;

// Both tests share the inherited Convert, which takes a direction ("totext" or "tobinary") and the
// bytes to pass through the converter.
class TextStylesFreePascal : public peer::PascalStreamConverter {
 protected:
  void SetUp() override {
    // Runs before each test, so the class is registered again for the second one. The stream names
    // it TZTTestStyleSheet, not by its C++ name.
    platform::RegisterClass(TTestSheet::StaticClassInfo());
    RequireConverter();
  }
};

TEST_F(TextStylesFreePascal, ShowsOurStyleValuesAndRecodesOurBytes) {
  TTestSheet sheet;
  sheet.SetName("Sheet");
  // This first style keeps its defaults; it is the source of the 'Font Style', 'Arial' and
  // "Unicode = True" lines expected below.
  sheet.styles.Add();
  TFontInfo* s = sheet.styles.Add();
  s->SetStyleName("Link");
  s->SetJump(true);
  s->SetColor(platform::clRed);
  s->SetCharset(204);
  s->SetStyle({platform::fsBold, platform::fsUnderline});
  s->SetUnderlineType(ztutLongDashed);
  // Given in the opposite order to the text expected below: a set is written in the order of its
  // enumeration, not of the initializer.
  s->SetProtection({ztprStickToBottom, ztprStyleProtect});
  s->SetVShift(-40);
  s->SetCharSpacing(1500);
  s->SetUnicode(false);
  s->SetModifiedProperties2({ztfiCharScale, ztfiHoverUnderlineColor});
  platform::TStringStream out;
  platform::WriteComponentToStream(out, sheet);
  const std::string ours = out.DataString();

  const std::string text = Convert("totext", ours);
  // The leading spaces count: two for a property of the sheet, four for an item, six for a
  // property of a style.
  for (const char* line :
       {"object Sheet: TZTTestStyleSheet", "    item", "      StyleName = 'Font Style'",
        "      FontName = 'Arial'", "      Unicode = True", "      StyleName = 'Link'", "      Jump = True",
        "      Color = clRed", "      UnderlineType = ztutLongDashed", "      Style = [fsBold, fsUnderline]",
        "      VShift = -40", "      Charset = RUSSIAN_CHARSET", "      Protection = [ztprStyleProtect, ztprStickToBottom]",
        "      CharSpacing = 1500", "      Unicode = False",
        "      ModifiedProperties2 = [ztfiCharScale, ztfiHoverUnderlineColor]"}) {
    // The added line end stops a value from matching as the prefix of a longer one, such as -40 in
    // -400. Neither the order of the lines nor the style they belong to is checked here.
    EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << text;
  }
  EXPECT_NE(text.find("  TextStyles = <"), std::string::npos);
  // Byte equality also covers what the list above leaves out, such as the order of properties and
  // the encoding of each value.
  EXPECT_EQ(Convert("tobinary", text), ours);
}

TEST_F(TextStylesFreePascal, ReadsStylesItMakesFromText) {
  // The two colours use both forms the text format allows, a decimal number and a named constant.
  const std::string text =
      "object Made: TZTTestStyleSheet\n"
      "  TextStyles = <\n"
      "    item\n"
      "      StyleName = 'Heading'\n"
      "      Standard = False\n"
      "      BiDiMode = ztbdRightToLeft\n"
      "      FontName = 'Tahoma'\n"
      "      Size = 16\n"
      "      Color = 16711680\n"
      "      BackColor = clYellow\n"
      "      HoverEffects = [ztheUnderline]\n"
      "      StyleEx = [ztfsAllCaps]\n"
      "      Options = [ztteoHidden]\n"
      "      CharScale = 80\n"
      "      SubSuperScriptType = ztsssSubscript\n"
      "      Unicode = False\n"
      "      NextStyleNo = 0\n"
      "      ModifiedProperties1 = [ztfiSize, ztfiJumpCursor]\n"
      "    end>\n"
      "end\n";
  platform::TStringStream in(Convert("tobinary", text));
  TTestSheet sheet;
  platform::ReadComponentFromStream(in, &sheet);
  // Stops the test here if the item was not read, since Items(0) below needs it.
  ASSERT_EQ(sheet.styles.Count(), 1);
  const TFontInfo& s = *sheet.styles.Items(0);
  EXPECT_EQ(s.StyleName(), "Heading");
  EXPECT_FALSE(s.Standard());
  EXPECT_EQ(s.BiDiMode(), ztbdRightToLeft);
  EXPECT_EQ(s.FontName(), "Tahoma");
  EXPECT_EQ(s.Size(), 16);
  // The text's 16711680 is 255 * 65536, hence 0xFF0000.
  EXPECT_EQ(s.Color(), 0xFF0000);
  EXPECT_EQ(s.BackColor(), platform::clYellow);
  EXPECT_EQ(s.HoverEffects(), TZTHoverEffects({ztheUnderline}));
  EXPECT_EQ(s.StyleEx(), TZTFontStyleEx({ztfsAllCaps}));
  EXPECT_EQ(s.Options(), TZTTextOptions({ztteoHidden}));
  EXPECT_EQ(s.CharScale(), 80);
  EXPECT_EQ(s.SubSuperScriptType(), ztsssSubscript);
  EXPECT_FALSE(s.Unicode());
  EXPECT_EQ(s.NextStyleNo(), 0);
  EXPECT_EQ(s.ModifiedProperties1(), TZTFontInfoProperties({ztfiSize, ztfiJumpCursor}));
  EXPECT_EQ(s.JumpCursor(), 101);  // defaults for what the text leaves out
  EXPECT_EQ(s.Charset(), 1);
}

}  // namespace
}  // namespace zt
