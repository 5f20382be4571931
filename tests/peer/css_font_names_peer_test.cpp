// Font names in every CSS the system writes, read by a browser and by a CSS parser: a run in
// "Univers 55 Roman" at 18 pt and one in "Wingdings 2" at 24 pt through the style sheet's CSS
// file, both HTML writers (style classes, inline styles, the simple writer's face attributes)
// and the HTML and XHTML engines. Headless Chromium computes the named family and the size for
// each (a bare "univers 55 roman" is no family, and the browser dropped the whole declaration:
// 16px Times New Roman), and tinycss2 parses every declaration, each family a string or a run of
// identifiers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/formats/html/html_engine.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "platform/rtl/sysutils.h"
#include "tests/interchange/writer_test_support.h"
#include "tests/peer/chromium.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

// Written into a copy of a page before its end: the computed family and size of every element
// whose whole text is one of the two runs, "text|family|size" a line, in a pre element; the
// Wingdings 2 run's "R" is written as the check box it shows there and named "Wings".
const char* const kComputedStyleScript =
    "<script>(function(){var out=[];var all=document.getElementsByTagName('*');"
    "for(var i=0;i!==all.length;i++){var e=all[i];if(e.children.length||e.tagName==='SCRIPT')continue;"
    "var t=(e.textContent||'').trim();var n=t==='Univers'?t:t==='\\u2611'?'Wings':'';if(!n)continue;"
    "var s=getComputedStyle(e);out.push(n+'|'+s.fontFamily+'|'+s.fontSize);}"
    "var p=document.createElement('pre');p.id='computed';p.textContent=out.join(';');"
    "document.body.appendChild(p);})();</script>";

// What the browser computes for the two runs of `file`, "text|family|size" joined by ";".
std::string ComputedStyles(const std::string& file, const peer::TempDir& dir) {
  std::string page = peer::ReadWholeFile(file);
  const std::size_t end = platform::LowerCase(page).rfind("</body>");
  EXPECT_NE(end, std::string::npos) << page;
  if (end == std::string::npos) return {};
  page.insert(end, kComputedStyleScript);
  const std::string probe = dir.File("probe.html");
  peer::WriteWholeFile(probe, page);
  const std::optional<std::string> dom = peer::ChromiumDom(probe, dir);
  if (!dom) return {};
  const std::size_t from = dom->find("<pre id=\"computed\">");
  const std::size_t to = dom->find("</pre>", from);
  EXPECT_NE(from, std::string::npos) << *dom;
  if (from == std::string::npos || to == std::string::npos) return {};
  std::string computed = dom->substr(from + 19, to - from - 19);
  for (std::size_t at; (at = computed.find("&quot;")) != std::string::npos;) computed.replace(at, 6, "\"");
  return computed;
}

// Every style element, style attribute and face attribute of the pages and every style sheet
// file, parsed by tinycss2: "ERROR ..." for what it cannot parse, "BAD ..." for a family that is
// neither one string nor a run of identifiers, and "family: ..." for each family list, its
// families as "string/name" or "ident/name".
const char* const kDeclarationsScript = R"PY(
import sys, html.parser, tinycss2
out = []
def families(tokens):
    parts = [[]]
    for t in tokens:
        if t.type == 'literal' and t.value == ',':
            parts.append([])
        elif t.type not in ('whitespace', 'comment'):
            parts[-1].append(t)
    named = []
    for p in parts:
        if len(p) == 1 and p[0].type == 'string':
            named.append('string/' + p[0].value)
        elif p and all(t.type == 'ident' for t in p):
            named.append('ident/' + ' '.join(t.value for t in p))
        else:
            out.append('BAD family ' + tinycss2.serialize(p))
    return 'family: ' + ' | '.join(named)
def declarations(content, where):
    for d in tinycss2.parse_declaration_list(content, skip_comments=True, skip_whitespace=True):
        if d.type == 'error':
            out.append('ERROR %s: %s' % (where, d.message))
        elif d.lower_name == 'font-family':
            out.append(families(d.value))
        elif d.lower_name == 'font':
            tokens = [t for t in d.value if t.type not in ('whitespace', 'comment')]
            sizes = [i for i, t in enumerate(tokens) if t.type in ('dimension', 'percentage')]
            if not sizes:
                out.append('BAD font ' + tinycss2.serialize(d.value))
                continue
            i = sizes[0] + 1
            if i < len(tokens) and tokens[i].type == 'literal' and tokens[i].value == '/':
                i += 2
            if i < len(tokens):
                out.append(families(tokens[i:]))
def sheet(text, where):
    for node in tinycss2.parse_stylesheet(text, skip_comments=True, skip_whitespace=True):
        if node.type == 'error':
            out.append('ERROR %s: %s' % (where, node.message))
        elif node.type == 'qualified-rule':
            declarations(node.content, where)
class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.style = None
    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if name == 'style' and value:
                declarations(value, 'style attribute')
            elif name == 'face' and value:
                out.append('face ' + families(tinycss2.parse_component_value_list(value)))
        if tag == 'style':
            self.style = ''
    def handle_data(self, data):
        if self.style is not None:
            self.style += data
    def handle_endtag(self, tag):
        if tag == 'style' and self.style is not None:
            sheet(self.style, 'style element')
            self.style = None
for path in sys.argv[1:]:
    text = open(path, 'rb').read().decode('utf-8', errors='replace')
    if path.endswith('.css'):
        sheet(text, path)
    else:
        Page().feed(text)
sys.stdout.buffer.write('\n'.join(out).encode('utf-8'))
)PY";

std::string ParsedDeclarations(const std::vector<std::string>& files) {
  std::vector<std::string> args{peer::kPython, "-c", kDeclarationsScript};
  args.insert(args.end(), files.begin(), files.end());
  const peer::ToolResult r = peer::RunTool(args);
  EXPECT_TRUE(r.started && r.exitCode == 0) << "python3-tinycss2 is missing? " << r.errors;
  return r.output;
}

void ExpectParsedAndQuoted(const std::vector<std::string>& files, const std::string& univers,
                           const std::string& wingdings) {
  const std::string parsed = ParsedDeclarations(files);
  EXPECT_EQ(parsed.find("ERROR"), std::string::npos) << parsed;
  EXPECT_EQ(parsed.find("BAD"), std::string::npos) << parsed;
  EXPECT_NE(parsed.find("family: string/" + univers), std::string::npos) << parsed;
  EXPECT_NE(parsed.find("family: string/" + wingdings), std::string::npos) << parsed;
}

// A document of the two runs, its fonts named in their own case.
void BuildDocument(writer_test::TWriterDoc& doc) {
  TFontInfos& fonts = *doc.sheet.TextStyles();
  TFontInfo* univers = fonts.Add();
  univers->SetFontName("Univers 55 Roman");
  univers->SetSize(18);
  TFontInfo* wingdings = fonts.Add();
  wingdings->SetFontName("Wingdings 2");
  wingdings->SetSize(24);
  doc.AddNL(u"Plain", 0, 0);
  doc.AddNL(u"Univers", fonts.Count() - 2, 0);
  doc.AddNL(u"R", fonts.Count() - 1, 0);
}

TEST(CSSFontNamesPeer, TheDocumentWritersNameFamiliesABrowserComputes) {
  peer::TempDir dir;
  writer_test::TWriterDoc doc;
  BuildDocument(doc);
  const std::string sheetFile = dir.File("sheet.css");
  ASSERT_TRUE(doc.sheet.SaveCSS(sheetFile, {}));
  struct Case {
    const char* name;
    bool css;
    TZTSaveOptions options;
    std::u16string externalCSS;
  };
  const Case cases[] = {
      {"style sheet file", true, 0, u"sheet.css"},
      {"style classes", true, 0, u""},
      {"inline styles XHTML", true, ztsoInlineCSS | ztsoXHTML | ztsoUTF8, u""},
      {"simple writer", false, 0, u""},
      {"simple writer XHTML", false, ztsoXHTML | ztsoUTF8, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.File("doc.html");
    Integer imgSaveNo = 0;
    platform::TColor fileColor = platform::clNone;
    ASSERT_TRUE(c.css ? doc.SaveHTMLEx(file, u"Fonts", "img", u"", c.externalCSS, u"", c.options, platform::clNone,
                                       fileColor, imgSaveNo, 0, 0, 0, 0, nullptr)
                      : doc.SaveHTML(file, u"Fonts", "img", c.options, platform::clNone, imgSaveNo, 0, 0, 0, 0,
                                     nullptr));
    // The simple writer's sizes are the HTML font sizes 5 and 6: 24 and 32 pixels.
    EXPECT_EQ(ComputedStyles(file, dir),
              c.css ? "Univers|\"Univers 55 Roman\", sans-serif|24px;Wings|\"Wingdings 2\", sans-serif|32px"
                    : "Univers|\"Univers 55 Roman\"|24px;Wings|\"Wingdings 2\"|32px");
    std::vector<std::string> files{file};
    if (!c.externalCSS.empty()) files.push_back(sheetFile);
    ExpectParsedAndQuoted(files, "Univers 55 Roman", "Wingdings 2");
  }
}

// The engines draw the pages of the editor that read the document from RTF, whose import keeps
// font names in lower case.
TEST(CSSFontNamesPeer, TheEnginesNameFamiliesABrowserComputes) {
  peer::TempDir dir;
  peer::TEditorDocument document(
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fswiss Univers 55 Roman;}{\\f2\\fnil Wingdings 2;}}"
      "\\f0\\fs20 Plain\\par{\\f1\\fs36 Univers}\\par{\\f2\\fs48 R}\\par}",
      dir);
  ASSERT_TRUE(document.loaded);
  ox::ToxHTMLEngine html;
  ox::ToxXHTMLEngine xhtml;
  for (ox::ToxCustomHTMLEngine* engine :
       {static_cast<ox::ToxCustomHTMLEngine*>(&html), static_cast<ox::ToxCustomHTMLEngine*>(&xhtml)}) {
    const bool isXhtml = engine == &xhtml;
    SCOPED_TRACE(isXhtml ? "XHTML engine" : "HTML engine");
    std::vector<std::string> files;  // the pages and a style sheet file, not the scripts
    for (const std::string& file : document.Export(*engine, dir, isXhtml ? "x" : "h"))
      if (!file.ends_with(".js")) files.push_back(file);
    ASSERT_FALSE(engine->HTMLFileNames().empty());
    const std::string computed = ComputedStyles(engine->HTMLFileNames().front(), dir);
    EXPECT_EQ(computed.rfind("Univers|\"univers 55 roman\", ", 0), 0u) << computed;
    EXPECT_NE(computed.find("|24px;Wings|\"wingdings 2\", "), std::string::npos) << computed;
    EXPECT_EQ(computed.substr(computed.size() - 5), "|32px") << computed;
    ExpectParsedAndQuoted(files, "univers 55 roman", "wingdings 2");
  }
}

}  // namespace
}  // namespace zt
