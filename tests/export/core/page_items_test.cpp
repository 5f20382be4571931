// Page items: their own copies of what they were given, their constructors and helpers, how
// rendering hands each kind to its hook, and the sorting of text items.
#include <gtest/gtest.h>

#include "export/core/items/table_item.h"
#include "tests/export/core/spy_engine.h"

namespace ox_test {
namespace {

using Log = std::vector<std::string>;

// No expectations here: the test passes if nothing touches freed memory, so a mistake shows as a
// crash or in a memory checker. The inner block destroys the fonts, pens and other originals while
// the engine still holds the items; the engine itself is then destroyed with its document open.
TEST(PageItems, ItemsKeepTheirOwnCopiesAfterTheOriginalsAndThenTheEngineAreFreed) {
  auto engine = std::make_unique<TSpyEngine>();
  engine->Preferences().SetOutputToUserStream(true);
  engine->BeginDoc();
  {
    auto font = std::make_unique<platform::TFont>();
    font->SetName("Liberation Sans");
    auto pen = std::make_unique<platform::TPen>();
    pen->SetWidth(4);
    auto brush = std::make_unique<platform::TBrush>();
    auto settings = std::make_unique<ToxImageSettings>();
    settings->Stretch = true;
    auto frame = std::make_unique<ToxFrame>();
    auto formatting = std::make_unique<ToxTextFormatting>();
    formatting->SetLeftIndent(3);

    auto text = std::make_shared<ToxTextItem>();
    text->Font.Assign(*font);
    text->Brush.Assign(*brush);
    text->Lines.Add(u"kept");
    text->SetIsClipRect(true);
    text->ClipRect = {0, 0, 500, 500};
    auto image = std::make_shared<ToxImageItem>(ToxRect{10, 10, 20, 20});
    image->Settings.Assign(*settings);
    image->Frame.Assign(*frame);
    image->Pen.Assign(*pen);
    auto path = std::make_shared<ToxPathItem>();
    // The path takes its pen and brush through setters, where the other items are filled by Assign
    // on their members; neither way may leave the item pointing at the caller's object.
    path->SetPen(*pen);
    path->SetBrush(*brush);
    auto paragraph = std::make_shared<ToxParagraphItem>();
    paragraph->Settings.Assign(*formatting);
    paragraph->Font.Assign(*font);
    auto table = std::make_shared<ToxTableItem>(2, engine.get());
    table->Font.Assign(*font);
    table->RowItemsList.emplace_back();
    // The same text item sits in the table's row and, from the next line on, in the engine too, so
    // its ownership is shared and neither holder may free it on its own.
    table->RowItemsList[0].push_back(text);
    engine->AddTextItem(text);
    engine->AddDocumentItem(image);
    engine->AddDocumentItem(path);
    engine->AddDocumentItem(paragraph);
    engine->AddDocumentItem(table);
    engine->BeginStamp();
    engine->AddDocumentItem(std::make_shared<ToxEOFItem>());
    engine->EndStamp();
  }  // the originals go
  // Leaving the first page comes after the originals are gone, so whatever is still read from its
  // items has to come from their own copies.
  engine->NewPage();
  auto orphan = std::make_shared<ToxTextItem>();
  orphan->Lines.Add(u"the engine goes with its document open");
  engine->AddTextItem(orphan);
  // With the test's reference dropped, the engine is what keeps this item alive, and destroying
  // the engine has to release it without EndDoc ever being called.
  orphan.reset();
  engine.reset();
}

TEST(PageItems, ConstructorsAndHelpers) {
  ToxTextItem text;
  text.ClipRect = {1, 2, 3, 4};
  text.SetIsClipRect(true);
  EXPECT_EQ(text.ClipRect, (ToxRect{1, 2, 3, 4}));
  // Switching clipping on keeps the rectangle set before it, while switching it off resets the
  // rectangle to zeros. A caller who wants the clip back must set ClipRect again.
  text.SetIsClipRect(false);
  EXPECT_EQ(text.ClipRect, ToxRect{});

  const ToxImageItem image(ToxRect{50, 80, 10, 20});  // any corner order
  EXPECT_EQ(image.X, 10);
  EXPECT_EQ(image.Y, 20);
  // The size comes from the sorted corners: 50 - 10 = 40 wide and 80 - 20 = 60 high.
  EXPECT_EQ(image.Width, 40);
  EXPECT_EQ(image.Height, 60);
  EXPECT_EQ(image.DisplayRect, (ToxRect{10, 20, 50, 80}));
  const ToxImageStream stream(ToxRect{0, 0, 5, 5});
  ASSERT_NE(stream.Stream, nullptr);
  EXPECT_EQ(stream.Stream->Size(), 0);

  // The first argument decides whether the shape has a brush at all, so code that reads Brush must
  // expect null for an unfilled shape.
  const ToxShapeItem unfilled(false, stEllipse), filled(true, stEllipse);
  EXPECT_EQ(unfilled.Brush, nullptr);
  EXPECT_NE(filled.Brush, nullptr);

  ToxPolyPolygonItem polyPolygon;
  // NoPoly has to be set before SetNoPoints, which makes room for one entry more than there are
  // polygons. Entry 0 holds the total and the entries after it the points of each polygon, here 3
  // + 4 = 7. SetPoints then sizes Points from that total, so it comes last.
  polyPolygon.NoPoly = 2;
  polyPolygon.SetNoPoints();
  polyPolygon.NoPoints[1] = 3;
  polyPolygon.NoPoints[2] = 4;
  polyPolygon.NoPoints[0] = 7;
  polyPolygon.SetPoints();
  EXPECT_EQ(polyPolygon.NoPoints, (std::vector<Integer>{7, 3, 4}));
  EXPECT_EQ(polyPolygon.Points.size(), 7u);

  ToxPolyDrawItem polyDraw;
  polyDraw.NoPoints = 3;
  polyDraw.SetPoints();
  EXPECT_EQ(polyDraw.Operations.size(), 3u);
  EXPECT_EQ(polyDraw.Points.size(), 3u);

  ToxClipItem clip;
  clip.SetRects(2);
  clip.ClipRects[1] = {1, 2, 3, 4};
  EXPECT_EQ(clip.GetRects(1), (platform::TRect{1, 2, 3, 4}));
  // Index 2 is one past the two rectangles, and yields an empty rectangle rather than an error.
  EXPECT_EQ(clip.GetRects(2), platform::TRect{});
}

TEST(PageItems, ATableStartsWithoutRowsAndCountsItsHeight) {
  ToxTableItem table(3, nullptr);
  // RowCount is the index of the last row, not a number of rows: -1 means none, and the 1 set
  // further down means two.
  EXPECT_EQ(table.RowCount, -1);
  EXPECT_EQ(table.ColCount(), 3);
  EXPECT_EQ(table.CalculateRowHeight(), 0);
  table.Settings.EnableTitle = true;
  table.Settings.SetTitleHeight(15);
  EXPECT_EQ(table.CalculateRowHeight(), 15);
  table.RowHeights = {20, 30};
  table.RowCount = 1;
  // The title's 15 plus the rows' 20 and 30 make 65; the title counts only once EnableTitle is on.
  EXPECT_EQ(table.CalculateRowHeight(), 65);
  EXPECT_NE(table.GetColumn(2), nullptr);
  EXPECT_EQ(table.GetColumn(3), nullptr);
  // RowCount is 1 by now, but RowItemsList was never filled, so asking for a row's items gives
  // null. Callers need to check for it, as they do for a column past the last.
  EXPECT_EQ(table.GetRowItems(0), nullptr);
  // Setting the width in the table's settings reaches the columns that already exist, not just
  // later ones.
  table.Settings.SetColumnWidth(120);
  for (const auto& column : table.GetColumnsList()) EXPECT_EQ(column->Width(), 120);
  double told = 0;
  // The handler receives the width by reference and is called by SetWidth with the new value.
  table.GetColumn(0)->Onchange = [&](double& value) { told = value; };
  table.GetColumn(0)->SetWidth(99);
  EXPECT_EQ(told, 99);
}

TEST(PageItems, APageItemKeepsPixelsWhateverTheEnginesUnit) {
  ToxPageSettings inches;
  inches.SetNativeFactor(96);
  inches.SetTopMargin(1);
  ToxPageItem page(nullptr);
  // Assign converts instead of copying the raw numbers: a margin of 1 at a factor of 96 becomes 96
  // at the page item's own factor of 1.
  page.Settings.Assign(inches);
  EXPECT_EQ(page.Settings.NativeFactor(), 1);
  EXPECT_EQ(page.Settings.TopMargin(), 96);
}

// A custom kind of item, rendered through RenderCustomItem.
class TNoteItem : public ToxDocumentItem {};

TEST(PageItems, EveryKindReachesItsHook) {
  TSpyEngine engine;
  engine.Preferences().SetOutputToUserStream(true);
  engine.BeginDoc();
  auto ellipse = std::make_shared<ToxShapeItem>(false, stEllipse);
  ellipse->SetPoints({{1, 2}, {3, 4}});
  auto arc = std::make_shared<ToxShapeItem>(false, stArc);
  arc->SetPoints({{0, 0}, {10, 10}, {10, 5}, {5, 0}});
  auto shortArc = std::make_shared<ToxShapeItem>(false, stArc);  // too few points: not drawn
  shortArc->SetPoints({{0, 0}, {10, 10}});
  auto polyline = std::make_shared<ToxShapeItem>(false, stPolyLine);
  polyline->SetPoints({{0, 0}, {1, 1}, {2, 0}});
  auto polyShape = std::make_shared<ToxPolyShapeItem>();
  polyShape->Shapes.push_back(std::make_unique<ToxShapeItem>(true, stPolygon));
  auto emptyPolyShape = std::make_shared<ToxPolyShapeItem>();
  auto clip = std::make_shared<ToxClipItem>();
  clip->SetRects(2);
  // The corners 5,6 and 7,9 give the "@5,6 2x3" of the expected log, and IndexNo gives its "#4".
  auto image = std::make_shared<ToxImageItem>(ToxRect{5, 6, 7, 9});
  image->IndexNo = 4;
  for (const std::shared_ptr<ToxDocumentItem>& item : std::vector<std::shared_ptr<ToxDocumentItem>>{
           ellipse, arc, shortArc, polyline, polyShape, emptyPolyShape, clip, image, std::make_shared<ToxEOFItem>(),
           std::make_shared<TNoteItem>()})
    engine.AddDocumentItem(item);
  // Drops whatever was logged while the document was opened and filled, so the comparison covers
  // only what EndDoc causes.
  engine.log.clear();
  engine.EndDoc();
  // Ten items go in and eight content lines come out, in the order of adding: the arc with two
  // points and the poly shape without shapes are skipped without a trace.
  const Log expected = {"ProcessMetafile 794x1123 at 0,0",
                        "StartPage 1",
                        "Ellipse content 1,2 3,4 unfilled",
                        "Arc content 0,0 10,10 10,5 5,0",
                        "PolyLine content 0,0 1,1 2,0",
                        "PolyShape content shapes=1 closed",
                        "Clip content rects=2",
                        "Image content #4 @5,6 2x3",
                        "EOF content",
                        "Custom content",
                        "FinishPage 1",
                        "FinishDocument pages=1"};
  EXPECT_EQ(engine.log, expected);
}

TEST(PageItems, TextOfOneLineIsOrderedByXOnlyWithALineTolerance) {
  // With a factor of 0 only Y counts, and "b" and "a", both at Y 10, keep the order they were
  // added in. With 2 they form one line and X decides, while "top" and "low", 5 and 10 away,
  // remain lines of their own.
  for (const double yFactor : {0.0, 2.0}) {
    TSpyEngine engine;
    engine.SetSortText(true, yFactor);
    ToxTextItemList list;
    for (const auto& [x, y, name] : std::vector<std::tuple<double, double, const char16_t*>>{
             {50, 10, u"b"}, {10, 10, u"a"}, {0, 5, u"top"}, {30, 20, u"low"}}) {
      auto item = std::make_shared<ToxTextItem>();
      item->X = x;
      item->Y = y;
      item->Lines.Add(name);
      list.push_back(item);
    }
    engine.SortTextItems(list);
    std::string order;
    for (const auto& item : list) order += Narrow(item->Lines.Get(0)) + " ";
    EXPECT_EQ(order, yFactor > 0 ? "top a b low " : "top b a low ");
  }
}

TEST(PageItems, ATextClippedOnTheLeftStartsAtTheClipEdge) {
  TSpyEngine engine;
  engine.Preferences().SetOutputToUserStream(true);
  engine.BeginDoc();
  // Adds one text with the same clip, 100 to 400 across and 100 to 200 down, so that only the
  // starting point differs between the cases.
  const auto clipped = [&](double x, double y) {
    auto item = std::make_shared<ToxTextItem>();
    item->X = x;
    item->Y = y;
    item->Lines.Add(u"Wide text");
    item->SetIsClipRect(true);
    item->ClipRect = {100, 100, 400, 200};
    engine.AddTextItem(item);
  };
  clipped(20, 120);   // starts far left of the clip: moves to its edge
  clipped(99, 120);   // the first letter reaches into the clip: stays
  clipped(20, 300);   // below the clip: stays
  engine.log.clear();
  engine.EndDoc();
  // Entries 0 and 1 are the metafile and page start lines, so the texts begin at 2. Only X is
  // moved to the clip's edge; Y stays 120.
  EXPECT_EQ(engine.log[2], "Text content 'Wide text' @100,120");
  EXPECT_EQ(engine.log[3], "Text content 'Wide text' @99,120");
  EXPECT_EQ(engine.log[4], "Text content 'Wide text' @20,300");
}

}  // namespace
}  // namespace ox_test
