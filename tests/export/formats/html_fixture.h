// Shared by the HTML engine tests: an engine in pixels with pages of a given size, no dialog and
// no shell, run page by page into a temporary folder, and the markup of what it wrote.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "export/formats/html/html_engine.h"
#include "platform/rtl/streams.h"
#include "tests/support/temp_dir.h"

namespace ox_test {

using namespace ox;

inline std::string ReadHtmlFile(const std::string& path) {
  platform::TMemoryStream stream;
  stream.LoadFromFile(path);
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

template <class Engine>
class HtmlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Preferences().SetShowSetupDialog(false);
    engine.Preferences().SetOpenAfterCreate(false);
    engine.SetMeasurementUnit(muPixels);
    engine.SetReferencePoint(rpPage);
    engine.Page().SetPaperSize(ToxPaperSize::Custom);
    engine.Page().SetWidth(400);
    engine.Page().SetHeight(300);
    engine.Page().SetLeftMargin(0);
    engine.Page().SetRightMargin(0);
    engine.Page().SetTopMargin(0);
    engine.Page().SetBottomMargin(0);
    engine.Brush().SetStyle(platform::bsClear);  // no text background unless a test asks
    engine.SetFileName(folder.File("out"));
  }

  // One document of `pages` pages, `draw` called on each with its number.
  void Run(const std::function<void(Integer)>& draw, Integer pages = 1) {
    engine.BeginDoc();
    for (Integer page = 1; page <= pages; ++page) {
      if (page > 1) engine.NewPage();
      draw(page);
    }
    engine.EndDoc();
    ASSERT_EQ(engine.EngineStatus(), esFinished);
  }

  // The single file of a one-page document drawn by `draw`.
  std::string RunOne(const std::function<void()>& draw) {
    Run([&](Integer) { draw(); });
    return ReadHtmlFile(folder.File("out.htm"));
  }

  // The lines of the body of a page file, without the page-end rules.
  static std::vector<std::string> Body(const std::string& page) {
    std::vector<std::string> lines;
    std::size_t start = page.find("<body");
    if (start == std::string::npos) return lines;
    start = page.find("\r\n", start) + 2;
    const std::size_t end = page.find("</body>");
    for (std::size_t next; start < end && (next = page.find("\r\n", start)) != std::string::npos; start = next + 2) {
      std::string line = page.substr(start, next - start);
      if (line.find("<hr") == std::string::npos) lines.push_back(line);
    }
    return lines;
  }

  zt_test::TempDir folder;
  Engine engine;
};

}  // namespace ox_test
