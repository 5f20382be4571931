/*
 * Paints the classic 3D look of the controls, mostly out of filled rectangles, and lays out their
 * captions. The drawing functions hold a CanvasKeep for the length of the call, so the helpers in
 * the unnamed namespace may change brush and font colour without restoring them. Bevels are nested
 * one-pixel frames, each shrinking the rectangle for the next. Captions take one path: StripHotkey
 * removes the markers, LayoutLines splits and wraps, and both CaptionExtent and DrawCaption work
 * on its lines, so measured and drawn sizes agree when font, flags and width agree.
 */
#include "platform/ui/std_draw.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/gdi/font_text.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/bitmap.h"

namespace platform {
namespace {

// Puts the pen, brush and font colour back when a primitive is done.
class CanvasKeep {
 public:
  // Of the font only the colour is saved. A primitive that changes the face or size has to restore
  // that itself.
  explicit CanvasKeep(TCanvas& c)
      : c_(c), brushColor_(c.Brush().Color()), brushStyle_(c.Brush().Style()), penColor_(c.Pen().Color()),
        penStyle_(c.Pen().Style()), penWidth_(c.Pen().Width()), penMode_(c.Pen().Mode()),
        fontColor_(c.Font().Color()) {}
  ~CanvasKeep() {
    c_.Brush().SetColor(brushColor_);
    c_.Brush().SetStyle(brushStyle_);
    c_.Pen().SetColor(penColor_);
    c_.Pen().SetStyle(penStyle_);
    c_.Pen().SetWidth(penWidth_);
    c_.Pen().SetMode(penMode_);
    c_.Font().SetColor(fontColor_);
  }
  CanvasKeep(const CanvasKeep&) = delete;
  CanvasKeep& operator=(const CanvasKeep&) = delete;

 private:
  TCanvas& c_;
  TColor brushColor_;
  TBrushStyle brushStyle_;
  TColor penColor_;
  TPenStyle penStyle_;
  Integer penWidth_;
  TPenMode penMode_;
  TColor fontColor_;
};

// Leaves the brush solid and in `color`, so callers need a CanvasKeep in scope. Empty or inverted
// rectangles draw nothing, which lets Frame and the glyph code pass degenerate ones.
void Fill(TCanvas& c, const TRect& r, TColor color) {
  if (r.left >= r.right || r.top >= r.bottom) return;
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(color);
  c.FillRect(r);
}

void Pixel(TCanvas& c, Integer x, Integer y, TColor color) { Fill(c, TRect{x, y, x + 1, y + 1}, color); }

// Shrinks `r` even when it is only one pixel wide; the result is then inverted and the next nested
// Frame returns at once.
void Frame(TCanvas& c, TRect& r, TColor tl, TColor br) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  // The top and left edges stop one pixel short, so the top-right and bottom-left corners belong
  // to `br`. For a 10 x 10 frame at 0 the top edge covers x 0 to 8 and the right edge x 9.
  Fill(c, TRect{r.left, r.top, r.right - 1, r.top + 1}, tl);
  Fill(c, TRect{r.left, r.top, r.left + 1, r.bottom - 1}, tl);
  Fill(c, TRect{r.left, r.bottom - 1, r.right, r.bottom}, br);
  Fill(c, TRect{r.right - 1, r.top, r.right, r.bottom}, br);
  r = TRect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

struct Line {
  std::u16string text;
  Integer hotkey = -1;  // index into text
};

// Splits at '\n' and, with kTextWordWrap, at spaces to fit `width`.
std::vector<Line> LayoutLines(TCanvas& c, const std::u16string& raw, unsigned flags, Integer width) {
  // The markers go before any measuring, so widths and line breaks are those of the visible text.
  // `hot` indexes the whole stripped text and is made relative to its line further down.
  Integer hot = -1;
  std::u16string text = (flags & kTextNoPrefix) ? raw : StripHotkey(raw, &hot);
  std::vector<Line> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find(u'\n', start);
    std::size_t end = nl == std::u16string::npos ? text.size() : nl;
    std::size_t lineEnd = end;
    if (lineEnd > start && text[lineEnd - 1] == u'\r') --lineEnd;
    // Wrap the paragraph [start, lineEnd).
    std::size_t pos = start;
    // Runs at least once per paragraph, so an empty line, or an empty caption, still yields one
    // Line and takes up its height.
    do {
      std::size_t cut = lineEnd;
      // The whole remainder is tried first; only when it is too wide is a break searched. A width
      // of 0 or less turns wrapping off, which is what CaptionExtent's default width relies on.
      if ((flags & kTextWordWrap) && width > 0 &&
          c.TextWidth(text.substr(pos, lineEnd - pos)) > width) {
        std::size_t best = std::u16string::npos;
        // Remembers the last space whose preceding text still fits. If "one two" fits and "one two
        // three" does not, the cut lands after "two", the blanks at the cut are skipped and the
        // next line starts at "three".
        for (std::size_t sp = text.find(u' ', pos); sp != std::u16string::npos && sp < lineEnd;
             sp = text.find(u' ', sp + 1)) {
          if (c.TextWidth(text.substr(pos, sp - pos)) > width) break;
          best = sp;
        }
        if (best != std::u16string::npos && best > pos) cut = best;
        else {
          // No usable space fits, so the word stays whole and sticks out past `width`, up to the
          // next space or the paragraph's end.
          std::size_t sp = text.find(u' ', pos);
          cut = (sp != std::u16string::npos && sp < lineEnd) ? sp : lineEnd;  // overlong word
        }
      }
      Line line;
      line.text = text.substr(pos, cut - pos);
      // Only the line that contains the hot character gets an index; the others keep -1 and draw
      // no underline.
      if (hot >= 0 && static_cast<std::size_t>(hot) >= pos && static_cast<std::size_t>(hot) < cut)
        line.hotkey = hot - static_cast<Integer>(pos);
      lines.push_back(std::move(line));
      pos = cut;
      while (pos < lineEnd && text[pos] == u' ') ++pos;
    } while (pos < lineEnd);
    if (nl == std::u16string::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace

TColor StdColor(TColor color) { return static_cast<TColor>(ColorToRGB(color)); }

void FillSolid(TCanvas& c, const TRect& r, TColor color) {
  CanvasKeep keep(c);
  Fill(c, r, color);
}

void Frame3D(TCanvas& c, TRect& r, TColor topLeft, TColor bottomRight) {
  CanvasKeep keep(c);
  Frame(c, r, topLeft, bottomRight);
}

// The two-pixel bevels are two Frame calls on the same `r`, outer ring first; the order matters
// because each call moves `r` inwards.
void DrawEdge3D(TCanvas& c, TRect& r, TEdge3D edge) {
  CanvasKeep keep(c);
  switch (edge) {
    case TEdge3D::Raised:
      Frame(c, r, clBtnHighlight, cl3DDkShadow);
      Frame(c, r, cl3DLight, clBtnShadow);
      break;
    case TEdge3D::Lowered:
      Frame(c, r, clBtnShadow, clBtnHighlight);
      Frame(c, r, cl3DDkShadow, cl3DLight);
      break;
    case TEdge3D::RaisedOuter: Frame(c, r, clBtnHighlight, cl3DDkShadow); break;
    case TEdge3D::RaisedInner: Frame(c, r, clBtnHighlight, clBtnShadow); break;
    case TEdge3D::LoweredOuter: Frame(c, r, clBtnShadow, clBtnHighlight); break;
    case TEdge3D::LoweredInner: Frame(c, r, cl3DDkShadow, cl3DLight); break;
    case TEdge3D::Etched:
    case TEdge3D::Bump: {
      // Two offset one-pixel rectangles: the first colour up-left, the second down-right.
      TColor first = edge == TEdge3D::Etched ? clBtnShadow : clBtnHighlight;
      TColor second = edge == TEdge3D::Etched ? clBtnHighlight : clBtnShadow;
      // The down-right rectangle goes first and the up-left one paints over it where they cross.
      // Both work on copies, so `r` is shrunk by hand: 0..10 becomes 2..8, inside both rings.
      TRect outer{r.left + 1, r.top + 1, r.right, r.bottom};
      Frame(c, outer, second, second);
      TRect inner{r.left, r.top, r.right - 1, r.bottom - 1};
      Frame(c, inner, first, first);
      r = TRect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
      break;
    }
  }
}

// Unpressed, the content starts 2 pixels in, or 3 with the default frame. A pressed button gets
// the dark outer frame whether or not it is the default.
TRect DrawButtonFace(TCanvas& c, const TRect& r, bool pressed, bool isDefault, TColor face) {
  CanvasKeep keep(c);
  TRect box = r;
  if (isDefault || pressed) Frame(c, box, cl3DDkShadow, cl3DDkShadow);
  if (pressed) {
    Frame(c, box, clBtnShadow, clBtnShadow);
    Fill(c, box, face);
    // Only left and top move, by two, so centred content shifts by one. For a button 20 wide the
    // content is 2..18 with centre 10 unpressed, and 4..18 with centre 11 pressed.
    return TRect{box.left + 2, box.top + 2, box.right, box.bottom};
  }
  Frame(c, box, clBtnHighlight, cl3DDkShadow);
  Frame(c, box, cl3DLight, clBtnShadow);
  Fill(c, box, face);
  return box;
}

void DrawFocusRectangle(TCanvas& c, const TRect& r) {
  if (r.left >= r.right || r.top >= r.bottom) return;
  CanvasKeep keep(c);
  // Brush and font colour are set to fixed values, so the call does not depend on what the caller
  // had selected.
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(clWhite);
  c.Font().SetColor(clBlack);
  c.DrawFocusRect(r);
}

void DrawCheckBox(TCanvas& c, Integer x, Integer y, TCheckBoxState state, bool enabled, bool pressed) {
  CanvasKeep keep(c);
  TRect r{x, y, x + kCheckSize, y + kCheckSize};
  Frame(c, r, clBtnShadow, clBtnHighlight);
  Frame(c, r, cl3DDkShadow, cl3DLight);
  // The window colour appears only in an enabled, unpressed box that is not grayed, so a held
  // button shows at once.
  bool faceInside = !enabled || pressed || state == cbGrayed;
  Fill(c, r, faceInside ? clBtnFace : clWindow);
  if (state == cbUnchecked) return;
  TColor mark = (!enabled || state == cbGrayed) ? clBtnShadow : clWindowText;
  // A "V" of seven three-pixel columns.
  static constexpr Integer kTops[7] = {5, 6, 7, 6, 5, 4, 3};
  // Column i covers three rows from kTops[i]. The lowest point is i = 2, rows 7 to 9 at x + 5.
  // Columns 3 to 9 and rows 3 to 9 leave one free pixel inside the two frames of the 13-pixel box;
  // a new kCheckSize needs new numbers here.
  for (Integer i = 0; i < 7; ++i) Fill(c, TRect{x + 3 + i, y + kTops[i], x + 4 + i, y + kTops[i] + 3}, mark);
}

void DrawRadioCircle(TCanvas& c, Integer x, Integer y, bool checked, bool enabled, bool pressed) {
  CanvasKeep keep(c);
  // Rings by distance from the centre (squared, in half pixels to stay in integers).
  const Integer n = kRadioSize;
  TColor inside = (!enabled || pressed) ? clBtnFace : clWindow;
  for (Integer py = 0; py < n; ++py) {
    for (Integer px = 0; px < n; ++px) {
      // With n = 12 the offsets are the odd numbers from -11 to 11, so the centre lies between
      // pixels and the circle is symmetric. The ring limits are the squares 144, 100 and 64. Pixel
      // (0, 5) has offsets -11 and -1, d2 = 122, and so falls in the outer ring, on the shadowed
      // upper-left side.
      Integer dx = 2 * px + 1 - n, dy = 2 * py + 1 - n;  // doubled offsets from the centre
      Integer d2 = dx * dx + dy * dy;                     // 4 * distance^2
      bool upperLeft = dx + dy < 0;
      TColor col;
      // Corner pixels are left untouched, so the background has to be painted beforehand.
      if (d2 >= n * n) continue;                          // outside the circle
      if (d2 >= (n - 2) * (n - 2)) col = upperLeft ? clBtnShadow : clBtnHighlight;
      else if (d2 >= (n - 4) * (n - 4)) col = upperLeft ? cl3DDkShadow : cl3DLight;
      else col = inside;
      // Offsets of 1 and 3 give 2, 10 or 18; the limit of 10 drops the four corners of the 4 x 4
      // block.
      if (checked && d2 <= 10) col = enabled ? clWindowText : clBtnShadow;  // the dot, 4 x 4 rounded
      Pixel(c, x + px, y + py, col);
    }
  }
}

// Draws the triangle as four one-pixel strips, rows for Up and Down, columns for Left and Right.
void DrawArrowGlyph(TCanvas& c, const TRect& r, TArrowDirection dir, bool enabled) {
  CanvasKeep keep(c);
  const Integer rows = 4;  // widths 7, 5, 3, 1
  bool vertical = dir == TArrowDirection::Up || dir == TArrowDirection::Down;
  Integer cx = r.left + r.Width() / 2, cy = r.top + r.Height() / 2;
  auto draw = [&](Integer ox, Integer oy, TColor color) {
    for (Integer i = 0; i < rows; ++i) {
      // i = 0 is the wide base.
      Integer half = rows - 1 - i;
      // Position of the strip relative to the centre. Down and Right run from -2 at the base to 1
      // at the tip, Up and Left from 1 to -2, so opposite arrows fill the same four strips.
      Integer along = (dir == TArrowDirection::Down || dir == TArrowDirection::Right) ? i - rows / 2 : rows / 2 - i - 1;
      if (vertical)
        Fill(c, TRect{cx - half + ox, cy + along + oy, cx + half + 1 + ox, cy + along + 1 + oy}, color);
      else
        Fill(c, TRect{cx + along + ox, cy - half + oy, cx + along + 1 + ox, cy + half + 1 + oy}, color);
    }
  };
  if (enabled) {
    draw(0, 0, clBtnText);
  } else {
    // The highlight copy comes first, so that the grey one covers it where they overlap and only a
    // light rim remains.
    draw(1, 1, clBtnHighlight);
    draw(0, 0, clBtnShadow);
  }
}

std::u16string StripHotkey(const std::u16string& text, Integer* hotkeyIndex) {
  std::u16string out;
  out.reserve(text.size());
  Integer hot = -1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '&' takes the next character literally. "Save && E&xit" becomes "Save & Exit" with index
    // 8. A '&' at the very end has nothing to mark and stays in the text.
    if (text[i] == u'&' && i + 1 < text.size()) {
      ++i;
      // The first marker wins; later ones are removed but not reported.
      if (text[i] != u'&' && hot < 0) hot = static_cast<Integer>(out.size());
    }
    out.push_back(text[i]);
  }
  if (hotkeyIndex) *hotkeyIndex = hot;
  return out;
}

WideChar HotkeyOf(const std::u16string& text) {
  Integer hot = -1;
  std::u16string plain = StripHotkey(text, &hot);
  if (hot < 0) return 0;
  WideChar ch = plain[static_cast<std::size_t>(hot)];
  // Only ASCII is upper-cased, which also keeps the argument within the range std::toupper
  // accepts. Other characters come back as written.
  return ch < 0x80 ? static_cast<WideChar>(std::toupper(static_cast<int>(ch))) : ch;
}

// The width is that of the widest line and can exceed `width` when a single word is too long to
// wrap. The height counts full lines of "Wg", as DrawCaption does.
TSize CaptionExtent(TCanvas& c, const std::u16string& text, unsigned flags, Integer width) {
  std::vector<Line> lines = LayoutLines(c, text, flags, width);
  TSize size;
  Integer lineHeight = c.TextHeight(u"Wg");
  for (const Line& l : lines) size.cx = std::max(size.cx, c.TextWidth(l.text));
  size.cy = lineHeight * static_cast<Integer>(lines.size());
  return size;
}

TSize MeasureCaption(const TFont& font, const std::u16string& text, unsigned flags, Integer width) {
  // The one-pixel bitmap only supplies a canvas to measure on; nothing is drawn.
  TBitmap scratch;
  scratch.SetSize(1, 1);
  scratch.Canvas()->Font().Assign(font);
  return CaptionExtent(*scratch.Canvas(), text, flags, width);
}

void DrawCaption(TCanvas& c, const TRect& r, const std::u16string& text, unsigned flags, bool enabled) {
  if (r.left >= r.right || r.top >= r.bottom) return;
  CanvasKeep keep(c);
  std::vector<Line> lines = LayoutLines(c, text, flags, r.Width());
  Integer lineHeight = c.TextHeight(u"Wg");
  Integer total = lineHeight * static_cast<Integer>(lines.size());
  Integer y = r.top;
  // Vertical centring takes precedence over bottom alignment. Text taller than `r` starts above it
  // when centred and loses lines at both ends.
  if (flags & kTextVCenter) y = r.top + (r.Height() - total) / 2;
  else if (flags & kTextBottom) y = r.bottom - total;
  TEXTMETRICW tm{};
  Integer ascent = lineHeight - 2;
  // The underline hangs from the font's ascent; the value set above is a fallback for when no
  // metrics can be had.
  if (HDC dc = c.Handle(); dc && GetTextMetricsW(dc, &tm)) ascent = tm.tmAscent;
  TColor fontColor = c.Font().Color();
  c.Brush().SetStyle(bsClear);
  for (const Line& l : lines) {
    Integer w = c.TextWidth(l.text);
    Integer x = r.left;
    if (flags & kTextCenter) x = r.left + (r.Width() - w) / 2;
    else if (flags & kTextRight) x = r.right - w;
    // Draws one line with its underline at an offset, so that disabled text can be drawn twice.
    auto pass = [&](Integer ox, Integer oy, TColor color) {
      c.Font().SetColor(color);
      c.Brush().SetStyle(bsClear);
      c.TextRect(r, x + ox, y + oy, l.text);
      if (l.hotkey >= 0) {
        Integer ux = x + ox + c.TextWidth(l.text.substr(0, static_cast<std::size_t>(l.hotkey)));
        Integer uw = c.TextWidth(l.text.substr(static_cast<std::size_t>(l.hotkey), 1));
        // Fill does not clip to `r`, so the underline is limited here: cut at the sides and left
        // out if it would fall below the bottom. With y = 10 and an ascent of 12 it is row 23.
        TRect u{std::max(ux, r.left), y + oy + ascent + 1, std::min(ux + uw, r.right), y + oy + ascent + 2};
        if (u.bottom <= r.bottom) Fill(c, u, color);
        // Fill left the brush solid; without this reset later text could paint a background.
        c.Brush().SetStyle(bsClear);
      }
    };
    if (enabled) {
      pass(0, 0, fontColor);
    } else {
      pass(1, 1, clBtnHighlight);
      pass(0, 0, clBtnShadow);
    }
    y += lineHeight;
  }
}

void DrawDisabledText(TCanvas& c, Integer x, Integer y, const std::u16string& text) {
  CanvasKeep keep(c);
  c.Brush().SetStyle(bsClear);
  c.Font().SetColor(clBtnHighlight);
  c.TextOut(x + 1, y + 1, text);
  c.Font().SetColor(clBtnShadow);
  c.TextOut(x, y, text);
}

}  // namespace platform
