// Items that measure themselves on the printer's canvas, printed through the print component and
// read back by pdftotext -bbox: a list marker, a sequence number and a tab leader stand on the
// baseline of the text beside them, so where both are in one font and size their word boxes
// have the same top and bottom. A printer finer than the screen once put them lower (and made
// their lines deeper) by their descent converted to device pixels a second time.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/viewer/print_support.h"
#include "tests/viewer/viewer_test_support.h"

namespace zt::test {
namespace {

struct Box {
  double xMin, yMin, xMax, yMax;
  std::string text;
};

// The word boxes of every page, page by page.
std::vector<std::vector<Box>> PageWords(const std::string& pdf) {
  const std::string bbox = peer::Tool({"/usr/bin/pdftotext", "-enc", "UTF-8", "-bbox", pdf, "-"});
  std::vector<std::vector<Box>> pages;
  static const std::regex word(
      R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
  std::size_t at = bbox.find("<page");
  while (at != std::string::npos) {
    const std::size_t next = bbox.find("<page", at + 1);
    const std::string page = bbox.substr(at, next == std::string::npos ? std::string::npos : next - at);
    std::vector<Box>& boxes = pages.emplace_back();
    for (auto it = std::sregex_iterator(page.begin(), page.end(), word); it != std::sregex_iterator(); ++it)
      boxes.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
    at = next;
  }
  return pages;
}

// Every pair of words on one line of a page: one matching `left` and, to its right within a
// few characters' room, one matching `right`.
std::vector<std::pair<Box, Box>> Neighbours(const std::vector<std::vector<Box>>& pages, const std::string& left,
                                            const std::string& right) {
  const std::regex l(left), r(right);
  std::vector<std::pair<Box, Box>> found;
  for (const std::vector<Box>& boxes : pages)
    for (const Box& a : boxes)
      if (std::regex_match(a.text, l))
        for (const Box& b : boxes)
          if (std::regex_match(b.text, r) && a.xMax <= b.xMin && b.xMin - a.xMax < 40 && a.yMin < b.yMax &&
              b.yMin < a.yMax)
            found.emplace_back(a, b);
  return found;
}

class PrintedBaselinesPeer : public PrintTestBase<TZTStyle>, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    PrintTestBase::SetUp();
    pdf = dir.File("sample.pdf");
    const int dpi = GetParam();
    UseTestPrinter(827 * dpi / 100, 1169 * dpi / 100, dpi, pdf);  // A4
    print->LeftMarginMM = print->RightMarginMM = print->TopMarginMM = print->BottomMarginMM = 20;
  }
  peer::TempDir dir;
  std::string pdf;
};

TEST_P(PrintedBaselinesPeer, MarkersSequenceNumbersAndTabLeadersOfTheSampleSitOnTheBaselineOfTheirText) {
  ASSERT_TRUE(source->LoadZTF(viewer_test::SamplePath()));
  ASSERT_GE(Paginate(), 2);
  ASSERT_TRUE(print->Print(u"Baselines"));
  const std::vector<std::vector<Box>> pages = PageWords(pdf);
  // Each pair shares a font and a size. Numbered list levels 0 and 2 and a restarted number
  // (the level-1 numbers fill their room and touch their text: pdftotext reads them as one
  // word with it), the three bullet levels, the sequence numbers of the figure captions, and the
  // dash leaders of the tab table after its first column.
  const std::pair<const char*, const char*> pairs[] = {
      {"1\\.", "Build"},         {"a\\)", "text"},       {"10\\.", "Restarted"}, {"\u2022", "Full-width"},
      {"\u2013", "Hidden"},      {"\u25E6", "Each"},      {"Figure", "[12]"},     {"Format|form,|RTF|text", "-+"},
  };
  for (const auto& [left, right] : pairs) {
    SCOPED_TRACE(std::string(left) + " " + right);
    const std::vector<std::pair<Box, Box>> found = Neighbours(pages, left, right);
    ASSERT_FALSE(found.empty());
    for (const auto& [a, b] : found) {
      EXPECT_NEAR(a.yMax, b.yMax, 0.3) << a.text << " " << a.yMin << "-" << a.yMax << ", " << b.text << " "
                                       << b.yMin << "-" << b.yMax;
      EXPECT_NEAR(a.yMin, b.yMin, 0.3) << a.text << ", " << b.text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, PrintedBaselinesPeer, ::testing::Values(300, 150));

}  // namespace
}  // namespace zt::test
