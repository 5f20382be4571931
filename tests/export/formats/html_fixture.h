// Shared by the HTML engine tests: an engine of the kind with pages of 400 x 300 pixels (see
// engine_fixture.h), no text background, run page by page into a temporary folder, and the
// markup of what it wrote.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "export/formats/html/html_engine.h"
#include "tests/export/formats/engine_fixture.h"

namespace ox_test {

template <class Engine>
class HtmlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareEngine(engine, 400, 300);
    engine.Brush().SetStyle(platform::bsClear);  // no text background unless a test asks
    engine.SetFileName(folder.File("out"));
  }

  // One document of `pages` pages, `draw` called on each with its number.
  void Run(const std::function<void(Integer)>& draw, Integer pages = 1) {
    RunPages(engine, pages, draw);
    ASSERT_EQ(engine.EngineStatus(), esFinished);
  }

  // The single file of a one-page document drawn by `draw`.
  std::string RunOne(const std::function<void()>& draw) {
    Run([&](Integer) { draw(); });
    return ReadFile(folder.File("out.htm"));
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
