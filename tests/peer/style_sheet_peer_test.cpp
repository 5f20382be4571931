// The style sheet as others read it: its INI file through Python's configparser, its CSS through
// tinycss2 (and the HTML parser of Python around a <style> element), its styles in RTF through
// LibreOffice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_settings.h"
#include "platform/classes/ini_file.h"
#include "platform/rtl/streams.h"
#include "tests/interchange/writer_test_support.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

using peer::kPython;

// Prints "key=value" for the keys given after the path, as configparser reads them.
const char* const kIniScript = R"PY(
import configparser, sys
cp = configparser.ConfigParser(interpolation=None, delimiters=('=',), comment_prefixes=(';', '#'),
                               inline_comment_prefixes=None, strict=True)
cp.optionxform = str
with open(sys.argv[1], encoding='utf-8') as f:
    cp.read_file(f)
section = cp[sys.argv[2]]
out = ['count=%d' % len(section)]
out += ['%s=%s' % (k, section[k]) for k in sys.argv[3:]]
sys.stdout.buffer.write('\n'.join(out).encode('utf-8'))
)PY";

// The values are set through the style objects, saved with SaveINI and read back by kIniScript.
// The script splits a line at its first equals sign and knows no inline comments, so a value
// holding such characters must still arrive whole.
TEST(StyleSheetPeer, ConfigParserReadsTheIniFile) {
  peer::TempDir dir;
  TZTStyle sheet;
  sheet.SetUseSound(false);
  // The name holds the key delimiter, section brackets and both comment characters of the script's
  // parser; none of them may cut the value short.
  sheet.TextStyles()->Items(1)->SetStyleName("Title = [main]; #1");
  sheet.TextStyles()->Items(2)->SetFontName("Times New Roman");
  TParaInfo* para = sheet.ParaStyles()->Items(1);
  para->Tabs()->Add()->SetPosition(120);
  para->Border()->SetStyle(ztbDouble);
  TZTListInfo* list = sheet.ListStyles()->Add();
  // The bullet is stored as the hexadecimal digits of its UTF-16 code, so U+2022 is expected below
  // as the plain text 2022.
  list->Levels().Add()->SetFormatStringW(u"\u2022");
  const std::string path = dir.File("sheet.ini");
  sheet.SaveINI(path, "Zentrova Styles");

  // The arguments are the path, the section, then the keys in the order they are printed. A key
  // absent from the section raises an exception in Python, as does a duplicate one under strict,
  // and the exit code is then not 0.
  const peer::ToolResult r =
      peer::RunTool({kPython, "-c", kIniScript, path, "Zentrova Styles", "UseSound", "FontStyleName1", "FontName2",
                     "ParaTab1TabPos0", "ParaBorderStyle1", "List0LvlFormatStringW0", "FontsCount", "STItemCount"});
  ASSERT_TRUE(r.started && r.exitCode == 0) << r.errors;
  // Our own reading of the same file sees as many keys.
  platform::TMemIniFile ours(path);
  // The count is taken from the file rather than fixed here, so a new key in the sheet does not
  // break the test, while a line that only one of the two readers takes for a key does.
  const std::string count = std::to_string(ours.ReadSection(u"Zentrova Styles").size());
  // The script joins its lines without a final newline, so the whole output is compared exactly,
  // order included.
  EXPECT_EQ(r.output, "count=" + count +
                          "\nUseSound=No\nFontStyleName1=Title = [main]; #1\nFontName2=Times New Roman\n"
                          "ParaTab1TabPos0=120\nParaBorderStyle1=2\nList0LvlFormatStringW0=2022\nFontsCount=6\n"
                          "STItemCount=0");
}

// Prints one line per rule of the block: its selector, then each declaration as
// "name: first value token type/value"; then the comments; then the tags an HTML parser sees
// in "<style>" + block + "</style><p>after</p>".
const char* const kCssScript = R"PY(
import sys, tinycss2, html.parser
css = open(sys.argv[1], encoding='utf-8').read()
out = []
for node in tinycss2.parse_stylesheet(css, skip_comments=False, skip_whitespace=True):
    if node.type == 'error':
        out.append('ERROR ' + node.message)
    elif node.type == 'comment':
        out.append('comment:' + node.value)
    elif node.type == 'qualified-rule':
        out.append('rule ' + tinycss2.serialize(node.prelude).strip())
        for d in tinycss2.parse_declaration_list(node.content, skip_comments=True, skip_whitespace=True):
            if d.type == 'error':
                out.append('  ERROR ' + d.message)
                continue
            tokens = [t for t in d.value if t.type != 'whitespace']
            first = tokens[0] if tokens else None
            text = '' if first is None else (first.type + '/' + str(getattr(first, 'value', '')))
            out.append('  %s: %s' % (d.lower_name, text))
class Tags(html.parser.HTMLParser):
    def handle_starttag(self, tag, attrs): out.append('<' + tag + '>')
    def handle_endtag(self, tag): out.append('</' + tag + '>')
Tags().feed('<style>' + css + '</style><p>after</p>')
sys.stdout.buffer.write('\n'.join(out).encode('utf-8'))
)PY";

// Style names go into CSS comments and font names into quoted strings. Both are given text that
// would close its surroundings, once for a CSS parser and once for the HTML parser that sees the
// block inside a style element.
TEST(StyleSheetPeer, TinyCss2ParsesTheBlockAndHostileNamesStayInert) {
  // A global shared with the other tests of the process, hence the saved value.
  const Integer savedPpi = ZTPixelsPerInch;
  ZTPixelsPerInch = 96;
  peer::TempDir dir;
  TZTStyle sheet;
  // The name would end the comment and then the style element. It comes out with the star and
  // slash parted by a space and the angle brackets as the escapes 3C and 3E.
  sheet.TextStyles()->Items(3)->SetStyleName("*/</style><script>alert(1)</script>");
  sheet.TextStyles()->Items(3)->SetFontName("Evil'</style><script>x()</script>\\");
  // Red is in the low byte of the colour, so 0x0000FF becomes ff0000 in the hover rule.
  sheet.TextStyles()->Items(4)->SetHoverColor(0x0000FF);
  // A percentage: 120 is written as the plain factor 1.2.
  sheet.ParaStyles()->Items(1)->SetLineSpacing(120);
  const std::string path = dir.File("sheet.css");
  ASSERT_TRUE(sheet.SaveCSS(path, {ztcssUTF8}));
  ZTPixelsPerInch = savedPpi;

  const peer::ToolResult r = peer::RunTool({kPython, "-c", kCssScript, path});
  ASSERT_TRUE(r.started && r.exitCode == 0) << r.errors;
  const std::string& out = r.output;
  // The script prints this word for a bad rule as well as for a bad declaration inside a rule.
  EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
  // The comment after the selector ends where we ended it.
  EXPECT_NE(out.find("rule span.ztts3 /* * /\\3C/style\\3E\\3Cscript\\3Ealert(1)\\3C/script\\3E */\n"),
            std::string::npos)
      << out;
  // The hostile font name is one string token holding the name itself.
  EXPECT_NE(out.find("  font-family: string/Evil'</style><script>x()</script>\\\n  font-style: ident/italic\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("rule a.ztts4:hover\n  color: hash/ff0000\n"), std::string::npos) << out;
  EXPECT_NE(out.find("rule .ztps1 /* Centered */\n  text-align: ident/center\n  line-height: number/1.2\n"),
            std::string::npos)
      << out;
  int rules = 0;
  for (std::size_t at = out.find("rule "); at != std::string::npos; at = out.find("rule ", at + 1)) ++rules;
  EXPECT_EQ(rules, 1 + 6 + 1 + 2);  // hr, six text styles, one hover rule, two paragraph styles
  // Inside an HTML page the block stays in its element: no script, and the page goes on.
  EXPECT_EQ(out.substr(out.find("<style>")), "<style>\n</style>\n<p>\n</p>");
}

TEST(StyleSheetPeer, LibreOfficeReadsStyleNamesAndFonts) {
  if (peer::FindTool("soffice").empty()) GTEST_SKIP() << "soffice is not installed; scripts/setup installs it";
  peer::TempDir dir;
  writer_test::TWriterDoc doc;
  doc.rtfOptions |= ZTRTFOptionBit(ztrtfSaveStyleSheet);
  TFontInfos& fonts = *doc.sheet.TextStyles();
  TFontInfo* heading = fonts.Add();
  // The literal is split because a hexadecimal escape takes every hex digit that follows: the b
  // and e of the word would otherwise join 9C. The braces are group marks in RTF and must be
  // escaped there.
  heading->SetStyleName("\xC3\x9C" "berschrift {1}");
  heading->SetFontName("Courier New");
  heading->SetStyle({platform::fsBold});
  TFontInfo* odd = fonts.Add();
  // A semicolon ends a style's name in an RTF style sheet, so the name is expected back without
  // it, while the backslash survives.
  odd->SetStyleName("Odd; name \\ here");
  odd->SetFontName("DejaVu Sans");
  for (Integer i = 0; i < fonts.Count(); ++i) fonts.Items(i)->SetStandard(true);
  doc.sheet.ParaStyles()->Items(0)->SetStandard(true);
  doc.sheet.ParaStyles()->Items(0)->SetStyleName("Body text");
  doc.AddNL(u"Plain ", 0, 0);
  // The two styles were added last, so Count() - 2 is the heading and Count() - 1 the odd one.
  doc.AddNL(u"heading", fonts.Count() - 2, -1);
  doc.AddNL(u" odd", fonts.Count() - 1, -1);
  const std::string rtf = dir.File("styles.rtf");
  peer::WriteWholeFile(rtf, writer_test::RTF(doc));

  // A profile inside the temporary directory keeps the run apart from the user's settings and from
  // a LibreOffice already open. The output takes its name from the input: styles.rtf becomes
  // out/styles.fodt.
  const peer::ToolResult r = peer::RunTool({peer::FindTool("soffice"), "--headless", "--norestore",
                                            "-env:UserInstallation=file://" + dir.File("profile"), "--convert-to",
                                            "fodt", "--outdir", dir.File("out"), rtf});
  ASSERT_TRUE(r.started && r.exitCode == 0) << r.errors;
  const std::string fodt = peer::ReadWholeFile(dir.File("out/styles.fodt"));
  // soffice can exit with 0 without having converted anything, so the exit code alone does not
  // prove there is a document to search.
  ASSERT_FALSE(fodt.empty());
  EXPECT_NE(fodt.find("style:display-name=\"\xC3\x9C" "berschrift {1}\""), std::string::npos);
  EXPECT_NE(fodt.find("style:display-name=\"Odd name \\ here\""), std::string::npos);
  EXPECT_NE(fodt.find("style:display-name=\"Body text\""), std::string::npos);
  EXPECT_NE(fodt.find("<style:font-face style:name=\"Courier New\""), std::string::npos);
  EXPECT_NE(fodt.find("<style:font-face style:name=\"DejaVu Sans\""), std::string::npos);
  EXPECT_NE(fodt.find(">Plain <"), std::string::npos);
}

}  // namespace
}  // namespace zt
