// List markers as other programs read them: LibreOffice converts the RTF of each marker (in a
// minimal RTF document) to plain text with the marker numbers; tidy accepts their HTML.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/zt_style.h"
#include "model/items/list_marker_items.h"
#include "model/items/marker_list.h"
#include "model/items/picture_writers.h"
#include "model/zt_data.h"
#include "platform/rtl/streams.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

// Builds one small in-memory document whose list markers are written out as RTF and as HTML, then
// judged by outside programs. The fixture fills the style sheet with two lists before it adds
// markers, since each marker refers to its list and level by index, and it registers each marker
// so that its number can be counted. Both tests walk the registered markers, wrap each one's
// output in a hand-made paragraph and pass the whole to a tool. A test is skipped where its tool
// is not installed.
class TListDoc : public TCustomZTData {
 public:
  TZTFlags GetFlags() const override { return {}; }
  void SetFlags(TZTFlags) override {}
  TZTStyle* GetZTStyle() override { return style; }
  TZTRTFOptions GetRTFOptions() override { return ZTRTFOptionBit(ztrtfDuplicateUnicode); }
  // Not owned; null until the fixture points it at its sheet.
  TZTStyle* style = nullptr;
};

// A document of nested numbered paragraphs and one bullet: "marker<TAB>Item n" each.
class ListMarkerPeer : public ::testing::Test {
 protected:
  ListMarkerPeer() {
    doc.style = &sheet;
    TZTListInfo* list = sheet.ListStyles()->Add();
    struct {
      TZTListType type;
      // %0:s, %1:s and %2:s stand for the counters of levels 0, 1 and 2, so "%0:s.%1:s)" at the
      // second item of level 1 under the first of level 0 gives "1.b)".
      const char* format;
    } levels[] = {{ztlstDecimal, "%0:s."}, {ztlstLowerAlpha, "%0:s.%1:s)"}, {ztlstUpperRoman, "(%2:s)"}};
    for (const auto& l : levels) {
      TZTListLevel* level = list->Levels().Add();
      level->SetListType(l.type);
      level->SetFormatString(l.format);
    }
    TZTListInfo* bullets = sheet.ListStyles()->Add();
    bullets->Levels().Add()->SetFormatString("\xE2\x80\xA2");  // U+2022
    // Pairs of list index, in the order the lists were added, and level. The last pair returns to
    // list 0 after the bullet, to show that another list doesn't restart its count: it reads "3.".
    const std::pair<Integer, Integer> markers[] = {{0, 0}, {0, 1}, {0, 1}, {0, 2}, {0, 0}, {1, 0}, {0, 0}};
    for (const auto& [listNo, level] : markers) {
      auto m = std::make_unique<TZTMarkerItemInfo>(&doc, listNo, level, 0, false);
      doc.AddItemR({}, std::move(m));
      // Taken before the text is added, while the marker is still the last item. Each paragraph
      // adds two items, so markers stand at 0, 2, 4 and index / 2 is the paragraph's number, a
      // single digit here.
      const Integer index = doc.ItemCount() - 1;
      doc.AddNL(u"Item " + std::u16string(1, static_cast<char16_t>(u'0' + index / 2)), 0, -1);
      doc.AddMarkerInList(index);
    }
  }
  // `i` counts markers, not document items, and must be below the marker list's Count().
  TZTMarkerItemInfo& Marker(Integer i) { return *doc.GetMarkers(false)->Items(i); }

  // Declared before doc, which keeps a pointer to it, so it is destroyed after doc.
  TZTStyle sheet;
  TListDoc doc;
  peer::TempDir dir;
};

class LibreOfficeListMarkerPeer : public ListMarkerPeer {};

TEST_F(LibreOfficeListMarkerPeer, MarkerNumbersSurviveRtfToText) {
  const std::string soffice = peer::FindTool("soffice");
  if (soffice.empty()) GTEST_SKIP() << "soffice is not installed; scripts/setup installs libreoffice-writer-nogui";
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n";
  for (Integer i = 0; i < doc.GetMarkers(false)->Count(); ++i) {
    platform::TStringStream out;
    Marker(i).SaveRTF(out, "", &doc, 0, 0, nullptr, nullptr, nullptr, nullptr, false);
    // \pard clears the paragraph formatting left by the marker before. The item text is added
    // here, so the number and the tab after it can come only from SaveRTF.
    rtf += "\\pard " + out.DataString() + "Item " + std::to_string(i) + "\\par\r\n";
  }
  rtf += "}";
  peer::WriteWholeFile(dir.File("markers.rtf"), rtf);
  // A profile inside the temporary directory keeps the run apart from the user's own settings and
  // from an office already running.
  const peer::ToolResult r = peer::RunTool({soffice, "--headless", "--norestore",
                                            "-env:UserInstallation=file://" + dir.File("profile"), "--convert-to",
                                            "txt:Text (encoded):UTF8", "--outdir", dir.File("out"),
                                            dir.File("markers.rtf")});
  ASSERT_TRUE(r.started);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::string text = peer::ReadWholeFile(dir.File("out/markers.txt"));
  // Drops a UTF-8 byte order mark, which would otherwise make the first line differ from "1.\tItem
  // 0".
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  const std::vector<std::string> expected = {"1.\tItem 0",    "1.a)\tItem 1", "1.b)\tItem 2",        "(I)\tItem 3",
                                             "2.\tItem 4",    "\xE2\x80\xA2\tItem 5", "3.\tItem 6"};
  EXPECT_EQ(lines, expected) << rtf;
}

class TidyListMarkerPeer : public ListMarkerPeer {};

TEST_F(TidyListMarkerPeer, MarkerHtmlIsValid) {
  const std::string tidy = peer::FindTool("tidy");
  if (tidy.empty()) GTEST_SKIP() << "tidy is not installed; scripts/setup installs tidy";
  // Each pass pairs the markup with a doctype that suits it: HTML5 for CSS, Transitional for the
  // presentational kind.
  for (bool css : {true, false}) {
    SCOPED_TRACE(css);
    std::string body;
    for (Integer i = 0; i < doc.GetMarkers(false)->Count(); ++i) {
      platform::TStringStream out;
      Integer imgNo = 0;
      TZTMarkerItemInfo& m = Marker(i);
      m.SaveToHTML(out, &doc, doc.GetItemNo(&m), {}, "", "", imgNo, platform::clWhite,
                   ztsoMarkersAsText | ztsoUTF8, css, nullptr);
      ASSERT_FALSE(out.DataString().empty());
      // GetLICSS's result goes inside the opening tag, so it has to be empty or start with a
      // space.
      body += "<p" + m.GetLICSS(&doc, doc.GetItemNo(&m), "", "", imgNo, platform::clWhite, ztsoUTF8, nullptr) + ">" +
              out.DataString() + " Item " + std::to_string(i) + "</p>\n";
    }
    const std::string doctype = css ? "<!DOCTYPE html>\n"
                                    : "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                      "\"http://www.w3.org/TR/html4/loose.dtd\">\n";
    const std::string html = doctype + "<html><head><meta charset=\"utf-8\"><title>Markers</title></head><body>\n" +
                             body + "</body></html>\n";
    const peer::ToolResult r = peer::RunTool({tidy, "-q", "-e"}, html);
    ASSERT_TRUE(r.started);
    // tidy exits with 1 for warnings and 2 for errors, so a mere warning fails too.
    EXPECT_EQ(r.exitCode, 0) << r.errors << "\n" << html;
    // Valid markup could still hold wrong numbers; this finds the second marker's text whole
    // within one element.
    EXPECT_NE(html.find(">1.a)</"), std::string::npos) << html;
  }
}

}  // namespace
}  // namespace zt
