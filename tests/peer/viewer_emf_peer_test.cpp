// The viewer's first screen of the sample document painted into a metafile, converted by
// emf2svg-conv: the SVG's text holds the words of the first paragraphs in document order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "platform/rtl/codepage.h"
#include "platform/ui/headless_backend.h"
#include "tests/peer/tool_runner.h"
#include "tests/viewer/viewer_test_support.h"
#include "tests/support/source_paths.h"

namespace zt {
namespace {

// The text content of every <text> element (CDATA taken as it is, entities decoded), joined
// by spaces.
std::string SvgText(const std::string& svg) {
  std::string text;
  for (std::size_t pos = svg.find("<text"); pos != std::string::npos; pos = svg.find("<text", pos)) {
    const std::size_t start = svg.find('>', pos);
    const std::size_t end = svg.find("</text>", start);
    if (start == std::string::npos || end == std::string::npos) break;
    std::string raw = svg.substr(start + 1, end - start - 1);
    if (raw.rfind("<![CDATA[", 0) == 0 && raw.size() >= 12 && raw.ends_with("]]>")) {
      text += raw.substr(9, raw.size() - 12) + ' ';
      pos = end;
      continue;
    }
    for (std::size_t amp = raw.find('&'); amp != std::string::npos; amp = raw.find('&', amp + 1)) {
      const std::size_t semi = raw.find(';', amp);
      if (semi == std::string::npos) break;
      const std::string name = raw.substr(amp + 1, semi - amp - 1);
      std::string value;
      if (name == "amp") value = "&";
      else if (name == "lt") value = "<";
      else if (name == "gt") value = ">";
      else if (name == "quot") value = "\"";
      else if (name == "apos" || name == "#39") value = "'";
      else continue;
      raw.replace(amp, semi - amp + 1, value);
    }
    text += raw + ' ';
    pos = end;
  }
  return text;
}

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (pos < s.size()) {
    const std::size_t space = s.find(' ', pos);
    const std::size_t end = space == std::string::npos ? s.size() : space;
    if (end > pos) words.push_back(s.substr(pos, end - pos));
    pos = end + 1;
  }
  return words;
}

TEST(ViewerEmfPeer, Emf2SvgShowsTheFirstParagraphsInOrder) {
  platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>());
  TZTStyle style;
  TZentrova viewer;
  viewer.SetStyle(&style);
  viewer.SetBounds(0, 0, 600, 800);
  viewer.HandleNeeded();
  ASSERT_TRUE(viewer.LoadZTF(viewer_test::SamplePath()));
  viewer.Format();

  // The title, the subtitle and the first body paragraph (the first three text items).
  std::vector<std::string> expected;
  for (Integer i = 0, found = 0; i < viewer.ItemCount() && found < 3; ++i) {
    if (viewer.GetItemStyle(i) < 0) continue;
    for (const std::string& w : Words(platform::UTF16ToUTF8(viewer.GetItemText(i)))) expected.push_back(w);
    ++found;
  }
  ASSERT_GT(expected.size(), 60u);
  EXPECT_EQ(expected.front(), "Nimbara");

  peer::TempDir dir;
  const std::vector<platform::Byte> emf = viewer_test::PaintToMetafile(viewer);
  peer::WriteWholeFile(dir.File("viewer.emf"), std::string(emf.begin(), emf.end()));
  peer::ToolResult r =
      peer::RunTool({"/usr/bin/emf2svg-conv", "-i", dir.File("viewer.emf"), "-o", dir.File("viewer.svg")});
  ASSERT_TRUE(r.started) << "emf2svg-conv did not run; scripts/setup installs emf2svg";
  ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
  const std::string text = SvgText(peer::ReadWholeFile(dir.File("viewer.svg")));

  std::size_t at = 0;
  for (const std::string& word : expected) {
    const std::size_t found = text.find(word, at);
    ASSERT_NE(found, std::string::npos) << "\"" << word << "\" after offset " << at << " in: " << text.substr(0, 600);
    at = found + word.size();
  }
  // The last paragraph of the document is far below the first screen.
  EXPECT_EQ(text.find("written by the sample generator"), std::string::npos);
}

}  // namespace
}  // namespace zt
