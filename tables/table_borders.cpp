// One border of a table or a cell in one of five styles, and the dotted grid lines that show
// its invisible sides while the table is edited.
#include <algorithm>

#include "foundation/graphics/graphic_interface.h"
#include "foundation/styles/zt_style.h"
#include "platform/graphics/canvas.h"
#include "tables/table_draw_helpers.h"
#include "tables/table_item.h"
#include "tables/table_settings.h"

namespace zt {

namespace {

using platform::TRect;

// The light side of a 3-D border: the highlight, or the button face on a highlight background
// (where the highlight would not show).
platform::TColor LightSide(platform::TColor background) {
  return platform::ColorToRGB(background) == platform::ColorToRGB(platform::clBtnHighlight) ? platform::clBtnFace
                                                                                           : platform::clBtnHighlight;
}

enum TSide { sideLeft, sideTop, sideRight, sideBottom };

bool SideVisible(const TZTBooleanRect& b, TSide side) {
  switch (side) {
    case sideLeft: return b.Left();
    case sideTop: return b.Top();
    case sideRight: return b.Right();
    default: return b.Bottom();
  }
}

TSide Opposite(TSide side) { return static_cast<TSide>((side + 2) % 4); }

// An invisible side needs no grid line where the neighbour's visible border is drawn over it:
// the cell beside it (negative cell spacing) or, at the table's edge, the table's border
// (negative border spacing).
bool CoveredByNeighbour(const TZTTableItemInfo& table, Integer row, Integer col, TSide side) {
  const TZTTableCellData* cell = row >= 0 && col >= 0 ? table.Rows().CellAt(row, col) : nullptr;
  const Integer rowSpan = cell ? cell->RowSpan() : 1, colSpan = cell ? cell->ColSpan() : 1;
  Integer nr = row, nc = col;
  const bool vertical = side == sideTop || side == sideBottom;
  switch (side) {
    case sideTop: nr = row - 1; break;
    case sideBottom: nr = row + rowSpan; break;
    case sideLeft: nc = col - 1; break;
    default: nc = col + colSpan; break;
  }
  const bool inside = cell && nr >= 0 && nr < table.RowCount() && nc >= 0 && nc < table.ColCount();
  if (inside) {
    if ((vertical ? table.CellVSpacing() : table.CellHSpacing()) >= 0) return false;
    Integer mr = -1, mc = -1;
    const TZTTableCellData* neighbour = table.Rows().GetMainCell(nr, nc, mr, mc);
    return neighbour && SideVisible(*neighbour->VisibleBorders(), Opposite(side));
  }
  return (vertical ? table.BorderVSpacing() : table.BorderHSpacing()) < 0 && table.BorderWidth() > 0 &&
         SideVisible(*table.VisibleBorders(), side);
}

}  // namespace

void TZTTableItemInfo::DrawBorder(platform::TCanvas* Canvas, Integer Left, Integer Top, Integer Right, Integer Bottom,
                                  TZTStyleLength Width, platform::TColor LightColor, platform::TColor Color,
                                  platform::TColor BackgroundColor, TZTTableBorderStyle Style, bool Printing,
                                  const TZTBooleanRect& Asked, Integer Row, Integer Col,
                                  const TZTBorderContext& Context) {
  const TRect& clip = Context.ClipRect;
  const bool useClip = !IsNoClip(clip);
  if (useClip && (Right < clip.left || Left > clip.right || Bottom < clip.top || Top > clip.bottom)) return;
  // The sides drawn: those asked for, less the open ones.
  TZTBooleanRect VisibleBorders;
  VisibleBorders.SetValues(Asked.Left(), Asked.Top() && !Context.OpenTop, Asked.Right(),
                           Asked.Bottom() && !Context.OpenBottom);
  if (OnDrawBorder) {
    bool doDefault = true;
    OnDrawBorder(this, Canvas, Left, Top, Right, Bottom, Width, LightColor, Color, BackgroundColor, Style, Printing,
                 VisibleBorders, Row, Col, doDefault);
    if (!doDefault) return;
  }
  TZTStyle* style = GetZTStyle();
  if (!Canvas || !style) return;
  TZTGraphicInterface* gi = style->GraphicInterface();
  platform::TPen& pen = Canvas->Pen();
  struct TSolidAfter {
    platform::TPen& pen;
    ~TSolidAfter() { pen.SetStyle(platform::psSolid); }
  } solidAfter{pen};
  auto line = [&](Integer x1, Integer y1, Integer x2, Integer y2) { gi->Line(Canvas, x1, y1, x2, y2); };

  const platform::TPenStyle gridStyle = Context.Editable ? TableGridPenStyle : TableGridPenStyleReadOnly;
  const bool grid = Context.ShowGridLines && !Printing && gridStyle != platform::psClear;
  auto gridPen = [&] {
    pen.SetWidth(1);
    pen.SetStyle(gridStyle);
    pen.SetColor(TableGridColor);
    Canvas->Brush().SetStyle(platform::bsClear);
  };
  const bool open = Context.OpenTop || Context.OpenBottom;
  if (Width == 0 && !open) {
    if (grid) {
      gridPen();
      Canvas->Rectangle(Left, Top, Right, Bottom);
    }
    return;
  }
  if (grid && (Width == 0 || !VisibleBorders.IsAllEqual(true))) {
    gridPen();
    const Integer y1 = useClip ? std::max(Top, clip.top - 1) : Top;
    const Integer y2 = useClip ? std::min(Bottom, clip.bottom + 1) : Bottom;
    auto isOpen = [&](TSide side) {
      return (side == sideTop && Context.OpenTop) || (side == sideBottom && Context.OpenBottom);
    };
    // Without a border every side not left open is a grid line.
    auto wanted = [&](TSide side) {
      return !isOpen(side) && (Width == 0 || (!SideVisible(VisibleBorders, side) &&
                                              !CoveredByNeighbour(*this, Row, Col, side)));
    };
    if (wanted(sideTop)) line(Left, Top, Right, Top);
    if (wanted(sideBottom)) line(Left, Bottom - 1, Right, Bottom - 1);
    if (wanted(sideLeft)) line(Left, y1, Left, y2);
    if (wanted(sideRight)) line(Right - 1, y1, Right - 1, y2);
  }
  if (Width == 0) return;
  Canvas->Brush().SetStyle(platform::bsClear);
  Integer w = PixelsY(Width);
  const bool halftone = Printing && FPrintOptions.Contains(zttoHalftoneBorders);
  // A device finer than the screen gets one pixel more, so that thin borders do not vanish.
  const bool finer = Printing && cursad && cursad->ppiyDevice > cursad->ppiyScreen;

  if (Style != zttbColor) {
    Right -= 1;
    Bottom -= 1;
    platform::TColor topLeft = platform::clNone, bottomRight = platform::clNone;
    switch (Style) {
      case zttbRaised:
        topLeft = LightSide(BackgroundColor);
        bottomRight = platform::clBtnShadow;
        break;
      case zttbLowered:
        topLeft = platform::clBtnShadow;
        bottomRight = LightSide(BackgroundColor);
        break;
      case zttbRaisedColor:
        topLeft = LightColor;
        bottomRight = Color;
        break;
      default:
        topLeft = Color;
        bottomRight = LightColor;
        break;
    }
    Integer rounds = w, longer = 1;
    if (halftone) {
      pen.SetStyle(platform::psInsideFrame);
      pen.SetWidth(finer ? w + 1 : w);
      if (finer) {
        --Left;
        --Top;
      }
      Left += w / 2;
      Top += w / 2;
      Right -= w / 2;
      Bottom -= w / 2;
      rounds = 1;
      longer = 0;
    } else {
      pen.SetStyle(platform::psSolid);
      pen.SetWidth(1);
    }
    // The light sides first, then the dark ones over their corners, each moving inwards.
    auto sides = [&](platform::TColor color, bool topLeftSides) {
      if (color == platform::clNone) return;
      pen.SetColor(GetTextColorForColorMode(color, Context.ColorMode));
      Integer l = Left, t = Top, r = Right, b = Bottom;
      // A border wider than its box stops where the box has shrunk to nothing.
      for (Integer i = 0; i < rounds && l <= r && t <= b; ++i, ++l, ++t, --r, --b) {
        if (topLeftSides) {
          if (VisibleBorders.Top()) line(l, t, r + longer, t);
          if (VisibleBorders.Left()) line(l, b, l, t - longer);
        } else {
          if (VisibleBorders.Bottom()) line(l, b, r + longer, b);
          if (VisibleBorders.Right()) line(r, b, r, t - longer);
        }
      }
    };
    sides(topLeft, true);
    sides(bottomRight, false);
    return;
  }

  if (Color == platform::clNone) return;
  pen.SetColor(GetTextColorForColorMode(Color, Context.ColorMode));
  if (VisibleBorders.IsAllEqual(true)) {
    pen.SetStyle(platform::psInsideFrame);
    pen.SetWidth(finer ? w + 1 : w);
    if (finer) {
      --Left;
      --Top;
    }
    Canvas->Rectangle(Left, Top, Right, Bottom);
    pen.SetWidth(1);
    return;
  }
  if (finer) {
    ++w;
    --Left;
    --Top;
  }
  Integer rounds = w;
  if (halftone) {
    pen.SetStyle(platform::psInsideFrame);
    pen.SetWidth(w);
    Left += w / 2;
    Top += w / 2;
    Right -= w / 2;
    Bottom -= w / 2;
    rounds = 1;
  } else {
    pen.SetStyle(platform::psSolid);
    pen.SetWidth(1);
  }
  Right -= 1;
  Bottom -= 1;
  const bool overlapping = FOptions.Contains(zttoOverlappingCorners);
  // Rounds beyond the box's extent would draw outside it (or nothing at all).
  rounds = std::min(rounds, std::max(Right - Left, Bottom - Top) + 1);
  Integer l = Left, t = Top, r = Right, b = Bottom;
  for (Integer i = 0; i < rounds; ++i) {
    if (overlapping) {
      // Every side runs the whole length of the box.
      if (VisibleBorders.Top()) line(Left, Top + i, Right + 1, Top + i);
      if (VisibleBorders.Bottom()) line(Left, Bottom - i, Right + 1, Bottom - i);
      if (VisibleBorders.Left()) line(Left + i, Top, Left + i, Bottom + 1);
      if (VisibleBorders.Right()) line(Right - i, Top, Right - i, Bottom + 1);
      continue;
    }
    if (VisibleBorders.Top()) line(l, t, r + 1, t);
    if (VisibleBorders.Bottom()) line(l, b, r + 1, b);
    if (VisibleBorders.Left()) line(l, t, l, b + 1);
    if (VisibleBorders.Right()) line(r, t, r, b + 1);
    ++l;
    ++t;
    --r;
    --b;
  }
  pen.SetWidth(1);
}

}  // namespace zt
