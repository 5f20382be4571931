// Choosing pages of a written print job: the file of the chosen pages has those pages in its page
// tree and no other page anywhere, reads again as a job (so its cross-reference table is right),
// and what is not such a job is refused without a byte written.
#include "platform/printing/pdf_page_selection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/printing/printer.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

std::string Selected(std::string_view pdf, const std::set<int>& pages) {
  std::string out;
  SelectPdfPages(pdf, pages, [&](std::string_view bytes) { out.append(bytes); });
  return out;
}

// The object numbers the page tree lists, in order.
std::vector<int> Kids(const std::string& pdf) {
  std::smatch kids;
  if (!std::regex_search(pdf, kids, std::regex("/Kids\\s*\\[([^\\]]*)\\]"))) return {};
  std::vector<int> numbers;
  const std::string list = kids[1];
  const std::regex reference("(\\d+)\\s+\\d+\\s+R");
  for (auto r = std::sregex_iterator(list.begin(), list.end(), reference); r != std::sregex_iterator(); ++r)
    numbers.push_back(std::stoi((*r)[1]));
  return numbers;
}

// Page objects in the file, wherever they are.
int PageObjects(const std::string& pdf) {
  const std::regex page("/Type\\s*/Page[^s]");
  return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

class PdfPageSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TPrinterSetup setup;
    setup.PixelsPerInchX = setup.PixelsPerInchY = 50;
    Printer().SetSetup(setup);
    Printer().SetInstalled(true);
    Printer().SetFileName(dir.File("job.pdf"));
    Printer().SendToSystem = false;
    // Five pages, each with its text and a square of its own place.
    Printer().BeginDoc();
    for (int page = 1; page <= 5; ++page) {
      if (page > 1) Printer().NewPage();
      Printer().Canvas()->FillRect(TRect{20 * page, 20, 20 * page + 10, 30});
      Printer().Canvas()->TextOut(50, 100, u"page " + std::u16string(1, static_cast<char16_t>(u'0' + page)));
    }
    Printer().EndDoc();
    std::ifstream in(dir.File("job.pdf"), std::ios::binary);
    job = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void TearDown() override {
    Printer().SetSetup(TPrinterSetup{});
    Printer().SetFileName({});
    Printer().SendToSystem = true;
  }
  zt_test::TempDir dir;
  std::string job;
};

TEST_F(PdfPageSelectionTest, TheFileHoldsTheChosenPagesInTheJobsOrder) {
  const std::vector<int> pages = Kids(job);
  ASSERT_EQ(pages.size(), 5u);
  struct Case {
    std::set<int> chosen;
    std::vector<int> kids;
  };
  for (const Case& c : {Case{{2, 3}, {pages[1], pages[2]}}, Case{{5, 1, 4}, {pages[0], pages[3], pages[4]}},
                        Case{{3}, {pages[2]}}, Case{{1, 2, 3, 4, 5}, pages}}) {
    SCOPED_TRACE(c.kids.size());
    const std::string chosen = Selected(job, c.chosen);
    EXPECT_EQ(chosen.substr(0, 5), "%PDF-");
    EXPECT_EQ(Kids(chosen), c.kids);
    EXPECT_TRUE(std::regex_search(chosen, std::regex("/Count " + std::to_string(c.kids.size()) + "\\b")));
    EXPECT_EQ(PageObjects(chosen), static_cast<int>(c.kids.size()));
    // What is left out is smaller by the pages left out.
    if (c.kids.size() < pages.size()) {
      EXPECT_LT(chosen.size(), job.size());
    }
    // The written offsets are right: the file reads again, and its first page is the first chosen.
    EXPECT_EQ(Kids(Selected(chosen, {1})), std::vector<int>{c.kids.front()});
  }
}

TEST_F(PdfPageSelectionTest, WhatIsNotSuchAJobIsRefused) {
  const auto replaced = [&](const std::string& what, const std::string& with) {
    std::string changed = job;
    const std::size_t at = changed.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? changed : changed.replace(at, what.size(), with);
  };
  struct Case {
    const char* what;
    std::string pdf;
    std::set<int> pages;
  };
  const Case cases[] = {
      {"no page", job, {}},
      {"page 0", job, {0, 1}},
      {"page 6", job, {5, 6}},
      {"empty", "", {1}},
      {"not a PDF", "hello startxref 3", {1}},
      {"cut short", job.substr(0, job.size() / 2), {1}},
      {"no end", job.substr(0, job.rfind("startxref") + 12), {1}},
      // The same length, so every offset still holds.
      {"a tree of trees", replaced("/Type /Page %", "/Type /Pages "), {1}},
      {"an update", replaced("trailer\n<<", "trailer\n<</Prev 9"), {1}},
      {"a wrong offset", replaced(" 00000 n", " 00000 f"), {1}},
      {"an open dictionary", replaced("/Type /Pages", "<< /Pages /["), {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out;
    EXPECT_THROW(SelectPdfPages(c.pdf, c.pages, [&](std::string_view bytes) { out.append(bytes); }), EPrinter);
    EXPECT_EQ(out, "");
  }
}

}  // namespace
}  // namespace platform
