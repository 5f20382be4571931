// One very long paragraph in the page-layout editor: it is laid out on the screen to its last
// word, every line within the text width. The editor measures on a canvas a hundred times larger
// than the screen, where a run's extents pass the 32-bit range after some 3 million characters of
// 11 pt text; in 300 pt Arial, on a page wide enough for its words, after 120,000 (the 28,000
// words here make 150,000). Its pages drawn after an edit show what the edit made of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/styles/para_styles.h"
#include "interchange/rtf/rtf_import.h"
#include "tests/pageeditor/nimbara_fixture.h"
#include "tests/support/long_paragraph_rtf.h"

namespace nmb::test {
namespace {

using namespace platform;

class LongParagraphTest : public NimbaraTest {
 protected:
  void SetUp() override {
    NimbaraTest::SetUp();
    edit->SetUnitsProgram(zt::ztuPixels);
    edit->PageProperty().SetPageWidth(3400);
    edit->PageProperty().SetPageHeight(3000);
    edit->SetMargin(100, 100, 100, 100);
    // The document's own font, as the demo reads documents.
    auto* settings = dynamic_cast<zt::TZTRTFReaderProperties*>(main().RTFReadProperties());
    ASSERT_NE(settings, nullptr);
    settings->SetTextStyleMode(zt::ztrsAddIfNeeded);
  }
  TZentrovaEdit& main() { return *edit->ZentrovaEdit(); }
  zt::TCustomZTFormattedData& doc() { return *main().ZTData; }

  // The long paragraph of `count` words in Arial of halfPoints / 2 points read, laid out and
  // paginated, its words in one run or each in a run of its own; its words.
  std::vector<std::string> Load(int count, int halfPoints, bool runs = false) {
    const zt_test::TLongParagraph paragraph = zt_test::LongParagraphRtf(count, halfPoints, {}, runs);
    EXPECT_TRUE(LoadRtf(paragraph.rtf));
    return paragraph.words;
  }
};

TEST_F(LongParagraphTest, EveryWordIsLaidOutWithinTheTextWidth) {
  const std::vector<std::string> words = Load(28000, 600);
  ASSERT_EQ(doc().ItemCount(), 1);
  const std::u16string text = doc().GetItemTextW(0);
  const Integer right = doc().GetLeftMargin() + doc().TextWidth;
  std::vector<std::string> laid;
  std::string line;
  Integer lines = 0, lineRight = 0;
  const auto endLine = [&] {
    ++lines;
    EXPECT_LE(lineRight, right) << "line " << lines << ": " << line.substr(0, 80);
    for (std::size_t at = 0; at < line.size();) {
      const std::size_t space = line.find(' ', at);
      const std::size_t end = space == std::string::npos ? line.size() : space;
      if (end > at) laid.push_back(line.substr(at, end - at));
      at = end + 1;
    }
    line.clear();
  };
  for (Integer i = 0; i < doc().DrawItems.Count(); ++i) {
    const zt::TZTDrawLineInfo& d = *doc().DrawItems[i];
    if (d.FromNewLine && i > 0) endLine();
    line += ' ' + std::string(text.begin() + d.Offs - 1, text.begin() + d.Offs - 1 + d.Length);
    EXPECT_GT(d.Width, 0) << "line " << lines + 1;
    lineRight = d.Left + d.Width;
  }
  endLine();
  EXPECT_EQ(laid.size(), words.size());
  EXPECT_TRUE(laid == words);
  EXPECT_EQ(laid.back(), "ZZLASTWORD");
}

// The paragraph of runs drawn page by page, as printing draws it, then split before the pages
// drawn last, its new part given a yellow background and the document laid out again: a page
// drawn after the edit shows the yellow (where each page finds its paragraph's start, going on
// from the page drawn before it, is found anew once the document changed).
TEST_F(LongParagraphTest, APageDrawnAfterTheParagraphWasSplitShowsTheNewParagraphsStyle) {
  Load(600, 600, true);
  ASSERT_GE(edit->PageCount(), 8);
  constexpr TColor kYellow = 0x00FFFF;
  const auto yellowPixels = [&](Integer page) {
    TBitmap bitmap(edit->PageWidth100Pix() / 4, edit->PageHeight100Pix() / 4, pf32bit);
    edit->DrawPage(page, bitmap.Width(), bitmap.Height(), 0, 0, bitmap.Canvas(), false, true, true);
    Integer count = 0;
    for (Integer y = 0; y < bitmap.Height(); ++y)
      for (Integer x = 0; x < bitmap.Width(); ++x) count += (bitmap.GetPixel(x, y) & 0xFFFFFF) == kYellow ? 1 : 0;
    return count;
  };
  for (Integer page = 1; page <= 6; ++page) EXPECT_EQ(yellowPixels(page), 0) << page;

  Integer item = 0, offs = 0;
  edit->GetPageStartItemNo(4, item, offs);
  ASSERT_GT(item, 0);
  zt::TParaInfo* yellow = main().Style()->ParaStyles()->Add();
  yellow->Background()->SetColor(kYellow);
  const Integer yellowNo = main().Style()->ParaStyles()->Count() - 1;
  // No screen painting in between, as while the export draws its pages.
  edit->SetCanUpdate(false);
  main().SetSelectionBounds(item, 1, item, 1);
  main().InsertText(u"\r\n");
  main().ApplyParaStyle(yellowNo);
  main().Format();
  H().Pump();
  ASSERT_EQ(doc().GetItemPara(doc().ItemCount() - 1), yellowNo);
  EXPECT_GT(yellowPixels(7), 1000);
  edit->SetCanUpdate(true);
}

}  // namespace
}  // namespace nmb::test
