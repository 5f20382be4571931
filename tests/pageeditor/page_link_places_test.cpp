// Links reach the page-layout editor's OnDrawHyperlink on the page that shows them, placed where
// their words are drawn on it, wherever they stand: in the body, in table cells at any depth, in
// the part of a row cut over pages that a page shows, in the repeated heading rows, in the header
// and footer and in footnotes and endnotes. Each page is drawn as the export draws it; a link's
// place is its rectangle less the page's corner, as a handler places an annotation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pageeditor/rect_utils.h"
#include "tests/pageeditor/page_output_support.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

// Text style 1 is a link; every link's text ends with "LINK".
constexpr Integer kLink = 1;

class PageLinkPlacesTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    style.TextStyles()->Items(kLink)->SetJump(true);
    edit->SetExternalZTStyleHeader(&style);
    edit->SetExternalZTStyleFooter(&style);
    edit->ViewProperty().SetZoomPercent(100);
    main().Clear();
  }
  void TearDown() override {
    edit->SetExternalZTStyleHeader(nullptr);
    edit->SetExternalZTStyleFooter(nullptr);
    PaginatorTest::TearDown();
  }

  static bool IsLinkText(const std::string& text) {
    return text.size() > 4 && text.compare(text.size() - 4, 4, "LINK") == 0;
  }
  // "TEXT pN x,y WxH": a link's text, its page and its box there.
  static std::string Placed(const std::string& text, Integer page, TPoint at, Integer width, Integer height) {
    return text + " p" + std::to_string(page) + " " + std::to_string(at.x) + "," + std::to_string(at.y) + " " +
           std::to_string(width) + "x" + std::to_string(height);
  }

  // Every page drawn into a metafile as the export draws it: the links the handler was given
  // (links), and the link texts drawn with the box their layout gives them, 10 pixels a
  // character and 15 high (drawn).
  void DrawPages(std::vector<std::string>& links, std::vector<std::string>& drawn) {
    edit->OnDrawHyperlink = [&](TObject*, TCanvas*, zt::TCustomZTData* data, Integer page, Integer itemNo,
                                TRect pageRect, TRect r) {
      const double scale = 100.0 / edit->GetZoomPercent(page);
      const TPoint corner{RoundInt(pageRect.left * scale), RoundInt(pageRect.top * scale)};
      links.push_back(Placed(Utf8(data->GetItemTextW(itemNo)), page, TPoint{r.left - corner.x, r.top - corner.y},
                             r.Width(), r.Height()));
    };
    for (Integer page = 1; page <= edit->PageCount(); ++page)
      for (const TPageText& t : PageTextPlaces(PageMetafile(*edit, page)))
        if (IsLinkText(t.text))
          drawn.push_back(Placed(t.text, page, t.at, 10 * static_cast<Integer>(t.text.size()), 15));
    edit->OnDrawHyperlink = nullptr;
  }
  // Links on their pages as "TEXT pN", after checking that each reached the handler where it
  // is drawn, with the size of its layout.
  std::vector<std::string> LinksWhereDrawn() {
    std::vector<std::string> links, drawn;
    DrawPages(links, drawn);
    EXPECT_EQ(links, drawn);
    std::vector<std::string> pages;
    for (const std::string& link : links) pages.push_back(link.substr(0, link.find(' ', link.find(" p") + 1)));
    return pages;
  }

  // Page 1: one line; page 2 (after a page break): "Body BODYLINK".
  void BodyLinkOnPage2() {
    main().AddNL(u"Page one.", 0, 0);
    main().AddNL(u"Body ", 0, 0);
    PageBreak();
    main().AddNL(u"BODYLINK", kLink, -1);
  }
  zt::TZTTableCellData& Cell(zt::TZTTableItemInfo& table, Integer row, Integer col) {
    zt::TZTTableCellData& cell = *table.GetCells(row, col);
    cell.Clear();
    return cell;
  }
  // A table of one cell inside `cell`, holding `text` as a link.
  static zt::TZTTableItemInfo& NestedTable(zt::TZTTableCellData& cell, const std::u16string& text) {
    auto table = std::make_unique<zt::TZTTableItemInfo>(1, 1, &cell);
    table->ParaNo = 0;
    zt::TZTTableItemInfo& raw = *table;
    raw.GetCells(0, 0)->Clear();
    raw.GetCells(0, 0)->AddNL(text, kLink, 0);
    cell.AddItem(u"", std::move(table));
    return raw;
  }
  void BandText(TZentrovaEdit* band, const std::u16string& text) {
    band->Clear();
    band->AddNL(u"Band ", 0, 0);
    band->AddNL(text, kLink, -1);
    band->Format();
  }
};

TEST_F(PageLinkPlacesTest, ALinkInACellIsPlacedOnItsPageLikeABodyLink) {
  BodyLinkOnPage2();
  zt::TZTTableItemInfo& table = NamedGrid(1, 2);
  Cell(table, 0, 1).AddNL(u"CELLLINK", kLink, 0);
  Lines(1);
  Paginate();
  ASSERT_EQ(edit->PageCount(), 2);
  EXPECT_EQ(LinksWhereDrawn(), (std::vector<std::string>{"BODYLINK p2", "CELLLINK p2"}));
}

// While the cell is edited its items live in the cell editor's document, which the page draws.
TEST_F(PageLinkPlacesTest, ALinkInAnEditedCellIsPlacedOnItsPage) {
  BodyLinkOnPage2();
  zt::TZTTableItemInfo& table = NamedGrid(1, 2);
  Cell(table, 0, 1).AddNL(u"CELLLINK", kLink, 0);
  Lines(1);
  Paginate();
  table.EditCell(0, 1);
  H().Pump();
  Integer row = -1, col = -1;
  ASSERT_NE(table.GetEditedCell(row, col), nullptr);
  EXPECT_EQ(LinksWhereDrawn(), (std::vector<std::string>{"BODYLINK p2", "CELLLINK p2"}));
}

TEST_F(PageLinkPlacesTest, ALinkInANestedCellIsPlacedOnItsPage) {
  BodyLinkOnPage2();
  zt::TZTTableItemInfo& table = NamedGrid(2, 2);
  zt::TZTTableCellData& outer = Cell(table, 1, 1);
  outer.AddNL(u"outer", 0, 0);
  zt::TZTTableItemInfo& middle = NestedTable(outer, u"MIDLINK");
  NestedTable(*middle.GetCells(0, 0), u"DEEPLINK");
  Lines(1);
  Paginate();
  ASSERT_EQ(edit->PageCount(), 2);
  EXPECT_EQ(LinksWhereDrawn(), (std::vector<std::string>{"BODYLINK p2", "MIDLINK p2", "DEEPLINK p2"}));
}

// A row taller than a page is cut over three pages: each link in its cells reaches the handler
// once, on the page that shows the part of the cell it stands in.
TEST_F(PageLinkPlacesTest, ALinkInACutRowIsPlacedOnThePageThatShowsItsPart) {
  Lines(2);
  zt::TZTTableItemInfo& table = NamedGrid(1, 2);
  zt::TZTTableCellData& left = Cell(table, 0, 0);
  zt::TZTTableCellData& right = Cell(table, 0, 1);
  for (int n = 1; n <= 40; ++n) left.AddNL(n == 3 ? u"TOPLINK" : n == 22 ? u"CUTLINK" : u"left", n == 3 || n == 22 ? kLink : 0, 0);
  for (int n = 1; n <= 20; ++n) right.AddNL(n == 18 ? u"SIDELINK" : u"right", n == 18 ? kLink : 0, 0);
  left.AddNL(u"LASTLINK", kLink, 0);
  Lines(1);
  Paginate();
  ASSERT_EQ(edit->PageCount(), 3);
  EXPECT_EQ(LinksWhereDrawn(),
            (std::vector<std::string>{"TOPLINK p1", "CUTLINK p2", "SIDELINK p2", "LASTLINK p3"}));
}

// A table nested in a layout row goes on over pages: its links, one in a row on each page
// and one in a row cut between its lines, reach the handler once each, on their pages.
TEST_F(PageLinkPlacesTest, ALinkInANestedTableGoingOnOverPagesIsPlacedOnItsPage) {
  Lines(2);
  zt::TZTTableItemInfo& table = NamedGrid(1, 1);
  zt::TZTTableCellData& outer = Cell(table, 0, 0);
  outer.AddNL(u"outer", 0, 0);
  zt::TZTTableItemInfo& nested = PaginatorTest::NestedTable(outer, {1, 1, 1, 30, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  Cell(nested, 1, 0).AddNL(u"FIRSTLINK", kLink, 0);
  zt::TZTTableCellData& tall = Cell(nested, 3, 0);
  for (int n = 1; n <= 30; ++n) tall.AddNL(n == 25 ? u"CUTLINK" : u"tall", n == 25 ? kLink : 0, 0);
  Cell(nested, 12, 0).AddNL(u"LASTLINK", kLink, 0);
  Lines(1);
  Paginate();
  ASSERT_GE(edit->PageCount(), 3);
  EXPECT_EQ(LinksWhereDrawn(), (std::vector<std::string>{"FIRSTLINK p1", "CUTLINK p2", "LASTLINK p3"}));
}

TEST_F(PageLinkPlacesTest, ALinkInARepeatedHeadingRowIsPlacedOnEveryPageThatRepeatsIt) {
  zt::TZTTableItemInfo& table = NamedGrid(30, 1);
  table.SetHeadingRowCount(1);
  Cell(table, 0, 0).AddNL(u"ROWLINK", kLink, 0);
  Paginate();
  ASSERT_EQ(edit->PageCount(), 3);
  EXPECT_EQ(LinksWhereDrawn(), (std::vector<std::string>{"ROWLINK p1", "ROWLINK p2", "ROWLINK p3"}));
}

TEST_F(PageLinkPlacesTest, ALinkInTheHeaderOrFooterIsPlacedOnEveryPage) {
  BodyLinkOnPage2();
  BandText(edit->ZTHeader(), u"HEADLINK");
  BandText(edit->ZTFooter(), u"FOOTLINK");
  Paginate();
  ASSERT_EQ(edit->PageCount(), 2);
  EXPECT_EQ(LinksWhereDrawn(), (std::vector<std::string>{"HEADLINK p1", "FOOTLINK p1", "BODYLINK p2", "HEADLINK p2",
                                                         "FOOTLINK p2"}));
}

TEST_F(PageLinkPlacesTest, ALinkInANoteIsPlacedOnThePageThatShowsTheNote) {
  BodyLinkOnPage2();
  zt::TZTFootnoteItemInfo* footnote = Footnote(0);
  footnote->Document()->AddNL(u"See ", 0, 0);
  footnote->Document()->AddNL(u"NOTELINK", kLink, -1);
  zt::TZTEndnoteItemInfo* endnote = Endnote(0);
  endnote->Document()->AddNL(u"ENDLINK", kLink, 0);
  Lines(1);
  Paginate();
  ASSERT_EQ(edit->PageCount(), 2);
  EXPECT_EQ(LinksWhereDrawn(), (std::vector<std::string>{"BODYLINK p2", "NOTELINK p2", "ENDLINK p2"}));
}

// On the screen, at zoom 50, the handler gets the pages and places (at zoom 100) the export
// gives the links.
TEST_F(PageLinkPlacesTest, OnTheScreenTheLinksGetThePlacesTheExportGivesThem) {
  BodyLinkOnPage2();
  zt::TZTTableItemInfo& table = NamedGrid(1, 2);
  Cell(table, 0, 1).AddNL(u"CELLLINK", kLink, 0);
  BandText(edit->ZTHeader(), u"HEADLINK");
  Paginate();
  ASSERT_EQ(edit->PageCount(), 2);
  std::vector<std::string> exported, drawn;
  DrawPages(exported, drawn);
  ASSERT_EQ(exported.size(), 4u);
  PaintAtZoom(50);
  std::vector<std::string> onScreen;
  edit->OnDrawHyperlink = [&](TObject*, TCanvas*, zt::TCustomZTData* data, Integer page, Integer itemNo,
                              TRect pageRect, TRect r) {
    const TPoint corner{pageRect.left * 2, pageRect.top * 2};
    onScreen.push_back(Placed(Utf8(data->GetItemTextW(itemNo)), page, TPoint{r.left - corner.x, r.top - corner.y},
                              r.Width(), r.Height()));
  };
  edit->UpdateRect(edit->GetClientRect());
  edit->OnDrawHyperlink = nullptr;
  EXPECT_EQ(onScreen, exported);
}

// The continuous view paints the pages as one strip: a link is reported on the page whose part
// of the strip holds it, where the strip shows it (the page's slice below the header's offset),
// a body link on the page it gets when no page paints.
TEST_F(PageLinkPlacesTest, InTheContinuousViewALinkIsOnThePageWhosePartOfTheStripHoldsIt) {
  BodyLinkOnPage2();
  zt::TZTTableItemInfo& table = NamedGrid(1, 2);
  Cell(table, 0, 1).AddNL(u"CELLLINK", kLink, 0);
  Paginate();
  ASSERT_EQ(edit->PageCount(), 2);
  edit->PageProperty().SetShowPageBreaks(true);
  PaintAtZoom(100);
  std::vector<std::string> seen;
  edit->OnDrawHyperlink = [&](TObject*, TCanvas*, zt::TCustomZTData* data, Integer page, Integer itemNo,
                              TRect pageRect, TRect r) {
    EXPECT_EQ(pageRect, edit->GetPageClientRect(page));
    seen.push_back(Placed(Utf8(data->GetItemTextW(itemNo)), page, TPoint{r.left, r.top}, r.Width(), r.Height()));
  };
  edit->UpdateRect(edit->GetClientRect());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].substr(0, 11), "CELLLINK p2");
  // The body link's drawing item handed over directly, as no page paints.
  const zt::TZTDrawLineInfo* link = nullptr;
  for (Integer d = 0; d < doc().DrawItems.Count(); ++d)
    if (doc().GetItemTextW(doc().DrawItems[d]->ItemNo) == u"BODYLINK") link = doc().DrawItems[d];
  ASSERT_NE(link, nullptr);
  auto& data = static_cast<zt::TZentrovaZTData&>(*main().ZTData);
  data.FOnDrawHyperlink(&data, link->ItemNo, TRect{link->Left, link->Top, link->Left + link->Width, link->Top + link->Height});
  edit->OnDrawHyperlink = nullptr;
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].substr(0, 11), "BODYLINK p2");
  EXPECT_EQ(seen[2].substr(0, 11), "BODYLINK p2");
  const TRect strip = edit->GetContinuousRect();
  const Integer top = strip.top + link->Top - edit->Pages().FZTPageRectArray[0].top + edit->GetHeaderOffs();
  EXPECT_EQ(seen[0].substr(seen[0].find(',') + 1), std::to_string(top) + " 80x15");
}

}  // namespace
}  // namespace nmb::test
