// Pens, plain brushes and figures of a metafile: lines, rectangles, ellipses, arcs, polygons,
// polylines, Bezier curves and filled regions become shape items and their relatives. Figures
// inside a path are made by the same rules; the path items around them tell the writer what to
// do with them.
#include "export/core/engine/document_engine.h"
#include "export/core/metafile/metafile_processor.h"
#include "platform/rtl/sysutils.h"

namespace ox {
namespace {

// Takes the bare style number only. A value that still carries type, cap or join bits matches no
// case and comes out solid, so ExtCreatePen masks those bits off first.
platform::TPenStyle PenStyle(std::uint32_t style) {
  switch (style) {
    case 1: return platform::psDash;
    case 2: return platform::psDot;
    case 3: return platform::psDashDot;
    case 4: return platform::psDashDotDot;
    case 5: return platform::psClear;
    case 6: return platform::psInsideFrame;
    default: return platform::psSolid;  // PS_SOLID, and user styles and PS_ALTERNATE drawn solid
  }
}

}  // namespace

// The item gets its own copies of the selected pen and brush, so a later selection cannot change a
// figure already made. Join and cap are kept outside the pen and are not set here; a caller that
// wants them sets them on the item.
std::shared_ptr<ToxShapeItem> ToxMetafileProcessor::NewShape(ToxShapeType type) const {
  auto item = std::make_shared<ToxShapeItem>(true, type);
  item->Pen.Assign(FCurrentPen);
  CopyBrush(*item->Brush, FCurrentBrush);
  return item;
}

// The points must already be page pixels with the start offset in them; nothing is mapped from
// here on.
void ToxMetafileProcessor::AppendShape(ToxShapeType type, ToxPoints points) {
  auto item = NewShape(type);
  item->SetPoints(points);
  AppendItem(std::move(item));
}

// ---- pens and brushes ----

void ToxMetafileProcessor::CreatePen(const TRecord& r) {
  const auto* record = r.As<platform::EMRCREATEPEN>();
  auto object = std::make_unique<ToxGDIOBJ>(goPen);
  Integer width = 1;
  // A zero width stays at one page pixel and is not scaled. Any other width is scaled first, and
  // one that rounds to 0 is raised to 1: a scaled width of 0.3 still gives a pen of one pixel.
  if (record->lopn.lopnWidth.x != 0) {
    width = static_cast<Integer>(platform::Round(ScaleLogicalLength(record->lopn.lopnWidth.x)));
    if (width == 0) width = 1;
  }
  object->FPen.SetWidth(width);
  object->FPen.SetStyle(PenStyle(record->lopn.lopnStyle));
  object->FPen.SetColor(MetafileColor(record->lopn.lopnColor));
  PlaceObject(record->ihPen, std::move(object));
}

void ToxMetafileProcessor::ExtCreatePen(const TRecord& r) {
  const auto view = platform::EmfExtCreatePen(r);
  if (!view) return Fail(view.Error());
  const platform::EXTLOGPEN32& elp = view->record->elp;
  auto object = std::make_unique<ToxGDIOBJ>(goPen);
  // Zero counts as one logical unit here and is scaled like any other width; the lower limit of 1
  // is applied after rounding.
  const double width = elp.elpWidth == 0 ? 1 : static_cast<double>(elp.elpWidth);
  object->FPen.SetWidth(std::max<Integer>(1, static_cast<Integer>(platform::Round(ScaleLogicalLength(width)))));
  // The low four bits hold the line style: 0x10201 & 15 is 1, a dashed pen, while the higher bits
  // are read separately below.
  object->FPen.SetStyle(PenStyle(elp.elpPenStyle & 15));
  object->FPen.SetColor(MetafileColor(elp.elpColor));
  if ((elp.elpPenStyle & 0xF0000) == 0x10000) {  // PS_GEOMETRIC: joins and caps apply
    // Each group of bits is tested on its own: 0x12100 is a geometric pen (0x10000) with a miter
    // join (0x2000) and a square cap (0x100). Cosmetic pens and unknown values keep what the new
    // object started with.
    switch (elp.elpPenStyle & 0xF000) {
      case 0: object->FPenJoinStyle = pjsRound; break;
      case 0x1000: object->FPenJoinStyle = pjsBevel; break;
      case 0x2000: object->FPenJoinStyle = pjsMiter; break;
      default: break;
    }
    switch (elp.elpPenStyle & 0xF00) {
      case 0: object->FPenCapStyle = pcsRound; break;
      case 0x100: object->FPenCapStyle = pcsSquare; break;
      case 0x200: object->FPenCapStyle = pcsFlat; break;
      default: break;
    }
  }
  PlaceObject(view->record->ihPen, std::move(object));
}

void ToxMetafileProcessor::CreateBrushIndirect(const TRecord& r) {
  const auto* record = r.As<platform::EMRCREATEBRUSHINDIRECT>();
  auto object = std::make_unique<ToxGDIOBJ>(goBrush);
  platform::TBrush& brush = object->FBrush;
  brush.SetColor(static_cast<TColor>(record->lb.lbColor));
  if (record->lb.lbStyle == 1) {
    brush.SetStyle(platform::bsClear);
  } else if (record->lb.lbStyle == 2) {
    // Indexed directly by GDI's hatch number, 0 for horizontal to 5 for diagonal cross, so the
    // order of the entries must not change. A number past the end gives a solid brush instead of
    // reading outside the table.
    static constexpr platform::TBrushStyle kHatches[] = {platform::bsHorizontal, platform::bsVertical,
                                                         platform::bsFDiagonal,  platform::bsBDiagonal,
                                                         platform::bsCross,      platform::bsDiagCross};
    brush.SetStyle(record->lb.lbHatch < 6 ? kHatches[record->lb.lbHatch] : platform::bsSolid);
  } else {
    brush.SetStyle(platform::bsSolid);
  }
  PlaceObject(record->ihBrush, std::move(object));
}

// ---- figures ----

void ToxMetafileProcessor::ShapeRecord(const TRecord& r) {
  namespace p = platform;
  if (!FProcessShape) return;
  switch (r.type) {
    case p::EMR_LINETO: {
      const p::POINTL to = r.As<p::EMRLINETO>()->ptl;
      auto item = NewShape(stLine);
      // The current point is kept in logical units and mapped only when used, so a mapping change
      // since it was set applies to the start of the line too.
      item->SetPoints({PagePoint(FCurrentPathPoint.x, FCurrentPathPoint.y), PagePoint(to.x, to.y)});
      // The selected pen's join and cap.
      item->PenJoinStyle = currentPenJoin_;
      item->PenCapStyle = currentPenCap_;
      AppendItem(std::move(item));
      // Moved only after the item has taken the old point as its start. FUpdatePathX is reset
      // along with it, as moveToLast does in PolyRecord.
      FCurrentPathPoint = to;
      FUpdatePathX = 0;
      return;
    }
    case p::EMR_RECTANGLE:
    case p::EMR_ELLIPSE: {
      if (r.type == p::EMR_RECTANGLE && FROP2 == 11) return;  // R2_NOP leaves the page as it is
      // Ellipse records have the same layout as rectangle records, so one type reads both.
      const p::RECTL box = r.As<p::EMRRECTANGLE>()->rclBox;
      AppendShape(r.type == p::EMR_RECTANGLE ? stRectangle : stEllipse,
                  {PagePoint(box.left, box.top), PagePoint(box.right, box.bottom)});
      return;
    }
    case p::EMR_ROUNDRECT: {
      const auto* record = r.As<p::EMRROUNDRECT>();
      const p::RECTL box = record->rclBox;
      // The third pair is the corner size, not a position: it takes the mapping factors but no
      // start offset. With both factors 0.5, a corner of 20 by 10 becomes 10 by 5.
      AppendShape(stRoundRect, {PagePoint(box.left, box.top), PagePoint(box.right, box.bottom),
                                {record->szlCorner.cx * FMapMXmul, record->szlCorner.cy * FMapMYmul}});
      return;
    }
    case p::EMR_ARC:
    case p::EMR_CHORD:
    case p::EMR_PIE: {
      const auto* record = r.As<p::EMRARC>();
      const p::RECTL box = record->rclBox;
      const ToxShapeType type = r.type == p::EMR_ARC ? stArc : r.type == p::EMR_CHORD ? stChord : stPie;
      // The order matters: two box corners, then the start point, then the end point. Chord and
      // pie records share the layout of the arc record.
      AppendShape(type, {PagePoint(box.left, box.top), PagePoint(box.right, box.bottom),
                         PagePoint(record->ptlStart.x, record->ptlStart.y), PagePoint(record->ptlEnd.x, record->ptlEnd.y)});
      return;
    }
    default: return;
  }
}

void ToxMetafileProcessor::PolyRecord(const TRecord& r) {
  namespace p = platform;
  const auto view = p::EmfPoly(r);
  if (!view) return Fail(view.Error());
  const std::size_t count = view->PointCount();
  // Appends the record's mapped points to the list passed in. The forms that draw from the current
  // position pass that point as the first entry: a POLYBEZIERTO of 3 points thus gives 4, one
  // complete curve.
  const auto points = [&](ToxPoints out) {
    out.reserve(out.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
      const p::TPoint pt = view->Point(i);
      out.push_back(PagePoint(pt.x, pt.y));
    }
    return out;
  };
  const auto fromCurrent = [&] { return ToxPoints{PagePoint(FCurrentPathPoint.x, FCurrentPathPoint.y)}; };
  // Must run after the figure is appended, because fromCurrent reads the old position. With no
  // points the position stays, and count - 1 would wrap around.
  const auto moveToLast = [&] {
    if (count == 0) return;
    FCurrentPathPoint = view->Point(count - 1);
    FUpdatePathX = 0;
  };
  switch (r.type) {
    case p::EMR_POLYGON:
    case p::EMR_POLYGON16:
      if (FProcessShape) AppendShape(stPolygon, points({}));
      return;
    case p::EMR_POLYLINE:
    case p::EMR_POLYLINE16:
      if (FProcessShape) AppendShape(stPolyLine, points({}));
      return;
    case p::EMR_POLYLINETO:
    case p::EMR_POLYLINETO16:
      if (!FProcessShape) return;
      AppendShape(stPolyLine, points(fromCurrent()));
      moveToLast();
      return;
    case p::EMR_POLYBEZIER:
    case p::EMR_POLYBEZIER16: AppendShape(stPolyBezier, points({})); return;
    case p::EMR_POLYBEZIERTO:
    case p::EMR_POLYBEZIERTO16:
      AppendShape(stPolyBezier, points(fromCurrent()));
      moveToLast();
      return;
    case p::EMR_POLYPOLYGON:
    case p::EMR_POLYPOLYGON16: {
      if (!FProcessShape) return;
      auto item = std::make_shared<ToxPolyPolygonItem>();
      item->NoPoly = static_cast<Integer>(view->polyCounts.size());
      item->SetNoPoints();
      // Entry 0 holds the total and the polygons' own counts follow from entry 1. A triangle and a
      // quadrilateral give NoPoly 2 and NoPoints 7, 3, 4.
      item->NoPoints[0] = static_cast<Integer>(count);
      for (std::size_t i = 0; i < view->polyCounts.size(); ++i)
        item->NoPoints[i + 1] = static_cast<Integer>(view->polyCounts[i]);
      item->Points = points({});
      item->Pen.Assign(FCurrentPen);
      CopyBrush(item->Brush, FCurrentBrush);
      item->FillAlternate = FPolyFillMode == 1;
      AppendItem(std::move(item));
      return;
    }
    case p::EMR_POLYPOLYLINE:
    case p::EMR_POLYPOLYLINE16: {
      if (!FProcessShape) return;
      auto item = std::make_shared<ToxPolyShapeItem>();
      // All points are mapped once and then cut into consecutive runs: counts 2 and 3 take points
      // 0 to 1 and 2 to 4. The counts must not add up to more than PointCount, or a slice would
      // run past the end.
      const ToxPoints all = points({});
      std::size_t at = 0;
      for (std::uint32_t n : view->polyCounts) {
        auto line = std::make_unique<ToxShapeItem>(true, stPolyLine);
        line->SetPoints(ToxPoints(all.begin() + static_cast<std::ptrdiff_t>(at),
                                  all.begin() + static_cast<std::ptrdiff_t>(at + n)));
        line->Pen.Assign(FCurrentPen);
        CopyBrush(*line->Brush, FCurrentBrush);
        item->Shapes.push_back(std::move(line));
        at += n;
      }
      AppendItem(std::move(item));
      return;
    }
    case p::EMR_POLYDRAW:
    case p::EMR_POLYDRAW16: {
      if (count == 0) return;
      auto item = std::make_shared<ToxPolyDrawItem>();
      item->NoPoints = static_cast<Integer>(count);
      item->Points = points({});
      item->Operations = view->pointTypes.ToVector();
      item->Pen.Assign(FCurrentPen);
      CopyBrush(item->Brush, FCurrentBrush);
      AppendItem(std::move(item));
      return;
    }
    default: return;
  }
}

// Fills the region's bounding rectangle, not its exact outline, with the brush the record names
// instead of the selected one.
void ToxMetafileProcessor::FillRgn(const TRecord& r) {
  if (!FProcessShape) return;
  const auto region = platform::EmfRegion(r);
  if (!region) return Fail(region.Error());
  auto item = NewShape(stRectangle);
  // The brush the record names: a stock brush or a brush of the table, nothing else.
  const std::uint32_t ih = region->ihBrush;
  const ToxGDIOBJ* object = Slot(ih);
  if (platform::IsEmfStockObject(ih)) {
    // Clearing the stock flag leaves GDI's stock number: 0x80000004 becomes 4, the black brush. A
    // stock pen or font is refused here, and the item is dropped before it is appended.
    if (!StockBrush(ih & ~platform::ENHMETA_STOCK_OBJECT, *item->Brush))
      return Fail(platform::EmfRecordError(r, "the brush index names no stock brush"));
  } else if (object && object->FGDIOBJType == goBrush) {
    CopyBrush(*item->Brush, object->FBrush);
  } else {
    return Fail(platform::EmfRecordError(r, "the brush index names no brush of the object table"));
  }
  // Filling a region draws no outline, so the selected pen that NewShape copied is switched off.
  item->Pen.SetStyle(platform::psClear);
  item->Pen.SetWidth(0);
  const platform::TRect bounds = EmfBoundsRect(region->bounds);
  // The bounds are taken as page pixels already: only the start offset is added, without the
  // window, viewport and world transforms that PagePoint applies.
  item->SetPoints({{bounds.left + FStartX, bounds.top + FStartY}, {bounds.right + FStartX, bounds.bottom + FStartY}});
  AppendItem(std::move(item));
}

}  // namespace ox
