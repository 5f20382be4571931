// One paragraph of thousands of runs painted a page at a time, as the page-layout editor paints,
// prints and exports its pages: painting a page asks the document about the items the page
// shows, as often on the last page as on the first, not about every item of the paragraph
// before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/layout/paint_test_support.h"

namespace zt::fmt_test {
namespace {

// Counts the questions about its options and style sheet the document is asked.
class TCountingDoc : public TPaintDoc {
 public:
  TZTOptions GetOptions() override {
    ++asked;
    return TPaintDoc::GetOptions();
  }
  TZTStyle* GetZTStyle() override {
    ++asked;
    return TPaintDoc::GetZTStyle();
  }
  long asked = 0;
};

class LongParagraphPaint : public testing::Test {
 protected:
  static constexpr int kRuns = 4000, kLinesPerPage = 20;

  void SetUp() override {
    SKIP_WITHOUT_LIBERATION();
    // Runs of two styles taking turns, so that each drawing item sets its own font.
    doc.Para(u"start ");
    for (int run = 1; run < kRuns; ++run) doc.Cont(u"run" + std::u16string(1, char16_t(u'a' + run % 26)) + u" ", run % 2);
    doc.Format();
    ASSERT_TRUE(doc.IsFormatted());
    for (Integer d = 0; d < doc.DrawItems.Count(); ++d)
      if (d == 0 || doc.DrawItems[d]->FromNewLine) lineStarts.push_back(d);
    ASSERT_GE(lineStarts.size(), 10u * kLinesPerPage);
  }
  int PageCount() const { return static_cast<int>(lineStarts.size()) / kLinesPerPage; }

  // The questions painting page `page` (from 0) of the paragraph's lines asks.
  long QuestionsPaintingPage(int page) {
    const std::size_t first = static_cast<std::size_t>(page * kLinesPerPage);
    const std::size_t next = first + kLinesPerPage;
    TCustomZTFormattedData::TZTPageSlice slice;
    slice.FirstDrawItemNo = lineStarts[first];
    slice.LastDrawItemNo = next < lineStarts.size() ? lineStarts[next] - 1 : doc.DrawItems.Count() - 1;
    slice.Top = doc.DrawItems[slice.FirstDrawItemNo]->Top;
    slice.Bottom = next < lineStarts.size() ? doc.DrawItems[lineStarts[next]]->Top : doc.DocumentHeight;
    platform::TBitmap page_(doc.width, slice.Bottom - slice.Top, platform::pf32bit);
    const platform::TRect clip{0, slice.Top, doc.width, slice.Bottom};
    doc.asked = 0;
    doc.PaintPageTo(page_.Canvas(), clip, false, false, false, false, 0, 0, 0, doc.ItemCount() - 1, slice);
    return doc.asked;
  }

  TCountingDoc doc;
  std::vector<Integer> lineStarts;
};

TEST_F(LongParagraphPaint, EveryPageAsksAsMuchAsTheFirst) {
  const long first = QuestionsPaintingPage(0);
  EXPECT_GT(first, 0);
  for (const int page : {PageCount() / 2, PageCount() - 1}) {
    SCOPED_TRACE(testing::Message() << "page " << page + 1 << " of " << PageCount());
    EXPECT_LE(QuestionsPaintingPage(page), first * 3 / 2);
  }
}

}  // namespace
}  // namespace zt::fmt_test
