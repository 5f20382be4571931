// A line taller than the room on a page (a picture, with words before and after it on its
// baseline), in the body, in table cells and in notes: the page that holds it shows the picture as far
// as the page reaches above its number and footer and every word of its line (at the foot of the
// part shown when its baseline lies lower), in the page's metafile (what the export draws), on a
// printed page and on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pageeditor/rect_utils.h"
#include "platform/graphics/bitmap.h"
#include "platform/metafile/emf_records.h"
#include "platform/metafile/metafile.h"
#include "tests/pageeditor/page_output_support.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

constexpr TColor kPictureColor = 0x0000FF;

// A picture of w x h pixels in kPictureColor.
std::unique_ptr<TBitmap> Picture(Integer w, Integer h) {
  auto bmp = std::make_unique<TBitmap>(w, h);
  bmp->Canvas()->Brush().SetColor(kPictureColor);
  bmp->Canvas()->FillRect(TRect{0, 0, w, h});
  return bmp;
}

// "<before> <picture> <after>" at the end of `data`, as one paragraph.
void PictureLine(zt::TCustomZTData& data, const std::u16string& before, Integer height, const std::u16string& after) {
  data.AddNL(before + u" ", 0, 0);
  data.AddPictureEx("tall", Picture(40, height), -1, zt::ztvaBaseline);
  data.AddNL(u" " + after, 0, -1);
}

// The texts a page metafile writes, without the spaces around them, and their boxes (page
// pixels at zoom 100).
struct TWordBox {
  std::string text;
  TRect box;
};

std::vector<TWordBox> WordBoxes(const std::vector<Byte>& bytes) {
  std::vector<TWordBox> words;
  for (TPageText& t : PageTextPlaces(bytes)) {
    t.text.erase(0, t.text.find_first_not_of(' '));
    t.text.erase(t.text.find_last_not_of(' ') + 1);
    const RECTL& b = t.bounds;
    words.push_back({t.text, TRect{b.left, b.top, b.right + 1, b.bottom + 1}});
  }
  return words;
}

// The ways a page is shown: drawn into its metafile and played (the export), printed onto a
// canvas, and on the screen.
enum class TRoad { Export, Print, Screen };

const char* Name(TRoad road) {
  switch (road) {
    case TRoad::Export: return "export";
    case TRoad::Print: return "print";
    default: return "screen";
  }
}

struct TallLineCase {
  const char* name;
  std::function<void(PaginatorTest&)> build;
  Integer pages;
  Integer picturePage;
  // The words of the picture's line (and of cells beside it) that page shows.
  std::vector<std::string> words;
  // The picture reaches past the page's bottom edge.
  bool pastThePage;
};

void PrintTo(const TallLineCase& c, std::ostream* os) { *os << c.name; }

class TallLinePages : public PaginatorTest, public ::testing::WithParamInterface<TallLineCase> {
 protected:
  // A page 400 x 300 whose text area ends at 220 (a bottom margin of 80), so that the lines
  // below the text area still lie on the page.
  void SetUp() override {
    PaginatorTest::SetUp();
    SetSize(460, 1100);
    edit->SetMargin(20, 20, 20, 80);
  }
  // Page pageNo as the road shows it, on white, the page's top-left at (0, 0).
  std::unique_ptr<TBitmap> Shown(Integer pageNo, TRoad road) {
    const Integer w = edit->PageWidth100Pix(), h = edit->PageHeight100Pix();
    auto page = std::make_unique<TBitmap>(w, h, pf24bit);
    page->Canvas()->Brush().SetColor(clWhite);
    page->Canvas()->FillRect(TRect{0, 0, w, h});
    if (road == TRoad::Export) {
      TMetafile mf;
      mf.SetSize(w, h);
      edit->DrawMetafile(pageNo, &mf, true, true, false);
      page->Canvas()->StretchDraw(TRect{0, 0, w, h}, &mf);
    } else if (road == TRoad::Print) {
      edit->DrawPage(pageNo, w, h, 0, 0, page->Canvas(), true, true, true);
    } else {
      const TBitmap& shot = PaintAtZoom(100);
      const TRect r = edit->GetPageClientRect(pageNo);
      for (Integer y = 0; y < h; ++y)
        for (Integer x = 0; x < w; ++x) page->SetPixel(x, y, shot.GetPixel(r.left + x, r.top + y));
    }
    return page;
  }
  static Integer Count(const TBitmap& page, const TRect& r, const std::function<bool(TColor)>& wanted) {
    Integer n = 0;
    for (Integer y = std::max(r.top, 0); y < std::min(r.bottom, page.Height()); ++y)
      for (Integer x = std::max(r.left, 0); x < std::min(r.right, page.Width()); ++x) n += wanted(page.GetPixel(x, y));
    return n;
  }
  static bool Dark(TColor c) { return (c & 0xFF) < 128 && ((c >> 8) & 0xFF) < 128 && ((c >> 16) & 0xFF) < 128; }
  static bool OfPicture(TColor c) { return (c & 0xFFFFFF) == kPictureColor; }
};

TEST_P(TallLinePages, ThePageShowsThePictureAndEveryWordOfItsLine) {
  const TallLineCase& c = GetParam();
  c.build(*this);
  Paginate();
  ASSERT_EQ(edit->PageCount(), c.pages);
  const Integer textBottom = edit->PageHeight100Pix() - edit->GetFooterOffs();
  ASSERT_EQ(textBottom, 220);
  const std::vector<TWordBox> boxes = WordBoxes(PageMetafile(*edit, c.picturePage));
  for (TRoad road : {TRoad::Export, TRoad::Print, TRoad::Screen}) {
    SCOPED_TRACE(Name(road));
    const std::unique_ptr<TBitmap> page = Shown(c.picturePage, road);
    // The page's furniture at its foot: its number and the footer's words.
    std::vector<TRect> furniture;
    Integer furnitureTop = edit->PageHeight100Pix();
    for (const TWordBox& b : boxes)
      if (b.text == std::to_string(c.picturePage) || b.text == "foot") {
        furniture.push_back(b.box);
        furnitureTop = std::min(furnitureTop, b.box.top);
      }
    ASSERT_FALSE(furniture.empty()) << "no page number";
    // The picture below the text area, down to the furniture when it reaches past it, and never
    // over it.
    const Integer below = c.pastThePage ? furnitureTop - 6 : textBottom + 8;
    EXPECT_GT(Count(*page, TRect{0, below, page->Width(), below + 1}, OfPicture), 30);
    // Nothing above the text area: no line, separator or picture over the top margin (the
    // screen frames the page).
    const TRect above{2, 2, page->Width() - 2, edit->GetHeaderOffs() - 2};
    EXPECT_EQ(Count(*page, above, OfPicture), 0);
    EXPECT_EQ(Count(*page, above, Dark), 0);
    for (const TRect& f : furniture) EXPECT_EQ(Count(*page, f, OfPicture), 0) << "the picture covers the furniture";
    for (const std::string& word : c.words) {
      const auto at = std::find_if(boxes.begin(), boxes.end(), [&](const TWordBox& b) { return b.text == word; });
      ASSERT_NE(at, boxes.end()) << word << " is not written on page " << c.picturePage;
      EXPECT_GT(Count(*page, at->box, Dark), 5) << word << " is not shown at " << at->box.top << "-" << at->box.bottom;
      // (A text's box reaches a pixel past its cell.)
      const TRect ink{at->box.left, at->box.top, at->box.right, at->box.bottom - 1};
      for (const TRect& f : furniture) {
        TRect meet;
        EXPECT_FALSE(IntersectRect(meet, ink, f)) << word << " lies over the furniture at " << f.top;
      }
    }
  }
}

// "First", the picture's line (height pixels) and "Next".
std::function<void(PaginatorTest&)> InText(Integer height) {
  return [height](PaginatorTest& t) {
    t.main().AddNL(u"First", 0, 0);
    PictureLine(t.doc(), u"pbefore", height, u"pafter");
    t.main().AddNL(u"Next", 0, 0);
  };
}

// "First", a row of two named cells that `fill` fills, and "After".
std::function<void(PaginatorTest&)> InRow(std::function<void(PaginatorTest&, zt::TZTTableItemInfo&)> fill) {
  return [fill](PaginatorTest& t) {
    t.main().AddNL(u"First", 0, 0);
    fill(t, t.NamedGrid(1, 2));
    t.main().AddNL(u"After", 0, 0);
  };
}

// The picture's line (height pixels) in place of the cell's name.
void InsteadOfName(zt::TZTTableCellData& cell, Integer height) {
  cell.Clear();
  PictureLine(cell, u"cb", height, u"ca");
}

// The text area is 200 pixels high (from 20 to 220) on a page of 300; lines are 15 pixels high.
const TallLineCase kCases[] = {
    // The picture's line (235 high) opens page 2, its words on the baseline below the text area.
    {"BodyLineTallerThanTheTextArea", InText(220), 3, 2, {"pbefore", "pafter"}, false},
    // A footnote referenced on the picture's line: it has no room at the page's foot and goes on
    // at the next page's, while the line stays shown whole.
    {"BodyLineWithAFootnote",
     [](PaginatorTest& t) {
       t.main().AddNL(u"First", 0, 0);
       t.main().AddNL(u"pbefore ", 0, 0);
       t.main().AddPictureEx("tall", Picture(40, 220), -1, zt::ztvaBaseline);
       t.Footnote(1);
       t.main().AddNL(u" pafter", 0, -1);
       t.main().AddNL(u"Next", 0, 0);
       t.control().UpdateNotes();
     },
     3, 2, {"pbefore", "pafter"}, false},
    // A picture taller than the page: it is shown down to the page number, the words of its
    // line at its foot.
    {"BodyLineTallerThanThePage", InText(400), 3, 2, {"pbefore", "pafter"}, true},
    // The same above a footer, the number between the two.
    {"BodyLineTallerThanThePageAboveAFooter",
     [](PaginatorTest& t) {
       InText(400)(t);
       t.control().ZTFooter()->Clear();
       t.control().ZTFooter()->AddNL(u"foot", 0, 0);
       t.control().ZTFooter()->Format();
     },
     3, 2, {"pbefore", "pafter"}, true},
    // Above a footer with the number below it.
    {"BodyLineTallerThanThePageAboveAFooterOverTheNumber",
     [](PaginatorTest& t) {
       InText(400)(t);
       t.control().PageProperty().SetFooterY(40);
       t.control().ZTFooter()->Clear();
       t.control().ZTFooter()->AddNL(u"foot", 0, 0);
       t.control().ZTFooter()->Format();
     },
     3, 2, {"pbefore", "pafter"}, true},
    // The picture in the first cell, beside a cell of one word: the row opens page 2.
    {"CellLineTallerThanTheTextArea",
     InRow([](PaginatorTest&, zt::TZTTableItemInfo& table) { InsteadOfName(*table.GetCells(0, 0), 215); }), 3, 2,
     {"cb", "ca", "R01C2"}, false},
    {"CellLineTallerThanThePage",
     InRow([](PaginatorTest&, zt::TZTTableItemInfo& table) { InsteadOfName(*table.GetCells(0, 0), 400); }), 3, 2,
     {"cb", "ca", "R01C2"}, true},
    {"NestedCellLineTallerThanThePage",
     InRow([](PaginatorTest& t, zt::TZTTableItemInfo& table) {
       InsteadOfName(*t.NestedTable(*table.GetCells(0, 0), {0}).GetCells(0, 0), 400);
     }),
     3, 2, {"cb", "ca"}, true},
    // Lines after the picture in its cell, and a neighbour of 30 lines: the row is cut below the
    // picture's line, which page 2 shows whole with the neighbour's first lines.
    {"CellLineAboveMoreLines",
     InRow([](PaginatorTest&, zt::TZTTableItemInfo& table) {
       InsteadOfName(*table.GetCells(0, 0), 215);
       table.GetCells(0, 0)->AddNL(u"tail", 0, 0);
       for (int n = 0; n < 30; ++n) table.GetCells(0, 1)->AddNL(u"side", 0, 0);
     }),
     4, 2, {"cb", "ca", "R01C2"}, false},
    // The picture's line after 20 lines of its cell: the row is cut between them, and the line
    // opens page 3, where the cell goes on with it.
    {"CellLineAfterACut",
     InRow([](PaginatorTest&, zt::TZTTableItemInfo& table) {
       zt::TZTTableCellData& cell = *table.GetCells(0, 0);
       for (int n = 0; n < 20; ++n) cell.AddNL(u"head", 0, 0);
       PictureLine(cell, u"cb", 215, u"ca");
     }),
     4, 3, {"cb", "ca"}, false},
    // The picture in a table nested in the first cell.
    {"NestedCellLineTallerThanTheTextArea",
     InRow([](PaginatorTest& t, zt::TZTTableItemInfo& table) {
       InsteadOfName(*t.NestedTable(*table.GetCells(0, 0), {0}).GetCells(0, 0), 215);
     }),
     3, 2, {"cb", "ca"}, false},
    // A footnote whose picture's line is taller than the text area: the note opens page 2's note
    // area at the text area's top and its line runs down past the text area, over no margin above.
    {"FootnoteLineTallerThanTheTextArea",
     [](PaginatorTest& t) {
       t.main().AddNL(u"First", 0, 0);
       PictureLine(*t.Footnote(0)->Document(), u"fpbefore", 220, u"fpafter");
       t.main().AddNL(u"Next", 0, 0);
       t.control().UpdateNotes();
     },
     2, 2, {"fpbefore", "fpafter"}, false},
    // The same in an endnote.
    {"EndnoteLineTallerThanTheTextArea",
     [](PaginatorTest& t) {
       t.main().AddNL(u"First", 0, 0);
       PictureLine(*t.Endnote(0)->Document(), u"epbefore", 220, u"epafter");
       t.main().AddNL(u"Next", 0, 0);
       t.control().UpdateNotes();
     },
     2, 2, {"epbefore", "epafter"}, false},
};

INSTANTIATE_TEST_SUITE_P(Lines, TallLinePages, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nmb::test
