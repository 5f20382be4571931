#include "foundation/graphics/text_run_drawing.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include "foundation/graphics/drawing_helpers.h"
#include "foundation/graphics/format_measure_canvases.h"
#include "foundation/graphics/scaled_canvas.h"
#include "foundation/graphics/text_measuring.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_settings.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/sysutils.h"

namespace zt {
namespace {

using platform::OUTLINETEXTMETRICW;

// The code units of raw UTF-16LE text (an odd trailing byte is no character).
std::u16string Units(const TZTRawByteString& raw) {
  std::u16string units(raw.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                     (static_cast<unsigned>(static_cast<unsigned char>(raw[2 * i + 1])) << 8));
  return units;
}

// The characters of a run in the form the graphics interface draws and measures them.
struct RunText {
  RunText(const TZTRawByteString& s, bool unicode)
      : raw(s), flags(unicode ? TZTItemOptions{ztioUnicode} : TZTItemOptions{}) {
    if (unicode) units = Units(s);
    count = unicode ? static_cast<Integer>(units.size()) : static_cast<Integer>(s.size());
  }
  bool Unicode() const { return flags.IsUnicode(); }
  // The code of character i (a byte of 8-bit text).
  char16_t At(Integer i) const {
    return Unicode() ? units[static_cast<std::size_t>(i)]
                     : static_cast<char16_t>(static_cast<unsigned char>(raw[static_cast<std::size_t>(i)]));
  }
  void TextOut(TCanvas* canvas, Integer x, Integer y, TZTGraphicInterface* gi) const {
    if (Unicode()) gi->TextOut_W(canvas, x, y, units.data(), count);
    else gi->TextOut_A(canvas, x, y, raw.data(), count);
  }
  void ExtTextOut(TCanvas* canvas, Integer x, Integer y, const Integer* dx, TZTGraphicInterface* gi) const {
    if (Unicode()) gi->ExtTextOut_W(canvas, x, y, 0, nullptr, units.data(), count, dx);
    else gi->ExtTextOut_A(canvas, x, y, 0, nullptr, raw.data(), count, dx);
  }
  // Extent of the first i characters for each i = 1..count.
  std::vector<Integer> CumulativeExtents(TCanvas* canvas, TZTGraphicInterface* gi) const {
    std::vector<Integer> ext(static_cast<std::size_t>(count), 0);
    if (count == 0) return ext;
    Integer fit = 0;
    TSize size;
    if (Unicode()) GetTextExtentExUnits(canvas, units.data(), count, INT_MAX, ext.data(), fit, size, gi);
    else GetTextExtentExRaw(canvas, raw, count, flags, INT_MAX, ext.data(), fit, size, gi);
    return ext;
  }
  // Width of the whole text.
  Integer Width(TCanvas* canvas, TZTGraphicInterface* gi) const {
    if (!Unicode()) return GetItemTextWidth(raw, canvas, flags, gi);
    TSize size;
    GetTextExtentNoZeroWidth(canvas, units.data(), count, gi, size);
    return size.cx;
  }
  // Character placement: the visual cell of each character and the advance of each cell.
  bool Place(TCanvas* canvas, std::vector<std::uint32_t>& order, std::vector<Integer>& dx,
             TZTGraphicInterface* gi) const {
    order.assign(static_cast<std::size_t>(count), 0);
    dx.assign(static_cast<std::size_t>(count), 0);
    platform::GCP_RESULTSW results;
    results.lStructSize = 36;
    results.lpOrder = order.data();
    results.lpDx = dx.data();
    results.nGlyphs = static_cast<std::uint32_t>(count);
    Cardinal r = Unicode() ? gi->GetCharacterPlacement_W(canvas, units.data(), count, results, true)
                           : gi->GetCharacterPlacement_A(canvas, raw.data(), count, results,
                                                         gi->FontHasLigationGlyphs(canvas));
    return static_cast<std::int16_t>(r >> 16) > 0;
  }

  const TZTRawByteString& raw;
  TZTItemOptions flags;
  std::u16string units;
  Integer count = 0;
};

std::vector<Integer> Differences(std::vector<Integer> ext) {
  for (std::size_t i = ext.size(); i-- > 1;) ext[i] -= ext[i - 1];
  return ext;
}

// Logical advances of the characters from their placement (characters joined into another's
// cell advance by nothing); false when placement fails.
bool PlacedAdvances(const RunText& text, TCanvas* canvas, std::vector<Integer>& advances, TZTGraphicInterface* gi) {
  std::vector<std::uint32_t> order;
  std::vector<Integer> dx;
  if (!text.Place(canvas, order, dx, gi)) return false;
  std::vector<Integer> owner(order.size(), -1);  // visual cell -> its first character
  for (std::size_t c = order.size(); c-- > 0;)
    if (order[c] < order.size()) owner[order[c]] = static_cast<Integer>(c);
  advances.assign(order.size(), 0);
  for (std::size_t j = 0; j < owner.size(); ++j)
    if (owner[j] >= 0) advances[static_cast<std::size_t>(owner[j])] += dx[j];
  return true;
}

// value / divisor to the nearest integer, halves away from zero (divisor > 0). The usual
// divisor, the canvas scale of 100, is a constant the division becomes a multiplication by.
platform::Int64 RoundedQuotient(platform::Int64 value, platform::Int64 divisor) {
  const platform::Int64 twice = 2 * value + (value < 0 ? -divisor : divisor);
  if (divisor == 100) return twice / 200;
  return twice / (2 * divisor);
}

// Advances that end the run at `target` pixels with every character where the formatting put
// it: `formatted` holds the extents the formatting measured, in 1/scale pixels. Whatever room
// the run has beyond them (pixel rounding, or a wider box) is given as a word processor
// justifies, to the spaces between words; a run without spaces shares it evenly among its
// characters, so that no single gap inside a word grows by a pixel at once.
std::vector<Integer> AdvancesAtFormattedPositions(const RunText& text, const std::vector<Integer>& formatted,
                                                  Integer scale, Integer target) {
  const std::size_t n = formatted.size();
  platform::Int64 spaces = 0;
  for (std::size_t i = 0; i < n; ++i) spaces += text.At(static_cast<Integer>(i)) == u' ';
  const platform::Int64 room = static_cast<platform::Int64>(target) * scale - formatted.back();
  std::vector<Integer> advances(n, 0);
  platform::Int64 spacesSoFar = 0, previous = 0, roomSoFar = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // With spaces the room given so far changes at a space only.
    if (spaces == 0)
      roomSoFar = room * static_cast<platform::Int64>(i + 1) / static_cast<platform::Int64>(n);
    else if (text.At(static_cast<Integer>(i)) == u' ')
      roomSoFar = room * ++spacesSoFar / spaces;
    const platform::Int64 end = RoundedQuotient(formatted[i] + roomSoFar, scale);
    advances[i] = static_cast<Integer>(end - previous);
    previous = end;
  }
  return advances;
}

// The reference canvas measures with the drawing canvas's alignment and font for a while;
// its own font comes back afterwards (the alignment does not).
class BorrowFont {
 public:
  BorrowFont(TCanvas* refCanvas, TCanvas* canvas, TZTGraphicInterface* gi) : ref_(refCanvas), gi_(gi) {
    if (!ref_) return;
    gi_->SetTextAlign(ref_, gi_->GetTextAlign(canvas));
    old_ = gi_->SetFontHandle(ref_, gi_->GetFontHandle(canvas));
  }
  ~BorrowFont() {
    if (ref_) gi_->SetFontHandle(ref_, old_);
  }
  BorrowFont(const BorrowFont&) = delete;
  BorrowFont& operator=(const BorrowFont&) = delete;

 private:
  TCanvas* ref_;
  TZTGraphicInterface* gi_;
  Cardinal old_ = 0;
};

// Everything one Draw call works with.
struct RunDrawing {
  const RunText& text;
  TCanvas* canvas;
  TCanvas* refCanvas;
  Integer spaceAtLeft, left, top, width;
  TZTBiDiMode direction;
  TZTGraphicInterface* gi;
  const TFontInfo& style;
  TZTStyle* sheet;
  Integer styleNo;

  // The run's cumulative extents as the formatting measures them: with the style applied for
  // the format canvas, at CanvasScaleFactor times the canvas's pixels.
  std::vector<Integer> FormattedExtents() const {
    return text.CumulativeExtents(&FormatMeasureCanvas(style, sheet, styleNo, direction, canvas, gi), gi);
  }

  // Draws the characters at given advances; false when there are none or (with correction
  // and no reference canvas) the text fits its box already.
  bool DrawPositioned(Integer extra, bool correction, Integer x0) const {
    const Integer n = text.count;
    if (n == 0) return false;
    std::vector<Integer> advances;
    if (correction && refCanvas) {
      BorrowFont borrow(refCanvas, canvas, gi);
      bool placed = false;
      if (direction != ztbdUnspecified || ZTPrintWithCharacterPlacement) {
        placed = PlacedAdvances(text, refCanvas, advances, gi);
        if (placed)
          for (Integer& a : advances) a += x0;
      }
      if (!placed) {
        gi->SetTextCharacterExtra(refCanvas, x0);
        advances = Differences(text.CumulativeExtents(refCanvas, gi));
      }
    } else {
      if (correction) {
        // A run that does not fit its box on this canvas was measured at the enlarged scale of
        // a format canvas (a page recorded into a metafile was formatted on the editor's format
        // canvas but measures on the metafile), whose widths whole pixels here cannot hold.
        if (text.Width(canvas, gi) == width - spaceAtLeft) return false;
        advances = AdvancesAtFormattedPositions(text, FormattedExtents(), CanvasScaleFactor, width - spaceAtLeft);
      } else {
        advances = Differences(text.CumulativeExtents(canvas, gi));
        for (Integer& a : advances) a += extra;
      }
    }
    TZTScaledCanvas scale(canvas, gi, refCanvas != nullptr);
    text.ExtTextOut(canvas, scale.Scale(left + spaceAtLeft), scale.Scale(top), advances.data(), gi);
    return true;
  }

  // The start of each character relative to the text's start, measured on `measure`.
  std::vector<Integer> CharacterStarts(TCanvas* measure) const {
    const Integer n = text.count;
    std::vector<Integer> starts(static_cast<std::size_t>(n), 0);
    if (direction != ztbdUnspecified && (!text.Unicode() || ZTIsNT)) {
      std::vector<std::uint32_t> order;
      std::vector<Integer> dx;
      if (text.Place(measure, order, dx, gi) &&
          (n == 1 || std::any_of(order.begin(), order.end(), [](std::uint32_t o) { return o != 0; }))) {
        const Integer extra = gi->GetTextCharacterExtra(canvas);
        std::vector<Integer> cellStart(static_cast<std::size_t>(n), 0);
        for (Integer j = 1; j < n; ++j)
          cellStart[static_cast<std::size_t>(j)] =
              cellStart[static_cast<std::size_t>(j - 1)] + dx[static_cast<std::size_t>(j - 1)] + extra;
        for (Integer i = 0; i < n; ++i) {
          const std::uint32_t cell = order[static_cast<std::size_t>(i)];
          starts[static_cast<std::size_t>(i)] = cell < order.size() ? cellStart[cell] : 0;
        }
        return starts;
      }
    }
    if (measure != canvas) gi->SetTextCharacterExtra(measure, gi->GetTextCharacterExtra(canvas));
    const std::vector<Integer> ext = text.CumulativeExtents(measure, gi);
    for (Integer i = 1; i < n; ++i) starts[static_cast<std::size_t>(i)] = ext[static_cast<std::size_t>(i - 1)];
    return starts;
  }

  // Middle dots on spaces, degree signs on non-breaking spaces.
  void DrawSpecialCharacterMarks(const TZTStyle* sheet, TZTTextDrawStates drawState, bool printing) const {
    if (printing && !refCanvas) return;
    const bool spaces = ZTVisibleSpecialCharacters.Contains(ztvcSpace);
    const bool nbsps = ZTVisibleSpecialCharacters.Contains(ztvcNonBreakingSpace);
    const char16_t nbspCode = 0xA0;
    auto wanted = [&](char16_t c) { return (c == u' ' && spaces) || (c == nbspCode && nbsps); };
    bool any = false;
    for (Integer i = 0; i < text.count && !any; ++i) any = wanted(text.At(i));
    if (!any) return;

    BorrowFont borrow(refCanvas, canvas, gi);
    TCanvas* measure = refCanvas ? refCanvas : canvas;
    platform::TFont& font = canvas->Font();
    const TColor oldColor = font.Color();
    const TColor markColor = sheet ? sheet->SpecialCharactersColor() : platform::clNone;
    const bool recolour = !drawState.Contains(zttsSelected) && markColor != platform::clNone;
    if (recolour) font.SetColor(markColor);

    const std::vector<Integer> starts = CharacterStarts(measure);
    // Offsets that centre each mark in its character's cell, measured once per kind.
    std::optional<Integer> offsets[2];
    auto offsetOf = [&](int kind, char16_t c, char16_t mark) {
      if (!offsets[kind]) {
        TSize cs, ms;
        if (text.Unicode()) {
          gi->GetTextExtentPoint32_W(measure, &c, 1, cs);
        } else {
          const char b = static_cast<char>(c);
          gi->GetTextExtentPoint32_A(measure, &b, 1, cs);
        }
        gi->GetTextExtentPoint32_W(measure, &mark, 1, ms);
        offsets[kind] = static_cast<Integer>(platform::Round(static_cast<Extended>(cs.cx - ms.cx) / 2));
      }
      return *offsets[kind];
    };

    const platform::TBrushStyle oldBrush = canvas->Brush().Style();
    canvas->Brush().SetStyle(platform::bsClear);
    {
      TZTScaledCanvas scale(canvas, gi, refCanvas != nullptr);
      const Integer x = scale.Scale(left + spaceAtLeft), y = scale.Scale(top);
      for (Integer i = 0; i < text.count; ++i) {
        const char16_t c = text.At(i);
        if (!wanted(c)) continue;
        const int kind = c == u' ' ? 0 : 1;
        const char16_t mark = kind == 0 ? char16_t{0xB7} : char16_t{0xB0};
        gi->TextOut_W(canvas, x + starts[static_cast<std::size_t>(i)] + offsetOf(kind, c, mark), y, &mark, 1);
      }
    }
    canvas->Brush().SetStyle(oldBrush);
    if (recolour) font.SetColor(oldColor);
  }
};

// The colour of a hand-drawn underline.
TColor UnderlineColorFor(const TFontInfo& style, TZTTextDrawStates drawState, TColor fontColor) {
  TColor c;
  if (drawState.Contains(zttsSelected)) c = fontColor;
  else if (drawState.Contains(zttsHover) && style.HoverUnderlineColor() != platform::clNone)
    c = style.HoverUnderlineColor();
  else c = style.UnderlineColor();
  return c == platform::clNone ? fontColor : c;
}

}  // namespace

TZTRunDirection::TZTRunDirection(TCanvas* canvas, TZTBiDiMode direction, TZTGraphicInterface* gi)
    : canvas_(canvas), gi_(gi), saved_(gi->GetTextAlign(canvas)) {
  const Cardinal align = direction == ztbdRightToLeft ? saved_ | platform::TA_RTLREADING
                                                      : saved_ & ~static_cast<Cardinal>(platform::TA_RTLREADING);
  if (align != saved_) gi_->SetTextAlign(canvas_, align);
}

TZTRunDirection::~TZTRunDirection() {
  if (gi_->GetTextAlign(canvas_) != saved_) gi_->SetTextAlign(canvas_, saved_);
}

void DrawUnderline(TCanvas* canvas, TZTUnderlineType underlineType, TColor color, Integer left, Integer right,
                   Integer y, Integer lineWidth, TZTGraphicInterface* gi) {
  if (left == right) return;
  Integer kind = ztslSolid, period = 0;
  switch (underlineType) {
    case ztutThick:
      lineWidth *= 2;
      break;
    case ztutThickDotted:
      lineWidth *= 2;
      [[fallthrough]];
    case ztutDotted:
      kind = ztslDots, period = 4;
      break;
    case ztutThickDashed:
      lineWidth *= 2;
      [[fallthrough]];
    case ztutDashed:
      kind = ztslDashes, period = 12;
      break;
    case ztutThickLongDashed:
      lineWidth *= 2;
      [[fallthrough]];
    case ztutLongDashed:
      kind = ztslDashes, period = 24;
      break;
    case ztutThickDashDotted:
      lineWidth *= 2;
      [[fallthrough]];
    case ztutDashDotted:
      kind = ztslDashDot, period = 14;
      break;
    case ztutThickDashDotDotted:
      lineWidth *= 2;
      [[fallthrough]];
    case ztutDashDotDotted:
      kind = ztslDashDotDot, period = 16;
      break;
    case ztutNormal:
    case ztutDouble:
      break;
  }
  if (underlineType == ztutDouble) {
    const Integer w = std::max<Integer>(1, static_cast<Integer>(platform::Round(static_cast<Extended>(lineWidth) / 2)));
    DrawStyledHorizontalLine(canvas, color, kind, w, left, right, y - lineWidth, period, gi);
    DrawStyledHorizontalLine(canvas, color, kind, w, left, right, y + lineWidth, period, gi);
  } else {
    DrawStyledHorizontalLine(canvas, color, kind, lineWidth, left, right, y, period, gi);
  }
}

void DrawDottedLine(TCanvas* canvas, TColor color, Integer left, Integer right, Integer y, TZTGraphicInterface* gi) {
  DrawStyledHorizontalLine(canvas, color, ztslSparseDots, 1, left, right, y, 0, gi);
}

void TFontInfo::Draw(const TZTRawByteString& s, TCanvas* Canvas, Integer ThisStyleNo, Integer SpaceAtLeft,
                     Integer Left, Integer Top, Integer Width, Integer Height, Integer /*BaseLine*/, TZTStyle* ZTStyle,
                     TZTTextDrawStates DrawState, bool Printing, bool PreviewCorrection, TZTColorMode ColorMode,
                     TZTBiDiMode DefBiDiMode, TCanvas* RefCanvas, TZTGraphicInterface* GraphicInterface) {
  TZTGraphicInterface* gi = GraphicInterface;
  if (RefCanvas == Canvas) RefCanvas = nullptr;
  platform::TFont& font = Canvas->Font();
  const bool hidden = Options().Contains(ztteoHidden);
  const bool fontUnderlined = font.Style().Contains(platform::fsUnderline);
  const TColor underlineColor = UnderlineColorFor(*this, DrawState, font.Color());

  // The underline is drawn by hand when the font's own cannot show it.
  bool custom;
  if (CharScale() == 100)
    custom = hidden || (fontUnderlined && (UnderlineType() != ztutNormal || underlineColor != font.Color() ||
                                           SpaceAtLeft != 0));
  else
    custom = Style().Contains(platform::fsUnderline) || hidden;
  const bool removeFontUnderline = CharScale() == 100 && (custom || SpaceAtLeft != 0) && fontUnderlined;
  if (removeFontUnderline) {
    platform::TFontStyles st = font.Style();
    st.Exclude(platform::fsUnderline);
    font.SetStyle(st);
  }

  const TZTBiDiMode direction = BiDiMode() != ztbdUnspecified ? BiDiMode() : DefBiDiMode;
  // The run reads in its own direction (a reference canvas borrows it with the alignment).
  const TZTRunDirection reading(Canvas, direction, gi);
  const RunText text(s, Unicode());
  const RunDrawing run{text, Canvas, RefCanvas, SpaceAtLeft, Left, Top, Width, direction, gi, *this, ZTStyle, ThisStyleNo};

  bool drawn = false;
  // A run with a reading direction is placed too when it is drawn without a reference canvas
  // (into a metafile that measures itself): at the advances the formatting measured, so that a
  // right-to-left line still ends where it was laid out.
  if (Printing && (direction == ztbdUnspecified || RefCanvas || PreviewCorrection)) {
    const Integer x0 = gi->GetTextCharacterExtra(Canvas);
    if (Canvas->Brush().Style() != platform::bsClear && !RefCanvas) {
      Canvas->Pen().SetStyle(platform::psClear);
      gi->FillRect(Canvas, platform::Rect(Left, Top, Left + Width, Top + Height));
      Canvas->Brush().SetStyle(platform::bsClear);
      Canvas->Pen().SetStyle(platform::psSolid);
    }
    if (PreviewCorrection) {
      if (x0 != 0) gi->SetTextCharacterExtra(Canvas, 0);
      drawn = run.DrawPositioned(0, true, x0);
      if (x0 != 0) gi->SetTextCharacterExtra(Canvas, x0);
    } else if (x0 != 0) {
      gi->SetTextCharacterExtra(Canvas, 0);
      drawn = run.DrawPositioned(x0, false, x0);
      gi->SetTextCharacterExtra(Canvas, x0);
    }
  }
  if (!drawn) text.TextOut(Canvas, Left + SpaceAtLeft, Top, gi);

  if (DrawState.Contains(zttsSpecialCharacters) &&
      (ZTVisibleSpecialCharacters.Contains(ztvcSpace) || ZTVisibleSpecialCharacters.Contains(ztvcNonBreakingSpace)))
    run.DrawSpecialCharacterMarks(ZTStyle, DrawState, Printing);

  if (SpaceAtLeft != 0 && (!Printing || RefCanvas)) {
    if (DrawState.Contains(zttsSelected) && s.empty()) {
      TZTTextDrawStates unselected = DrawState;
      unselected.Exclude(zttsSelected);
      if (ZTStyle) ZTStyle->ApplyStyleColor(Canvas, ThisStyleNo, unselected, Printing, ColorMode);
      else ApplyColor(Canvas, nullptr, unselected, Printing, ColorMode);
    }
    if (Canvas->Brush().Style() != platform::bsClear)
      gi->FillRect(Canvas, platform::Rect(Left, Top, Left + SpaceAtLeft, Top + Height));
  }
  Canvas->Brush().SetStyle(platform::bsClear);

  // Lines are measured on the canvas font; with a reference canvas that font is enlarged.
  auto d = [&](Integer v) { return DivideByCanvasScale(v, RefCanvas != nullptr); };
  std::optional<OUTLINETEXTMETRICW> otm;
  bool otmAsked = false;
  auto metrics = [&]() -> const std::optional<OUTLINETEXTMETRICW>& {
    if (!otmAsked) otm = AllocOutlineTextMetrics(Canvas, gi), otmAsked = true;
    return otm;
  };

  if ((custom || fontUnderlined) && (custom || SpaceAtLeft != 0)) {
    if (const auto& m = metrics()) {
      const Integer y = Top + d(static_cast<Integer>(m->otmTextMetrics.tmAscent) +
                                static_cast<Integer>(m->otmsUnderscoreSize) / 2 - m->otmsUnderscorePosition);
      if (hidden) DrawDottedLine(Canvas, font.Color(), Left, Left + Width, y, gi);
      else DrawUnderline(Canvas, UnderlineType(), underlineColor, Left, Left + Width, y,
                         d(static_cast<Integer>(m->otmsUnderscoreSize)), gi);
    } else {
      const Integer w = GetUnderlineWidth(font.Size());
      const Integer y = Top + Height - w / 2;
      if (hidden) DrawDottedLine(Canvas, font.Color(), Left, Left + Width, y, gi);
      else DrawUnderline(Canvas, UnderlineType(), underlineColor, Left, Left + Width, y, w, gi);
    }
    Canvas->Pen().SetStyle(platform::psSolid);
  }

  if (StyleEx().Contains(ztfsOverline)) {
    const auto& m = metrics();
    const Integer t = m ? d(static_cast<Integer>(m->otmsUnderscoreSize)) : GetUnderlineWidth(font.Size());
    DrawUnderline(Canvas, ztutNormal, font.Color(), Left, Left + Width, Top - t / 2, t, gi);
    Canvas->Pen().SetStyle(platform::psSolid);
  }

  // Only what was taken away is put back.
  if (removeFontUnderline) {
    platform::TFontStyles st = font.Style();
    st.Include(platform::fsUnderline);
    font.SetStyle(st);
  }
}

void TFontInfo::DrawVertical(const TZTRawByteString& s, TCanvas* Canvas, Integer ThisStyleNo, Integer SpaceBefore,
                             Integer Left, Integer Top, Integer Width, Integer Height, TZTStyle* ZTStyle,
                             TZTTextDrawStates DrawState) {
  TZTGraphicInterface* gi = ZTStyle ? ZTStyle->GraphicInterface() : nullptr;
  if (!gi) return;
  const RunText text(s, Unicode());
  text.TextOut(Canvas, Left, Top + SpaceBefore, gi);
  if (SpaceBefore != 0) {
    if (DrawState.Contains(zttsSelected) && s.empty()) {
      TZTTextDrawStates unselected = DrawState;
      unselected.Exclude(zttsSelected);
      ZTStyle->ApplyStyleColor(Canvas, ThisStyleNo, unselected, false, ztcmColor);
    }
    if (Canvas->Brush().Style() != platform::bsClear)
      gi->FillRect(Canvas, platform::Rect(Left, Top, Left + Height, Top + SpaceBefore));
  }
  Canvas->Brush().SetStyle(platform::bsClear);
  if (StyleEx().Contains(ztfsOverline)) {
    Canvas->Pen().SetColor(Canvas->Font().Color());
    gi->Line(Canvas, Left, Top + Width, Left, Top);
  }
}

}  // namespace zt
