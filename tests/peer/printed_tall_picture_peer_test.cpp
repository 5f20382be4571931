// A picture taller than what a Letter page with margins of an inch shows (a red PNG of 2,000 x
// 15,500 twips: its foot, where its line's words stand on their baseline, lies below the paper),
// between two words in the text, in a cell, in a nested cell and in an endnote, read from RTF into
// a viewer and printed through the print component onto the PDF printer. The page that holds it
// shows the picture down to the paper's foot, or above the footnote at the page's foot, and every
// word of its line beside it (pdftotext finds them there, and the rendered page has ink in their
// boxes); no word lies over another, and the picture covers none.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "interchange/document_interchange.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/streams.h"
#include "tests/interchange/rtf_import_support.h"
#include "tests/peer/page_ink.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/viewer/print_support.h"

namespace zt::test {
namespace {

using platform::Integer;

constexpr int kDpi = 100;

std::string Picture() {
  return "{\\pict\\pngblip\\picw20\\pich155\\picwgoal2000\\pichgoal15500 " +
         import_test::Hex(import_test::Png(20, 155)) + "}";
}

std::string Document(const std::string& body) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}"
         "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\\f0\\fs24 " +
         body + "}";
}

// A footnote (an endnote with `kind` "\\ftnalt") of the text.
std::string Footnote(const std::string& text, const std::string& kind = "") {
  return "\\chftn{\\footnote" + kind + "\\pard\\plain\\f0\\fs20\\chftn  " + text + "}";
}

std::string Table(const std::string& firstCell) {
  return "\\pard Before the table\\par\\trowd\\cellx4800\\cellx9360\\pard\\intbl " + firstCell +
         "\\cell\\pard\\intbl side\\cell\\row\\pard After the table\\par";
}

// Some 150 lines of a footnote's text, its last word "Noteend".
std::string LongNote() {
  std::string text;
  for (int i = 0; i < 1500; ++i) text += "word ";
  return text + "Noteend";
}

struct TallPictureCase {
  const char* name;
  std::string rtf;
  std::vector<std::string> words;    // of the picture's line (and row), on its page
  std::vector<std::string> elsewhere;  // on some page, once
  std::string note;                  // a footnote word on the picture's page, below the picture
};

void PrintTo(const TallPictureCase& c, std::ostream* os) { *os << c.name; }

const TallPictureCase kCases[] = {
    {"Body", Document("\\pard bodytop " + Picture() + " bodyside\\par\\pard Next paragraph\\par"),
     {"bodytop", "bodyside"}, {"Next", "paragraph"}, ""},
    {"Cell", Document(Table("celltop " + Picture() + " cellafter")), {"celltop", "cellafter", "side"},
     {"Before", "After"}, ""},
    {"NestedCell",
     Document(Table("outer\\par\\pard\\intbl\\itap2 nesttop " + Picture() +
                    " nestafter\\nestcell{\\*\\nesttableprops\\trowd\\cellx4000\\nestrow}\\pard\\intbl")),
     {"nesttop", "nestafter"}, {"outer", "side", "Before", "After"}, ""},
    // The note does not fit on the picture's page: it goes on at the next page's foot.
    {"BodyWithFootnote",
     Document("\\pard bodytop " + Footnote("Footnoted") + " " + Picture() + " bodyside\\par\\pard Next paragraph\\par"),
     {"bodytop", "bodyside"}, {"Next", "paragraph", "Footnoted"}, ""},
    {"CellWithFootnote", Document(Table("celltop " + Footnote("Cellnote") + " " + Picture() + " cellafter")),
     {"celltop", "cellafter", "side"}, {"Before", "After"}, "Cellnote"},
    // A note longer than the first page's room goes on past the picture's page, which has no room.
    {"BodyAfterLongNote",
     Document("\\pard Intro " + Footnote(LongNote()) + "\\par\\pard bodytop " + Picture() + " bodyside\\par"),
     {"bodytop", "bodyside"}, {"Intro", "Noteend"}, ""},
    // In an endnote's text, on the endnote page after the text's last page.
    {"Endnote",
     Document("\\pard Text body " + Footnote("endtop " + Picture() + " endside", "\\ftnalt") + "\\par"),
     {"endtop", "endside"}, {"Text"}, ""},
};

class PrintedTallPicturePeer : public PrintTestBase<TZTStyle>, public ::testing::WithParamInterface<TallPictureCase> {
 protected:
  void SetUp() override {
    PrintTestBase::SetUp();
    InstallDocumentInterchange();
    pdf = dir.File("printed.pdf");
    UseTestPrinter(850, 1100, kDpi, pdf);  // Letter
    print->LeftMarginMM = print->RightMarginMM = print->TopMarginMM = print->BottomMarginMM = 25.4;
  }
  // The lowest row of the page (pixels) with the picture in it; -1 for none.
  static int LowestRed(const platform::TPixelSurface& page) {
    for (int y = page.Height() - 1; y >= 0; --y)
      for (int x = 0; x < page.Width(); ++x)
        if (peer::IsRed(page.GetPixel(x, y) & 0xFFFFFF)) return y;
    return -1;
  }
  peer::TempDir dir;
  std::string pdf;
};

TEST_P(PrintedTallPicturePeer, ThePictureAndTheWordsOfItsLineAreOnItsPage) {
  const TallPictureCase& c = GetParam();
  platform::TStringStream rtf(c.rtf);
  ASSERT_TRUE(source->LoadRTFFromStream(rtf));
  // As on the screen before printing (a table in a cell prints only from a formatted document).
  source->SetBounds(0, 0, 816, 1056);
  source->Format();
  const Integer pages = Paginate();
  ASSERT_GE(pages, 1);
  ASSERT_TRUE(print->Print(u"Tall picture"));
  ASSERT_EQ(peer::PdfPages(pdf), pages);
  const std::vector<std::vector<peer::TBoxedWord>> all = peer::AllPageWords(pdf);
  const peer::TFoundWord first = peer::FindWord(all, c.words.front());
  ASSERT_EQ(first.count, 1) << c.words.front() << " is on no page or on several";
  const int p = first.page;
  const double height = peer::PageHeightPoints(pdf, p);
  const std::unique_ptr<platform::TPngImage> png = peer::RenderPage(pdf, p, kDpi, dir.File("page"));
  const platform::TPixelSurface& page = png->Surface();
  std::vector<std::string> onPage = c.words;
  if (!c.note.empty()) onPage.push_back(c.note);
  for (const std::string& word : onPage) {
    const peer::TFoundWord found = peer::FindWord(all, word);
    ASSERT_EQ(found.count, 1) << word << " is on no page or on several";
    EXPECT_EQ(found.page, p) << word;
    const peer::TBoxedWord& w = found.box;
    EXPECT_GE(w.yMin, 0) << word;
    EXPECT_LE(w.yMax, height) << word << " lies below the paper";
    EXPECT_GT(peer::CountInBox(page, kDpi, w.xMin, w.yMin, w.xMax, w.yMax, peer::IsDark), 10)
        << word << " is not shown at " << w.yMin << "-" << w.yMax << " points";
    EXPECT_EQ(peer::CountInBox(page, kDpi, w.xMin, w.yMin, w.xMax, w.yMax, peer::IsRed), 0)
        << "the picture covers " << word;
  }
  for (const std::string& word : c.elsewhere) EXPECT_EQ(peer::FindWord(all, word).count, 1) << word;
  // The picture runs down to the paper's foot, or stops above the footnote.
  const int lowest = LowestRed(page);
  if (c.note.empty()) {
    EXPECT_GE(lowest, page.Height() - 3);
  } else {
    const peer::TBoxedWord note = peer::FindWord(all, c.note).box;
    EXPECT_LT(lowest * 72.0 / kDpi, note.yMin) << "the picture runs over the footnote";
    EXPECT_GT(lowest * 72.0 / kDpi, note.yMin - 40) << "the picture stops far above the footnote";
  }
  // No word lies over another.
  const std::vector<peer::TBoxedWord>& words = all[static_cast<std::size_t>(p - 1)];
  for (std::size_t i = 0; i < words.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(peer::WordsOverlap(words[j], words[i])) << words[j].text << " lies over " << words[i].text;
}

INSTANTIATE_TEST_SUITE_P(Pictures, PrintedTallPicturePeer, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zt::test
