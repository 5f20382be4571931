// A document with footnotes and endnotes printed through the print component and read back by
// the poppler tools: every footnote's text is on the page of its reference, the endnotes follow
// the body, and the rendered page shows the separator line above the footnotes at the page's
// bottom; a table split over pages prints the footnotes referenced in its cells on the pages
// that show their references, one of them in a row cut across pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "model/items/note_items.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "tables/table_item.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/viewer/print_support.h"
#include "viewer/note_printing.h"

namespace zt::test {
namespace {

using platform::Integer;
using peer::PageText;
using peer::PdfPages;
using peer::Tool;

class ViewerNotePrintingPeer : public PrintTestBase<TZTStyle> {
 protected:
  static constexpr int kDpi = 100;

  void SetUp() override {
    PrintTestBase::SetUp();
    pdf = dir.File("notes.pdf");
    UseTestPrinter(827, 1169, kDpi, pdf);  // A4
    print->LeftMarginMM = print->RightMarginMM = print->TopMarginMM = print->BottomMarginMM = 20;
  }
  // A paragraph of words "Body<n>" ending the paragraph.
  void Paragraph(int n) {
    std::string text;
    for (int w = 0; w < 60; ++w) text += "Body" + std::to_string(n) + "w" + std::to_string(w) + " ";
    source->AddNL(platform::UTF8ToUTF16(text), 0, 0);
  }
  template <class TNote>
  TNote* Note(const std::string& text) {
    auto note = TNote::CreateEx(source->ZTData, 0, 0, false);
    note->ParaNo = -1;
    TNote* raw = note.get();
    raw->Document()->AddNL(platform::UTF8ToUTF16(text), 0, 0);
    source->ZTData->AddItem(u"", std::move(note));
    return raw;
  }
  // An endnote "text" whose last word references a footnote "footnote".
  void EndnoteWithFootnote(const std::string& text, const std::string& footnote) {
    TZTNoteData& endnote = *Note<TZTEndnoteItemInfo>(text)->Document();
    auto note = TZTFootnoteItemInfo::CreateEx(&endnote, 0, 0, false);
    note->ParaNo = -1;
    note->Document()->AddNL(platform::UTF8ToUTF16(footnote), 0, 0);
    endnote.AddItem(u"", std::move(note));
  }
  peer::TempDir dir;
  std::string pdf;
};

// A grey pixel of a rendered page (the note separators).
bool Grey(const platform::TPixelSurface& page, int x, int y) {
  const std::uint32_t c = page.GetPixel(x, y) & 0xFFFFFF;
  const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  return r > 90 && r < 200 && std::abs(r - g) < 20 && std::abs(r - b) < 20;
}

// The row of a separator a third of the 669-pixel text area wide from its left edge (79)
// within 14 pixels above y (a line of text begins a little below its top); -1 when there is none.
int ShortSeparatorAbove(const platform::TPixelSurface& page, int y) {
  for (int dy = -14; dy <= 0; ++dy)
    if (Grey(page, 90, y + dy) && Grey(page, 150, y + dy) && Grey(page, 79 + 669 / 3 - 15, y + dy) &&
        !Grey(page, 79 + 669 / 3 + 20, y + dy))
      return y + dy;
  return -1;
}

TEST_F(ViewerNotePrintingPeer, FootnotesPrintOnThePagesOfTheirReferencesAndEndnotesFollowTheBody) {
  style.SetFootnotePageReset(true);
  std::vector<std::pair<Integer, std::string>> footnotes;  // item, text
  for (int p = 1; p <= 24; ++p) {
    Paragraph(p);
    if (p % 3 == 0) {
      const std::string text = "Footnote" + std::to_string(p) + "text";
      Note<TZTFootnoteItemInfo>(text);
      footnotes.emplace_back(source->ItemCount() - 1, text);
    }
  }
  Note<TZTEndnoteItemInfo>("Endnotealpha closing words");
  for (int e = 0; e < 90; ++e) Note<TZTEndnoteItemInfo>("Endnote" + std::to_string(e) + "long");
  source->Format();
  const Integer pages = Paginate();
  const Integer mainPages = print->PrintableViewer().MainData().PageCount();
  ASSERT_GE(mainPages, 2);
  ASSERT_GT(pages, mainPages);
  ASSERT_TRUE(print->Print(u"Notes"));
  if (const char* out = std::getenv("ZT_KEEP_PREVIEW")) Tool({"/bin/cp", pdf, std::string(out) + "/notes.pdf"});
  ASSERT_EQ(PdfPages(pdf), pages);

  std::vector<std::string> text(static_cast<std::size_t>(pages) + 1);
  for (Integer page = 1; page <= pages; ++page) text[static_cast<std::size_t>(page)] = PageText(pdf, static_cast<int>(page));
  for (const auto& [item, note] : footnotes) {
    const Integer page = print->GetPageNo(item, 0);
    SCOPED_TRACE(note + " on page " + std::to_string(page));
    for (Integer p = 1; p <= pages; ++p)
      EXPECT_EQ(text[static_cast<std::size_t>(p)].find(note) != std::string::npos, p == page) << p;
  }
  // The endnotes begin on the body's last page below its last words, and go on after it.
  const std::string& last = text[static_cast<std::size_t>(mainPages)];
  ASSERT_NE(last.find("Body24w59"), std::string::npos);
  ASSERT_NE(last.find("Endnotealpha"), std::string::npos) << last;
  EXPECT_LT(last.find("Body24w59"), last.find("Endnotealpha"));
  EXPECT_NE(text[static_cast<std::size_t>(pages)].find("Endnote89long"), std::string::npos);
  for (Integer p = 1; p < mainPages; ++p) EXPECT_EQ(text[static_cast<std::size_t>(p)].find("Endnote"), std::string::npos);
}

TEST_F(ViewerNotePrintingPeer, ThePageShowsTheSeparatorAboveItsFootnotes) {
  Paragraph(1);
  Note<TZTFootnoteItemInfo>("Firstnote");
  Paragraph(2);
  Note<TZTFootnoteItemInfo>("Secondnote");
  source->Format();
  ASSERT_EQ(Paginate(), 1);
  ASSERT_TRUE(print->Print(u"Separator"));
  const std::string p = dir.File("page1");
  Tool({"/usr/bin/pdftoppm", "-r", std::to_string(kDpi), "-f", "1", "-l", "1", "-png", "-singlefile", pdf, p});
  if (const char* out = std::getenv("ZT_KEEP_PREVIEW")) Tool({"/bin/cp", p + ".png", std::string(out) + "/notes_page.png"});
  platform::TPngImage png;
  platform::TFileStream stream(p + ".png", platform::fmOpenRead);
  png.LoadFromStream(stream);
  const platform::TPixelSurface& page = png.Surface();
  ASSERT_GE(page.Height(), 1168);

  TZTFootnotePtblZTData* first =
      print->PrintableViewer().Footnotes() ? (*print->PrintableViewer().Footnotes())[0] : nullptr;
  ASSERT_NE(first, nullptr);
  // The notes sit at the bottom of the text area (20 mm = 79 pixels above the paper's edge).
  const Integer top = std::min((*print->PrintableViewer().Footnotes())[0]->Top,
                               (*print->PrintableViewer().Footnotes())[1]->Top);
  EXPECT_GT(top, 1000);
  // The separator: grey, a third of the 669-pixel text area from its left edge (79), half the
  // separator height (5 pixels) above the first note.
  EXPECT_GE(ShortSeparatorAbove(page, static_cast<int>(top)), 0) << "no separator above " << top;
  // The notes' text below it.
  const std::string text = PageText(pdf, 1);
  EXPECT_NE(text.find("Firstnote"), std::string::npos);
  EXPECT_LT(text.find("Body2w59"), text.find("Firstnote"));
}

TEST_F(ViewerNotePrintingPeer, FootnotesInTheCellsOfASplitTablePrintOnThePagesOfTheirReferences) {
  style.SetFootnotePageReset(true);
  source->AddNL(u"Ledger", 0, 0);
  auto owned = std::make_unique<TZTTableItemInfo>(90, 2, source->ZTData);
  TZTTableItemInfo& table = *owned;
  table.ParaNo = 0;
  table.SetHeadingRowCount(1);
  source->ZTData->AddItem(u"", std::move(owned));
  // A footnote of its own text at the end of a cell's last paragraph.
  auto footnoteIn = [](TZTTableCellData& cell, const std::string& text) {
    auto note = TZTFootnoteItemInfo::CreateEx(&cell, 0, 0, false);
    note->ParaNo = -1;
    note->Document()->AddNL(platform::UTF8ToUTF16(text), 0, 0);
    cell.AddItem(u"", std::move(note));
    return cell.ItemCount() - 1;
  };
  struct TRef {
    TZTTableCellData* cell;
    Integer item;
    std::string note, line;
  };
  std::vector<TRef> refs;
  for (Integer r = 0; r < 90; ++r)
    for (Integer c = 0; c < 2; ++c) {
      TZTTableCellData& cell = *table.GetCells(r, c);
      cell.Clear();
      const std::string text = (r ? "Row" + std::to_string(r) : std::string("Head")) + (c ? "b" : "a");
      cell.AddNL(platform::UTF8ToUTF16(text), 0, 0);
      if (c == 1 && r % 20 == 7) refs.push_back({&cell, footnoteIn(cell, "Cellnote" + std::to_string(r)), "Cellnote" + std::to_string(r), text});
    }
  // Row 30's first cell runs over more than a page, with a footnote on one of its later lines.
  TZTTableCellData& tall = *table.GetCells(30, 0);
  tall.Clear();
  for (int l = 1; l <= 120; ++l) {
    tall.AddNL(platform::UTF8ToUTF16("Entry" + std::to_string(1000 + l)), 0, 0);
    if (l == 80) refs.push_back({&tall, footnoteIn(tall, "Cutnote80"), "Cutnote80", "Entry1080"});
  }
  source->Format();
  const Integer pages = Paginate();
  ASSERT_GE(pages, 4);
  ASSERT_TRUE(print->Print(u"Cell notes"));
  if (const char* out = std::getenv("ZT_KEEP_PREVIEW")) Tool({"/bin/cp", pdf, std::string(out) + "/cell_notes.pdf"});
  ASSERT_EQ(PdfPages(pdf), pages);

  std::vector<std::string> text(static_cast<std::size_t>(pages) + 1);
  for (Integer page = 1; page <= pages; ++page) text[static_cast<std::size_t>(page)] = PageText(pdf, static_cast<int>(page));
  for (const TRef& ref : refs) {
    const Integer page = print->GetPageNo(ref.cell, ref.item, 0);
    SCOPED_TRACE(ref.note + " on page " + std::to_string(page));
    ASSERT_GE(page, 1);
    // The note once, on the page that shows the line holding its reference, below that line.
    for (Integer p = 1; p <= pages; ++p) {
      const std::string& t = text[static_cast<std::size_t>(p)];
      EXPECT_EQ(t.find(ref.note) != std::string::npos, p == page) << p;
      if (p == page) {
        EXPECT_LT(t.find(ref.line), t.find(ref.note)) << t;
      }
    }
  }
  // The cut cell's lines appear once each over its pages.
  int lines = 0;
  for (Integer p = 1; p <= pages; ++p)
    for (std::size_t at = text[static_cast<std::size_t>(p)].find("Entry1"); at != std::string::npos;
         at = text[static_cast<std::size_t>(p)].find("Entry1", at + 1))
      ++lines;
  EXPECT_EQ(lines, 120);
}

// Footnotes referenced in endnotes: one in an endnote on the body's last page, where the body
// has a footnote of its own, and one in an endnote on a page of endnotes only. Each prints once,
// on the page that shows its reference, below it and at the page's bottom; below the body's
// footnote on the body's last page, below a short separator on the page of endnotes.
TEST_F(ViewerNotePrintingPeer, FootnotesReferencedInEndnotesPrintOnThePagesOfTheirReferences) {
  for (int p = 1; p <= 6; ++p) Paragraph(p);
  Note<TZTFootnoteItemInfo>("Bodyfootnote text");
  EndnoteWithFootnote("Endnotealpha refers", "Endfootalpha words");
  for (int e = 0; e < 80; ++e) Note<TZTEndnoteItemInfo>("Endnote" + std::to_string(e) + "long");
  EndnoteWithFootnote("Endnoteomega refers", "Endfootomega words");
  source->Format();
  const Integer pages = Paginate();
  const Integer mainPages = print->PrintableViewer().MainData().PageCount();
  ASSERT_TRUE(print->Print(u"Endnote footnotes"));
  if (const char* out = std::getenv("ZT_KEEP_PREVIEW")) Tool({"/bin/cp", pdf, std::string(out) + "/endnote_footnotes.pdf"});
  ASSERT_EQ(PdfPages(pdf), pages);

  const std::vector<std::vector<peer::TBoxedWord>> words = peer::AllPageWords(pdf);
  auto find = [&](const std::string& word) { return peer::FindWord(words, word); };
  const peer::TFoundWord alpha = find("Endnotealpha"), omega = find("Endnoteomega"), body = find("Bodyfootnote");
  ASSERT_EQ(alpha.page, mainPages);
  ASSERT_GT(omega.page, mainPages);
  ASSERT_EQ(body.page, mainPages);
  const double pageHeight = peer::PageHeightPoints(pdf, omega.page);
  for (const auto& [reference, footnote] : {std::pair{alpha, find("Endfootalpha")}, std::pair{omega, find("Endfootomega")}}) {
    SCOPED_TRACE("the footnote of the endnote on page " + std::to_string(reference.page));
    EXPECT_EQ(footnote.count, 1);
    EXPECT_EQ(footnote.page, reference.page);
    EXPECT_GT(footnote.box.yMin, reference.box.yMax);
    EXPECT_GT(footnote.box.yMin, pageHeight * 3 / 4);
  }
  EXPECT_LT(body.box.yMax, find("Endfootalpha").box.yMin);

  // The page of endnotes only shows the short separator just above its footnote.
  const std::unique_ptr<platform::TPngImage> png = peer::RenderPage(pdf, omega.page, kDpi, dir.File("omega"));
  if (const char* out = std::getenv("ZT_KEEP_PREVIEW")) Tool({"/bin/cp", dir.File("omega") + ".png", std::string(out) + "/endnote_footnote_page.png"});
  const int footnoteTop = static_cast<int>(find("Endfootomega").box.yMin * kDpi / 72.0);
  EXPECT_GE(ShortSeparatorAbove(png->Surface(), footnoteTop), 0) << "no separator above " << footnoteTop;
}

}  // namespace
}  // namespace zt::test
