// Page exports as outside readers draw them, as PNG pictures to measure: a PDF page through
// poppler, the SVG page of a document through librsvg and Chromium. A reader that is missing or fails fails
// the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/formats/html/html_engine.h"
#include "export/formats/svg/svg_engine.h"
#include "tests/peer/chromium.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/tool_runner.h"

namespace peer {

// Page `page` of `pdf` as pdftoppm draws it at 96 pixels per inch (as the page images are), in
// the PNG `picture` (a name ending in ".png"). True when it is there.
inline bool PdfPagePicture(const std::string& pdf, const std::string& picture, int page = 1) {
  // pdftoppm adds the ending itself.
  const std::string stem = picture.substr(0, picture.size() - 4);
  const std::string p = std::to_string(page);
  const ToolResult r = RunTool({"/usr/bin/pdftoppm", "-r", "96", "-f", p, "-l", p, "-png", "-singlefile", pdf, stem});
  EXPECT_TRUE(r.started) << "pdftoppm is missing; scripts/setup_tests installs poppler-utils";
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  return r.started && r.exitCode == 0;
}

// The SVG page of the one-page document `doc`, named `stem`, as librsvg (on white) and Chromium
// (an A4 window) draw it: the pictures `stem`-rsvg.png and `stem`-chromium.png in `dir`, those
// that were drawn.
inline std::vector<std::string> SvgPagePictures(TEditorDocument& doc, const TempDir& dir, const std::string& stem) {
  ox::ToxSVGEngine svg;
  const std::vector<std::string> files = doc.Export(svg, dir, stem);
  EXPECT_EQ(files.size(), 1u);
  std::vector<std::string> pictures;
  if (files.size() != 1u) return pictures;
  const std::string rsvg = dir.File(stem + "-rsvg.png");
  const ToolResult r = RunTool({"rsvg-convert", "-b", "white", "-o", rsvg, files[0]});
  EXPECT_TRUE(r.started) << "rsvg-convert is missing; scripts/setup_tests installs librsvg2-bin";
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  if (r.started && r.exitCode == 0) pictures.push_back(rsvg);
  const std::string chromium = dir.File(stem + "-chromium.png");
  if (ChromiumScreenshot(files[0], chromium, 794, 1123, dir)) pictures.push_back(chromium);
  return pictures;
}

// The first HTML page of the one-page document `doc` (a file a page, no navigator) as Chromium
// draws it in an A4 window: the picture `picture` in `dir`. True when it is there.
inline bool HtmlPagePicture(TEditorDocument& doc, const TempDir& dir, const std::string& picture) {
  ox::ToxHTMLEngine html;
  html.Preferences().SingleFile = false;
  html.Navigator.Enabled = false;
  const std::vector<std::string> files = doc.Export(html, dir, "page");
  EXPECT_FALSE(files.empty());
  return !files.empty() && ChromiumScreenshot(files[0], picture, 794, 1123, dir);
}

}  // namespace peer
