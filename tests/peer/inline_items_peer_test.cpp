// Inline items (tab, label, sequence, break) written as RTF read back by LibreOffice as the
// expected text, and written as HTML accepted by HTML Tidy without a warning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "model/items/break_items.h"
#include "model/items/label_items.h"
#include "model/items/seq_items.h"
#include "model/items/tab_items.h"
#include "tests/model/inline_items_test_support.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

using inline_test::TItemDoc;
using inline_test::Written;

// True only when the path exists and this process may execute it. Each test calls this first, so a
// machine without the tool reports a skip rather than a failure.
bool HasProgram(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

// Splits at newlines and drops empty lines; a last line without a newline is kept. For "a\n\nb"
// the result is "a" and "b".
std::vector<std::string> NonEmptyLines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // Without this, end + 1 would wrap npos round to 0 and the loop would start over for ever.
    if (end == std::string::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::string Rtf(TCustomZTItemInfo& item, TItemDoc& doc, TCustomZTRTFTables* tables = nullptr) {
  return Written([&](auto& s) { item.SaveRTF(s, {}, &doc, 0, 0, tables, nullptr, nullptr, nullptr, false); });
}

// imgNo starts at 0 in each call and is then dropped, so no image count carries over from one item
// to the next.
std::string Html(TCustomZTItemInfo& item, TItemDoc& doc, std::uint32_t options, bool css) {
  Integer imgNo = 0;
  return Written([&](auto& s) { item.SaveToHTML(s, &doc, 0, {}, {}, {}, imgNo, 0, options, css, nullptr); });
}

TEST(LibreOfficeInlineItems, RTFReadsBackAsText) {
  if (!HasProgram("/usr/bin/soffice")) GTEST_SKIP() << "soffice is not installed; scripts/setup installs it";
  TItemDoc doc;
  doc.rtfOptions = ZTRTFDuplicateUnicodeOption;  // readers skip one character after \uN
  inline_test::TTestRTFTables tables;
  TZTTabItemInfo tab(&doc);
  auto label = TZTLabelItemInfo::CreateEx(&doc, 0, u"Caf\u00E9 {x}");
  auto hidden = TZTLabelItemInfo::CreateEx(&doc, 0, u"hidden");
  // The expected text still holds "hidden" between C and D: what is checked is that the hidden run
  // reaches the reader with its characters intact.
  hidden->Hidden = true;
  auto fig1 = TZTSeqItemInfo::CreateEx(&doc, u"Figure", ztseqLowerRoman, 0, 5, true);
  auto fig2 = TZTSeqItemInfo::CreateEx(&doc, u"Figure", ztseqLowerRoman, 0, 0, false);
  // The numbers' texts are set by hand, v and then vi, since the items are written one by one
  // here.
  fig1->SetText(u"v");
  fig2->SetText(u"vi");
  auto rule = TZTBreakItemInfo::CreateEx(&doc, 2, ztbsLine, 0x0000FF);
  // This must come before the rule is saved with the same tables. The header below has a
  // hand-written colour table, so exactly one colour may be collected: the empty entry is index 0
  // and red, 0x0000FF with red in the low byte, is index 1.
  rule->FillRTFTables(&tables, nullptr, &doc);
  ASSERT_EQ(tables.colors.size(), 1u);

  const std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\n"
                          "\\pard A" + Rtf(tab, doc) + "B\\par\n"
                          "\\pard Label: " + Rtf(*label, doc) + "\\par\n"
                          "\\pard Fig " + Rtf(*fig1, doc) + ", " + Rtf(*fig2, doc) + "\\par\n" +
                          Rtf(*rule, doc, &tables) + "\n"
                          "\\pard C" + Rtf(*hidden, doc) + "D\\par}";
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("items.rtf"), rtf);
  // A profile inside the temporary directory keeps the run apart from the user's settings and from
  // an office already running, which could otherwise take over the request.
  peer::ToolResult r = peer::RunTool({"/usr/bin/soffice", "--headless", "--norestore",
                                      "-env:UserInstallation=file://" + dir.File("profile"), "--convert-to",
                                      "txt:Text (encoded):UTF8", "--outdir", dir.File("out"), dir.File("items.rtf")});
  ASSERT_TRUE(r.started);
  const std::string text = peer::ReadWholeFile(dir.File("out/items.txt"));
  ASSERT_FALSE(text.empty()) << r.output << r.errors << "\n" << rtf;
  // The text export begins with a byte order mark. The literal is split after it because a hex
  // escape would swallow the following A as another digit. The break item reads back as the empty
  // line before C.
  EXPECT_EQ(text, "\xEF\xBB\xBF" "A\tB\nLabel: Caf\xC3\xA9 {x}\nFig v, vi\n\nChiddenD\n") << rtf;
}

TEST(InlineItemsTidy, HTMLHasNoWarnings) {
  if (!HasProgram("/usr/bin/tidy")) GTEST_SKIP() << "tidy is not installed; scripts/setup installs it";
  TItemDoc doc;
  doc.sheet.SetSpacesInTab(4);
  TZTTabItemInfo tab(&doc);
  TZTTabItemInfo leaderTab(&doc);
  leaderTab.Leader = u"<.>";
  auto label = TZTLabelItemInfo::CreateEx(&doc, 0, u"Caf\u00E9 <b> & \"q\"");
  auto floating = TZTLabelItemInfo::CreateEx(&doc, 0, u"side");
  floating->VAlign = ztvaRight;
  auto seq = TZTSeqItemInfo::CreateEx(&doc, u"Figure", ztseqUpperRoman, 0, 4, true);
  seq->SetText(u"IV");
  auto line = TZTBreakItemInfo::CreateEx(&doc, 2, ztbsLine, 0x0000FF);
  auto dotted = TZTBreakItemInfo::CreateEx(&doc, 3, ztbsDotted, 0x00FF00);
  // Quotes and angle brackets, here as in the leader and the label, would upset the markup if they
  // were written unescaped.
  dotted->Hint = u"a \"dotted\" <rule>";
  auto frame = TZTBreakItemInfo::CreateEx(&doc, 1, ztbs3d, platform::clNone);

  struct Case {
    const char* name;
    std::string doctype;
    std::uint32_t options;
    bool css;
  };
  const Case cases[] = {
      {"HTML 4 attributes", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                            "\"http://www.w3.org/TR/html4/loose.dtd\">",
       0, false},
      {"HTML5 with CSS", "<!DOCTYPE html>", ztsoUTF8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string body = "<p>A" + Html(tab, doc, c.options, c.css) + "B" + Html(leaderTab, doc, c.options, c.css) +
                       "C " + Html(*label, doc, c.options, c.css) + " Fig " + Html(*seq, doc, c.options, c.css) +
                       "</p>\n";
    // With CSS the floating label stands directly in the body, where block elements are allowed;
    // without it, it gets a paragraph of its own after the rules.
    if (c.css) body += Html(*floating, doc, c.options, c.css) + "\n";
    for (auto* item : {line.get(), dotted.get(), frame.get()}) body += Html(*item, doc, c.options, c.css) + "\n";
    if (!c.css) body += "<p>" + Html(*floating, doc, c.options, c.css) + "</p>\n";
    const std::string page = c.doctype + "\n<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                             "charset=utf-8\"><title>t</title></head><body>\n" + body + "</body></html>\n";
    peer::TempDir dir;
    peer::WriteWholeFile(dir.File("page.html"), page);
    // With -e tidy prints its messages and no corrected page, and -q leaves out the chatter, so
    // whatever remains counts as a complaint.
    peer::ToolResult r = peer::RunTool({"/usr/bin/tidy", "-q", "-e", dir.File("page.html")});
    ASSERT_TRUE(r.started);
    // The "color" attribute of the attribute-mode rule is an old browser extension that tidy
    // names; it is the only message allowed.
    std::string others;
    int colorWarnings = 0;
    for (const std::string& line : NonEmptyLines(r.errors + r.output)) {
      // Matched as a substring because tidy puts the line and column in front of the message.
      if (line.find("Warning: <hr> proprietary attribute \"color\"") != std::string::npos)
        ++colorWarnings;
      else
        others += line + "\n";
    }
    EXPECT_EQ(others, "") << page;
    // One warning for each of the three breaks, line, dotted and frame. Tidy exits with 0 for no
    // messages, 1 for warnings and 2 for errors, hence the 1 expected below.
    EXPECT_EQ(colorWarnings, c.css ? 0 : 3);
    EXPECT_EQ(r.exitCode, c.css ? 0 : 1) << page;
  }
}

}  // namespace
}  // namespace zt
