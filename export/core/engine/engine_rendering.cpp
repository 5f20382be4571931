// Rendering of a page: events, writer hooks and bands in their order, the dispatch of items
// to the hooks, the sorting of text items and the page border.
#include <algorithm>
#include <new>
#include <string>

#include "export/core/engine/document_engine.h"
#include "export/core/engine/word_runs.h"
#include "export/core/support/font_services.h"
#include "platform/rtl/exceptions.h"

namespace ox {

// Works on the current page and leaves it emptied: whether the page was rendered or skipped, its
// items are freed and its slot is cleared, unless closePending_ stops that. The number is copied
// first, so the slot cleared at the end is the one that was started with, even if a hook changes
// currentPage_.
void ToxCustomDocumentEngine::RenderPage() {
  const Integer pageNo = currentPage_;
  ToxPageItem* page = CurrentPageItem();
  if (!page) return;
  const bool eachPage = preferences_->ProcessAfterEachPage();
  if (IsPageToRender(pageNo)) {
    if (OnBeforeBeginPage) OnBeforeBeginPage(this);
    if (eachPage) DecomposeCanvas();
    SetBandType(btContent);
    StartPage();
    if (OnAfterBeginPage) OnAfterBeginPage(this);
    RenderPageBorder();
    if (sortTextItems_ && pageNo == 1) {
      // Header and footer text is sorted once for the whole document.
      JoinBandWordRuns(*header_);
      JoinBandWordRuns(*footer_);
      SortTextItems(header_->TextItems);
      SortTextItems(footer_->TextItems);
    }
    // With ckHeader the band goes to the writer only while page 1 is rendered; without it the band
    // is rendered again on each rendered page, such as page 3. The same rule serves the other
    // three bands. The order matters where output is painted as it comes: the watermark lies under
    // the page's content and the stamp over it.
    if (!capabilities_.Contains(ckHeader) || pageNo == 1) RenderBand(*header_, btHeader, false);
    if (!capabilities_.Contains(ckWatermark) || pageNo == 1) RenderBand(*watermark_, btWatermark, true);
    RenderBand(*page, btContent, true);
    if (!capabilities_.Contains(ckFooter) || pageNo == 1) RenderBand(*footer_, btFooter, false);
    if (!capabilities_.Contains(ckStamp) || pageNo == 1) RenderBand(*stamp_, btStamp, true);
    // RenderBand leaves the type of the last band behind, so it is set back before the closing
    // events and FinishPage run.
    SetBandType(btContent);
    if (OnBeforeEndPage) OnBeforeEndPage(this);
    FinishPage();
    if (OnAfterEndPage) OnAfterEndPage(this);
  } else if (eachPage) {
    canvas_.reset();  // what was drawn on a page that is not rendered is dropped
  }
  if (closePending_) return;  // a writer ended the document
  FreeItems(page->TextItems);
  FreeItems(page->DocumentItems);
  if (eachPage && !preferences_->UseImagesAsResources()) imageResources_->FreeGraphics();
  // The slot is emptied, not erased, so page n stays at index n - 1. This comes last because page
  // may not be used afterwards.
  pages_[static_cast<std::size_t>(pageNo - 1)].reset();
}

// Runs are joined before the sort, and document items go out before text items, so text lands on
// top of figures where output is painted in order. Header and footer pass false for sort, as
// RenderPage deals with their order.
void ToxCustomDocumentEngine::RenderBand(ToxBandItem& band, ToxBandType type, bool sort) {
  SetBandType(type);
  JoinBandWordRuns(band);
  if (sort) SortTextItems(band.TextItems);
  RenderItems(band.DocumentItems);
  RenderTextItems(band.TextItems);
}

void ToxCustomDocumentEngine::JoinBandWordRuns(ToxBandItem& band) {
  if (!joinWordRuns_) return;
  JoinWordRuns(band.DocumentItems, joinedTextRoom_);
  JoinWordRuns(band.TextItems, joinedTextRoom_);
}

// Only a lack of memory is caught: it costs this one picture and a warning, and the rest of the
// page goes on. Other exceptions reach the caller.
void ToxCustomDocumentEngine::RenderImageOrLeaveOut(ToxImageItem& Item) {
  try {
    RenderImageItem(Item);
  } catch (const platform::EOutOfMemory& error) {
    WarnOfContent(std::string("A picture was left out of a page: ") + error.what());
  } catch (const std::bad_alloc&) {
    WarnOfContent("A picture was left out of a page: there is not enough memory to draw it");
  }
}

// The first matching cast wins, and a cast also matches derived classes, so a class derived from
// another one tested here must come before its base. The size is read again on each turn, so items
// a hook appends are rendered too. Entries must not be null: the last branch dereferences them.
void ToxCustomDocumentEngine::RenderItems(ToxItemList& List) {
  // By index, holding the item: a hook that changes the list cannot break the loop, and the
  // item stays alive while its hook runs.
  for (std::size_t i = 0; i < List.size(); ++i) {
    const std::shared_ptr<ToxDocumentItem> item = List[i];
    ToxDocumentItem* p = item.get();
    if (auto* textBox = dynamic_cast<ToxTextBoxItem*>(p)) {
      RenderTextBoxItem(*textBox);
    } else if (auto* text = dynamic_cast<ToxTextItem*>(p)) {
      RenderTextItem(*text);
    } else if (auto* stream = dynamic_cast<ToxImageStream*>(p)) {
      RenderImageStreamItem(*stream);
    } else if (auto* image = dynamic_cast<ToxImageItem*>(p)) {
      RenderImageOrLeaveOut(*image);
    } else if (auto* shape = dynamic_cast<ToxShapeItem*>(p)) {
      // The figure hooks receive a pen but no join or cap style, so these travel through members
      // and must be set before the call.
      penJoin_ = shape->PenJoinStyle;
      penCap_ = shape->PenCapStyle;
      RenderShapeItem(*shape);
    } else if (auto* polyShape = dynamic_cast<ToxPolyShapeItem*>(p)) {
      RenderPolyShape(*polyShape);
    } else if (auto* table = dynamic_cast<ToxTableItem*>(p)) {
      RenderTableItem(*table);
    } else if (auto* paragraph = dynamic_cast<ToxParagraphItem*>(p)) {
      RenderParagraphItem(*paragraph);
    } else if (auto* clip = dynamic_cast<ToxClipItem*>(p)) {
      RenderClipItem(*clip);
    } else if (auto* path = dynamic_cast<ToxPathItem*>(p)) {
      RenderPathItem(*path);
    } else if (auto* polyPolygon = dynamic_cast<ToxPolyPolygonItem*>(p)) {
      RenderPolyPolygonItem(*polyPolygon);
    } else if (auto* eof = dynamic_cast<ToxEOFItem*>(p)) {
      RenderEOFItem(*eof);
    } else if (auto* polyDraw = dynamic_cast<ToxPolyDrawItem*>(p)) {
      RenderPolyDrawItem(*polyDraw);
    } else {
      RenderCustomItem(*p);
    }
  }
}

// Passes the points to the hook of the figure's type. The first two are opposite corners of the
// box, or the ends of a line. The third point of a round rectangle is no position but the width
// and height of its corner ellipse; for arc, chord and pie the last two points fix where the curve
// starts and ends.
void ToxCustomDocumentEngine::RenderShapeItem(ToxShapeItem& Item) {
  const ToxPoints& p = Item.GetPoints();
  const std::size_t n = p.size();
  if (n == 0) return;
  // Each figure needs its defining points; a figure short of them is not drawn.
  const auto needs = [n](std::size_t count) { return n >= count; };
  platform::TPen& pen = Item.Pen;
  // May be null, and is handed on as it is, so the hooks must accept a figure without a brush.
  platform::TBrush* brush = Item.Brush.get();
  switch (Item.ShapeType) {
    case stLine:
      if (needs(2)) RenderLine(pen, p[0].X, p[0].Y, p[1].X, p[1].Y);
      break;
    case stRectangle:
      if (needs(2)) RenderRectangle(pen, brush, p[0].X, p[0].Y, p[1].X, p[1].Y);
      break;
    case stRoundRect:
      if (needs(3)) RenderRoundRect(pen, brush, p[0].X, p[0].Y, p[1].X, p[1].Y, p[2].X, p[2].Y);
      break;
    case stEllipse:
      if (needs(2)) RenderEllipse(pen, brush, p[0].X, p[0].Y, p[1].X, p[1].Y);
      break;
    // No count is checked for the types with a free number of points: the base hooks cut NoPoints
    // to the list's size and skip figures that are too short.
    case stPolygon: RenderPolygon(p, Item.NoPoints(), brush, pen, true); break;
    case stPolyLine: RenderPolygon(p, Item.NoPoints(), brush, pen, false); break;
    case stArc:
      if (needs(4)) RenderArc(pen, p[0].X, p[0].Y, p[1].X, p[1].Y, p[2].X, p[2].Y, p[3].X, p[3].Y);
      break;
    case stChord:
      if (needs(4)) RenderChord(pen, brush, p[0].X, p[0].Y, p[1].X, p[1].Y, p[2].X, p[2].Y, p[3].X, p[3].Y);
      break;
    case stPie:
      if (needs(4)) RenderPie(pen, brush, p[0].X, p[0].Y, p[1].X, p[1].Y, p[2].X, p[2].Y, p[3].X, p[3].Y);
      break;
    case stPolyBezier: RenderPolyBezier(p, Item.NoPoints(), pen); break;
  }
}

// The first figure decides for all of them whether they are closed; if it is neither polygon nor
// polyline, nothing is rendered.
void ToxCustomDocumentEngine::RenderPolyShape(ToxPolyShapeItem& Item) {
  if (Item.Shapes.empty()) return;
  if (Item.Shapes.front()->ShapeType == stPolygon)
    RenderPolyShapeItem(Item, true);
  else if (Item.Shapes.front()->ShapeType == stPolyLine)
    RenderPolyShapeItem(Item, false);
}

// Draws nothing here; it only adjusts Item.X to the clip rectangle, judging by the first line of
// text. The change stays in the item, and a second pass does not move it again.
void ToxCustomDocumentEngine::RenderTextItem(ToxTextItem& Item) {
  if (!Item.IsClipRect() || Item.Lines.Count() == 0) return;
  const UnicodeString line = Item.Lines.Get(0);
  const ToxRect& clip = Item.ClipRect;
  const double lineHeight = GetTextExtent(line, Item.Font).cy;
  // Half a line may hang below the clip rectangle: with Bottom 200 and a line height of 20, Y =
  // 190 still passes and 191 does not.
  if (Item.Y < clip.Top || Item.Y > clip.Bottom - lineHeight / 2 || Item.X >= clip.Right || line.empty()) return;
  // The first character lies wholly left of the clip rectangle: the text starts at its edge.
  if (Item.X + GetTextExtent(std::u16string_view(line).substr(0, 1), Item.Font).cx < clip.Left) Item.X = clip.Left;
}

void ToxCustomDocumentEngine::RenderTextItems(ToxTextItemList& List) {
  for (std::size_t i = 0; i < List.size(); ++i) {
    const std::shared_ptr<ToxTextItem> item = List[i];
    RenderTextItem(*item);
  }
}

// Orders by Y, then by X if yFactor_ is positive; otherwise items of equal Y keep their list
// order, which needs the stable sort. Y is compared exactly, so 10.0 and 10.1 count as different
// lines; a tolerance here could make the order inconsistent, which std::stable_sort does not
// allow.
void ToxCustomDocumentEngine::SortTextItems(ToxTextItemList& List) {
  const bool byLine = yFactor_ > 0;
  std::stable_sort(List.begin(), List.end(), [byLine](const auto& a, const auto& b) {
    if (a->Y != b->Y) return a->Y < b->Y;
    return byLine && a->X < b->X;
  });
}

// Runs after StartPage and before the bands, so their content comes later than the border. The
// lines lie on the margins, not the paper's edge: a page 800 wide with a right margin of 50 has
// its right line at 750.
void ToxCustomDocumentEngine::RenderPageBorder() {
  const ToxPageItem* page = CurrentPageItem();
  if (!page) return;
  const ToxBorder& border = pageBorder_;
  if (!border.DrawLeft && !border.DrawRight && !border.DrawTop && !border.DrawBottom) return;
  const ToxPageSettings& s = page->Settings;
  const double left = s.PixelLeftMargin(), top = s.PixelTopMargin();
  const double right = s.PixelWidth() - s.PixelRightMargin(), bottom = s.PixelHeight() - s.PixelBottomMargin();
  platform::TPen pen;
  pen.SetWidth(border.Width);
  pen.SetColor(border.Color);
  pen.SetStyle(border.Style);
  if (border.DrawLeft) RenderLine(pen, left, top, left, bottom);
  if (border.DrawRight) RenderLine(pen, right, top, right, bottom);
  if (border.DrawTop) RenderLine(pen, left, top, right, top);
  if (border.DrawBottom) RenderLine(pen, left, bottom, right, bottom);
}

}  // namespace ox
