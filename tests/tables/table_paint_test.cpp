// Drawing tables: the sides of every border style in their colours, the editing grid only where
// a table is edited, printed parts with their heading rows and cut cells, page-break marks,
// partial repaints; each kind also as a golden image.
#include <memory>
#include <utility>
#include <vector>

#include "tests/support/golden_image.h"
#include "tests/tables/table_paint_support.h"
#include "tests/tables/table_test_support.h"

namespace zt::table_test {
namespace {

using platform::clBtnFace;
using platform::clBtnHighlight;
using platform::clBtnShadow;

constexpr platform::TColor kRed = 0x0000FF, kBlue = 0xFF0000, kYellow = 0x00FFFF, kGrey = 0xC0C0C0;

void ExpectGolden(const platform::TBitmap& bmp, const std::string& name) {
  zt_test::ExpectMatchesGoldenFile(bmp, zt_test::GoldenPath("tables", name));
}

// ---- In an editor: the grid shows while the table can be edited.

class TableEditorPaint : public edit_test::EditorFixture {
 protected:
  TZTTableItemInfo& AddTable(Integer rows, Integer cols) {
    auto table = std::make_unique<TZTTableItemInfo>(rows, cols, &Doc());
    TZTTableItemInfo* raw = table.get();
    raw->ParaNo = 0;
    Doc().AddItem(u"", std::move(table));
    return *raw;
  }
  // The table's box on the canvas.
  platform::TRect Box(const TZTTableItemInfo& t) {
    const TZTDrawLineInfo* d = Doc().DrawItems[t.DrawItemNo];
    return platform::TRect{d->Left, d->Top, d->Left + t.Fmt.FWidth, d->Top + t.Fmt.FHeight};
  }
};

TEST_F(TableEditorPaint, DefaultTableShowsItsGridOnlyWhileEditable) {
  TZTTableItemInfo& t = AddTable(2, 3);
  NameCells(t);
  Format();
  const platform::TRect box = Box(t);
  ASSERT_GT(box.Width(), 30);

  // No border (width 0): a dotted outline in the grid colour, and one around every cell.
  const Integer w = box.right + 10, h = box.bottom + 10;
  auto editable = PaintShot(Doc(), w, h);
  EXPECT_GT(CountInRow(*editable, box.top, box.left, box.right, clBtnFace), box.Width() / 3);
  EXPECT_GT(CountInColumn(*editable, box.left, box.top, box.bottom, clBtnFace), box.Height() / 3);
  const TZTTableCellData& cell = *t.GetCells(1, 1);
  EXPECT_GT(CountInRow(*editable, box.top + cell.Top(), box.left + cell.Left(),
                       box.left + cell.Left() + cell.Width(), clBtnFace),
            cell.Width() / 3);
  ExpectGolden(*editable, "default_table_editable");

  host->readOnly = true;
  auto readOnly = PaintShot(Doc(), w, h);
  EXPECT_EQ(CountInRow(*readOnly, box.top, 0, w, clBtnFace), 0);
  host->readOnly = false;

  auto info = MakePrintItem(t, Doc(), 96, Doc().TextWidth, editable->Canvas());
  auto printed = PrintShot(t, Doc(), *info, -1, w, h, box.left, box.top);
  EXPECT_EQ(CountInRow(*printed, box.top, 0, w, clBtnFace), 0);
  EXPECT_EQ(CountInColumn(*printed, box.left, box.top, box.bottom, clBtnFace), 0);
}

TEST_F(TableEditorPaint, GridLinesGiveWayToNeighbourBordersAndToHiding) {
  TZTTableItemInfo& t = AddTable(2, 2);
  t.SetBorderWidth(1);
  t.SetBorderStyle(zttbColor);
  t.SetBorderColor(kRed);
  t.SetBorderVSpacing(-1);
  t.SetCellBorderWidth(1);
  for (Integer r = 0; r < 2; ++r)
    for (Integer c = 0; c < 2; ++c) t.GetCells(r, c)->VisibleBorders()->SetAll(false);
  Format();
  const platform::TRect box = Box(t);
  const TZTTableCellData& a = *t.GetCells(0, 0);
  // The cells' top sides lie on the table's top border, which is drawn over them: no grid.
  ASSERT_EQ(a.Top() - 1, 0);
  auto shot = PaintShot(Doc(), box.right + 10, box.bottom + 10);
  EXPECT_EQ(CountInRow(*shot, box.top, box.left + a.Left(), box.left + a.Left() + a.Width(), clBtnFace), 0);
  EXPECT_EQ(CountInRow(*shot, box.top, box.left + a.Left(), box.left + a.Left() + a.Width(), kRed), a.Width());
  // The left sides of the cells: the border spacing is not negative there, so the grid shows.
  const Integer x = box.left + a.Left() - 1;
  EXPECT_GT(CountInColumn(*shot, x, box.top + a.Top(), box.top + a.Top() + a.Height(), clBtnFace), a.Height() / 3);

  t.SetOptions(TZTTableOptions{zttoEditing, zttoHideGridLines});
  auto hidden = PaintShot(Doc(), box.right + 10, box.bottom + 10);
  EXPECT_EQ(CountInColumn(*hidden, x, box.top, box.bottom, clBtnFace), 0);
}

// ---- Border styles.

TEST(TablePaint, ThreeDBordersTakeTheirSidesColours) {
  THostDoc doc;
  doc.width = 260;
  doc.color = clBtnHighlight;
  TZTTableItemInfo& t = doc.AddTable(2, 2);
  t.SetColor(0xD0E0F0);
  t.SetBorderWidth(3);
  t.SetBorderStyle(zttbRaised);
  t.SetCellBorderWidth(2);
  t.SetCellBorderStyle(zttbLowered);
  NameCells(t);
  doc.FormatAll();
  const Integer w = t.Fmt.FWidth, h = t.Fmt.FHeight;
  auto shot = PaintShot(doc, w, h);
  // Raised on a highlight-coloured document: the light sides take the button face.
  for (Integer i = 0; i < 3; ++i) {
    EXPECT_EQ(shot->GetPixel(i, h / 2), RGBOf(clBtnFace)) << i;
    EXPECT_EQ(shot->GetPixel(w / 2, i), RGBOf(clBtnFace)) << i;
    EXPECT_EQ(shot->GetPixel(w - 1 - i, h / 2), RGBOf(clBtnShadow)) << i;
    EXPECT_EQ(shot->GetPixel(w / 2, h - 1 - i), RGBOf(clBtnShadow)) << i;
  }
  EXPECT_EQ(shot->GetPixel(3, h / 2), 0xD0E0F0);
  // The cells are lowered, on the table's own colour: shadow above and left, highlight below
  // and right, two pixels each around the cell's box.
  const TZTTableCellData& c = *t.GetCells(1, 0);
  const Integer mid = c.Top() + c.Height() / 2;
  EXPECT_EQ(shot->GetPixel(c.Left() - 1, mid), RGBOf(clBtnShadow));
  EXPECT_EQ(shot->GetPixel(c.Left() - 2, mid), RGBOf(clBtnShadow));
  EXPECT_EQ(shot->GetPixel(c.Left() + c.Width(), mid), RGBOf(clBtnHighlight));
  EXPECT_EQ(shot->GetPixel(c.Left() + c.Width() + 1, mid), RGBOf(clBtnHighlight));
  EXPECT_EQ(shot->GetPixel(c.Left() + c.Width() + 2, mid), 0xD0E0F0);
  ExpectGolden(*shot, "three_d_borders");

  // On another document colour the light sides are the highlight.
  doc.color = kGrey;
  auto grey = PaintShot(doc, w, h);
  EXPECT_EQ(grey->GetPixel(1, h / 2), RGBOf(clBtnHighlight));
}

TEST(TablePaint, ColourBordersDrawTheirVisibleSides) {
  THostDoc doc;
  doc.width = 300;
  TZTTableItemInfo& t = doc.AddTable(1, 3);
  t.SetBorderWidth(2);
  t.SetBorderStyle(zttbRaisedColor);
  t.SetBorderLightColor(kYellow);
  t.SetBorderColor(kBlue);
  t.SetCellBorderWidth(2);
  t.SetCellBorderStyle(zttbColor);
  t.SetCellBorderColor(kRed);
  t.SetBorderHSpacing(6);
  t.SetCellHSpacing(6);
  NameCells(t);
  t.GetCells(0, 1)->VisibleBorders()->SetValues(true, true, false, false);
  t.GetCells(0, 2)->VisibleBorders()->SetAll(false);
  t.GetCells(0, 2)->SetBorderColor(kBlue);
  doc.FormatAll();
  const Integer w = t.Fmt.FWidth, h = t.Fmt.FHeight;
  auto shot = PaintShot(doc, w, h);
  // The table: light colour left and top, its colour right and bottom.
  EXPECT_EQ(shot->GetPixel(0, h / 2), kYellow);
  EXPECT_EQ(shot->GetPixel(w / 2, 1), kYellow);
  EXPECT_EQ(shot->GetPixel(w - 1, h / 2), kBlue);
  EXPECT_EQ(shot->GetPixel(w / 2, h - 2), kBlue);
  auto sides = [&](Integer col) {
    const TZTTableCellData& c = *t.GetCells(0, col);
    const Integer mid = c.Top() + c.Height() / 2, center = c.Left() + c.Width() / 2;
    return std::vector<platform::TColor>{shot->GetPixel(c.Left() - 1, mid), shot->GetPixel(center, c.Top() - 1),
                                         shot->GetPixel(c.Left() + c.Width(), mid),
                                         shot->GetPixel(center, c.Top() + c.Height())};
  };
  const platform::TColor back = RGBOf(platform::clWindow);
  EXPECT_EQ(sides(0), (std::vector<platform::TColor>{kRed, kRed, kRed, kRed}));
  EXPECT_EQ(sides(1), (std::vector<platform::TColor>{kRed, kRed, back, back}));
  // The cell's own border colour, but no side to draw.
  EXPECT_EQ(sides(2), (std::vector<platform::TColor>{back, back, back, back}));
  ExpectGolden(*shot, "colour_borders");
}

TEST(TablePaint, OverlappingCornersRunEverySideTheWholeLength) {
  for (bool overlapping : {false, true}) {
    SCOPED_TRACE(overlapping);
    THostDoc doc;
    doc.width = 120;
    TZTTableItemInfo& t = doc.AddTable(1, 1);
    t.SetCellBorderWidth(4);
    t.SetCellBorderStyle(zttbColor);
    t.SetCellBorderColor(kRed);
    if (overlapping) t.SetOptions(TZTTableOptions{zttoEditing, zttoOverlappingCorners});
    t.GetCells(0, 0)->VisibleBorders()->SetValues(true, true, false, false);
    SetText(*t.GetCells(0, 0), u"x");
    doc.FormatAll();
    auto shot = PaintShot(doc, t.Fmt.FWidth, t.Fmt.FHeight);
    const TZTTableCellData& c = *t.GetCells(0, 0);
    const Integer left = c.Left() - 4, top = c.Top() - 4;
    const Integer right = c.Left() + c.Width() + 4 - 1, bottom = c.Top() + c.Height() + 4 - 1;
    // The outer rounds reach the far corners either way.
    EXPECT_EQ(shot->GetPixel(right, top), kRed);
    EXPECT_EQ(shot->GetPixel(left, bottom), kRed);
    // The inner rounds do only when the sides overlap.
    EXPECT_EQ(shot->GetPixel(right - 1, top + 3) == kRed, overlapping);
    EXPECT_EQ(shot->GetPixel(left + 3, bottom - 1) == kRed, overlapping);
    if (overlapping) ExpectGolden(*shot, "overlapping_corners");
  }
}

// ---- Rules, selection, marks, clipping.

TEST(TablePaint, RulesRunBetweenTheCells) {
  THostDoc doc;
  doc.width = 200;
  TZTTableItemInfo& t = doc.AddTable(2, 2);
  t.SetVRuleWidth(1);
  t.SetVRuleColor(kRed);
  t.SetHRuleWidth(2);
  t.SetHRuleColor(kBlue);
  t.SetVOutermostRule(true);
  t.SetHOutermostRule(true);
  NameCells(t);
  doc.FormatAll();
  auto shot = PaintShot(doc, t.Fmt.FWidth, t.Fmt.FHeight);
  const Integer chs = 2, cvs = 2;  // default spacing, no cell borders
  const Integer x = t.Fmt.ColStarts[1] - (chs + 1) / 2, y = t.Fmt.RowStarts[1] - (cvs + 1) / 2;
  EXPECT_EQ(shot->GetPixel(x, t.Fmt.RowStarts[0] + 2), kRed);
  EXPECT_EQ(shot->GetPixel(t.Fmt.ColStarts[0] + 3, y - 1), kBlue);
  EXPECT_EQ(shot->GetPixel(t.Fmt.ColStarts[0] + 3, y), kBlue);
  // The outermost rules: the vertical ones stop at the horizontal outer rules.
  EXPECT_EQ(shot->GetPixel(1, t.Fmt.RowStarts[0] + 2), kRed);
  EXPECT_EQ(shot->GetPixel(t.Fmt.FWidth / 2, 1), kBlue);
  EXPECT_EQ(shot->GetPixel(0, 0), RGBOf(platform::clWindow));
}

TEST(TablePaint, SelectedTableFillsItsCellsWithTheSelectionColour) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(1, 2);
  NameCells(t);
  doc.FormatAll();
  doc.sheet.SetInactiveSelColor(kYellow);
  auto bmp = WhiteBitmap(t.Fmt.FWidth, t.Fmt.FHeight);
  TZTTablePaintRequest request;
  request.Canvas = bmp->Canvas();
  request.Style = &doc.sheet;
  request.Fmt = &t.Fmt;
  request.State.Include(ztidsSelected);
  t.PaintTable(request);
  const TZTTableCellData& c = *t.GetCells(0, 1);
  EXPECT_EQ(bmp->GetPixel(c.Left() + c.Width() - 2, c.Top() + 1), kYellow);
  // The cells carried the state only while they painted.
  EXPECT_FALSE(c.State.Contains(ztstCompletelySelected));
  // A cell selection paints its cells alone.
  t.State.Include(zttsSelExists);
  t.FSelStartRow = t.FSelStartCol = 0;
  request.State = TZTItemDrawStates{};
  auto cells = WhiteBitmap(t.Fmt.FWidth, t.Fmt.FHeight);
  request.Canvas = cells->Canvas();
  t.PaintTable(request);
  EXPECT_EQ(cells->GetPixel(t.GetCells(0, 0)->Left() + 1, c.Top() + 1), kYellow);
  EXPECT_EQ(cells->GetPixel(c.Left() + c.Width() - 2, c.Top() + 1), RGBOf(platform::clWindow));
}

TEST(TablePaint, PageBreakMarksShowBeforeRowsWithBreaks) {
  THostDoc doc;
  doc.width = 240;
  doc.options |= ztoShowPageBreaks;
  TZTTableItemInfo& t = doc.AddTable(3, 2);
  NameCells(t);
  t.Rows()[2]->SetPageBreakBefore(true);
  t.Rows()[0]->SetPageBreakBefore(true);  // the first row has no mark of its own
  doc.FormatAll();
  const Integer y = t.Fmt.RowStarts[2] - 1, y0 = t.Fmt.RowStarts[0] - 1;
  auto shot = PaintShot(doc, doc.width, t.Fmt.FHeight);
  EXPECT_EQ(CountInRow(*shot, y, 0, 200, clBtnShadow), 200);
  EXPECT_EQ(CountInRow(*shot, y0, 0, 200, clBtnShadow), 0);
  ExpectGolden(*shot, "page_break_marks");

  auto info = MakePrintItem(t, doc, 96, doc.width, shot->Canvas());
  auto printed = PrintShot(t, doc, *info, -1, doc.width, t.Fmt.FHeight);
  EXPECT_EQ(CountInRow(*printed, y, 0, 200, clBtnShadow), 0);
  doc.options &= ~ztoShowPageBreaks;
  auto plain = PaintShot(doc, doc.width, t.Fmt.FHeight);
  EXPECT_EQ(CountInRow(*plain, y, 0, 200, clBtnShadow), 0);
}

TEST(TablePaint, PartialRepaintMatchesTheFullPaint) {
  THostDoc doc;
  doc.width = 200;
  TZTTableItemInfo& t = doc.AddTable(4, 2);
  t.SetCellBorderWidth(1);
  t.SetBorderWidth(2);
  NameCells(t);
  t.Rows().MergeCells(0, 1, 1, 4, true, false);  // a cell from the top to the bottom
  t.GetCells(0, 1)->SetColor(kYellow);
  SetText(*t.GetCells(0, 1), u"tall cell");
  doc.FormatAll();
  auto full = PaintShot(doc, doc.width, t.Fmt.FHeight);
  // Rows 2 and 3 only: the tall cell starts above them and is still painted.
  const platform::TRect clip{0, t.Fmt.RowStarts[2], doc.width, t.Fmt.FHeight};
  auto part = WhiteBitmap(clip.Width(), clip.Height());
  doc.PaintTo(part->Canvas(), clip, false, false, false, false, 0, 0, 0, doc.ItemCount() - 1);
  Integer differing = 0;
  for (Integer y = 0; y < clip.Height(); ++y)
    for (Integer x = 0; x < clip.Width(); ++x)
      differing += part->GetPixel(x, y) != full->GetPixel(x + clip.left, y + clip.top) ? 1 : 0;
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(part->GetPixel(t.GetCells(0, 1)->Left() + 2, 2), kYellow);
}

TEST(TablePaint, OnDrawBorderCanDrawInsteadOfTheDefault) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(1, 2);
  t.SetBorderWidth(2);
  t.SetBorderStyle(zttbColor);
  t.SetBorderColor(kRed);
  t.SetCellBorderWidth(1);
  doc.FormatAll();
  std::vector<std::pair<Integer, Integer>> calls;
  t.OnDrawBorder = [&](TZTTableItemInfo*, platform::TCanvas*, Integer, Integer, Integer, Integer, TZTStyleLength,
                       platform::TColor, platform::TColor, platform::TColor, TZTTableBorderStyle, bool,
                       const TZTBooleanRect&, Integer Row, Integer Col, bool& DoDefault) {
    calls.emplace_back(Row, Col);
    DoDefault = Row >= 0;
  };
  auto shot = PaintShot(doc, t.Fmt.FWidth, t.Fmt.FHeight);
  EXPECT_EQ(calls, (std::vector<std::pair<Integer, Integer>>{{-1, -1}, {0, 0}, {0, 1}}));
  EXPECT_NE(shot->GetPixel(0, t.Fmt.FHeight / 2), kRed);
  EXPECT_EQ(shot->GetPixel(t.GetCells(0, 0)->Left() - 1, t.Fmt.FHeight / 2), RGBOf(clBtnShadow));
}

// ---- Printing.

TEST(TablePrint, InsideFramePensGrowOnFinerDevices) {
  THostDoc doc;
  doc.width = 200;
  TZTTableItemInfo& t = doc.AddTable(1, 2);
  t.SetBorderWidth(2);
  t.SetBorderStyle(zttbColor);
  t.SetBorderColor(kRed);
  t.SetCellBorderWidth(1);
  t.SetCellBorderStyle(zttbRaised);
  NameCells(t);
  doc.FormatAll();
  auto canvas = WhiteBitmap(10, 10);
  for (Integer dpi : {96, 192}) {
    SCOPED_TRACE(dpi);
    auto info = MakePrintItem(t, doc, dpi, doc.width * dpi / 96, canvas->Canvas());
    const Integer w = info->Fmt.FWidth, h = info->Fmt.FHeight;
    ASSERT_GT(w, 0);
    auto shot = PrintShot(t, doc, *info, -1, w + 20, h + 20, 10, 10);
    // One rectangle with an inside-frame pen: 2 pixels on the screen's resolution; on a finer
    // device 2 pixels in its units and one more, starting a pixel further out.
    const Integer expected = dpi == 96 ? 2 : 5;
    EXPECT_EQ(CountInRow(*shot, 10 + h / 2, 0, 30, kRed), expected);
    EXPECT_EQ(shot->GetPixel(dpi == 96 ? 10 : 9, 10 + h / 2), kRed);
    if (dpi == 192) ExpectGolden(*shot, "print_inside_frame");
  }
}

TEST(TablePrint, WhiteBackgroundReplacesEveryColour) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(1, 2);
  t.SetColor(kYellow);
  t.GetCells(0, 0)->SetColor(kBlue);
  doc.FormatAll();
  auto shot = PaintShot(doc, t.Fmt.FWidth, t.Fmt.FHeight);
  const TZTTableCellData& c = *t.GetCells(0, 0);
  EXPECT_EQ(shot->GetPixel(c.Left() + 1, c.Top() + 1), kBlue);
  EXPECT_EQ(shot->GetPixel(1, 1), kYellow);
  t.SetPrintOptions(TZTTablePrintOptions{zttoHalftoneBorders, zttoRowsSplit, zttoWhiteBackground});
  auto info = MakePrintItem(t, doc, 96, doc.width, shot->Canvas());
  auto printed = PrintShot(t, doc, *info, -1, t.Fmt.FWidth + 10, t.Fmt.FHeight + 10, 5, 5);
  EXPECT_EQ(printed->GetPixel(5 + c.Left() + 1, 5 + c.Top() + 1), 0xFFFFFF);
  EXPECT_EQ(printed->GetPixel(6, 6), 0xFFFFFF);
  // The same colours when the option is off.
  t.SetPrintOptions(TZTTablePrintOptions{zttoHalftoneBorders, zttoRowsSplit});
  auto coloured = PrintShot(t, doc, *info, -1, t.Fmt.FWidth + 10, t.Fmt.FHeight + 10, 5, 5);
  EXPECT_EQ(coloured->GetPixel(5 + c.Left() + 1, 5 + c.Top() + 1), kBlue);
}

// A table of five rows, one heading row, and a cell merged over rows 1 to 3 that holds more
// text than its rows need; printed as the part of rows 2 and 3.
class TablePrintedPart : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.width = 240;
    t = &doc.AddTable(5, 2);
    t->SetHeadingRowCount(1);
    t->SetBorderWidth(1);
    t->SetBorderStyle(zttbColor);
    t->SetBorderColor(0);
    t->SetCellBorderWidth(1);
    NameCells(*t);
    for (Integer c = 0; c < 2; ++c) t->GetCells(0, c)->SetColor(kGrey);
    t->Rows().MergeCells(1, 1, 1, 3, true, false);
    t->GetCells(1, 1)->SetColor(kYellow);
    SetText(*t->GetCells(1, 1), u"one two three four five six seven");
    doc.FormatAll();
    canvas = WhiteBitmap(10, 10);
    info = MakePrintItem(*t, doc, 96, doc.width, canvas->Canvas());
    ASSERT_EQ(info->FHeadingRowCount, 1);
    const TZTIntegerList& starts = info->Fmt.RowStarts;
    auto part = std::make_unique<TZTTablePrintPart>();
    part->FFmtRef = &info->Fmt;
    for (Integer r : {2, 3, 4}) {
      part->FRowIndices.Add(r);
      part->FRowStarts.Add(starts[1] + starts[r] - starts[2]);
    }
    // The merged cell goes on from its second page; without printing documents of their own
    // (the table is laid out by a plain document) cells show their whole screen layout.
    part->FTableTopCutLine = std::make_unique<TZTIntegerList>(2, 0);
    part->FTableTopCutLine->SetItems(1, 2);
    info->AddPart(std::move(part));
  }
  THostDoc doc;
  TZTTableItemInfo* t = nullptr;
  std::unique_ptr<platform::TBitmap> canvas;
  std::unique_ptr<TZTTablePrintInfo> info;
};

TEST_F(TablePrintedPart, RepeatsTheHeadingRowAndContinuesTheCutCell) {
  const TZTIntegerList& starts = info->Fmt.RowStarts;
  const TZTTablePrintPart& part = *info->TablePart(0);
  const Integer w = info->Fmt.FWidth, h = info->Fmt.FHeight;
  auto shot = PrintShot(*t, doc, *info, 0, w, h);
  // Points in the right padding of the columns, clear of the text.
  const Integer col0 = info->Fmt.ColStarts[0] + info->Fmt.ColWidths[0];
  const Integer col1 = info->Fmt.ColStarts[1] + info->Fmt.ColWidths[1];
  // The heading row on top.
  EXPECT_EQ(shot->GetPixel(col0, starts[0] + 2), kGrey);
  EXPECT_EQ(shot->GetPixel(col1, starts[0] + 2), kGrey);
  // Row 2 right below it: the merged cell goes on in its column.
  EXPECT_EQ(shot->GetPixel(col1, part.FRowStarts[0] + 2), kYellow);
  EXPECT_EQ(shot->GetPixel(col0, part.FRowStarts[0] + 2), RGBOf(platform::clWindow));
  // The part ends after row 3 with the table's bottom border; nothing below it.
  // The box ends where a row after the last would start, less the cell spacing and border, plus
  // the border spacing and the table's border: 2 + 1 - 2 - 1.
  const Integer bottom = part.FRowStarts[2];
  EXPECT_EQ(shot->GetPixel(w / 2, bottom - 1), 0);
  EXPECT_EQ(shot->GetPixel(w / 2, bottom + 1), 0xFFFFFF);
  ExpectGolden(*shot, "printed_part");

  // The whole table has no repeated rows: row 2 is in its own place.
  auto whole = PrintShot(*t, doc, *info, -1, w, h);
  EXPECT_EQ(whole->GetPixel(col0, starts[2] + 2), RGBOf(platform::clWindow));
  EXPECT_EQ(whole->GetPixel(col1, starts[2] + 2), kYellow);
  // A part number the item does not have prints nothing.
  auto none = PrintShot(*t, doc, *info, 3, w, h);
  EXPECT_EQ(CountInRow(*none, starts[0] + 2, 0, w, kGrey), 0);
}

}  // namespace
}  // namespace zt::table_test
